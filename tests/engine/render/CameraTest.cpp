// Camera::Main: the first active object tagged "MainCamera" (in creation order) whose
// camera is enabled; objects with the tag but no usable camera are passed over.
#include "engine/render/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"

#include <gtest/gtest.h>

#include <vector>

namespace zr
{
namespace
{
struct Candidate
{
    bool tagged, hasCamera, cameraEnabled, active;
};

struct MainCase
{
    const char* what;
    std::vector<Candidate> objects;
    int expected; // index of the object whose camera is the main one, -1 for none
};

TEST(CameraTest, MainIsTheFirstActiveTaggedObjectWithAnEnabledCamera)
{
    const MainCase cases[] = {
        {"one camera", {{true, true, true, true}}, 0},
        {"the first's camera disabled", {{true, true, false, true}, {true, true, true, true}}, 1},
        {"the first has no camera",
         {{true, false, false, true}, {false, true, true, true}, {true, true, true, true}},
         2},
        {"the first inactive", {{true, true, true, false}, {true, true, true, true}}, 1},
        {"two usable: the first", {{true, true, true, true}, {true, true, true, true}}, 0},
        {"no tagged camera", {{false, true, true, true}}, -1},
    };
    for (const MainCase& c : cases)
    {
        SCOPED_TRACE(c.what);
        World world;
        std::vector<GameObject*> objects;
        for (const Candidate& candidate : c.objects)
        {
            GameObject& object = world.CreateObject("Eye");
            if (candidate.tagged)
                object.SetTag("MainCamera");
            if (candidate.hasCamera)
                object.AddComponent<Camera>().SetEnabled(candidate.cameraEnabled);
            object.SetActive(candidate.active);
            objects.push_back(&object);
        }
        Camera* expected = c.expected < 0 ? nullptr : objects[size_t(c.expected)]->GetComponent<Camera>();
        EXPECT_EQ(Camera::Main(), expected);
    }
}
} // namespace
} // namespace zr
