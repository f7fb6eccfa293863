// CameraBrain: on the main camera. Each frame, in the late step after the animators, it
// takes the live virtual camera (see VirtualCamera) and copies its world pose, plus its
// noise stage when it has one, into this object's transform, and its lens into the
// Camera on this object. A change of live camera cuts, or with `blendTime` > 0 eases
// from the pose shown at the moment of the change to the new camera over that many
// seconds of game time. With no live camera, the transform and lens stay as they are.
#pragma once

#include "engine/core/ComponentRegistry.h"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace zr
{
class VirtualCamera;

class CameraBrain final : public Component
{
    ZR_COMPONENT(CameraBrain)
public:
    float blendTime = 0.0f; // seconds; 0 cuts

    static void Describe(ComponentType<CameraBrain>& type) { type.Field("blendTime", &CameraBrain::blendTime); }

    // The camera followed in the last frame (empty before the first or when none is live).
    VirtualCamera* LiveCamera() const { return live_.get(); }

    void Awake() override;
    // The late step of CameraBrainSystem.
    void Drive(VirtualCamera* live, float deltaTime);

private:
    struct View
    {
        glm::vec3 position{0.0f};
        glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
        float fieldOfView = 60.0f;
        bool orthographic = false;
        float orthographicSize = 5.0f;
    };

    View Target(VirtualCamera& camera, float deltaTime) const;
    View Shown() const;
    View Blend(const View& target, float deltaTime);
    void Show(const View& view);

    Ref<VirtualCamera> live_;
    bool followed_ = false; // a camera was followed before: a change may blend
    bool blending_ = false;
    float blendElapsed_ = 0.0f;
    View blendFrom_;
};
} // namespace zr
