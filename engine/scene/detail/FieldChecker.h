// FieldChecker: checks every field value a file gives, once the file's whole tree is
// parsed: each value against its field's codec, references against the tree (naming
// the missing or ambiguous object), templates against the library, and that every
// required reference is set. Components that come from a template were checked with
// the template's own file; here only what this file writes is checked: its own
// components and its overrides. The rules a field states beyond its type (a least value,
// a least number of items, the component its references must carry, a list as long as
// another) are checked with it.
#pragma once

#include "engine/core/ProblemList.h"
#include "engine/scene/ObjectNode.h"

#include <functional>
#include <optional>
#include <string>

namespace zr
{
class ComponentTypeInfo;
class NodeScope;
struct FieldInfo;

class FieldChecker
{
public:
    FieldChecker(std::string file, const NodeScope& scope, ProblemList& problems);

    void CheckObject(const ObjectNode& node, const std::string& parentPath);

private:
    void CheckComponent(const ComponentNode& component, const std::string& path);
    void CheckOverride(const OverrideNode& override, const std::string& path);
    // `slot` names the field in a problem; it is built only when there is one.
    void CheckValue(const FieldInfo& field, const Json& value, const std::string& path,
                    const std::function<std::string()>& slot);
    void CheckLengths(const ComponentTypeInfo& type, const Json& fields, const std::string& path,
                      const std::string& slotPrefix, const Json* written = nullptr);
    std::string DescribeBadValue(const FieldInfo& field, const Json& value) const;
    std::optional<std::string> FindBadLink(const Json& value) const;
    std::optional<std::string> FindBadObjectRef(const std::string& text) const;

    std::string file_;
    const NodeScope& scope_;
    ProblemList& problems_;
};
} // namespace zr
