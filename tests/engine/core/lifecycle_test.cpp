/*
 * Pins down when component hooks run and when objects really go away. Probes write their hooks to
 * the journal `j`, while Update, FixedUpdate and LateUpdate only raise counters, so `j.back()` is
 * the last hook or message and not the last update. Creating or activating an object runs Awake
 * and OnEnable at once, unless a BuildScope or a template holds them back. Start, and the end of a
 * destroyed object, need a frame, so the cases check the state both before and after Frames.
 */
#include "core_test_support.h"
#include "engine/core/object_template.h"

namespace velmora::engine::testing {
namespace {

using Journal = std::vector<std::string>;

TEST_F(CoreTest, StartIsDeferredUntilTheCreatorHasReturned) {
    SceneObject* o = World::CreateObject("A");
    Probe* p = o->AddComponent<Probe>(&j);
    // Awake and OnEnable ran at once; Start waits for the frame.
    EXPECT_EQ(j, (Journal{"p:awake", "p:enable"}));
    p->field = 7;  // a creator setting fields after creation
    struct Reader : Component {
        int seen = -1;
        Probe* probe = nullptr;
        void Start() override { seen = probe->field; }
    };
    Reader* r = o->AddComponent<Reader>();
    r->probe = p;
    // Reader copies the field in its own Start, so seeing 7 and not 0 proves that Start ran after
    // the creator's assignments.
    Frames(1);
    EXPECT_EQ(r->seen, 7);
    EXPECT_EQ(j.back(), "p:start");
    EXPECT_EQ(p->updates, 1);
}

TEST_F(CoreTest, AllAwakeHooksOfABuildRunBeforeAnyStart) {
    {
        // Hooks are held until this scope closes, so the inner braces matter: the journal is empty
        // inside them and filled right after.
        BuildScope scope;
        SceneObject* a = World::CreateObject("A");
        a->AddComponent<Probe>(&j, "a");
        SceneObject* b = World::CreateObject("B", a);
        b->AddComponent<Probe>(&j, "b");
        EXPECT_TRUE(j.empty());  // nothing runs while the builder wires fields
    }
    // Each component gets Awake and OnEnable as a pair, in creation order; only Start waits until
    // all of them have finished.
    EXPECT_EQ(j, (Journal{"a:awake", "a:enable", "b:awake", "b:enable"}));
    Frames(1);
    EXPECT_EQ(j, (Journal{"a:awake", "a:enable", "b:awake", "b:enable", "a:start", "b:start"}));
}

TEST_F(CoreTest, InactiveObjectsWakeAtFirstActivationAndFollowTheirParent) {
    SceneObject* parent = World::CreateObject("P");
    SceneObject* child = World::CreateObject("C", parent);
    parent->SetActive(false);
    Probe* p = child->AddComponent<Probe>(&j);
    EXPECT_TRUE(j.empty());
    EXPECT_TRUE(child->activeSelf());
    EXPECT_FALSE(child->activeInHierarchy());
    Frames(2);
    EXPECT_EQ(p->updates, 0);
    parent->SetActive(true);
    EXPECT_EQ(j, (Journal{"p:awake", "p:enable"}));
    Frames(1);
    EXPECT_EQ(p->updates, 1);
    parent->SetActive(false);
    EXPECT_EQ(j.back(), "p:disable");
    Frames(1);
    EXPECT_EQ(p->updates, 1);
    // Disabled while the parent is already inactive, so no second disable is logged. Had
    // reactivation enabled it, "p:enable" would be the last entry.
    p->SetEnabled(false);
    parent->SetActive(true);  // a disabled component stays quiet
    EXPECT_EQ(j.back(), "p:disable");
}

TEST_F(CoreTest, DestroyTakesEffectAtEndOfFrameAndRefsReadAsNone) {
    SceneObject* o = World::CreateObject("Doomed");
    World::CreateObject("Child", o)->AddComponent<Probe>(&j, "c");
    Ref<SceneObject> ref = o;
    Ref<Probe> probeRef = o->GetComponentInChildren<Probe>();
    World::Destroy(o);
    EXPECT_TRUE(ref);  // still there for the rest of the frame
    EXPECT_EQ(World::Find("Doomed"), o);
    Frames(1);
    EXPECT_FALSE(ref);
    EXPECT_FALSE(probeRef);
    EXPECT_EQ(World::Find("Doomed"), nullptr);
    EXPECT_EQ(j.back(), "c:destroy");
    // A new object reusing the slot is not mistaken for the old one.
    SceneObject* fresh = World::CreateObject("Fresh");
    EXPECT_FALSE(ref);
    EXPECT_NE(ref.Get(), fresh);
}

TEST_F(CoreTest, DelayedDestroyWaitsScaledTime) {
    SceneObject* o = World::CreateObject("Later");
    Ref<SceneObject> ref = o;
    World::Destroy(o, 0.3f);
    // The 0.3 s delay counts scaled time: 10 frames give 0.167 s, the 60 frames at scale 0 add
    // nothing, and 12 more bring it to 0.367 s.
    Frames(10);  // 0.166 s
    EXPECT_TRUE(ref);
    Time::timeScale = 0;
    Frames(60);
    EXPECT_TRUE(ref);
    Time::timeScale = 1;
    Frames(12);
    EXPECT_FALSE(ref);
}

TEST_F(CoreTest, FixedStepsFollowScaledTimeAndStopAtScaleZero) {
    SceneObject* o = World::CreateObject("A");
    Probe* p = o->AddComponent<Probe>(nullptr);
    Frames(1, 0.1f);  // start frame: 5 steps of 0.02
    EXPECT_EQ(p->fixedUpdates, 5);
    Time::timeScale = 0;
    Frames(10, 0.1f);
    EXPECT_EQ(p->fixedUpdates, 5);
    EXPECT_EQ(p->updates, 11);  // frame updates still run
    EXPECT_FLOAT_EQ(Time::deltaTime, 0.0f);
    Time::timeScale = 0.5f;
    // 0.08 s at half scale is 0.04 s, two steps of 0.02, which takes the count from 5 to 7.
    Frames(1, 0.08f);
    EXPECT_EQ(p->fixedUpdates, 7);
    EXPECT_EQ(p->lateUpdates, p->updates);
}

TEST_F(CoreTest, TemplatesMakeClonesWiredBeforeTheirHooks) {
    struct Holder : Component {
        Ref<SceneObject> icon;
        std::string seen;
        void Awake() override { seen = icon ? icon->name() : "none"; }
    };
    // The builder runs anew for each Instantiate, so every clone gets its own Icon. Hooks wait
    // until it returns; otherwise Holder's Awake would find `icon` unset and record "none".
    ObjectTemplate panel("Panel", [&](SceneObject& root) {
        Holder* h = root.AddComponent<Holder>();
        h->icon = World::CreateObject("Icon", &root);
        root.AddComponent<Probe>(&j);
    });
    SceneObject* copy = panel.Instantiate({1, 2, 3}, {0, 90, 0});
    EXPECT_EQ(copy->name(), "Panel(Clone)");
    EXPECT_EQ(copy->GetComponent<Holder>()->seen, "Icon");
    EXPECT_NEAR(copy->transform().position().y, 2.0f, 1e-5);
    EXPECT_EQ(j, (Journal{"p:awake", "p:enable"}));
    SceneObject* second = panel.Instantiate(copy);
    EXPECT_EQ(second->parent(), copy);
    EXPECT_NE(second->GetComponent<Holder>()->icon.Get(), copy->GetComponent<Holder>()->icon.Get());
}

TEST_F(CoreTest, ComponentRemovalIsDeferredAndMessagesReachEveryComponent) {
    SceneObject* o = World::CreateObject("A");
    Probe* a = o->AddComponent<Probe>(&j, "a");
    o->AddComponent<Probe>(&j, "b");
    // SendMessage returns true when a component handles the message. "Unknown" falls through Probe
    // to the base class, which does not handle it.
    EXPECT_TRUE(o->SendMessage("Ping", 3));
    EXPECT_FALSE(o->SendMessage("Unknown"));
    EXPECT_EQ(j.back(), "b:ping3");
    o->RemoveComponent(a);
    EXPECT_EQ(o->GetComponents<Probe>().size(), 1u);  // gone for lookups at once
    Frames(1);
    EXPECT_EQ(o->components().size(), 1u);
    // Searches the whole journal because b's first Start lands in the same frame, so "a:destroy"
    // need not sit at a known place.
    EXPECT_NE(std::find(j.begin(), j.end(), "a:destroy"), j.end());
}

}  // namespace
}  // namespace velmora::engine::testing
