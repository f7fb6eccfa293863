// TouchTable: the one table of what touches the rig. Each row names a tag and says what
// the tagged object does to the rig that touches it, whether the touch kills and why,
// the sound it makes, what the autoplay bot makes of it and whether an explosion reaches
// it. The rig's contact handler, the death zone, the bot's threat reading, the
// explosive's search, the path guide and the lose panel's cause all read it, so a new
// pickup or hazard is one row here and its reaction in the rig.
// Rows keep the contact handler's order of tests; an object carries one tag, so the
// order decides only that a deadly row is tested first. A tag without a row is ignored.
#pragma once

#include "game/audio/GameSounds.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

namespace zr
{
class GameObject;
}

namespace game
{
// What the touch does to the rig.
enum class TouchEffect : uint8_t
{
    Death,
    Money,
    Jump,
    Slide,
    WeaponBox,
    ExtraStream,  // one more parallel stream per volley
    TripleLines,  // three bullet lines per stream
    DoubleDamage, // damage × 2
    RemoveCell,   // a loose fragment of a broken block leaves the scene
    Finish
};

// Why a deadly touch killed; None for rows that never kill.
enum class DeathCause : uint8_t
{
    None,
    Enemy,
    Block,
    Spikes,
    OffTrack
};

// What the bot makes of a tagged object.
enum class BotReading : uint8_t
{
    Ignore,
    Threat, // bullets remove it; walking into it kills: shoot it or walk around it
    Ground, // deadly ground bullets cannot remove: never walk there
    Coin,   // draws the lane from near
    Pickup  // a gun or a bonus: draws the lane from farther
};

// What an explosion does to a tagged object.
enum class BlastReach : uint8_t
{
    None,
    Enemy, // its Enemy takes the blast
    Block  // its DestroyableObject takes the blast
};

struct TouchRow
{
    std::string_view tag;
    TouchEffect effect;
    bool deadly;
    std::string_view why; // for a deadly row, why the touch kills
    DeathCause cause;
    std::optional<Sound> sound;
    BotReading bot;
    float reach; // for a threat: how far to its side it reaches a rig, units
    BlastReach blast;
};

class TouchTable
{
public:
    static constexpr size_t kRowCount = 12;

    static const std::array<TouchRow, kRowCount>& Rows();
    // The row of `tag`, or nullptr: an object with that tag is ignored.
    static const TouchRow* Find(std::string_view tag);
    static const TouchRow* Of(const zr::GameObject& object);
    static bool IsDeadly(const zr::GameObject& object);
    // Why touching `object` kills, refined by the object itself: deadly ground that bounds
    // the course (it carries a DeathZone) is off the track, other deadly ground is spikes.
    static DeathCause CauseOf(const zr::GameObject& object);
    // The lose panel's words for a cause ("Ran into an enemy"); empty for None.
    static std::string_view CauseText(DeathCause cause);
    // The report's name for a cause ("enemy", "block", "spikes", "offTrack", "none").
    static std::string_view CauseName(DeathCause cause);
};
} // namespace game
