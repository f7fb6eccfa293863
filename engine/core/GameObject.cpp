/*
 * Attaches components to an object and runs their hooks as the object enters or leaves the active
 * hierarchy. Until FinishBuild sets built_, components are only stored and flag changes run no
 * hooks; FinishBuild then prepares the components before it wakes the first. SetActive goes
 * through RefreshActive, which switches this object before its children. Attach and Activate both
 * wake through WakeComponent, whose per-component flags stop a repeated Awake or OnEnable.
 */
#include "engine/core/GameObject.h"

#include "engine/core/Assert.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"

namespace zr
{
GameObject::GameObject(World& world, std::string name) : world_(&world), name_(std::move(name))
{
    auto transform = std::make_unique<Transform>();
    // Taken before the move below empties the unique_ptr; Path() also walks from transform_.
    transform_ = transform.get();
    Attach(std::move(transform));
}

GameObject::~GameObject() = default;

Component& GameObject::AddComponent(std::unique_ptr<Component> component)
{
    Component& ref = *component;
    Attach(std::move(component));
    return ref;
}

void GameObject::Attach(std::unique_ptr<Component> component)
{
    ZR_ASSERT(IsAlive(), "AddComponent on destroyed object " + Path());
    component->owner_ = this;
    component->updates_ = component->HasUpdate();
    if (component->updates_)
        updaters_.push_back(component.get());
    components_.push_back(std::move(component));
    world_->NoteUpdaters(*this);
    if (!built_)
        return; // the build's end prepares it with the rest
    Component& added = *components_.back();
    added.Prepare();
    if (activeInHierarchy_)
        WakeComponent(added);
}

void GameObject::WakeComponent(Component& component)
{
    if (!component.awoken_)
    {
        component.awoken_ = true;
        component.Awake();
    }
    // Tested after Awake, which may itself have disabled or destroyed the component or deactivated
    // the object.
    if (component.enabled_ && !component.enableCalled_ && activeInHierarchy_ && component.IsAlive())
    {
        // Set before the hook, so that a nested wake from inside OnEnable doesn't call it again.
        component.enableCalled_ = true;
        component.OnEnable();
        world_->QueueStart(component);
    }
}

void GameObject::SetActive(bool active)
{
    if (activeSelf_ == active)
        return;
    activeSelf_ = active;
    Transform* parent = transform_->Parent();
    RefreshActive(parent == nullptr || parent->GetGameObject().ActiveInHierarchy());
}

void GameObject::RefreshActive(bool parentActive)
{
    bool active = activeSelf_ && parentActive && IsAlive();
    // An unchanged result ends the walk here, since the children depend on this object only
    // through this flag.
    if (active == activeInHierarchy_)
        return;
    activeInHierarchy_ = active;
    world_->NoteUpdaters(*this);
    if (active)
        Activate();
    else
        Deactivate();
    // Passes the member rather than the local `active`, because a hook just run may have switched
    // this object again.
    for (Transform* child : transform_->Children())
        child->GetGameObject().RefreshActive(activeInHierarchy_);
}

void GameObject::Activate()
{
    if (!built_)
        return;
    // Index loop: an Awake may add components to this object.
    for (size_t i = 0; i < components_.size() && activeInHierarchy_; ++i)
        WakeComponent(*components_[i]);
}

void GameObject::Deactivate()
{
    ++deactivations_;
    if (!built_)
        return;
    // By index, as an OnDisable that adds a component may reallocate the list.
    for (size_t i = 0; i < components_.size(); ++i)
    {
        Component& component = *components_[i];
        if (component.enableCalled_)
        {
            component.enableCalled_ = false;
            component.OnDisable();
        }
    }
}

void GameObject::FinishBuild()
{
    built_ = true;
    for (auto& component : components_)
        component->Prepare();
    if (activeInHierarchy_)
        Activate();
}

std::string GameObject::Path() const
{
    size_t size = name_.size();
    for (const Transform* p = transform_->Parent(); p != nullptr; p = p->Parent())
        size += p->GetGameObject().Name().size() + 1;
    // For "Button" under "Canvas" the size is 6 + 6 + 1 = 13: "Button" goes in at 7, the slash
    // stays at 6 and "Canvas" goes in at 0.
    std::string path(size, '/'); // filled from the end: the name, then each parent's before it
    size_t end = size;
    for (const Transform* t = transform_; t != nullptr; t = t->Parent())
    {
        const std::string& name = t->GetGameObject().Name();
        end -= name.size();
        path.replace(end, name.size(), name);
        end -= end > 0 ? 1 : 0;
    }
    return path;
}
} // namespace zr
