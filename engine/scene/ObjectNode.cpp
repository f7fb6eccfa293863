/*
 * Answers questions about the effective shape of parsed objects by recursing through instanceOf:
 * the template's part comes first, then what the node itself adds. Templates may be instances
 * themselves, so each function follows the chain down to a node without a template. FindNode walks
 * paths over that same shape, and DescribeFailedLookup words its failures.
 */
#include "engine/scene/ObjectNode.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/scene/detail/Template.h"

namespace zr
{
NodePose EffectivePose(const ObjectNode& node)
{
    // If the template sets position (1, 2, 3) and the instance only scale 2, the result is
    // position (1, 2, 3), rotation 0, scale 2.
    NodePose pose = node.instanceOf ? EffectivePose(node.instanceOf->Root()) : NodePose{};
    pose.position = node.position.value_or(pose.position);
    pose.rotation = node.rotation.value_or(pose.rotation);
    pose.scale = node.scale.value_or(pose.scale);
    return pose;
}

std::vector<const ObjectNode*> TemplateChildren(const ObjectNode& instance)
{
    return instance.instanceOf ? EffectiveChildren(instance.instanceOf->Root()) : std::vector<const ObjectNode*>{};
}

std::vector<const ObjectNode*> EffectiveChildren(const ObjectNode& node)
{
    // The pointers lead into the nodes' own vectors, so they hold only while the node and its
    // templates stay unchanged.
    std::vector<const ObjectNode*> children = TemplateChildren(node);
    for (const ObjectNode& child : node.children)
        children.push_back(&child);
    return children;
}

const ComponentNode* FindEffectiveComponent(const ObjectNode& node, std::string_view typeName)
{
    // A match in the template wins over one the node appends. Overrides are not merged in: the
    // returned node has the fields written where the component was declared.
    if (node.instanceOf)
        if (const ComponentNode* found = FindEffectiveComponent(node.instanceOf->Root(), typeName))
            return found;
    for (const ComponentNode& component : node.components)
        if (component.type->IsA(typeName))
            return &component;
    return nullptr;
}

namespace
{
// Counts the effective children of `node` named `name` (template part first), keeping the
// first; walks the shape in place instead of listing it.
void MatchChildren(const ObjectNode& node, std::string_view name, const ObjectNode*& match, int& matches)
{
    // The count and first match carry over from the template, so a child appended under a template
    // child's name makes that name ambiguous.
    if (node.instanceOf)
        MatchChildren(node.instanceOf->Root(), name, match, matches);
    for (const ObjectNode& child : node.children)
        if (child.name == name && matches++ == 0)
            match = &child;
}
} // namespace

NodeLookup FindNode(const std::vector<const ObjectNode*>& level, std::string_view path)
{
    NodeLookup lookup;
    const ObjectNode* parent = nullptr; // the first step looks at `level`
    size_t start = 0;
    while (true)
    {
        size_t slash = path.find('/', start);
        std::string_view name = path.substr(start, slash == std::string_view::npos ? slash : slash - start);
        const ObjectNode* match = nullptr;
        lookup.matches = 0;
        if (parent == nullptr)
        {
            // The given level is a plain list, whereas later steps search the effective children
            // of the object just matched.
            for (const ObjectNode* candidate : level)
                if (candidate->name == name && lookup.matches++ == 0)
                    match = candidate;
        }
        else
            MatchChildren(*parent, name, match, lookup.matches);
        if (lookup.matches != 1)
        {
            // For "A/B/C" failing at B, slash is 3 and this keeps "A/B"; at the last step slash is
            // npos and the whole path is kept.
            lookup.failedAt = std::string(path.substr(0, slash));
            return lookup;
        }
        // A path that ends at a broken instance is an ordinary find; one that goes on below it
        // stops here with `unknown` set and `found` at the instance.
        if (slash == std::string_view::npos || IsBrokenInstance(*match))
        {
            lookup.unknown = slash != std::string_view::npos;
            lookup.found = match;
            return lookup;
        }
        parent = match;
        start = slash + 1;
    }
}

std::string DescribeFailedLookup(const NodeLookup& lookup)
{
    if (lookup.matches == 0)
        return "no object \"" + lookup.failedAt + "\"";
    return std::to_string(lookup.matches) + " objects at \"" + lookup.failedAt +
           "\" (sibling names must be unique for a path to reach them)";
}
} // namespace zr
