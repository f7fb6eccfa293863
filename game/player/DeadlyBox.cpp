// DeadlyBox: the eight corners of the collider's box, placed by its transform.
#include "game/player/DeadlyBox.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "game/player/DeathZone.h"
#include "game/player/TouchTable.h"

#include <cmath>

namespace game
{
// Transforms all eight corners because rotation can make any of them the extreme on an axis: a box
// 2 wide and 2 deep, turned 45 degrees about y, spans about 2.83 on x and z.
DeadlyBox DeadlyBox::Of(const zr::BoxCollider& collider)
{
    const zr::Transform& transform = collider.GetGameObject().GetTransform();
    glm::vec3 half = collider.Size() * 0.5f;
    // Starting from inverted infinities lets the first corner set both bounds.
    DeadlyBox box{glm::vec3(INFINITY), glm::vec3(-INFINITY)};
    for (int corner = 0; corner < 8; ++corner)
    {
        // Bits 0, 1 and 2 of the index pick the side on x, y and z, so corner 5 gives (1, -1, 1).
        glm::vec3 sign((corner & 1) ? 1.0f : -1.0f, (corner & 2) ? 1.0f : -1.0f, (corner & 4) ? 1.0f : -1.0f);
        glm::vec3 point = transform.TransformPoint(collider.Center() + sign * half);
        box.min = glm::min(box.min, point);
        box.max = glm::max(box.max, point);
    }
    return box;
}

std::vector<DeadlyBox> DeadlyBox::InWorld(zr::World& world, bool zonesOnly)
{
    std::vector<DeadlyBox> boxes;
    for (const TouchRow& row : TouchTable::Rows())
    {
        if (row.bot != BotReading::Ground)
            continue;
        for (zr::GameObject* object : world.FindAllWithTag(row.tag))
        {
            const zr::BoxCollider* collider = object->GetComponent<zr::BoxCollider>();
            // A tagged object with some other collider shape yields no box here.
            if (collider == nullptr || !collider->IsEnabled() ||
                (zonesOnly && object->GetComponent<DeathZone>() == nullptr))
                continue;
            boxes.push_back(Of(*collider));
        }
    }
    return boxes;
}
} // namespace game
