// SlidingTackleElement: the data of a slide trigger (an object tagged "SlidingTackle"
// with a trigger collider). The rig reads it on contact and switches the collider off,
// so each element works once per scene. All values are level data.
#pragma once

#include "engine/core/ComponentRegistry.h"

namespace game
{
class SlidingTackleElement final : public zr::Component
{
    ZR_COMPONENT(SlidingTackleElement)
public:
    float TackleDistance = 5.0f; // units along the rig's forward direction at contact
    // Seconds; the view dips over the share `kSlideDipShare` of it and comes back from
    // `kSlideRiseStart` on (the rig's constants).
    float TackleTime = 1.0f;
    float TackleHeight = 0.5f; // how far the camera mount dips

    static void Describe(zr::ComponentType<SlidingTackleElement>& type);
};
} // namespace game
