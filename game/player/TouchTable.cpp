// TouchTable: the rows, and the few questions asked of them. Reaches are the shapes of the
// shipped objects: the enemy's living capsule and the 2-unit-wide block.
#include "game/player/TouchTable.h"

#include "engine/core/GameObject.h"
#include "game/player/DeathZone.h"

namespace game
{
namespace
{
constexpr float kEnemyReach = 0.4f; // units to each side of the enemy's centre
constexpr float kBlockReach = 1.0f; // of the block's centre

// Each row is filled by position, in the field order of TouchRow. The size is fixed by kRowCount,
// so a new row needs that number raised too: one row too many does not compile, while one too few
// leaves a blank last row whose effect reads as Death, the first enumerator.
constexpr std::array<TouchRow, TouchTable::kRowCount> kRows{{
    {"Destroy", TouchEffect::Death, true, "an intact block stands in the rig's way", DeathCause::Block, Sound::RigHit,
     BotReading::Threat, kBlockReach, BlastReach::Block},
    {"Enemy", TouchEffect::Death, true, "an enemy stands in the rig's way", DeathCause::Enemy, Sound::RigHit,
     BotReading::Threat, kEnemyReach, BlastReach::Enemy},
    {"Death", TouchEffect::Death, true, "deadly ground: spikes, rails and the floor beyond them", DeathCause::Spikes,
     Sound::RigHit, BotReading::Ground, 0.0f, BlastReach::None},
    {"Money", TouchEffect::Money, false, {}, DeathCause::None, Sound::Coin, BotReading::Coin, 0.0f, BlastReach::None},
    {"JumpElement",
     TouchEffect::Jump,
     false,
     {},
     DeathCause::None,
     Sound::Jump,
     BotReading::Ignore,
     0.0f,
     BlastReach::None},
    {"SlidingTackle",
     TouchEffect::Slide,
     false,
     {},
     DeathCause::None,
     Sound::Slide,
     BotReading::Ignore,
     0.0f,
     BlastReach::None},
    {"WeaponBox",
     TouchEffect::WeaponBox,
     false,
     {},
     DeathCause::None,
     Sound::WeaponBox,
     BotReading::Pickup,
     0.0f,
     BlastReach::None},
    {"DoubleShotBonus",
     TouchEffect::ExtraStream,
     false,
     {},
     DeathCause::None,
     Sound::DoubleShotBonus,
     BotReading::Pickup,
     0.0f,
     BlastReach::None},
    {"TripleBulletBonus",
     TouchEffect::TripleLines,
     false,
     {},
     DeathCause::None,
     Sound::TripleBulletBonus,
     BotReading::Pickup,
     0.0f,
     BlastReach::None},
    {"DoubleDamageBonus",
     TouchEffect::DoubleDamage,
     false,
     {},
     DeathCause::None,
     Sound::DoubleDamageBonus,
     BotReading::Pickup,
     0.0f,
     BlastReach::None},
    {"Cell",
     TouchEffect::RemoveCell,
     false,
     {},
     DeathCause::None,
     std::nullopt,
     BotReading::Ignore,
     0.0f,
     BlastReach::None},
    {"Finish",
     TouchEffect::Finish,
     false,
     {},
     DeathCause::None,
     Sound::ZipLine,
     BotReading::Ignore,
     0.0f,
     BlastReach::None},
}};
} // namespace

// The table is constant and lives as long as the program, so the reference, and row pointers from
// Find, may be kept.
const std::array<TouchRow, TouchTable::kRowCount>& TouchTable::Rows() { return kRows; }

// Compares the whole tag, case included, row by row from the top; if two rows had the same tag,
// the upper one would win.
const TouchRow* TouchTable::Find(std::string_view tag)
{
    for (const TouchRow& row : kRows)
        if (row.tag == tag)
            return &row;
    return nullptr;
}

const TouchRow* TouchTable::Of(const zr::GameObject& object) { return Find(object.Tag()); }

// Goes by the row's deadly flag, not by its effect or cause, so these must agree within a row. An
// object whose tag has no row is not deadly.
bool TouchTable::IsDeadly(const zr::GameObject& object)
{
    const TouchRow* row = Of(object);
    return row != nullptr && row->deadly;
}

// The only source of OffTrack, which no row holds: the tag gives the cause and the object's
// components may refine it.
DeathCause TouchTable::CauseOf(const zr::GameObject& object)
{
    const TouchRow* row = Of(object);
    if (row == nullptr)
        return DeathCause::None;
    // The component is looked up only when the row says Spikes. An object tagged "Death" with a
    // DeathZone gives OffTrack, without one Spikes; an "Enemy" object stays Enemy either way.
    if (row->cause == DeathCause::Spikes && object.GetComponent<DeathZone>() != nullptr)
        return DeathCause::OffTrack;
    return row->cause;
}

std::string_view TouchTable::CauseText(DeathCause cause)
{
    switch (cause)
    {
    case DeathCause::Enemy: return "Ran into an enemy";
    case DeathCause::Block: return "Ran into a block";
    case DeathCause::Spikes: return "Spikes";
    case DeathCause::OffTrack: return "Off the track";
    // None leaves the switch to share the return below with values outside the enumeration.
    case DeathCause::None: break;
    }
    return {};
}

// Unlike CauseText, this has a word even for None and unknown values, so the result is never
// empty.
std::string_view TouchTable::CauseName(DeathCause cause)
{
    switch (cause)
    {
    case DeathCause::Enemy: return "enemy";
    case DeathCause::Block: return "block";
    case DeathCause::Spikes: return "spikes";
    case DeathCause::OffTrack: return "offTrack";
    case DeathCause::None: break;
    }
    return "none";
}
} // namespace game
