/*
 * Holds a parsed tree with its root pose worked out once, and builds instances of it through a
 * SceneBuilder made for each call.
 */
#include "engine/scene/detail/Template.h"

#include "engine/core/Assert.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/scene/TemplateLibrary.h"
#include "engine/scene/detail/SceneBuilder.h"

namespace zr
{
Template::Template(std::string name, ObjectNode root, std::weak_ptr<const TemplateLibrary> library)
    : name_(std::move(name)), root_(std::move(root)), library_(std::move(library))
{
    // Reads root_, since the parameter has already been moved from.
    NodePose pose = EffectivePose(root_);
    position_ = pose.position;
    rotation_ = QuatFromEuler(pose.rotation);
    scale_ = pose.scale;
}

GameObject& Template::Instantiate(World& world, Transform* parent) const
{
    // The lock keeps the library alive during the build; if it is already gone, the builder gets a
    // null pointer.
    std::shared_ptr<const TemplateLibrary> library = library_.lock();
    SceneBuilder builder(world, library.get());
    return builder.BuildTemplate(*this, parent);
}

GameObject& Instantiate(const TemplateRef& source, Transform* parent)
{
    ZR_ASSERT(source != nullptr, "Instantiate of an empty template reference");
    return source->Instantiate(World::Current(), parent);
}
} // namespace zr
