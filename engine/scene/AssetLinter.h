// AssetLinter: checks every scene and template of an assets folder, exactly as loading
// them would, without building anything. Each problem is reported once, even when many
// files use the broken template.
#pragma once

#include "engine/core/ProblemList.h"

#include <filesystem>
#include <string>

namespace zr
{
struct LintReport
{
    std::filesystem::path dir;
    ProblemList problems;
    int scenes = 0;
    int templates = 0;

    bool Passed() const { return problems.Empty(); }
    // One line: what was checked and how it went.
    std::string Summary() const;
};

class AssetLinter
{
public:
    static LintReport LintDirectory(const std::filesystem::path& dir);
};
} // namespace zr
