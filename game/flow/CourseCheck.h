// CourseCheck: whether a level's course is closed, as far as the built scene shows it.
// The rig walks where it aims, so a level always ends only if every heading within the
// aim limit meets a deadly bound before the finish: the aim limit stays below `kMaxAimLimit`
// (the rig never turns back along the course), and on each side of the rig's start,
// deadly volumes (objects tagged "Death" with a DeathZone) cover the whole stretch from
// the rig's start to the finish along z. A scene without a rig or a finish is no level
// and is not checked. A level also carries its own start hint (a LevelHint).
// A closed course also bounds the time a run takes from the tap on: the rig gains at
// least speed × cos(aim limit) along z each second it walks (jumps and slides carry it
// faster), so it meets a bound, an enemy or the finish within the course's length ÷ that,
// and the zip line then takes UpTime + LineTime.
#pragma once

#include "engine/core/ProblemList.h"

#include <filesystem>
#include <optional>
#include <string>

namespace zr
{
class World;
}

namespace game
{
class CourseCheck
{
public:
    static constexpr float kMaxAimLimit = 90.0f; // degrees; at or past it the rig can walk back

    // Adds a problem per open side of the level scene now built in `world`.
    static void CheckLevel(zr::World& world, const std::string& file, zr::ProblemList& problems);
    // That bound in seconds for the level scene now built in `world`; empty for no level.
    static std::optional<double> PlayTimeBound(zr::World& world);
    // Builds every scene under `assetDir`/scenes in a headless world of its own and checks
    // it. Call only for files that passed the file checks.
    static void CheckDirectory(const std::filesystem::path& assetDir, zr::ProblemList& problems);
};
} // namespace game
