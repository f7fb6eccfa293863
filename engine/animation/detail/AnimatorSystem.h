// AnimatorSystem: advances every animator in the frame's late step, after Update, the
// delayed calls and the routines, and before the camera brain (which must see poses,
// and virtual cameras switched on or off, of this frame). Animators join when they wake;
// destroyed ones drop out. Order among animators is the order in which they woke.
#pragma once

#include "engine/core/ListRoom.h"
#include "engine/core/Ref.h"
#include "engine/core/WorldSystem.h"

#include <vector>

namespace zr
{
class Animator;

class AnimatorSystem final : public WorldSystem
{
public:
    static constexpr int kOrder = -100;

    explicit AnimatorSystem(World&) {}

    int Order() const override { return kOrder; }
    void Late(World& world) override;
    void SceneUnloaded(World&) override
    {
        DropDestroyed();
        room_.Forget();
    }

    // An animator was built that will Add itself when it first wakes: room for it now.
    void Expect();
    void Add(Animator& animator);

private:
    void DropDestroyed();

    std::vector<Ref<Animator>> animators_;
    ListRoom room_;
};
} // namespace zr
