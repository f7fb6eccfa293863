// HeadlessPlay. A level that is lost or does not end within RunLimit::kEndFrameCap frames
// ends the tour: the game moves on only through a win, so the later levels are listed as
// not played. Each line counts the money picked up in the level and names what the bot
// bought in the shop before it.
#include "HeadlessPlay.h"

#include "GameSession.h"
#include "RunLimit.h"

#include "engine/core/World.h"
#include "engine/platform/DesktopAdvertisingId.h"
#include "engine/scene/AssetPath.h"
#include "game/autoplay/AutoplayBot.h"
#include "game/autoplay/LevelWatch.h"
#include "game/autoplay/ShippedLevels.h"
#include "game/flow/UpgradeShop.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <vector>

namespace ziprun
{
namespace
{
struct LevelLine
{
    std::string scene;
    game::LevelOutcome outcome = game::LevelOutcome::Running;
    double seconds = 0.0; // from the level's first frame to its finish or death (or the cap)
    int32_t kills = 0;
    int32_t money = 0;        // picked up in this level
    std::string bought;       // upgrades the bot bought before it, "" for none
    float closest = INFINITY; // the bot's closest approach to a live threat
    bool refused = false;     // the level's scene was refused: nothing to play
};

// The money picked up, with what the bot spent in the shop added back, and what it bought.
void NoteMoney(const game::LevelProgress& before, const game::LevelProgress& after, LevelLine& line)
{
    line.money = after.money - before.money + game::UpgradeShop::Spent(before.upgrades, after.upgrades);
    for (game::Upgrade kind : game::kUpgrades)
        if (after.upgrades[kind] > before.upgrades[kind])
            line.bought += ", bought " + std::string(game::UpgradeShop::Name(kind)) + " tier " +
                           std::to_string(after.upgrades[kind]);
}

// Steps until the level's panel shows (or the cap), then until its scene is replaced.
LevelLine PlayLevel(zr::World& world, const game::AutoplayBot& bot, uint64_t& frames)
{
    game::LevelWatch watch(world);
    watch.Sample();
    uint64_t cap = frames + RunLimit::kEndFrameCap;
    while (!watch.Ended() && frames < cap && world.LastRefusedScene().empty())
    {
        world.Step();
        ++frames;
        watch.Sample();
    }
    LevelLine line;
    line.refused = !world.LastRefusedScene().empty();
    line.scene = line.refused ? world.LastRefusedScene() : watch.Bound() ? watch.SceneName() : "no level scene";
    line.outcome = watch.Outcome();
    line.seconds = watch.EndTime().value_or(world.Clock().time) - watch.StartTime();
    line.kills = watch.EnemyCount();
    line.closest = bot.ClosestApproach();
    if (watch.ProgressBefore() && watch.ProgressAfter())
        NoteMoney(*watch.ProgressBefore(), *watch.ProgressAfter(), line);
    while (line.outcome == game::LevelOutcome::Won && !watch.SceneGone() && frames < cap)
    {
        world.Step(); // the bot taps the win button; the next level loads
        ++frames;
        watch.Sample();
    }
    return line;
}

void PrintLine(std::ostream& out, size_t index, const LevelLine& line)
{
    char text[320];
    // A level still going at the cap is stuck: "timeout", as `sim --until end` says.
    std::string outcome = line.refused ? "refused"
                          : line.outcome == game::LevelOutcome::Running
                              ? "timeout"
                              : std::string(game::LevelOutcomeName(line.outcome));
    std::snprintf(text, sizeof text, "level %zu (%s): %s, %.2f s, %d kills, %d money, closest to a threat %.2f%s\n",
                  index + 1, line.scene.c_str(), outcome.c_str(), line.seconds, line.kills, line.money,
                  double(line.closest), line.bought.c_str());
    out << text;
}
} // namespace

int PlayShippedLevels(std::ostream& out, const std::string& advertisingId)
{
    std::string id = advertisingId;
    if (id.empty() && zr::DesktopAdvertisingId::EnvironmentValue().empty())
        id = kHeadlessAdvertisingId;
    GameSession::Opened opened = GameSession::Open({"", id, 1, true, true});
    using Names = zr::Result<std::vector<std::string>>;
    Names names = opened ? game::ShippedLevels::SceneNames(zr::DefaultAssetDir()) : Names::Failure(opened.Error());
    if (!names)
    {
        out << "ziprun: cannot play the shipped levels: " << names.Error() << "\n";
        return 1;
    }
    const std::vector<std::string>& scenes = names.Value();
    std::unique_ptr<GameSession> session = std::move(opened.Value());
    zr::World& world = session->GetWorld();
    game::AutoplayBot bot(world, game::AutoplayGoal{true, true, false});
    world.SetPointerSource(&bot);
    if (!world.LoadSceneNow(game::ShippedLevels::kBootScene))
        return 1;
    world.Step(); // the boot scene starts and loads the first level
    uint64_t frames = 1;
    size_t won = 0;
    LevelLine total;
    for (size_t index = 0; index < scenes.size(); ++index)
    {
        if (won < index)
        {
            out << "level " << index + 1 << " (" << scenes[index] << "): not played\n";
            continue;
        }
        LevelLine line = PlayLevel(world, bot, frames);
        PrintLine(out, index, line);
        won += line.outcome == game::LevelOutcome::Won ? 1 : 0;
        total.seconds += line.seconds;
        total.kills += line.kills;
        total.money += line.money;
    }
    char text[160];
    std::snprintf(text, sizeof text, "total: %zu of %zu levels won, %.2f s, %d kills, %d money\n", won, scenes.size(),
                  total.seconds, total.kills, total.money);
    out << text;
    return won == scenes.size() ? 0 : 1;
}
} // namespace ziprun
