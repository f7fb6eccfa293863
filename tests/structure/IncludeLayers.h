// IncludeLayers: checks `#include "..."` lines against a declared order of layers.
//
// The order text holds one layer per line, lowest first, each a list of modules
// (folders); `free:` lists folders whose files may include anything; `#` starts a comment.
// A file belongs to the longest module that holds it. It may include files of its own
// module and of modules on lower layers. A quoted include names a path from the source
// root when its first folder is a declared top folder, else a path beside the including
// file. A header in a `detail/` folder is internal to the folder that holds that
// `detail/`: only files under that folder may include it, whatever their layer. Each
// problem names the file and line: "engine/core/World.cpp:7: ...".
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace structure
{
class IncludeLayers
{
public:
    // Problems in the order text itself go to Problems().
    explicit IncludeLayers(std::string_view orderText);

    const std::vector<std::string>& Problems() const { return problems_; }
    // True if files under `path` (relative to the source root) are checked.
    bool IsLayered(std::string_view path) const;
    // Appends a problem for every include of `text` (the file at `path`) that breaks the
    // order, and one if the file lies in a folder the order does not place.
    void Check(std::string_view path, std::string_view text, std::vector<std::string>& problems) const;

private:
    struct Module
    {
        std::string folder;
        int layer;
    };
    void ParseLine(std::string_view line, int lineNumber, int& layer);
    const Module* ModuleOf(std::string_view path) const;
    bool IsFree(std::string_view path) const;
    bool HasSubModules(const Module& module) const;
    std::string Resolve(std::string_view includer, std::string_view name) const;
    std::string Judge(std::string_view includer, const Module& from, const std::string& target) const;

    std::vector<Module> modules_;
    std::vector<std::string> free_;
    std::vector<std::string> problems_;
};
} // namespace structure
