// LoseReport: reads the rig's death record once, in the first frame it exists; the
// finish is the frame in which the level controller's IsGame clears (only the finish
// clears it). Writes to the store happen only when the best improves.
#include "game/flow/LoseReport.h"

#include "engine/core/KeyValueStore.h"
#include "engine/core/NumberFormat.h"
#include "engine/core/World.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/flow/GameController.h"
#include "game/player/Player.h"
#include "game/tween/LerpFunctions.h"

#include <algorithm>
#include <cmath>

namespace game
{
namespace
{
constexpr float kFlashAlpha = 0.55f; // at the moment of death
constexpr float kFlashFade = 0.6f;   // seconds back to clear
constexpr int32_t kFinishPercent = 100;
} // namespace

std::string LoseReport::BestKey(const std::string& sceneName) { return "Best_" + sceneName; }

int32_t LoseReport::RecordBest(zr::KeyValueStore& store, const std::string& sceneName, int32_t percent)
{
    const std::string key = BestKey(sceneName);
    // A stored value outside 0 … 100 is foreign: it is read as no best at all.
    int32_t stored = store.Get(key);
    if (stored < 0 || stored > kFinishPercent)
        stored = 0;
    const int32_t best = std::max(percent, stored);
    if (!store.Has(key) || store.Get(key) != best)
        store.Set(key, best);
    return best;
}

int32_t LoseReport::Percent(float share)
{
    return int32_t(std::floor(std::clamp(share, 0.0f, 1.0f) * float(kFinishPercent)));
}

void LoseReport::Start()
{
    glm::vec4 clear = _flash->Color();
    clear.w = 0.0f;
    _flash->SetColor(clear);
    _flash->SetRaycastTarget(false);
}

void LoseReport::Update()
{
    const GameController* controller = GameController::Instance.get();
    const Player* rig = Player::Instance.get();
    if (done_ || controller == nullptr || rig == nullptr)
        return;
    if (rig->Death())
    {
        done_ = true;
        ReadDeath(*rig->Death());
    }
    else if (wasPlaying_ && !controller->IsGame)
    {
        done_ = true;
        RecordBest(GetWorld().Store(), zr::SceneManager::ActiveSceneName(), kFinishPercent);
    }
    wasPlaying_ = controller->IsGame;
}

void LoseReport::ReadDeath(const RigDeath& death)
{
    glm::vec4 flash = _flash->Color();
    flash.w = kFlashAlpha;
    _flash->SetColor(flash);
    StartRoutine(LerpFunctions::ImageAlphaToZero(_flash, kFlashFade, 0.0f));
    const int32_t percent = Percent(death.share);
    const int32_t best = RecordBest(GetWorld().Store(), zr::SceneManager::ActiveSceneName(), percent);
    _causeText->SetText(std::string(TouchTable::CauseText(death.cause)));
    _shareText->SetText(zr::NumberFormat::Integer(percent) + " % of the course");
    _bestText->SetText("Best " + zr::NumberFormat::Integer(best) + " %");
}

void LoseReport::Describe(zr::ComponentType<LoseReport>& type)
{
    type.Field("_flash", &LoseReport::_flash);
    type.Field("_causeText", &LoseReport::_causeText);
    type.Field("_shareText", &LoseReport::_shareText);
    type.Field("_bestText", &LoseReport::_bestText);
}
} // namespace game
