// The game as a web page: the same session as the desktop window (GameSession, with the
// browser's storage behind it), drawn into the page's canvas and stepped by the browser's
// animation frames. "?autoplay" in the address lets the autoplay bot play, level after
// level, through the same pointer a player uses, in the fixed steps of a headless run. The
// page's script (index.html) shows the loading bar, the failure message and the status object.
// The EM_JS blocks below hold JavaScript, which the C++ layout would break.
// clang-format off

#include "FetchingSceneProvider.h"
#include "PageEvents.h"
#include "PageStatus.h"

#include "app/GameSession.h"
#include "engine/audio/AudioEngine.h"
#include "engine/core/World.h"
#include "engine/platform/web/BrowserAdvertisingId.h"
#include "engine/platform/web/BrowserPage.h"
#include "engine/platform/web/PageLoop.h"
#include "engine/platform/web/BrowserVibrator.h"
#include "engine/platform/web/WebAudioOutput.h"
#include "engine/scene/AssetPath.h"
#include "game/audio/GameSounds.h"
#include "game/autoplay/AutoplayBot.h"

#include <emscripten/emscripten.h>

#include <memory>
#include <optional>
#include <string>
#include <utility>

namespace
{
constexpr const char* kFirstScene = "Boot";

EM_JS(int, zr_page_wants_autoplay, (), { return new URLSearchParams(window.location.search).has('autoplay') ? 1 : 0; });

// Everything the running page uses: main() returns into the browser, which keeps calling.
struct Page
{
    std::unique_ptr<zr::BrowserPage> browser; // outlives the World, which draws into it
    std::unique_ptr<zr::AudioEngine> audio;   // installed before the World, whose components play
    std::unique_ptr<ziprun::GameSession> session;
    std::optional<ziprun::FetchingSceneProvider> scenes; // level scenes downloaded when asked for
    std::optional<ziprun::PageStatus> status;
    std::optional<ziprun::PageEvents> events; // the stand-ins' records, to the page's sender
    std::optional<game::AutoplayBot> bot;
    zr::BrowserVibrator vibrator; // the settings decide whether it buzzes
};
} // namespace

int main()
{
    static Page page;
    std::string error;
    zr::Result<std::unique_ptr<zr::BrowserPage>> browser = zr::BrowserPage::Open();
    if (browser)
        page.browser = std::move(browser.Value());
    else
        error = browser.Error();
    page.audio = std::make_unique<zr::AudioEngine>(std::make_unique<zr::WebAudioOutput>());
    game::GameSounds::Load(*page.audio);
    zr::AudioEngine::Install(page.audio.get());
    page.audio->Start();
    zr::Vibrator::Install(&page.vibrator);
    if (page.browser != nullptr)
    {
        ziprun::GameSession::Opened opened = ziprun::GameSession::Open({"", "", 1, false, false});
        if (opened)
            page.session = std::move(opened.Value());
        else
            error = opened.Error();
    }
    if (page.session == nullptr)
    {
        ziprun::PageStatus::Fail(error);
        return 1;
    }
    zr::World& world = page.session->GetWorld();
    world.SetSceneProvider(&page.scenes.emplace(page.session->Scenes(), zr::DefaultAssetDir() / "scenes"));
    // Without its first level the game has not started: the page says so, with a retry.
    page.scenes->onFailed = [&world](const std::string&) {
        if (world.ActiveSceneName() == kFirstScene)
            ziprun::PageStatus::Fail("its first level did not download. Check the connection, then try again.");
    };
    world.Pointer().screen = page.browser->DrawableSize(); // the first scene sees the real screen
    if (!world.LoadSceneNow(kFirstScene))
    {
        ziprun::PageStatus::Fail(std::string("the scene ") + kFirstScene + " does not load");
        return 1;
    }
    page.status.emplace(world, page.session->Events());
    page.events.emplace(page.session->Events(), zr::BrowserAdvertisingId::LoadOrCreate());
    zr::PageLoopOptions loop;
    if (zr_page_wants_autoplay() != 0)
        loop.pointer = &page.bot.emplace(world, game::AutoplayGoal{true, true, true}, page.browser->DrawableSize());
    loop.afterStep = []() { page.status->AfterStep(); };
    loop.afterFrame = [](const zr::PageFrame& frame) {
        page.status->Publish(frame);
        page.events->AfterFrame(frame.frames);
    };
    zr::PageLoop::Start(world, *page.browser, std::move(loop));
    return 0;
}
