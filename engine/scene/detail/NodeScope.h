// NodeScope: the check-time view of one file for field codecs. Paths start at a root
// object's name (for a template, its one root) and walk the effective shape, so a scene
// may reach into its template instances. Every template a field names is recorded, so
// that the file's user can be told about that template's problems too.
#pragma once

#include "engine/core/FieldContext.h"
#include "engine/scene/ObjectNode.h"

#include <filesystem>
#include <string>
#include <vector>

namespace zr
{
class TemplateLibrary;

class NodeScope final : public FieldCheckContext
{
public:
    // `where` ends messages about missing objects: "in this scene", "in template "@x"".
    // The problems of files that fields name go to `causes`.
    NodeScope(std::vector<const ObjectNode*> roots, std::string where, TemplateLibrary& library,
              std::vector<std::string>& usedTemplates, ProblemList& causes);

    NodeLookup Resolve(std::string_view path) const { return FindNode(roots_, path); }
    const std::string& Where() const { return where_; }
    bool TemplateExists(std::string_view name) const;

    bool HasObject(std::string_view path) const override;
    bool HasComponent(std::string_view path, std::string_view typeName) const override;
    bool HasTemplate(std::string_view name) const override;
    // `path` is relative to the assets folder, with its extension.
    bool HasResource(std::string_view path) const override;
    void AddCauses(const ProblemList& causes) const override { causes_.Add(causes); }

private:
    std::vector<const ObjectNode*> roots_;
    std::string where_;
    TemplateLibrary& library_;
    std::vector<std::string>& used_;
    ProblemList& causes_;
};
} // namespace zr
