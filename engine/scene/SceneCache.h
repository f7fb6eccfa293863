// SceneCache: the checked scenes of one assets folder, each parsed and checked once and
// kept for the cache's life (a session), so that a retry or a second visit builds from
// the kept nodes without parsing again. A kept scene is used only while its file still
// holds the same text: every load reads the file (a cheap read, no parse) and compares,
// so an edited scene is parsed and checked again, whatever its size or time stamp say.
// A refused scene is never kept: each load reports its problems anew, exactly as the
// file gives them. Templates are kept by the TemplateLibrary, read once per session.
#pragma once

#include "engine/core/ProblemList.h"
#include "engine/scene/SceneFile.h"

#include <cstddef>
#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace zr
{
class TemplateLibrary;

class SceneCache
{
public:
    explicit SceneCache(std::shared_ptr<TemplateLibrary> library);

    // The checked scenes/NAME.json, or nullptr with every problem added.
    std::shared_ptr<const SceneFile> Load(std::string_view name, ProblemList& problems);

    const std::shared_ptr<TemplateLibrary>& Templates() const { return library_; }
    // Scene files parsed and checked so far (those served from the cache do not count).
    size_t Parses() const { return parses_; }

private:
    struct Entry
    {
        std::string text; // the file as it was parsed
        std::shared_ptr<const SceneFile> scene;
    };

    std::shared_ptr<TemplateLibrary> library_;
    std::map<std::string, Entry, std::less<>> entries_;
    size_t parses_ = 0;
};
} // namespace zr
