#include "engine/scene/ObjectNode.h"

#include "engine/scene/detail/Template.h"

namespace zr
{
NodePose EffectivePose(const ObjectNode& node)
{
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

std::vector<const ComponentNode*> TemplateComponents(const ObjectNode& instance)
{
    return instance.instanceOf ? EffectiveComponents(instance.instanceOf->Root()) : std::vector<const ComponentNode*>{};
}

std::vector<const ObjectNode*> EffectiveChildren(const ObjectNode& node)
{
    std::vector<const ObjectNode*> children = TemplateChildren(node);
    for (const ObjectNode& child : node.children)
        children.push_back(&child);
    return children;
}

std::vector<const ComponentNode*> EffectiveComponents(const ObjectNode& node)
{
    std::vector<const ComponentNode*> components = TemplateComponents(node);
    for (const ComponentNode& component : node.components)
        components.push_back(&component);
    return components;
}

NodeLookup FindNode(const std::vector<const ObjectNode*>& level, std::string_view path)
{
    NodeLookup lookup;
    std::vector<const ObjectNode*> candidates = level;
    size_t start = 0;
    while (true)
    {
        size_t slash = path.find('/', start);
        std::string_view name = path.substr(start, slash == std::string_view::npos ? slash : slash - start);
        lookup.failedAt = std::string(path.substr(0, slash));
        lookup.matches = 0;
        const ObjectNode* match = nullptr;
        for (const ObjectNode* candidate : candidates)
            if (candidate->name == name && lookup.matches++ == 0)
                match = candidate;
        if (lookup.matches != 1)
            return lookup;
        if (slash == std::string_view::npos || IsBrokenInstance(*match))
        {
            lookup.unknown = slash != std::string_view::npos;
            lookup.found = match;
            lookup.failedAt.clear();
            return lookup;
        }
        candidates = EffectiveChildren(*match);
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
