// JumpElement: the data of a jump trigger (an object tagged "JumpElement" with a trigger
// collider). The rig reads it on contact and switches the collider off, so each element
// throws the rig once per scene. All values are level data; nothing here changes them.
#pragma once

#include "engine/core/ComponentRegistry.h"

namespace game
{
class JumpElement final : public zr::Component
{
    ZR_COMPONENT(JumpElement)
public:
    float JumpDistance = 5.0f; // units along the rig's forward direction at contact
    float JumpTime = 1.0f;     // seconds; greater than 0
    float JumpHeight = 2.0f;   // apex above the straight line from start to end

    static void Describe(zr::ComponentType<JumpElement>& type);
};
} // namespace game
