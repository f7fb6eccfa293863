// The two views a scene loader gives to field codecs: while checking a file (nothing is
// built yet, references are looked up in the parsed tree) and while building it
// (references resolve to live objects of the instance being built).
#pragma once

#include "engine/core/ProblemList.h"

#include <memory>
#include <string>
#include <string_view>

namespace zr
{
class Component;
class GameObject;
class Template;
using TemplateRef = std::shared_ptr<const Template>;

class FieldCheckContext
{
public:
    virtual ~FieldCheckContext() = default;
    // `path` is the part after '#' and before any ':'.
    virtual bool HasObject(std::string_view path) const = 0;
    // True if the object at `path` has a component of `typeName` or of a type derived from it.
    virtual bool HasComponent(std::string_view path, std::string_view typeName) const = 0;
    virtual bool HasTemplate(std::string_view name) const = 0;
    virtual bool HasResource(std::string_view path) const = 0;
    // The problems of another file that a field names (an animation controller), reported
    // beside the field's own so that the designer sees why the field is refused.
    virtual void AddCauses(const ProblemList& causes) const = 0;
};

class FieldBuildContext
{
public:
    virtual ~FieldBuildContext() = default;
    virtual GameObject* FindObject(std::string_view path) const = 0;
    // The first component on the object at `path` that is a `typeName` or derives from it.
    virtual Component* FindComponent(std::string_view path, std::string_view typeName) const = 0;
    virtual TemplateRef GetTemplate(std::string_view name) const = 0;
    // Root folder of shipped resources and assets, for codecs that load files.
    virtual std::string ResolveResource(std::string_view path) const = 0;
};
} // namespace zr
