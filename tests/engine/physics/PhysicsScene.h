// Small scenes for the physics tests: a headless World with a fixed frame time, helpers
// that build a collider (with or without a body) in one line, and ContactLog, which
// records every entry event its object receives with the frame it arrived in; Ragdoll,
// an enemy's jointed bones.
#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/BallJoint.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

#include <glm/glm.hpp>

#include <algorithm>

#include <string>
#include <vector>

namespace zr::test
{
enum class Body
{
    None,
    Kinematic,
    Dynamic
};

struct ContactEvent
{
    bool trigger = false;
    std::string other;         // name of the other collider's object
    uint64_t frame = 0;        // World frame count when it arrived
    Rigidbody* body = nullptr; // collisions: the other collider's body
    glm::vec3 point{0.0f};     // collisions: contact point
};

class ContactLog : public Component
{
    ZR_COMPONENT(ContactLog)
public:
    void OnTriggerEnter(Collider& other) override { Record(true, other, nullptr, {}); }
    void OnCollisionEnter(Collision& c) override { Record(false, *c.collider, c.rigidbody, c.point); }

    size_t Triggers() const { return Count(true); }
    size_t Collisions() const { return Count(false); }

    std::vector<ContactEvent> events;

private:
    void Record(bool trigger, Collider& other, Rigidbody* body, glm::vec3 point)
    {
        events.push_back({trigger, other.GetGameObject().Name(), GetWorld().Clock().frameCount, body, point});
    }
    size_t Count(bool trigger) const
    {
        size_t n = 0;
        for (const auto& e : events)
            n += e.trigger == trigger ? 1 : 0;
        return n;
    }
};

inline Rigidbody* AddBody(GameObject& object, Body body)
{
    if (body == Body::None)
        return nullptr;
    auto& rb = object.AddComponent<Rigidbody>();
    rb.SetKinematic(body == Body::Kinematic);
    return &rb;
}

inline GameObject& MakeSphere(World& world, std::string name, glm::vec3 position, float radius, Body body,
                              bool trigger = false, Transform* parent = nullptr)
{
    GameObject& object = world.CreateObject(std::move(name), parent);
    object.GetTransform().SetPosition(position);
    auto& collider = object.AddComponent<SphereCollider>();
    collider.SetRadius(radius);
    collider.SetTrigger(trigger);
    AddBody(object, body);
    object.AddComponent<ContactLog>();
    return object;
}

inline GameObject& MakeBox(World& world, std::string name, glm::vec3 position, glm::vec3 size, Body body,
                           bool trigger = false, Transform* parent = nullptr)
{
    GameObject& object = world.CreateObject(std::move(name), parent);
    object.GetTransform().SetPosition(position);
    auto& collider = object.AddComponent<BoxCollider>();
    collider.SetSize(size);
    collider.SetTrigger(trigger);
    AddBody(object, body);
    object.AddComponent<ContactLog>();
    return object;
}

inline ContactLog& Contacts(GameObject& object) { return *object.GetComponent<ContactLog>(); }

// An enemy's ragdoll: nested bones, each a kinematic body without gravity whose collider
// is off, joined to its parent bone, carried around by the enemy's root while alive.
struct Ragdoll
{
    GameObject* root;
    std::vector<GameObject*> bones;

    explicit Ragdoll(World& world)
    {
        root = &world.CreateObject("Enemy");
        Transform* parent = &root->GetTransform();
        Rigidbody* parentBody = nullptr;
        for (int i = 0; i < 4; ++i)
        {
            GameObject& bone = world.CreateObject("Bone" + std::to_string(i), parent);
            bone.GetTransform().SetLocalPosition({0, i == 0 ? 1.0f : 0.5f, 0});
            auto& capsule = bone.AddComponent<CapsuleCollider>();
            capsule.SetRadius(0.15f);
            capsule.SetHeight(0.5f);
            capsule.SetCenter({0, 0.25f, 0});
            capsule.SetEnabled(false);
            auto& body = bone.AddComponent<Rigidbody>();
            body.SetKinematic(true);
            body.SetUseGravity(false);
            if (parentBody != nullptr)
                bone.AddComponent<BallJoint>().SetConnectedBody(parentBody);
            bones.push_back(&bone);
            parent = &bone.GetTransform();
            parentBody = &body;
        }
    }

    void Release(glm::vec3 kick)
    {
        for (GameObject* bone : bones)
        {
            bone->GetComponent<CapsuleCollider>()->SetEnabled(true);
            bone->GetComponent<Rigidbody>()->SetKinematic(false);
            bone->GetComponent<Rigidbody>()->SetUseGravity(true);
        }
        bones[0]->GetComponent<Rigidbody>()->SetVelocity(kick);
    }

    // Largest distance between a bone's joint anchor (its origin) and where its parent
    // bone holds that point.
    float WorstJointGap(const std::vector<glm::vec3>& heldAt) const
    {
        float worst = 0.0f;
        for (size_t i = 1; i < bones.size(); ++i)
        {
            glm::vec3 held = bones[i - 1]->GetTransform().TransformPoint(heldAt[i]);
            worst = std::max(worst, glm::distance(bones[i]->GetTransform().Position(), held));
        }
        return worst;
    }
};

// Steps `frames` frames of the fixed length.
inline void StepFrames(World& world, int frames)
{
    for (int i = 0; i < frames; ++i)
        world.Step();
}
} // namespace zr::test
