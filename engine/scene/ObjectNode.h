// ObjectNode: one object of a scene or template file after parsing, before anything is
// built. Field values stay JSON until the build so that references can point at objects
// that come later in the file. An object that instantiates a template keeps the template
// and says only what it changes: its name, pose, tag and active flag if given, field
// overrides, and components and children appended to the instance.
//
// The effective shape of an object (what the build will create) is its template's
// shape, if any, followed by its own components and children; references and override
// targets are resolved against that shape.
#pragma once

#include "engine/core/FieldCodec.h"

#include <glm/glm.hpp>

#include <optional>
#include <string>
#include <vector>

namespace zr
{
class ComponentTypeInfo;

struct ComponentNode
{
    const ComponentTypeInfo* type = nullptr;
    Json fields = Json::object(); // only the fields the file gives, each known to the type
};

struct OverrideNode
{
    std::string key;      // as written: "Enemy" or "Body/Head:MeshRenderer"
    std::string path;     // below the instance root; empty for the root itself
    std::string typeName; // component type, a base type matches derived components
    Json fields = Json::object();
    const ComponentNode* target = nullptr; // in the template, found while parsing
};

struct ObjectNode
{
    std::string name;
    std::optional<std::string> tag;
    std::optional<bool> active;
    std::optional<glm::vec3> position;
    std::optional<glm::vec3> rotation; // Euler degrees, z then x then y
    std::optional<glm::vec3> scale;
    std::vector<ComponentNode> components;
    std::vector<ObjectNode> children;

    // Set when the object instantiates a template (null if the template failed to load).
    bool isInstance = false;
    TemplateRef instanceOf;
    std::vector<OverrideNode> overrides;
};

// The local pose an object gets: its own values, else its template's, else identity.
struct NodePose
{
    glm::vec3 position{0.0f};
    glm::vec3 rotation{0.0f};
    glm::vec3 scale{1.0f};
};
NodePose EffectivePose(const ObjectNode& node);

// The effective shape, template part first.
std::vector<const ObjectNode*> EffectiveChildren(const ObjectNode& node);
// The template's own children below an instance, which overrides may target.
std::vector<const ObjectNode*> TemplateChildren(const ObjectNode& instance);
// The first component of the effective shape that is a `typeName` (or derives from it).
const ComponentNode* FindEffectiveComponent(const ObjectNode& node, std::string_view typeName);
} // namespace zr

namespace zr
{
// Walks a '/'-separated path of names down from `level`. Every step must match exactly
// one sibling: two siblings of one name make the path ambiguous.
struct NodeLookup
{
    const ObjectNode* found = nullptr;
    std::string failedAt; // the path up to the step that did not match one object
    int matches = 0;      // at that step: 0 missing, 2 or more ambiguous
    // The path runs into an instance of a template that failed to load: its shape is
    // unknown, so nothing is said about the rest (the template's problems are reported).
    bool unknown = false;
};
// True for an instance whose template failed to load.
inline bool IsBrokenInstance(const ObjectNode& node) { return node.isInstance && !node.instanceOf; }
NodeLookup FindNode(const std::vector<const ObjectNode*>& level, std::string_view path);
// "no object ..." or "N objects named ..." for a failed lookup.
std::string DescribeFailedLookup(const NodeLookup& lookup);
} // namespace zr
