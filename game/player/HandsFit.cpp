// HandsFit: the pose is written only when the narrowness changes, so a steady window costs
// one comparison a frame.
#include "game/player/HandsFit.h"

#include "engine/core/Input.h"
#include "engine/core/Transform.h"

#include <algorithm>

namespace game
{
// Maps the aspect linearly and clamps it: 600 by 900 is 0.667, so (0.75 - 0.667) / 0.1875 gives
// about 0.44.
float HandsFit::Narrowness(int width, int height)
{
    // Avoids dividing by a zero height; an empty screen counts as wide.
    if (width <= 0 || height <= 0)
        return 0.0f;
    const float aspect = float(width) / float(height);
    return std::clamp((kWideAspect - aspect) / (kWideAspect - kNarrowAspect), 0.0f, 1.0f);
}

void HandsFit::Awake()
{
    restPosition_ = GetTransform().LocalPosition();
    restScale_ = GetTransform().LocalScale();
}

void HandsFit::Update()
{
    const float narrow = Narrowness(zr::Screen::Width(), zr::Screen::Height());
    // The initial -1 lies outside 0 to 1, so the first Update writes the pose.
    if (narrow == applied_)
        return;
    applied_ = narrow;
    zr::Transform& grip = GetTransform();
    // Working from the rest pose keeps repeated resizes from adding up.
    grip.SetLocalPosition(restPosition_ + _narrowOffset * narrow);
    grip.SetLocalScale(restScale_ * (1.0f + (_narrowScale - 1.0f) * narrow));
}

void HandsFit::Describe(zr::ComponentType<HandsFit>& type)
{
    type.Field("_narrowOffset", &HandsFit::_narrowOffset);
    type.Field("_narrowScale", &HandsFit::_narrowScale);
}
} // namespace game
