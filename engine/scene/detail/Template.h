// Template: a checked, parsed object tree (assets/templates/NAME.json) that can be
// instantiated any number of times. References inside a template start at its root
// object's name and resolve inside each instance, so every instance is wired to its own
// parts. Templates are immutable once loaded and shared through TemplateRef.
#pragma once

#include "engine/scene/ObjectNode.h"

#include <glm/gtc/quaternion.hpp>

#include <memory>
#include <string>

namespace zr
{
class GameObject;
class TemplateLibrary;
class Transform;
class World;

class Template
{
public:
    // Made by TemplateLibrary once the file has passed every check.
    Template(std::string name, ObjectNode root, std::weak_ptr<const TemplateLibrary> library);

    const std::string& Name() const { return name_; }
    const ObjectNode& Root() const { return root_; }

    // The root's local pose, which every instance starts with.
    const glm::vec3& LocalPosition() const { return position_; }
    const glm::quat& LocalRotation() const { return rotation_; }
    const glm::vec3& LocalScale() const { return scale_; }

    // Builds one instance; every field is set before any Awake runs.
    GameObject& Instantiate(World& world, Transform* parent = nullptr) const;

private:
    std::string name_;
    ObjectNode root_;
    std::weak_ptr<const TemplateLibrary> library_; // resolves "@name" fields of instances
    glm::vec3 position_;
    glm::quat rotation_;
    glm::vec3 scale_;
};

// Instantiates into the current World.
GameObject& Instantiate(const TemplateRef& source, Transform* parent = nullptr);
} // namespace zr
