// ObjectParser: turns the JSON of a scene or template file into ObjectNodes and reports
// every structural problem on the way: wrong kinds of the object keys, unknown keys,
// unknown or abstract component types, unknown fields, unknown templates, templates
// that contain themselves, and override targets the template does not have. It never
// stops at the first problem. Field values are checked later (FieldChecker), once the
// whole tree is known, because references may point anywhere in the file.
#pragma once

#include "engine/core/ProblemList.h"
#include "engine/scene/ObjectNode.h"

#include <optional>
#include <string>
#include <vector>

namespace zr
{
class ComponentTypeInfo;
class TemplateLibrary;

class ObjectParser
{
public:
    ObjectParser(std::string file, TemplateLibrary& library, ProblemList& problems);

    // {"objects": [ ... ]}. Both consume the document: field values move into the nodes.
    std::vector<ObjectNode> ParseScene(Json& document);
    // One root object.
    std::optional<ObjectNode> ParseTemplate(Json& document);
    // Every template this file instantiates (field references are gathered by the checker).
    const std::vector<std::string>& UsedTemplates() const { return used_; }

private:
    std::optional<ObjectNode> ParseObject(Json& json, const std::string& parentPath, const std::string& slot);
    bool ParseName(const Json& json, ObjectNode& node, const std::string& parentPath, const std::string& slot);
    void ParseTemplateLink(const Json& json, ObjectNode& node, const std::string& parentPath, const std::string& slot);
    void ParseKeys(Json& json, ObjectNode& node, const std::string& path);
    void ParseVector(const Json& json, const char* key, std::optional<glm::vec3>& out, const std::string& path);
    void ParseComponents(Json& list, ObjectNode& node, const std::string& path);
    std::optional<ComponentNode> ParseComponent(Json& json, const std::string& path, const std::string& slot);
    void ParseChildren(Json& list, ObjectNode& node, const std::string& path);
    void ParseOverrides(Json& overrides, ObjectNode& node, const std::string& path);
    std::optional<OverrideNode> ParseOverride(const std::string& key, Json& fields, const ObjectNode& node,
                                              const std::string& path);
    // Keeps the entries of `fields` that `type` has; reports each other one, prefixed by `slot`.
    void KeepKnownFields(Json& fields, const ComponentTypeInfo& type, const std::string& path, const std::string& slot);
    const ComponentNode* FindOverrideTarget(const OverrideNode& override, const ObjectNode& node,
                                            const std::string& path, const std::string& slot);
    void Report(const std::string& object, const std::string& field, std::string message);

    std::string file_;
    TemplateLibrary& library_;
    ProblemList& problems_;
    std::vector<std::string> used_;
};

// A short JSON rendering of a value for messages.
std::string ShortJson(const Json& value);
} // namespace zr
