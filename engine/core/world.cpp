/*
 * Keeps the scene tree and drives component hooks through their life. Roots and children are held
 * by unique_ptr, while the updater lists hold plain pointers that Unregister must clear before a
 * component is freed. Changes in activity go through SyncComponent, either at once or, inside a
 * BuildScope, when the outermost scope ends. Destroy marks and queues; FlushDestroyed later runs
 * the hooks and frees the memory. Hooks can call back into this code, so the start and destroy
 * queues are swapped out before they are run.
 */
#include "engine/core/world.h"

#include <algorithm>

#include "engine/core/component.h"
#include "engine/core/scene_object.h"
#include "engine/core/time.h"

namespace velmora::engine {

World::Data& World::State() {
    static Data data;
    return data;
}

SceneObject* World::CreateObject(std::string name, SceneObject* parent) {
    Data& d = State();
    std::unique_ptr<SceneObject> object(new SceneObject(std::move(name)));
    object->instanceId_ = d.nextInstanceId++;
    SceneObject* raw = object.get();
    ++d.objectCount;
    if (parent) {
        raw->parent_ = parent;
        raw->sceneId_ = parent->sceneId_;
        raw->activeInHierarchy_ = parent->activeInHierarchy_;
        parent->children_.push_back(std::move(object));
    } else {
        raw->sceneId_ = d.currentScene;
        d.roots.push_back(std::move(object));
    }
    return raw;
}

void World::Destroy(SceneObject* object, float delay) {
    if (!object) return;
    Data& d = State();
    if (delay > 0) {
        // A delayed object isn't marked yet: at time 10 with delay 2 it stays live until
        // RunTimersAndRoutines sees time 12 and calls Destroy again without a delay.
        d.delayedDestroys.push_back({object, Time::time + delay});
        return;
    }
    if (object->destroyRequested_) return;
    object->destroyRequested_ = true;
    d.destroyObjects.push_back(object);
}

void World::Destroy(Component* component) {
    if (!component || component->destroyRequested_) return;
    component->destroyRequested_ = true;
    State().destroyComponents.push_back(component);
}

void World::DontDestroyOnLoad(SceneObject* object) {
    if (!object) return;
    while (object->parent_) object = object->parent_;  // the whole tree goes along
    std::vector<SceneObject*> stack{object};
    while (!stack.empty()) {
        SceneObject* o = stack.back();
        stack.pop_back();
        // Id 0 marks the persistent scene, which BeginNewScene spares; currentScene starts at 1
        // and counts up, so no new scene takes it.
        o->sceneId_ = 0;
        for (auto& c : o->children_) stack.push_back(c.get());
    }
}

namespace {
// Depth-first preorder over active objects, without a work list: per-frame
// lookups must not allocate.
template <typename Match>
SceneObject* FindActive(SceneObject& o, const Match& match) {
    // An inactive object hides its whole subtree from the search.
    if (!o.activeInHierarchy()) return nullptr;
    if (match(o)) return &o;
    for (size_t i = 0; i < o.childCount(); ++i)
        if (SceneObject* found = FindActive(*o.GetChild(i), match)) return found;
    return nullptr;
}
template <typename Match>
SceneObject* FindActive(const std::vector<std::unique_ptr<SceneObject>>& roots,
                        const Match& match) {
    for (const auto& root : roots)
        if (SceneObject* found = FindActive(*root, match)) return found;
    return nullptr;
}
}  // namespace

SceneObject* World::Find(std::string_view name) {
    return FindActive(State().roots, [name](const SceneObject& o) { return o.name() == name; });
}

SceneObject* World::FindWithTag(std::string_view tag) {
    return FindActive(State().roots, [tag](const SceneObject& o) { return o.tag() == tag; });
}

void World::Register(Component* component) {
    Data& d = State();
    // Bits 0, 1 and 2 of updateMask_ pick the Update, FixedUpdate and LateUpdate lists, so a mask
    // of 5 joins the first and third.
    for (int i = 0; i < 3; ++i)
        if (component->updateMask_ & (1 << i)) d.updaters[i].push_back(component);
    if (d.buildDepth > 0)
        d.buildDirty.push_back(component);
    else
        SyncComponent(*component);
}

void World::Unregister(Component* component) {
    Data& d = State();
    for (int i = 0; i < 3; ++i) {
        if (!(component->updateMask_ & (1 << i))) continue;
        auto& list = d.updaters[i];
        auto it = std::find(list.begin(), list.end(), component);
        // The slot is nulled, not erased, so the entries behind it keep their index for a RunList
        // in progress; FlushDestroyed squeezes the gaps out.
        if (it != list.end()) {
            *it = nullptr;
            d.updatersDirty[i] = true;
        }
    }
    d.timers.Cancel(component);
    d.routines.Stop(component);
}

// Brings a component's hooks in line with its object's activity: Awake on the
// first activation, OnEnable/OnDisable on every change, Start queued once.
void World::SyncComponent(Component& c) {
    Data& d = State();
    SceneObject& owner = *c.owner_;
    // A marked component that is still enabled goes on, because it is owed its OnDisable.
    if (c.destroyRequested_ && !c.activeAndEnabled_) return;
    if (owner.activeInHierarchy_ && !c.awoken_ && !c.destroyRequested_) {
        // Set before the call, so a hook that triggers another sync can't run Awake twice.
        c.awoken_ = true;
        c.Awake();
    }
    // Worked out after Awake, which may have changed enabled_: a component that switches itself
    // off there gets no OnEnable.
    bool want =
        owner.activeInHierarchy_ && c.enabled_ && !c.destroyRequested_ && !owner.destroyRequested_;
    if (want == c.activeAndEnabled_) return;
    c.activeAndEnabled_ = want;
    if (want) {
        c.OnEnable();
        // Start waits for RunPendingStarts; startQueued_ stops an off-on toggle from queueing it
        // twice.
        if (!c.started_ && !c.startQueued_) {
            c.startQueued_ = true;
            d.pendingStarts.push_back(&c);
        }
    } else {
        c.OnDisable();
        // Disabling just the component leaves its routines running; an inactive object stops them.
        if (!owner.activeInHierarchy_) d.routines.Stop(&c);
    }
}

void World::ActivationChanged(SceneObject& root) {
    Data& d = State();
    // Recompute the subtree's flags first, then run hooks parent-first, so
    // hooks see a consistent tree.
    if (d.activationDepth == d.activationScratch.size()) d.activationScratch.emplace_back();
    Data::ActivationScratch& scratch = d.activationScratch[d.activationDepth++];
    std::vector<SceneObject*>& changed = scratch.changed;
    std::vector<SceneObject*>& stack = scratch.stack;
    changed.clear();
    stack.clear();
    stack.push_back(&root);
    while (!stack.empty()) {
        SceneObject* o = stack.back();
        stack.pop_back();
        bool parentActive = o->parent_ ? o->parent_->activeInHierarchy_ : true;
        bool now = parentActive && o->activeSelf_;
        // A descendant whose flag stays the same ends the walk there, since its subtree depends on
        // that flag. The root is exempt, so its children are checked even if its own flag already
        // matches.
        if (now == o->activeInHierarchy_ && o != &root) continue;
        if (now != o->activeInHierarchy_) changed.push_back(o);
        o->activeInHierarchy_ = now;
        // Pushed in reverse so that the first child is popped first, giving preorder.
        for (auto it = o->children_.rbegin(); it != o->children_.rend(); ++it)
            stack.push_back(it->get());
    }
    for (SceneObject* o : changed) {
        for (size_t i = 0; i < o->components_.size(); ++i) {
            Component* c = o->components_[i].get();
            if (d.buildDepth > 0)
                d.buildDirty.push_back(c);
            else
                SyncComponent(*c);
        }
    }
    --d.activationDepth;
}

void World::RunPendingStarts() {
    Data& d = State();
    if (d.pendingStarts.empty() || d.runningStarts) return;
    d.runningStarts = true;
    std::vector<Ref<Component>>& batch = d.startsRunning;
    batch.swap(d.pendingStarts);
    for (auto& ref : batch) {
        Component* c = ref.Get();
        if (!c) continue;
        // Cleared before the activity check: a component disabled before its first Start can then
        // be queued again when it is next enabled.
        c->startQueued_ = false;
        if (c->started_ || !c->activeAndEnabled_) continue;
        c->started_ = true;
        c->Start();
    }
    batch.clear();
    d.runningStarts = false;
}

void World::RunList(int which) {
    Data& d = State();
    auto& list = d.updaters[which];
    // The count is fixed up front, so components registered during the pass wait for the next one;
    // list[i] is reread because push_back may move the storage.
    const size_t count = list.size();
    for (size_t i = 0; i < count; ++i) {
        Component* c = list[i];
        if (!c || !c->activeAndEnabled_ || !c->started_) continue;
        switch (which) {
            case 0:
                c->Update();
                break;
            case 1:
                c->FixedUpdate();
                break;
            default:
                c->LateUpdate();
                break;
        }
    }
}

void World::RunUpdates() { RunList(0); }
void World::RunFixedUpdates() { RunList(1); }
void World::RunLateUpdates() { RunList(2); }

void World::RunTimersAndRoutines() {
    Data& d = State();
    if (!d.delayedDestroys.empty()) {
        for (auto& dd : d.delayedDestroys)
            if (dd.object && dd.due <= Time::time) Destroy(dd.object.Get());
        std::erase_if(d.delayedDestroys,
                      [](const DelayedDestroy& dd) { return !dd.object || dd.due <= Time::time; });
    }
    d.timers.RunDue(Time::time);
    d.routines.RunDue(Time::time, Time::unscaledTime, Time::frameCount);
}

// DestroyNow runs this over the whole subtree before the first OnDestroy, parents ahead of
// children.
void World::DisableTree(SceneObject& object) {
    for (auto& c : object.components_)
        if (c->activeAndEnabled_) {
            c->activeAndEnabled_ = false;
            c->OnDisable();
        }
    for (auto& child : object.children_) DisableTree(*child);
}

std::unique_ptr<SceneObject> World::Detach(SceneObject& object) {
    auto& siblings = object.parent_ ? object.parent_->children_ : State().roots;
    auto it =
        std::find_if(siblings.begin(), siblings.end(), [&](auto& p) { return p.get() == &object; });
    // Takes ownership first, or erase would delete the object. The object must be in this list.
    std::unique_ptr<SceneObject> owned = std::move(*it);
    siblings.erase(it);
    object.parent_ = nullptr;
    return owned;
}

void World::DestroyComponentNow(Component& c) {
    if (c.activeAndEnabled_) {
        c.activeAndEnabled_ = false;
        c.OnDisable();
    }
    if (c.awoken_) c.OnDestroy();
    // Reads the component's mask, so it has to come before the erase that frees the component.
    Unregister(&c);
    auto& list = c.owner_->components_;
    auto it = std::find_if(list.begin(), list.end(), [&](auto& p) { return p.get() == &c; });
    if (it != list.end()) list.erase(it);
}

void World::DestroyNow(SceneObject& object) {
    // Marked ahead of DisableTree so that SyncComponent can't enable this object's components
    // again while their hooks run.
    object.destroyRequested_ = true;
    DisableTree(object);
    // OnDestroy children first, then the object, as the tree comes apart.
    std::vector<SceneObject*> order;
    std::vector<SceneObject*> stack{&object};
    while (!stack.empty()) {
        SceneObject* o = stack.back();
        stack.pop_back();
        o->destroyRequested_ = true;
        // Parents enter the list before their children, so the reverse walk meets children first:
        // A with children B and C is listed A, C, B and torn down B, C, A.
        order.push_back(o);
        for (auto& child : o->children_) stack.push_back(child.get());
    }
    for (auto it = order.rbegin(); it != order.rend(); ++it)
        for (auto& c : (*it)->components_) {
            c->destroyRequested_ = true;
            if (c->awoken_) c->OnDestroy();
            Unregister(c.get());
        }
    State().objectCount -= order.size();
    std::unique_ptr<SceneObject> owned = Detach(object);
    owned.reset();
}

void World::FlushDestroyed() {
    Data& d = State();
    // Hooks may destroy more; keep going until nothing is left.
    while (!d.destroyComponents.empty() || !d.destroyObjects.empty()) {
        std::vector<Ref<Component>> comps;
        // Swapped out so that requests made by hooks land in an empty list for the next round. An
        // object already freed along with its parent reads as none and is skipped.
        comps.swap(d.destroyComponents);
        for (auto& ref : comps)
            if (Component* c = ref.Get()) DestroyComponentNow(*c);
        std::vector<Ref<SceneObject>> objects;
        objects.swap(d.destroyObjects);
        for (auto& ref : objects)
            if (SceneObject* o = ref.Get()) DestroyNow(*o);
    }
    for (int i = 0; i < 3; ++i)
        if (d.updatersDirty[i]) {
            std::erase(d.updaters[i], nullptr);
            d.updatersDirty[i] = false;
        }
}

void World::BeginNewScene() {
    Data& d = State();
    // Gathered first because DestroyNow erases from roots.
    std::vector<SceneObject*> doomed;
    for (auto& root : d.roots)
        if (root->sceneId_ != 0) doomed.push_back(root.get());
    for (SceneObject* o : doomed) DestroyNow(*o);
    FlushDestroyed();
    ++d.currentScene;
}

void World::Reset() {
    Data& d = State();
    while (!d.roots.empty()) DestroyNow(*d.roots.back());
    d.destroyObjects.clear();
    d.destroyComponents.clear();
    // With both queues empty, this just drops the nulls left in the updater lists.
    FlushDestroyed();
    d.pendingStarts.clear();
    d.delayedDestroys.clear();
    d.buildDirty.clear();
    d.timers.Clear();
    d.routines.Clear();
    d.buildDepth = 0;
    d.currentScene = 1;
    d.nextInstanceId = 1;
    d.objectCount = 0;
}

BuildScope::BuildScope() { ++World::State().buildDepth; }

// Closing an inner scope takes the depth from 2 to 1 and returns; the outermost one syncs. A
// component can be queued twice, by Register and by ActivationChanged; the second sync then finds
// its state already matching.
BuildScope::~BuildScope() {
    World::Data& d = World::State();
    if (--d.buildDepth > 0) return;
    // Hooks may create more objects outside any scope; they sync at once.
    std::vector<Ref<Component>> dirty;
    dirty.swap(d.buildDirty);
    for (auto& ref : dirty)
        if (Component* c = ref.Get()) World::SyncComponent(*c);
}

}  // namespace velmora::engine
