// GameObject: a named node of the scene with a tag, an active flag, one Transform and an
// ordered list of components. It is active in the hierarchy only if it and all its
// parents are active; hooks and routines follow that flag. Objects are owned by the World
// and created through it; Destroy is deferred to the end of the frame but the object (and
// every component on it and below it) reads as destroyed at once.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace zr
{
class Transform;
class World;

class GameObject final : public Object
{
public:
    GameObject(World& world, std::string name);
    ~GameObject() override;

    const std::string& Name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    const std::string& Tag() const { return tag_; }
    void SetTag(std::string tag) { tag_ = std::move(tag); }
    bool CompareTag(std::string_view tag) const { return tag_ == tag; }

    bool ActiveSelf() const { return activeSelf_; }
    bool ActiveInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool active);

    Transform& GetTransform() const { return *transform_; }
    World& GetWorld() const { return *world_; }

    template <class T, class... Args>
    T& AddComponent(Args&&... args)
    {
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *component;
        Attach(std::move(component));
        return ref;
    }
    // Adds an already constructed component (the scene loader builds them by type name).
    Component& AddComponent(std::unique_ptr<Component> component);

    // The first live component of type T (or derived from it), or nullptr.
    template <class T>
    T* GetComponent() const
    {
        for (const auto& c : components_)
            if (auto* typed = dynamic_cast<T*>(c.get()); typed != nullptr && c->IsAlive())
                return typed;
        return nullptr;
    }
    // Searches this object, then its children depth first.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> GetComponents() const
    {
        std::vector<T*> out;
        for (const auto& c : components_)
            if (auto* typed = dynamic_cast<T*>(c.get()); typed != nullptr && c->IsAlive())
                out.push_back(typed);
        return out;
    }
    const std::vector<std::unique_ptr<Component>>& Components() const { return components_; }

    bool IsPersistent() const { return persistent_; }
    // Counts the times this object left the active hierarchy; routines end on a change.
    uint32_t Deactivations() const { return deactivations_; }
    std::string Path() const override;

private:
    friend class World;
    friend class Transform;
    static constexpr size_t kNoSlot = static_cast<size_t>(-1);

    friend class Component;

    void Attach(std::unique_ptr<Component> component);
    void WakeComponent(Component& component);
    void RefreshActive(bool parentActive);
    void Activate();
    void Deactivate();
    void FinishBuild();

    World* world_;
    std::string name_;
    std::string tag_ = "Untagged";
    Transform* transform_ = nullptr;
    std::vector<std::unique_ptr<Component>> components_;
    std::vector<Component*> updaters_; // those of components_ with an Update, in their order
    size_t slot_ = kNoSlot;            // index in the World's creation-ordered list
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    bool persistent_ = false;
    bool built_ = false; // hooks run only once the creator has set every field
    bool destroyQueued_ = false;
    uint32_t deactivations_ = 0;
};

template <class T>
T* Component::GetComponent() const
{
    return owner_->GetComponent<T>();
}
} // namespace zr
