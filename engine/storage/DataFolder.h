// DataFolder: where the game keeps its files (progress, event log). The first that is
// given wins: an explicit folder (the --data-dir flag), then $XDG_DATA_HOME/ziprun, then
// $HOME/.local/share/ziprun. A relative XDG_DATA_HOME is ignored, as the XDG base
// directory rules require; an empty variable counts as unset.
// Resolve is a pure function of its inputs so that every case can be tested; Create
// makes the folder (owner-only permissions on the folders it makes, as XDG asks) and says
// clearly why when it cannot.
#pragma once

#include <filesystem>
#include <string>

namespace zr
{
class DataFolder
{
public:
    struct Inputs
    {
        std::filesystem::path explicitFolder; // empty: not given
        std::string xdgDataHome;              // empty: unset
        std::string home;                     // empty: unset
    };

    struct Result
    {
        std::filesystem::path folder; // empty when error is set
        std::string error;

        bool Ok() const { return error.empty(); }
    };

    static constexpr const char* kAppFolderName = "ziprun";

    // Fills the environment values from this process, next to the given explicit folder.
    static Inputs FromEnvironment(std::filesystem::path explicitFolder);

    static Result Resolve(const Inputs& inputs);

    // Resolves, then makes the folder and its missing parents.
    static Result Create(const Inputs& inputs);
};
} // namespace zr
