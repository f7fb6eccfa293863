// SceneFile: a scene (assets/scenes/NAME.json) read and checked as a whole, ready to
// be built. A file with any problem is refused with every problem listed; nothing of
// it is built. The format (docs/scene-format.md has the long form):
//
//   {"objects": [ OBJECT, ... ]}
//   OBJECT   = {"name": "Player", "tag": "Player", "active": true,
//               "position": [x, y, z], "rotation": [x, y, z] (Euler degrees, applied z,
//               then x, then y), "scale": [x, y, z],
//               "components": [{"type": "Enemy", "_health": 20, ...}, ...],
//               "children": [OBJECT, ...]}
//   INSTANCE = {"template": "@enemy", "name": "Enemy1" (default: the template root's),
//               "position"/"rotation"/"scale"/"tag"/"active" (default: the template's),
//               "override": {"Enemy": {"_health": 20},
//                            "Body/Head:MeshRenderer": {"_color": "#ff0000"}},
//               "components": [...] and "children": [...] appended to the instance}
//   A template file (assets/templates/NAME.json) is one OBJECT or INSTANCE.
//
// Fields a file leaves out keep their constructor default. Values: numbers, true/false,
// texts, [x, y(, z)] vectors, colours ([r, g, b(, a)] or "#rrggbb(aa)"), enumerations
// by name or number, lists, and references: "#Path/To/Object", "#Path:Component",
// "@template" (null or "" for none). Paths start at a root object's name: in a scene
// any root, in a template its own root, resolving inside each instance. Override keys
// name a component of the template's root ("Enemy") or of an object below it
// ("Body/Head:MeshRenderer"); override values, appended components and children are
// written in the enclosing file and resolve there. A path must not pass through two
// siblings of one name. References are required unless their field is optional.
#pragma once

#include "engine/core/ProblemList.h"
#include "engine/scene/ObjectNode.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zr
{
class GameObject;
class TemplateLibrary;
class World;

class SceneFile
{
public:
    // Reads scenes/NAME.json under the library's assets folder.
    static std::optional<SceneFile> Load(std::string_view name, const std::shared_ptr<TemplateLibrary>& library,
                                         ProblemList& problems);
    // The same checks on text; `displayName` names the file in problems.
    static std::optional<SceneFile> FromText(std::string_view text, const std::string& displayName,
                                             const std::shared_ptr<TemplateLibrary>& library, ProblemList& problems);
    // "scenes/NAME.json".
    static std::string DisplayName(std::string_view name);
    // The text of scenes/NAME.json, refused with the same problems as Load when the name
    // is unsafe or the file is missing or cannot be read.
    static std::optional<std::string> ReadText(std::string_view name, const TemplateLibrary& library,
                                               ProblemList& problems);

    const std::vector<ObjectNode>& Roots() const { return roots_; }

    // Creates the scene's root objects (and everything below them) in `world`.
    std::vector<GameObject*> Build(World& world) const;

private:
    // Consumes the document: field values move into the nodes.
    static std::optional<SceneFile> FromJson(Json& document, const std::string& displayName,
                                             const std::shared_ptr<TemplateLibrary>& library, ProblemList& problems);

    std::vector<ObjectNode> roots_;
    std::shared_ptr<TemplateLibrary> library_;
};
} // namespace zr
