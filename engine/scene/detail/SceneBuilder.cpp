/*
 * Turns checked ObjectNodes into live objects by first building the whole tree, queueing a
 * FieldJob per written field, and then running the queue. BuildObject recurses through children
 * and hands instances to BuildInstance, which builds the template's tree and layers the instance's
 * own parts on top. Each job carries the scope its value was written in, so references resolve
 * there. Jobs point into the nodes and into scopes_, so both must stay in place until AssignFields
 * has run.
 */
#include "engine/scene/detail/SceneBuilder.h"

#include "engine/core/Assert.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/scene/detail/Template.h"

namespace zr
{
SceneBuilder::SceneBuilder(World& world, const TemplateLibrary* library) : world_(world), library_(library) {}

std::vector<GameObject*> SceneBuilder::BuildScene(const std::vector<ObjectNode>& roots)
{
    world_.BeginBuild();
    BuildScope& scope = NewScope();
    std::vector<GameObject*> built;
    for (const ObjectNode& root : roots)
    {
        GameObject& object = BuildObject(root, nullptr, scope);
        scope.AddRoot(root.name, object);
        built.push_back(&object);
    }
    // Must come after the loop, when each root has been added to the scope, and before EndBuild,
    // which wakes the components.
    AssignFields();
    world_.EndBuild();
    return built;
}

GameObject& SceneBuilder::BuildTemplate(const Template& source, Transform* parent)
{
    world_.BeginBuild();
    BuildScope& scope = NewScope();
    GameObject& root = BuildObject(source.Root(), parent, scope);
    scope.AddRoot(source.Root().name, root);
    AssignFields();
    world_.EndBuild();
    return root;
}

GameObject& SceneBuilder::BuildObject(const ObjectNode& node, Transform* parent, const BuildScope& scope)
{
    if (node.isInstance)
        return BuildInstance(node, parent, scope);
    GameObject& object = world_.CreateObject(node.name, parent);
    NodePose pose = EffectivePose(node);
    Transform& transform = object.GetTransform();
    transform.SetLocalPosition(pose.position);
    transform.SetLocalRotation(QuatFromEuler(pose.rotation));
    transform.SetLocalScale(pose.scale);
    if (node.tag)
        object.SetTag(*node.tag);
    AddComponents(object, node.components, scope);
    AddChildren(object, node.children, scope);
    object.SetActive(node.active.value_or(true));
    return object;
}

// The template builds in a scope of its own; what the instance adds is written in the
// enclosing file and resolves there.
GameObject& SceneBuilder::BuildInstance(const ObjectNode& node, Transform* parent, const BuildScope& outer)
{
    ZR_ASSERT(node.instanceOf != nullptr, "an instance of a broken template passed the checks: " + node.name);
    const ObjectNode& templateRoot = node.instanceOf->Root();
    BuildScope& inner = NewScope();
    // The template root may itself be an instance, in which case this recurses and each level gets
    // a scope of its own.
    GameObject& root = BuildObject(templateRoot, parent, inner);
    // Registered under the template's own root name, whatever the instance is called: with a root
    // "Enemy" used as "Boss", references inside the template still start at "Enemy".
    inner.AddRoot(templateRoot.name, root);
    root.SetName(node.name);
    Transform& transform = root.GetTransform();
    // Only values the instance states replace the template's; the others keep what BuildObject
    // set.
    if (node.position)
        transform.SetLocalPosition(*node.position);
    if (node.rotation)
        transform.SetLocalRotation(QuatFromEuler(*node.rotation));
    if (node.scale)
        transform.SetLocalScale(*node.scale);
    if (node.tag)
        root.SetTag(*node.tag);
    AddComponents(root, node.components, outer);
    // Runs before the instance's own children are added, so an override path can only reach
    // objects of the template.
    ApplyOverrides(root, node, outer);
    AddChildren(root, node.children, outer);
    if (node.active)
        root.SetActive(*node.active);
    return root;
}

void SceneBuilder::AddComponents(GameObject& object, const std::vector<ComponentNode>& components,
                                 const BuildScope& scope)
{
    for (const ComponentNode& node : components)
        QueueFields(object.AddComponent(node.type->Create()), *node.type, node.fields, scope);
}

void SceneBuilder::AddChildren(GameObject& object, const std::vector<ObjectNode>& children, const BuildScope& scope)
{
    for (const ObjectNode& child : children)
        BuildObject(child, &object.GetTransform(), scope);
}

void SceneBuilder::ApplyOverrides(GameObject& root, const ObjectNode& instance, const BuildScope& scope)
{
    for (const OverrideNode& override : instance.overrides)
    {
        Transform* target = override.path.empty() ? &root.GetTransform() : root.GetTransform().Find(override.path);
        ZR_ASSERT(target != nullptr, "checked override target missing: " + override.key);
        Component* component = BuildScope::FindComponentOn(target->GetGameObject(), override.typeName);
        ZR_ASSERT(component != nullptr, "checked override component missing: " + override.key);
        // Queued behind the template's own job for the same field, so the override is written
        // last: 5 from the template and 8 from the override end as 8.
        QueueFields(*component, *override.target->type, override.fields, scope);
    }
}

void SceneBuilder::QueueFields(Component& component, const ComponentTypeInfo& type, const Json& fields,
                               const BuildScope& scope)
{
    ZR_ASSERT(type.Name() == component.TypeName(),
              "fields of " + type.Name() + " for a " + std::string(component.TypeName()));
    for (const auto& [name, value] : fields.items())
    {
        const FieldInfo* field = type.FindField(name);
        ZR_ASSERT(field != nullptr, "checked field missing: " + name);
        jobs_.push_back({&component, field, &value, &scope});
    }
}

void SceneBuilder::AssignFields()
{
    for (const FieldJob& job : jobs_)
        job.field->build(*job.component, *job.value, *job.scope);
    // The jobs point into nodes the builder does not own, so none may outlast this call.
    jobs_.clear();
}
} // namespace zr
