#pragma once
// Base of every behaviour attached to a scene object.
//
// Lifecycle, as the game relies on it:
//  - Awake: when the component exists on an active object (at once, or at the
//    end of the enclosing BuildScope when built inside a scene or template,
//    or at the object's first activation).
//  - OnEnable / OnDisable: on every change of "active and enabled".
//  - Start: deferred; once, before the component's first Update or
//    FixedUpdate, so creators can set fields right after creating it.
//  - FixedUpdate every 0.02 s of scaled time, Update every frame, LateUpdate
//    after every Update and after animation has written transforms.
//  - OnDestroy: at the end of the frame in which destruction was requested.
// Timers and routines belong to the component: timers keep firing while the
// object is inactive; routines stop when it is deactivated; both die with it.
#include <functional>
#include <string>
#include <string_view>

#include "engine/core/method_arg.h"
#include "engine/core/object_ref.h"
#include "engine/core/routine.h"

namespace velmora::engine {

class SceneObject;
class Transform;
class Collider;
struct Collision;

class Component : public Object {
  public:
    ~Component() override;

    SceneObject& gameObject() const { return *owner_; }
    Transform& transform() const;
    const std::string& name() const;

    bool enabled() const { return enabled_; }
    void SetEnabled(bool value);
    bool isActiveAndEnabled() const { return activeAndEnabled_; }

    // Engine hooks.
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void FixedUpdate() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnCollisionEnter(const Collision&) {}
    virtual void OnCollisionExit(const Collision&) {}
    virtual void OnTriggerEnter(Collider&) {}
    virtual void OnTriggerExit(Collider&) {}

    // Call by method name. Components that are reached by name (timers,
    // messages, animation events, remote calls) override this and return
    // true for the names they know.
    virtual bool CallMethod(std::string_view method, const MethodArg& arg);

    // Timers, in scaled game time. A delay of 0 runs at the next timer pass
    // (never inside the call). Scheduling by name calls CallMethod(name).
    void Invoke(std::string_view method, float delay);
    void Invoke(std::string_view method, float delay, std::function<void()> action);
    void InvokeRepeating(std::string_view method, float delay, float period);
    void InvokeRepeating(std::string_view method, float delay, float period,
                         std::function<void()> action);
    void CancelInvoke();
    void CancelInvoke(std::string_view method);
    bool IsInvoking() const;
    bool IsInvoking(std::string_view method) const;

    // Resumable routines owned by this component.
    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(const RoutineHandle& handle);
    void StopAllRoutines();

  protected:
    Component() = default;

  private:
    friend class World;
    friend class SceneObject;
    SceneObject* owner_ = nullptr;
    bool enabled_ = true;
    bool activeAndEnabled_ = false;
    bool awoken_ = false;
    bool started_ = false;
    bool startQueued_ = false;
    uint8_t updateMask_ = 0;  // which of Update/FixedUpdate/LateUpdate the class overrides
};

}  // namespace velmora::engine
