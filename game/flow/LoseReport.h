// LoseReport: a death that reads. At the moment the rig dies the screen flashes red and
// fades back (`_flash`), and the lose panel's lines are written: what killed the rig in
// words ("Ran into an enemy"), how far it got ("62 % of the course") and the best share
// of this level so far ("Best 80 %"). The best is kept in the store under a key of its
// own per level scene ("Best_" + scene name, whole percent); a run that reaches the finish
// stores 100. The progress keys "Level" and "Money" are never touched here.
// It watches the rig and the level controller each frame and calls neither, so the play
// and its reports are the same with or without it.
#pragma once

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Ref.h"

#include <cstdint>
#include <string>

namespace zr
{
class Image;
class KeyValueStore;
class Text;
} // namespace zr

namespace game
{
struct RigDeath;

class LoseReport final : public zr::Component
{
    ZR_COMPONENT(LoseReport)
public:
    // The store key of a scene's best share.
    static std::string BestKey(const std::string& sceneName);
    // Stores `percent` as the scene's best when it beats the stored one; returns the best.
    static int32_t RecordBest(zr::KeyValueStore& store, const std::string& sceneName, int32_t percent);
    // Whole percent of a share 0 … 1, rounded down so that 100 % means the finish.
    static int32_t Percent(float share);

    void Start() override;
    void Update() override;

    static void Describe(zr::ComponentType<LoseReport>& type);

private:
    void ReadDeath(const RigDeath& death);

    zr::Ref<zr::Image> _flash;
    zr::Ref<zr::Text> _causeText;
    zr::Ref<zr::Text> _shareText;
    zr::Ref<zr::Text> _bestText;
    bool wasPlaying_ = false;
    bool done_ = false;
};
} // namespace game
