/*
 * Checks an asset folder by loading its templates and scenes and gathering the problems in one
 * report. Templates go first, and the scenes are then loaded against the same library. A bad file
 * adds to the report without ending the run, and Summary puts the outcome into one line.
 */
#include "engine/scene/AssetLinter.h"

#include "engine/scene/AssetPath.h"
#include "engine/scene/SceneFile.h"
#include "engine/scene/TemplateLibrary.h"

namespace zr
{
namespace
{
// Picks the singular for exactly 1, so 0 reads as "0 scenes".
std::string Count(int n, const char* one, const char* many) { return std::to_string(n) + " " + (n == 1 ? one : many); }
} // namespace

std::string LintReport::Summary() const
{
    std::string checked =
        Count(scenes, "scene", "scenes") + " and " + Count(templates, "template", "templates") + " in " + dir.string();
    if (Passed())
        return "lint: " + checked + ": no problems";
    return "lint: " + Count(int(problems.Size()), "problem", "problems") + " in " + checked;
}

LintReport AssetLinter::LintDirectory(const std::filesystem::path& dir)
{
    LintReport report;
    report.dir = dir;
    std::error_code error;
    // The error_code overload reports a failed lookup as false instead of throwing. Either folder
    // alone is enough to go on.
    bool hasScenes = std::filesystem::is_directory(dir / "scenes", error);
    if (!hasScenes && !std::filesystem::is_directory(dir / "templates", error))
    {
        report.problems.Add({dir.string(), {}, {}, "no scenes/ or templates/ folder here"});
        return report;
    }
    std::shared_ptr<TemplateLibrary> library = TemplateLibrary::Create(dir);
    for (const std::string& name : library->Names())
    {
        // Counted before the checks, so the total includes files that turn out to be bad.
        ++report.templates;
        // A name that fails the path check is reported and never passed to Load.
        if (!IsSafeRelativePath(name))
            report.problems.Add({TemplateLibrary::DisplayName(name), {}, {}, "this file name cannot name a template"});
        else
            library->Load(name, report.problems);
    }
    for (const std::string& name : ListAssetNames(dir / "scenes"))
    {
        ++report.scenes;
        // Loaded just for the problems it reports; the result is dropped.
        SceneFile::Load(name, library, report.problems);
    }
    return report;
}
} // namespace zr
