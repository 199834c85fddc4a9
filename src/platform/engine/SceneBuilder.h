#pragma once
#include <string>
#include <utility>
#include <vector>

#include "platform/engine/LoadContext.h"
#include "platform/engine/ObjectIds.h"
#include "platform/engine/ObjectTree.h"

namespace sl {

// Builds detached object trees from the object lists of scene and template files:
//   {"id": "...", "name": "...", "active": true, "tag": "...", "layer": 0,
//    "position": [x, y, z], "rotation": [x, y, z] (Euler degrees), "scale": [x, y, z],
//    "template": "NAME" (start from a copy of that template),
//    "components": [{"type": "Class", "enabled": true, "field": value, ...}],
//    "children": [ ...objects... ]}
// Ids are local to the file; a reference is an id, or an id and a path of child names into
// objects the file did not write, such as a template's copy (see ObjectIds). An instance carries
// its template's name without the folder ("levels/levelObj2" makes "levelObj2"). On an
// instance, a component entry whose type the template's root already has sets fields of that
// component instead of adding another.
class SceneBuilder {
public:
  explicit SceneBuilder(std::string file)
      : context_(std::move(file), [this](const std::string& reference, std::string& problem) {
          return ids_.resolve(reference, problem);
        }) {}
  SceneBuilder(const SceneBuilder&) = delete;
  SceneBuilder& operator=(const SceneBuilder&) = delete;

  // Throws ContentError naming the file and the JSON path.
  void build(const Json& objects, ObjectTree& tree, const std::string& pointer);

private:
  void createObject(const Json& entry, ObjectTree& tree, GameObject* parent);
  std::vector<Component*> addComponents(const Json& entry, GameObject& object);
  void readFields(const Json& entry, const std::vector<Component*>& made);

  ObjectIds ids_;
  LoadContext context_;
  std::vector<std::pair<const Json*, GameObject*>> built_;
  std::vector<std::string> pointers_;
};

}  // namespace sl
