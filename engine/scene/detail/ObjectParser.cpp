/*
 * Turns the JSON of a scene or template into ObjectNode trees, reporting problems and carrying on
 * so that one pass can list many. ParseObject settles the name and template link first, because
 * later problems are reported under that name, then reads the other keys and recurses into
 * children. Component and override fields are moved out of the document, so a parse uses it up. Of
 * those fields only the names are checked here, not the values. Template links go through the
 * library, which may read further files on the way.
 */
#include "engine/scene/detail/ObjectParser.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/scene/AssetPath.h"
#include "engine/scene/TemplateLibrary.h"
#include "engine/scene/detail/Template.h"

#include <algorithm>
#include <array>
#include <utility>
#include <vector>

namespace zr
{
namespace
{
constexpr std::array kObjectKeys{"name", "tag", "active", "position", "rotation", "scale", "components", "children"};
constexpr std::array kInstanceKeys{"template", "override"};

bool IsKnownKey(const std::string& key, bool instance)
{
    // key is a std::string, so this compares the text and not the pointers.
    auto matches = [&](const char* k) { return key == k; };
    return std::any_of(kObjectKeys.begin(), kObjectKeys.end(), matches) ||
           (instance && std::any_of(kInstanceKeys.begin(), kInstanceKeys.end(), matches));
}

std::string JoinPath(const std::string& parent, const std::string& name)
{
    return parent.empty() ? name : parent + "/" + name;
}

std::string FieldList(const ComponentTypeInfo& type)
{
    std::string list;
    for (const FieldInfo& field : type.Fields())
        list += (list.empty() ? "" : ", ") + field.name;
    return list.empty() ? type.Name() + " has no fields" : type.Name() + " has: " + list;
}
} // namespace

namespace
{
constexpr size_t kShortJsonChars = 40;

// Appends a scalar, or the opening bracket of a list or object (then pushed on `open`).
void Open(const Json& value, std::string& text, std::vector<std::pair<const Json*, Json::const_iterator>>& open)
{
    // A long string is cut to 40 characters before it is dumped, to avoid escaping all of it; with
    // its quotes it still exceeds the limit and so ends in "..." later. The replace handler keeps
    // dump from throwing on invalid UTF-8, such as a character split by the cut.
    if (value.is_structured())
    {
        text += value.is_array() ? '[' : '{';
        open.emplace_back(&value, value.cbegin());
    }
    else if (value.is_string() && value.get_ref<const std::string&>().size() > kShortJsonChars)
        text += Json(value.get_ref<const std::string&>().substr(0, kShortJsonChars))
                    .dump(-1, ' ', false, Json::error_handler_t::replace);
    else
        text += value.dump(-1, ' ', false, Json::error_handler_t::replace);
}
} // namespace

// The compact dump's first characters, written without recursion and stopping once the
// quote is full, so a huge or deep value costs no more than a short one.
std::string ShortJson(const Json& value)
{
    std::string text;
    std::vector<std::pair<const Json*, Json::const_iterator>> open;
    Open(value, text, open);
    while (!open.empty() && text.size() <= kShortJsonChars)
    {
        // For {"a":[1,2]}, '{' is already written; the turns then append "a":[ and 1 and ,2 and ]
        // and }. Each turn works on the innermost open container.
        auto& [container, next] = open.back();
        if (next == container->cend())
        {
            text += container->is_array() ? ']' : '}';
            open.pop_back();
            continue;
        }
        if (next != container->cbegin())
            text += ',';
        if (container->is_object())
            text += Json(next.key()).dump(-1, ' ', false, Json::error_handler_t::replace) + ':';
        // next must advance before Open runs: Open may push onto the vector, after which the
        // references container and next are no longer valid.
        const Json& element = *next++;
        Open(element, text, open);
    }
    // The result has at most 40 characters: 41 or more are cut to 37 and "..." is added.
    // Containers left open by the loop need no closing, as the text is then over the limit.
    return text.size() <= kShortJsonChars ? text : text.substr(0, kShortJsonChars - 3) + "...";
}

ObjectParser::ObjectParser(std::string file, TemplateLibrary& library, ProblemList& problems)
    : file_(std::move(file)), library_(library), problems_(problems)
{
}

void ObjectParser::Report(const std::string& object, const std::string& field, std::string message)
{
    problems_.Add({file_, object, field, std::move(message)});
}

std::vector<ObjectNode> ObjectParser::ParseScene(Json& document)
{
    std::vector<ObjectNode> roots;
    if (!document.is_object())
    {
        Report({}, {}, "expected a scene: {\"objects\": [ ... ]}");
        return roots;
    }
    for (const auto& [key, value] : document.items())
        if (key != "objects")
            Report({}, key, "unknown key (a scene has only \"objects\")");
    auto objects = document.find("objects");
    if (objects == document.end() || !objects->is_array())
    {
        Report({}, "objects", "expected a list of objects");
        return roots;
    }
    // An entry that is not an object is left out while the rest are still parsed, so a filled
    // result does not mean a file without problems.
    for (size_t i = 0; i < objects->size(); ++i)
        if (auto node = ParseObject((*objects)[i], {}, "objects[" + std::to_string(i) + "]"))
            roots.push_back(std::move(*node));
    return roots;
}

std::optional<ObjectNode> ObjectParser::ParseTemplate(Json& document)
{
    return ParseObject(document, {}, "root object");
}

// `slot` ("children[2]") names the object in problems until its name is known.
std::optional<ObjectNode> ObjectParser::ParseObject(Json& json, const std::string& parentPath, const std::string& slot)
{
    if (!json.is_object())
    {
        Report(JoinPath(parentPath, slot), {}, "expected an object ({\"name\": ...}), got " + ShortJson(json));
        return std::nullopt;
    }
    ObjectNode node;
    // Has to be set before ParseName, which lets only an instance go without a name.
    node.isInstance = json.contains("template");
    bool named = ParseName(json, node, parentPath, slot);
    // With a name that is present but bad, the link is skipped: node.name is still empty, and
    // ParseTemplateLink would quietly fill in the template root's name.
    if (node.isInstance && (named || !json.contains("name")))
        ParseTemplateLink(json, node, parentPath, slot);
    ParseKeys(json, node, JoinPath(parentPath, node.name.empty() ? slot : node.name));
    // The node is returned even when some of its keys were bad, so later checks can still report
    // on the rest of it.
    return node;
}

bool ObjectParser::ParseName(const Json& json, ObjectNode& node, const std::string& parentPath, const std::string& slot)
{
    auto name = json.find("name");
    // A missing name and a bad one both return false; ParseObject tells them apart by looking for
    // the key.
    if (name == json.end())
    {
        if (!node.isInstance)
            Report(JoinPath(parentPath, slot), "name", "missing (every object needs a name)");
        return false;
    }
    const std::string* text = name->is_string() ? &name->get_ref<const std::string&>() : nullptr;
    // '/' separates the steps of an object path and ':' ends the path in an override key, so a
    // name with either could not be addressed.
    if (text == nullptr || text->empty() || text->find_first_of("/:") != std::string::npos)
    {
        Report(JoinPath(parentPath, slot), "name",
               "expected a non-empty text without '/' or ':', got " + ShortJson(*name));
        return false;
    }
    node.name = *text;
    return true;
}

void ObjectParser::ParseTemplateLink(const Json& json, ObjectNode& node, const std::string& parentPath,
                                     const std::string& slot)
{
    const Json& link = json.at("template");
    std::string text = link.is_string() ? link.get<std::string>() : std::string();
    // "@Enemies/Bat" gives "Enemies/Bat"; a value that is no string, lacks the '@' or has nothing
    // after it gives an empty name.
    std::string name = text.size() > 1 && text[0] == '@' ? text.substr(1) : std::string();
    if (!IsSafeRelativePath(name))
    {
        Report(JoinPath(parentPath, node.name.empty() ? slot : node.name), "template",
               "expected a template (\"@name\"), got " + ShortJson(link));
        return;
    }
    TemplateLibrary::Status status = library_.Ensure(name);
    // A template still being checked is neither recorded nor linked. loaded can be null here if
    // that file has problems; the use is recorded all the same, so those problems can be passed on
    // to whoever uses this file.
    if (status.exists && !status.loading)
    {
        used_.push_back(name);
        node.instanceOf = status.loaded;
    }
    // Without a loaded template the last part of the link stands in: "Enemies/Bat" gives "Bat".
    // For plain "Bat", rfind returns npos, and npos + 1 wraps to 0, which keeps the whole name.
    if (node.name.empty()) // unnamed instances take the template root's name
        node.name = node.instanceOf ? node.instanceOf->Root().name : name.substr(name.rfind('/') + 1);
    std::string path = JoinPath(parentPath, node.name);
    if (!status.exists)
        Report(path, "template", "unknown template \"@" + name + "\" (no " + TemplateLibrary::DisplayName(name) + ")");
    else if (status.loading)
        Report(path, "template", "template \"@" + name + "\" contains an instance of itself");
}
} // namespace zr

