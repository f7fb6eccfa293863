/*
 * Resolves the object, component, template and resource names in field values during a build,
 * against live objects instead of parsed nodes. A failed lookup gives null or an empty string;
 * only a missing template is also logged.
 */
#include "engine/scene/detail/BuildScope.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/scene/AssetPath.h"
#include "engine/scene/TemplateLibrary.h"

namespace zr
{
GameObject* BuildScope::FindObject(std::string_view path) const
{
    // "Bullet/Trail" splits into the root name "Bullet" and "Trail", which is searched below that
    // root. Without a slash, substr(0, npos) takes the whole path as the root name.
    size_t slash = path.find('/');
    std::string_view head = path.substr(0, slash);
    for (const auto& [name, object] : roots_)
        if (name == head)
        {
            if (slash == std::string_view::npos)
                return object;
            Transform* found = object->GetTransform().Find(path.substr(slash + 1));
            return found != nullptr ? &found->GetGameObject() : nullptr;
        }
    return nullptr;
}

Component* BuildScope::FindComponentOn(const GameObject& object, std::string_view typeName)
{
    // Transform has its own accessor, so it is answered before the component list and the registry
    // are consulted.
    if (typeName == Transform::kTypeName)
        return &object.GetTransform();
    const ComponentRegistry& registry = ComponentRegistry::Instance();
    for (const auto& component : object.Components())
        if (component->IsAlive() && registry.IsA(component->TypeName(), typeName))
            return component.get();
    return nullptr;
}

Component* BuildScope::FindComponent(std::string_view path, std::string_view typeName) const
{
    GameObject* object = FindObject(path);
    return object != nullptr ? FindComponentOn(*object, typeName) : nullptr;
}

TemplateRef BuildScope::GetTemplate(std::string_view name) const
{
    TemplateRef found = library_ != nullptr ? library_->Find(name) : nullptr;
    if (found == nullptr)
        Log::Error("template \"@" + std::string(name) + "\" is not loaded; the field stays empty");
    return found;
}

std::string BuildScope::ResolveResource(std::string_view path) const
{
    if (library_ == nullptr || !IsSafeRelativePath(path))
        return {};
    return (library_->AssetRoot() / path).string();
}
} // namespace zr
