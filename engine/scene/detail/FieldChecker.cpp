/*
 * Walks a parsed object tree and reports the values its fields do not accept. CheckObject recurses
 * through the nodes; components and overrides both use CheckValue for single values and
 * CheckLengths for paired lists. When a codec refuses a value, DescribeBadValue first looks for a
 * link that leads nowhere and otherwise quotes what was expected and what was found. The nodes are
 * only read; problems go to the list given to the constructor.
 */
#include "engine/scene/detail/FieldChecker.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/scene/AssetPath.h"
#include "engine/scene/TemplateLibrary.h"
#include "engine/scene/detail/NodeScope.h"
#include "engine/scene/detail/ObjectParser.h"

namespace zr
{
FieldChecker::FieldChecker(std::string file, const NodeScope& scope, ProblemList& problems)
    : file_(std::move(file)), scope_(scope), problems_(problems)
{
}

void FieldChecker::CheckObject(const ObjectNode& node, const std::string& parentPath)
{
    std::string path = parentPath.empty() ? node.name : parentPath + "/" + node.name;
    for (const ComponentNode& component : node.components)
        CheckComponent(component, path);
    for (const OverrideNode& override : node.overrides)
        CheckOverride(override, path);
    for (const ObjectNode& child : node.children)
        CheckObject(child, path);
}

void FieldChecker::CheckComponent(const ComponentNode& component, const std::string& path)
{
    // Goes by the type's fields rather than the JSON keys, so that fields left out are seen too. A
    // missing field is a problem only if it is required or needs a least number of items.
    for (const FieldInfo& field : component.type->Fields())
    {
        auto slot = [&] { return component.type->Name() + "." + field.name; }; // built only for a problem
        auto value = component.fields.find(field.name);
        if (value != component.fields.end())
            CheckValue(field, *value, path, slot);
        else if (field.required)
            problems_.Add({file_, path, slot(), "required reference is empty (expected " + field.expected + ")"});
        else if (field.minItems > 0)
            problems_.Add({file_, path, slot(), "left out (expected " + field.expected + ")"});
    }
    CheckLengths(*component.type, component.fields, path, component.type->Name() + ".");
}

void FieldChecker::CheckOverride(const OverrideNode& override, const std::string& path)
{
    for (auto field = override.fields.begin(); field != override.fields.end(); ++field)
    {
        // FindField can be dereferenced here because the parser has already dropped every name
        // that the target's type does not have.
        const std::string& name = field.key();
        CheckValue(*override.target->type->FindField(name), *field, path,
                   [&] { return "override \"" + override.key + "\"." + name; });
    }
    // Works on a copy, so the template's node keeps its values. update replaces whole values by
    // key: a list in the override takes the place of the template's list and does not extend it.
    Json merged = override.target->fields;
    merged.update(override.fields);
    CheckLengths(*override.target->type, merged, path, "override \"" + override.key + "\".", &override.fields);
}

namespace
{
size_t ItemCount(const Json& fields, const std::string& name)
{
    // A missing field, or a value that is no list, counts as 0 items. Two lists that are both left
    // out therefore pass, since 0 < 0 is false.
    auto value = fields.find(name);
    return value != fields.end() && value->is_array() ? value->size() : 0;
}
} // namespace

// Lists that must be as long as another list of the component, on its effective values
// (an override's values over its template's). An override is held to the rule only when
// it sets one of the two lists; otherwise the template's own check said it all.
void FieldChecker::CheckLengths(const ComponentTypeInfo& type, const Json& fields, const std::string& path,
                                const std::string& slotPrefix, const Json* written)
{
    for (const FieldInfo& field : type.Fields())
    {
        if (field.asLongAs.empty() ||
            (written != nullptr && !written->contains(field.name) && !written->contains(field.asLongAs)))
            continue;
        // Only a least length is asked for: 2 items against 3 needed is reported, 4 against 3 is
        // accepted.
        size_t count = ItemCount(fields, field.name);
        size_t needed = ItemCount(fields, field.asLongAs);
        if (count < needed)
            problems_.Add({file_, path, slotPrefix + field.name,
                           "has " + std::to_string(count) + " items, expected at least as many as " + field.asLongAs +
                               " (" + std::to_string(needed) + ")"});
    }
}

void FieldChecker::CheckValue(const FieldInfo& field, const Json& value, const std::string& path,
                              const std::function<std::string()>& slot)
{
    // The empty reference is tested first, so a required field set to null gets this message
    // whatever the codec would say. At most one problem is added per value.
    if (field.required && IsNullRef(value))
        problems_.Add({file_, path, slot(), "required reference is empty (expected " + field.expected + ")"});
    else if (!field.check(value, scope_))
        problems_.Add({file_, path, slot(), DescribeBadValue(field, value)});
}

namespace
{
// References and templates, alone or in lists ("#..." in a colour is no reference).
bool MayHoldLinks(const FieldInfo& field)
{
    // Apart from isReference, this goes by the wording of field.expected, so rewording a codec's
    // text can change which message its bad values get.
    return field.isReference || field.expected.find("reference") != std::string::npos ||
           field.expected.find("(\"@name\")") != std::string::npos;
}
} // namespace

std::string FieldChecker::DescribeBadValue(const FieldInfo& field, const Json& value) const
{
    if (std::optional<std::string> link = MayHoldLinks(field) ? FindBadLink(value) : std::nullopt)
        return *link;
    return "expected " + field.expected + ", got " + ShortJson(value);
}

// The first "#..." or "@..." text in the value (or in its list) that leads nowhere.
std::optional<std::string> FieldChecker::FindBadLink(const Json& value) const
{
    if (value.is_array())
    {
        // Items count from 0, and nested lists chain their numbers, as in "item 1: item 0: ...".
        for (size_t i = 0; i < value.size(); ++i)
            if (std::optional<std::string> bad = FindBadLink(value[i]))
                return "item " + std::to_string(i) + ": " + *bad;
        return std::nullopt;
    }
    // A lone "#" or "@" names nothing and is left to the general message. The length test also
    // makes text[0] below valid.
    if (!value.is_string() || value.get_ref<const std::string&>().size() < 2)
        return std::nullopt;
    const std::string& text = value.get_ref<const std::string&>();
    // The name's form is tested before its existence: TemplateExists is false for a malformed name
    // too, and would make it look like a missing file.
    if (text[0] == '@' && !IsSafeRelativePath(text.substr(1)))
        return "bad template name \"" + text + "\" (a name or Folder/Name inside templates/)";
    if (text[0] == '@' && !scope_.TemplateExists(text.substr(1)))
        return "unknown template \"" + text + "\" (no " + TemplateLibrary::DisplayName(text.substr(1)) + ")";
    if (text[0] == '#')
        return FindBadObjectRef(text);
    return std::nullopt;
}

std::optional<std::string> FieldChecker::FindBadObjectRef(const std::string& text) const
{
    std::optional<RefText> ref = ParseObjectRef(Json(text));
    // Text that does not parse as a reference is no dangling one; the caller falls back to the
    // expected/got message.
    if (!ref)
        return std::nullopt;
    NodeLookup lookup = scope_.Resolve(ref->path);
    if (lookup.found == nullptr)
        return "dangling reference \"" + text + "\": " + DescribeFailedLookup(lookup) + " " + scope_.Where();
    // Objects have a Transform without listing it among their components, so it is exempt from the
    // component lookup.
    if (!ref->component.empty() && ref->component != "Transform" && !scope_.HasComponent(ref->path, ref->component))
        return "dangling reference \"" + text + "\": \"" + ref->path + "\" has no " + ref->component + " component";
    return std::nullopt;
}
} // namespace zr
