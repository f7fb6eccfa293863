// SceneBuilder: creates the objects of checked ObjectNodes in a World. It runs in two
// passes inside one World build: first every object and component of the tree (so any
// reference can be resolved, wherever its target stands in the file), then every field
// in file order, a template's own values before the overrides of its instance. Only
// then does the World's EndBuild run Awake and OnEnable, so each Awake sees all fields.
// The nodes must have passed the checks: the builder asserts what they guarantee.
#pragma once

#include "engine/scene/ObjectNode.h"
#include "engine/scene/detail/BuildScope.h"

#include <deque>
#include <vector>

namespace zr
{
class ComponentTypeInfo;
class GameObject;
class Template;
class Transform;
class World;
struct FieldInfo;

class SceneBuilder
{
public:
    SceneBuilder(World& world, const TemplateLibrary* library);

    // Each call opens and closes its own World build.
    std::vector<GameObject*> BuildScene(const std::vector<ObjectNode>& roots);
    GameObject& BuildTemplate(const Template& source, Transform* parent);

private:
    struct FieldJob
    {
        Component* component;
        const FieldInfo* field;
        const Json* value;
        const BuildScope* scope;
    };

    GameObject& BuildObject(const ObjectNode& node, Transform* parent, const BuildScope& scope);
    GameObject& BuildInstance(const ObjectNode& node, Transform* parent, const BuildScope& outer);
    void AddComponents(GameObject& object, const std::vector<ComponentNode>& components, const BuildScope& scope);
    void AddChildren(GameObject& object, const std::vector<ObjectNode>& children, const BuildScope& scope);
    void ApplyOverrides(GameObject& root, const ObjectNode& instance, const BuildScope& scope);
    void QueueFields(Component& component, const ComponentTypeInfo& type, const Json& fields, const BuildScope& scope);
    void AssignFields();
    BuildScope& NewScope() { return scopes_.emplace_back(library_); }

    World& world_;
    const TemplateLibrary* library_;
    std::deque<BuildScope> scopes_; // stable addresses: jobs point at them
    std::vector<FieldJob> jobs_;
};
} // namespace zr
