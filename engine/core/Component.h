// Component: the base of every behaviour attached to a game object.
// Hooks run in this order over a component's life: Awake (once, when its object is first
// active), OnEnable (each time it becomes enabled and active), Start (once, in the frame
// after it first became enabled and active, before its first Update), Update (each frame
// while enabled and active), OnDisable, OnDestroy (once, at the end of the frame in which
// it was destroyed). Routines and delayed named calls are started on a component and
// belong to its object: deactivating or destroying the object stops the routines.
#pragma once

#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/core/RoutineHandle.h"

#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>

namespace zr
{
class GameObject;
class Transform;
class World;
class Collider;
struct Collision;
class Routine;

// Declares the type name that scene files, the registry and error messages use, and
// tells whether the class (or a base below Component) has its own Update, so that the
// frame's update walk passes over the components that have none (a subclass that does
// not declare itself is always walked).
#define ZR_COMPONENT(ClassName)                                                                                        \
public:                                                                                                                \
    static constexpr std::string_view kTypeName = #ClassName;                                                          \
    std::string_view TypeName() const override { return kTypeName; }                                                   \
    bool HasUpdate() const override                                                                                    \
    {                                                                                                                  \
        return typeid(*this) != typeid(ClassName) ||                                                                   \
               !std::is_same_v<decltype(&ClassName::Update), void (::zr::Component::*)()>;                             \
    }                                                                                                                  \
                                                                                                                       \
private:

class Component : public Object
{
public:
    ~Component() override = default;

    virtual std::string_view TypeName() const = 0;
    virtual bool HasUpdate() const { return true; }

    // Once, before the component's Awake: when the object is built (at the load, active or
    // not), or when the component is added to an object already built. Makes the storage
    // the component will need once it runs, so that its first activation in play takes
    // nothing from the heap. Nothing it does can be seen.
    virtual void Prepare() {}
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void OnTriggerEnter(Collider&) {}
    virtual void OnCollisionEnter(Collision&) {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

    GameObject& GetGameObject() const { return *owner_; }
    Transform& GetTransform() const;
    World& GetWorld() const;

    bool IsEnabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    // Enabled, on an object active in the hierarchy, and not destroyed.
    bool IsActiveAndEnabled() const;

    // Runs the routine's first step now; later steps run in the frame's routine step.
    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(RoutineHandle handle);
    void StopAllRoutines();

    // Calls the method registered under `method` once `delay` seconds of game time passed.
    void Invoke(std::string_view method, float delay);
    void CancelInvoke(std::string_view method);

    std::string Path() const override;

    template <class T>
    T* GetComponent() const;

private:
    friend class GameObject;
    friend class World;

    GameObject* owner_ = nullptr;
    bool enabled_ = true;
    bool updates_ = true; // HasUpdate(), kept when attached
    bool awoken_ = false;
    bool started_ = false;
    bool startQueued_ = false;
    bool enableCalled_ = false; // OnEnable ran and OnDisable has not yet
};
} // namespace zr
