// TweenFixture: a headless World with one owner component that starts the routines under
// test. SetUp steps one frame first, after every member of the derived fixture exists, so
// tests begin in a running frame as the game's components do.
#pragma once

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"

#include <gtest/gtest.h>

namespace game
{
namespace tweentest
{
class Owner final : public zr::Component
{
    ZR_COMPONENT(Owner)
};

class TweenFixture : public ::testing::Test
{
protected:
    void SetUp() override { world.Step(); }

    zr::RoutineHandle Start(zr::Routine routine) { return owner.StartRoutine(std::move(routine)); }
    bool Running(zr::RoutineHandle handle) { return world.Routines().IsRunning(handle); }

    // Steps frames until the routine has ended; returns how many it took.
    int FramesUntilDone(zr::RoutineHandle handle, int limit = 1000)
    {
        int frames = 0;
        for (; Running(handle) && frames < limit; ++frames)
            world.Step();
        return frames;
    }

    zr::Transform& NewTransform(const char* name) { return world.CreateObject(name).GetTransform(); }
    template <class T>
    T& NewComponent(const char* name)
    {
        return world.CreateObject(name).AddComponent<T>();
    }

    zr::World world;
    Owner& owner = world.CreateObject("Owner").AddComponent<Owner>();
};
} // namespace tweentest
} // namespace game
