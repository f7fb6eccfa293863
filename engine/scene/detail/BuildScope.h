// BuildScope: the build-time view of one file (a scene, or one template instance) for
// field codecs. Paths start at the name a root had in its file and walk the live
// objects below it, so a template's "#Bullet/Trail" finds the trail of the instance
// being built, whatever the instance was renamed to. The file was checked first, so
// every path leads to exactly one object.
#pragma once

#include "engine/core/FieldContext.h"

#include <string>
#include <utility>
#include <vector>

namespace zr
{
class TemplateLibrary;

class BuildScope final : public FieldBuildContext
{
public:
    explicit BuildScope(const TemplateLibrary* library) : library_(library) {}

    void AddRoot(std::string fileName, GameObject& object) { roots_.emplace_back(std::move(fileName), &object); }

    GameObject* FindObject(std::string_view path) const override;
    Component* FindComponent(std::string_view path, std::string_view typeName) const override;
    TemplateRef GetTemplate(std::string_view name) const override;
    // `path` relative to the assets folder; empty if it would leave it.
    std::string ResolveResource(std::string_view path) const override;

    // The first live component of `typeName` or of a type derived from it.
    static Component* FindComponentOn(const GameObject& object, std::string_view typeName);

private:
    const TemplateLibrary* library_;
    std::vector<std::pair<std::string, GameObject*>> roots_;
};
} // namespace zr
