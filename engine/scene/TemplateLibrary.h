// TemplateLibrary: loads the templates of one assets folder by name, checks each file
// once and keeps it for the library's life. A template is sound only if its own file
// has no problems and every template it instantiates or names in a field is sound too;
// Load reports all of those problems (each once) so that a file using a broken
// template is refused with the template's problems listed.
//
// Templates are created through a shared_ptr: instances made at run time resolve their
// "@name" fields through the library, which they reach by a weak link.
#pragma once

#include "engine/core/FieldContext.h"
#include "engine/core/ProblemList.h"

#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace zr
{
class TemplateLibrary : public std::enable_shared_from_this<TemplateLibrary>
{
    struct Key
    {
    };

public:
    static std::shared_ptr<TemplateLibrary> Create(std::filesystem::path assetRoot);
    TemplateLibrary(Key, std::filesystem::path assetRoot);

    const std::filesystem::path& AssetRoot() const { return assetRoot_; }
    std::filesystem::path TemplateDir() const { return assetRoot_ / "templates"; }
    // "templates/NAME.json", how problems name the file.
    static std::string DisplayName(std::string_view name);
    // Every template file in the folder, by name, sorted.
    std::vector<std::string> Names() const;

    // The sound template, or nullptr with every problem added (nothing added when no
    // such file exists: the caller says where it was asked for).
    TemplateRef Load(std::string_view name, ProblemList& problems);
    // An already loaded sound template, for builds.
    TemplateRef Find(std::string_view name) const;

    // While checking files: makes sure the file has been read and checked on its own.
    struct Status
    {
        bool exists = false;
        bool loading = false; // being checked further up the stack: a cycle
        TemplateRef loaded;   // null if the file itself has problems
    };
    Status Ensure(std::string_view name);

private:
    struct Entry
    {
        bool exists = false;
        bool loading = false;
        TemplateRef loaded;
        ProblemList problems;          // of this file only
        std::vector<std::string> uses; // templates it instantiates or names in fields
    };

    void Read(const std::string& name, Entry& entry);
    void Collect(const std::string& name, std::set<std::string>& visited, ProblemList& problems);

    std::filesystem::path assetRoot_;
    std::map<std::string, Entry, std::less<>> entries_; // node-stable: Read recurses
};
} // namespace zr
