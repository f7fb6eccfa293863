// Object: the base of everything a scene holds (game objects and components).
// Each object owns a small life record shared with every Ref to it. Destroying an object
// marks the record dead at once, so every Ref reads empty from that moment, even though
// the memory is released only at the end of the frame. The record outlives the object
// for as long as a Ref holds it, and keeps the object's path for error messages when a
// Ref was held at the moment of destruction.
#pragma once

#include <memory>
#include <string>

namespace zr
{
class Object;

struct ObjectLife
{
    Object* object = nullptr;
    std::string deadPath; // path of the object when it was destroyed, for loud failures
};

class Object
{
public:
    Object() : life_(std::make_shared<ObjectLife>()) { life_->object = this; }
    // Derived objects are marked destroyed (with their path) by the World before they are
    // deleted; here only the pointer is cleared, since Path() is no longer callable.
    virtual ~Object() { life_->object = nullptr; }
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    bool IsAlive() const { return life_->object != nullptr; }
    const std::shared_ptr<ObjectLife>& Life() const { return life_; }

    // "Scene/Parent/Child" for objects, "Scene/Parent/Child:Type" for components.
    virtual std::string Path() const = 0;

protected:
    friend class World;
    void MarkDestroyed()
    {
        if (life_->object == nullptr)
            return;
        // Only a Ref can ever read the path, so it is built only when one is held (a
        // scene's unload destroys thousands of objects nobody refers to).
        if (life_.use_count() > 1)
            life_->deadPath = Path();
        life_->object = nullptr;
    }

private:
    std::shared_ptr<ObjectLife> life_;
};
} // namespace zr