namespace zr
{
void ObjectParser::ParseKeys(Json& json, ObjectNode& node, const std::string& path)
{
    // Unknown keys are reported but do not stop the known ones below from being read.
    for (const auto& [key, value] : json.items())
        if (!IsKnownKey(key, node.isInstance))
            Report(path, key, key == "override" ? "an override needs a \"template\"" : "unknown key");
    // A wrong value is reported and leaves the node's own default in place; the same goes for
    // "active".
    if (auto tag = json.find("tag"); tag != json.end())
    {
        if (tag->is_string() && !tag->get<std::string>().empty())
            node.tag = tag->get<std::string>();
        else
            Report(path, "tag", "expected a non-empty text, got " + ShortJson(*tag));
    }
    if (auto active = json.find("active"); active != json.end())
    {
        if (active->is_boolean())
            node.active = active->get<bool>();
        else
            Report(path, "active", "expected true or false, got " + ShortJson(*active));
    }
    ParseVector(json, "position", node.position, path);
    ParseVector(json, "rotation", node.rotation, path);
    ParseVector(json, "scale", node.scale, path);
    if (auto components = json.find("components"); components != json.end())
        ParseComponents(*components, node, path);
    // An "override" on a plain object was reported above as an unknown key, so it is passed over
    // here. For an instance, the template link must already be set, because the targets are looked
    // up in it.
    if (auto overrides = json.find("override"); overrides != json.end() && node.isInstance)
        ParseOverrides(*overrides, node, path);
    if (auto children = json.find("children"); children != json.end())
        ParseChildren(*children, node, path);
}

void ObjectParser::ParseVector(const Json& json, const char* key, std::optional<glm::vec3>& out,
                               const std::string& path)
{
    // out stays unset when the key is missing or wrong, which keeps "not given" apart from a
    // vector of zeros.
    auto value = json.find(key);
    if (value == json.end())
        return;
    // Tested before the conversions below, since get<float> throws on an element that is not a
    // number.
    if (!IsNumberArray(*value, 3))
    {
        Report(path, key, "expected a list of 3 numbers, got " + ShortJson(*value));
        return;
    }
    out = glm::vec3((*value)[0].get<float>(), (*value)[1].get<float>(), (*value)[2].get<float>());
}

void ObjectParser::ParseComponents(Json& list, ObjectNode& node, const std::string& path)
{
    if (!list.is_array())
    {
        Report(path, "components", "expected a list of components, got " + ShortJson(list));
        return;
    }
    // Slots are numbered by place in the file, so a refused component does not shift the numbers
    // of those after it.
    for (size_t i = 0; i < list.size(); ++i)
        if (auto component = ParseComponent(list[i], path, "components[" + std::to_string(i) + "]"))
            node.components.push_back(std::move(*component));
}

std::optional<ComponentNode> ObjectParser::ParseComponent(Json& json, const std::string& path, const std::string& slot)
{
    auto typeName = json.is_object() ? json.find("type") : json.end();
    if (!json.is_object() || typeName == json.end() || !typeName->is_string())
    {
        Report(path, slot, "expected a component ({\"type\": \"Name\", ...}), got " + ShortJson(json));
        return std::nullopt;
    }
    const std::string& name = typeName->get_ref<const std::string&>();
    const ComponentTypeInfo* type = ComponentRegistry::Instance().Find(name);
    // An abstract type is registered but cannot be created, so it gets its own message instead of
    // being called unknown.
    if (type == nullptr || !type->CanCreate())
    {
        Report(path, slot,
               type == nullptr ? "unknown component type \"" + name + "\""
                               : "component type \"" + name + "\" is abstract and cannot be added");
        return std::nullopt;
    }
    // The move takes the contents of json, and name refers into them, so from here on only
    // type->Name() may be used. "type" is then removed because it selects the component and is not
    // one of its fields.
    ComponentNode component{type, std::move(json)};
    component.fields.erase("type");
    KeepKnownFields(component.fields, *type, path, type->Name() + ".");
    return component;
}

void ObjectParser::KeepKnownFields(Json& fields, const ComponentTypeInfo& type, const std::string& path,
                                   const std::string& slot)
{
    // erase returns the iterator after the removed key, so only the branch that keeps a field
    // advances by itself. Afterwards each remaining key has a FieldInfo, which FieldChecker relies
    // on for overrides.
    for (auto field = fields.begin(); field != fields.end();)
    {
        if (type.FindField(field.key()) != nullptr)
        {
            ++field;
            continue;
        }
        Report(path, slot + field.key(), "unknown field (" + FieldList(type) + ")");
        field = fields.erase(field);
    }
}

void ObjectParser::ParseChildren(Json& list, ObjectNode& node, const std::string& path)
{
    if (!list.is_array())
    {
        Report(path, "children", "expected a list of objects, got " + ShortJson(list));
        return;
    }
    // path is this object's full path and becomes the parent path of each child, so problems
    // deeper down name the whole chain.
    for (size_t i = 0; i < list.size(); ++i)
        if (auto child = ParseObject(list[i], path, "children[" + std::to_string(i) + "]"))
            node.children.push_back(std::move(*child));
}
} // namespace zr

