/*
 * Connects a component to its owner and world: routines, delayed calls and the start queue are
 * reached through the owner. SetEnabled runs the enable hooks at once when the component is awake
 * on an active object; otherwise it changes only the flag.
 */
#include "engine/core/Component.h"

#include "engine/core/Assert.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"

namespace zr
{
Transform& Component::GetTransform() const { return owner_->GetTransform(); }

World& Component::GetWorld() const { return owner_->GetWorld(); }

bool Component::IsActiveAndEnabled() const { return enabled_ && IsAlive() && owner_->ActiveInHierarchy(); }

void Component::SetEnabled(bool enabled)
{
    if (enabled_ == enabled)
        return;
    enabled_ = enabled;
    if (!awoken_ || !owner_->ActiveInHierarchy() || !IsAlive())
        return;
    if (enabled)
    {
        // Set before the hook, so that an OnEnable which disables its own component still gets the
        // matching OnDisable.
        enableCalled_ = true;
        OnEnable();
        GetWorld().QueueStart(*this);
    }
    else if (enableCalled_)
    {
        // Cleared first, so a nested change inside OnDisable cannot run the hook twice for one
        // enable.
        enableCalled_ = false;
        OnDisable();
    }
}

RoutineHandle Component::StartRoutine(Routine routine)
{
    ZR_ASSERT(IsAlive(), "StartRoutine on a destroyed component");
    if (!owner_->ActiveInHierarchy())
    {
        Log::Warning("StartRoutine on inactive object " + Path() + " ignored");
        // The routine is dropped without running its first step, and the caller gets an empty
        // handle.
        return {};
    }
    World& world = GetWorld();
    return world.Routines().Start(*this, std::move(routine), world.Clock());
}

void Component::StopRoutine(RoutineHandle handle) { GetWorld().Routines().Stop(handle); }

void Component::StopAllRoutines() { GetWorld().Routines().StopAllOf(*this); }

void Component::Invoke(std::string_view method, float delay)
{
    const ComponentTypeInfo* type = ComponentRegistry::Instance().Find(TypeName());
    const MethodInfo* info = type != nullptr ? type->FindMethod(method) : nullptr;
    // A name the type does not register stops the program here, before anything is scheduled.
    ZR_ASSERT(info != nullptr, std::string(TypeName()) + " registers no method \"" + std::string(method) + "\"");
    World& world = GetWorld();
    world.Calls().Schedule(*this, *info, delay, world.Clock());
}

void Component::CancelInvoke(std::string_view method) { GetWorld().Calls().Cancel(*this, method); }

std::string Component::Path() const { return owner_->Path() + ":" + std::string(TypeName()); }
} // namespace zr