namespace zr
{
void ObjectParser::ParseOverrides(Json& overrides, ObjectNode& node, const std::string& path)
{
    if (!overrides.is_object())
    {
        Report(path, "override",
               "expected {\"Component\": {fields}, \"Child/Path:Component\": {fields}}, got " + ShortJson(overrides));
        return;
    }
    // fields is taken by non-const reference because ParseOverride moves the accepted values out
    // of the document.
    for (auto& [key, fields] : overrides.items())
        if (auto parsed = ParseOverride(key, fields, node, path))
            node.overrides.push_back(std::move(*parsed));
}

std::optional<OverrideNode> ObjectParser::ParseOverride(const std::string& key, Json& fields, const ObjectNode& node,
                                                        const std::string& path)
{
    std::string slot = "override \"" + key + "\"";
    // "Body/Gun:Shooter" gives the path "Body/Gun" and the type "Shooter". "Shooter" alone gives
    // an empty path, which stands for the template's root.
    size_t colon = key.find(':');
    OverrideNode result{key, colon == std::string::npos ? std::string() : key.substr(0, colon),
                        colon == std::string::npos ? key : key.substr(colon + 1), Json::object(), nullptr};
    if (!fields.is_object())
    {
        Report(path, slot, "expected an object of fields, got " + ShortJson(fields));
        return std::nullopt;
    }
    // The type only has to be registered; unlike in ParseComponent, an abstract one is not refused
    // here.
    if (ComponentRegistry::Instance().Find(result.typeName) == nullptr)
    {
        Report(path, slot, "bad override target: unknown component type \"" + result.typeName + "\"");
        return std::nullopt;
    }
    // target points into the template's own nodes, so the template must outlive the override.
    // Field names are then judged by the type of the component found, not by the type written in
    // the key.
    result.target = FindOverrideTarget(result, node, path, slot);
    if (result.target == nullptr)
        return std::nullopt;
    result.fields = std::move(fields);
    KeepKnownFields(result.fields, *result.target->type, path, slot + ".");
    return result;
}

// The component of the template the override changes; nullptr (reported unless the
// template's own problems explain it) when there is none.
const ComponentNode* ObjectParser::FindOverrideTarget(const OverrideNode& override, const ObjectNode& node,
                                                      const std::string& path, const std::string& slot)
{
    // There is no template to search when the link was bad, unknown, circular or skipped, or when
    // the template's file has problems. Each of those is already on record, so nothing is added.
    if (!node.instanceOf)
        return nullptr;
    std::string templateName = "template \"@" + node.instanceOf->Name() + "\"";
    const ObjectNode* target = &node.instanceOf->Root();
    if (!override.path.empty())
    {
        // The path starts at the children of the template's root and does not repeat the root's
        // name, unlike a "#" reference inside the template.
        NodeLookup lookup = FindNode(TemplateChildren(node), override.path);
        if (lookup.found == nullptr)
            Report(path, slot, "bad override target: " + DescribeFailedLookup(lookup) + " in " + templateName);
        // A node can be found while the lookup is still marked unknown; the override is then
        // dropped without a report, since its target cannot be judged.
        if (lookup.found == nullptr || lookup.unknown)
            return nullptr;
        target = lookup.found;
    }
    if (IsBrokenInstance(*target))
        return nullptr;
    const ComponentNode* component = FindEffectiveComponent(*target, override.typeName);
    if (component == nullptr)
    {
        // Only worded for the message: an empty path reads "on its root", while "Body/Gun" is
        // quoted as it was written.
        std::string at = override.path.empty() ? "on its root" : "at \"" + override.path + "\"";
        Report(path, slot, "bad override target: " + templateName + " has no " + override.typeName + " " + at);
    }
    return component;
}
} // namespace zr
