/*
 * Turns a JSON list of objects into a tree of game objects in three passes. The first walks the
 * list depth first, creates the objects, registers their ids and notes each entry with its JSON
 * path. The second adds the components, and the third reads their fields, when any reference can
 * be resolved. The passes are tied together by index: built_, pointers_ and the component lists
 * line up. The notes point into the caller's JSON, which must stay alive and unchanged until build
 * returns. Code after a call to expected or fail relies on that call not returning.
 */
#include "platform/engine/SceneBuilder.h"

#include <set>

#include "platform/engine/Component.h"
#include "platform/engine/Content.h"
#include "platform/engine/FieldCodec.h"
#include "platform/engine/NearestNames.h"

namespace sl {
namespace {

// The error text in createObject spells out the same keys by hand, so a new key belongs in both
// places.
const std::set<std::string> kObjectKeys = {"id",       "name",  "active",   "tag",        "layer",   "position",
                                           "rotation", "scale", "template", "components", "children"};

// A missing key gives the fallback. Callers pass the object's current value, so a template's copy
// keeps whatever its entry does not mention.
template <class T>
T readValue(const Json& entry, const char* key, T fallback, LoadContext& context) {
  if (!entry.contains(key)) return fallback;
  LoadContext::Step step(context, key);
  T value = fallback;
  FieldCodec<T>::read(entry[key], value, context);
  return value;
}

}  // namespace

// Use a builder for one build: built_ and pointers_ only grow, so a second call would go over the
// first call's objects again.
void SceneBuilder::build(const Json& objects, ObjectTree& tree, const std::string& pointer) {
  context_.setPointer(pointer);
  if (!objects.is_array()) context_.expected("an array of objects", objects);
  for (size_t i = 0; i < objects.size(); ++i) {
    LoadContext::Step step(context_, i);
    createObject(objects[i], tree, nullptr);
  }
  // Every component exists before any field is read, so references may point at any object
  // of the file and at any component on it, whichever comes first in the file.
  std::vector<std::vector<Component*>> made(built_.size());
  for (size_t i = 0; i < built_.size(); ++i) {
    // The walk has moved on, so the path saved for this entry is put back for error messages.
    context_.setPointer(pointers_[i]);
    made[i] = addComponents(*built_[i].first, *built_[i].second);
  }
  for (size_t i = 0; i < built_.size(); ++i) {
    context_.setPointer(pointers_[i]);
    readFields(*built_[i].first, made[i]);
  }
}

// Creates one object and then, by recursion, its children; a null parent marks an object at the
// top of the list.
void SceneBuilder::createObject(const Json& entry, ObjectTree& tree, GameObject* parent) {
  if (!entry.is_object()) context_.expected("an object", entry);
  for (auto& [key, value] : entry.items())
    if (!kObjectKeys.count(key)) {
      LoadContext::Step step(context_, key);
      context_.fail(
          "unknown object key (known: id, name, active, tag, layer, position, rotation, "
          "scale, template, components, children)");
    }

  GameObject* object;
  std::string templateName = readValue<std::string>(entry, "template", "", context_);
  if (!templateName.empty()) {
    LoadContext::Step step(context_, "template");
    std::shared_ptr<const TemplateData> data;
    try {
      data = Content::templateData(templateName);
    } catch (const ContentError& error) {
      // Reported again through this file's context, so the message tells which entry asked for the
      // template as well as what is wrong with it.
      context_.fail("template \"" + templateName + "\": " + error.what());
    }
    object = tree.copy(*data->root(), parent);
    object->setName(data->instanceName());
    ids_.addInstance(object, Content::displayPath("templates", templateName));
  } else {
    object = tree.create("GameObject", parent);
  }

  // Without a "name" key, an instance keeps the name just set from its template and a plain object
  // stays "GameObject".
  object->setName(readValue<std::string>(entry, "name", object->name(), context_));
  // Paths find objects by name, "/" between the steps.
  if (object->name().empty() || object->name().find('/') != std::string::npos) {
    LoadContext::Step step(context_, "name");
    context_.expected("a name that is not empty and holds no \"/\"", entry["name"]);
  }
  object->setTag(readValue<std::string>(entry, "tag", object->tag(), context_));
  // Read wide, so that a layer beyond an int is refused by the range check, not wrapped into it.
  std::int64_t layer = readValue<std::int64_t>(entry, "layer", object->layer(), context_);
  // For example, 4294967297 narrowed to a 32-bit int first would become 1 and pass as a valid
  // layer.
  if (layer < 0 || layer > 31) {
    LoadContext::Step step(context_, "layer");
    context_.expected("a layer from 0 to 31", entry["layer"]);
  }
  object->setLayer(static_cast<int>(layer));
  Transform& t = object->transform();
  // Each part falls back on its own: an instance that gives only a position keeps its template's
  // rotation and scale.
  t.setLocalPosition(readValue<glm::vec3>(entry, "position", t.localPosition(), context_));
  t.setLocalRotation(readValue<glm::quat>(entry, "rotation", t.localRotation(), context_));
  t.setLocalScale(readValue<glm::vec3>(entry, "scale", t.localScale(), context_));
  object->setActive(readValue<bool>(entry, "active", object->activeSelf(), context_));

  if (entry.contains("id")) {
    LoadContext::Step step(context_, "id");
    if (!entry["id"].is_string()) context_.expected("a string id", entry["id"]);
    std::string id = entry["id"].get<std::string>();
    if (!ids_.add(id, object)) context_.fail("duplicate id \"" + id + "\"");
  }

  // Noted before the children, so parents come first: A with child B, followed by C, gives A, B,
  // C. The path must be taken here, while the context still stands at this entry.
  built_.emplace_back(&entry, object);
  pointers_.push_back(context_.pointer());

  if (entry.contains("children")) {
    LoadContext::Step step(context_, "children");
    const Json& children = entry["children"];
    if (!children.is_array()) context_.expected("an array of objects", children);
    for (size_t i = 0; i < children.size(); ++i) {
      LoadContext::Step child(context_, i);
      createObject(children[i], tree, object);
    }
  }
}

// Returns one component per entry, in file order, which lets readFields match them by index. No
// field is read yet.
std::vector<Component*> SceneBuilder::addComponents(const Json& entry, GameObject& object) {
  std::vector<Component*> made;
  if (!entry.contains("components")) return made;
  LoadContext::Step step(context_, "components");
  const Json& list = entry["components"];
  if (!list.is_array()) context_.expected("an array of components", list);
  for (size_t i = 0; i < list.size(); ++i) {
    LoadContext::Step item(context_, i);
    const Json& c = list[i];
    if (!c.is_object()) context_.expected("a component object", c);
    if (!c.contains("type") || !c["type"].is_string()) {
      LoadContext::Step typeStep(context_, "type");
      // A missing "type" is reported as a null value, since value() falls back to an empty Json.
      context_.expected("a component type name", c.value("type", Json()));
    }
    std::string typeName = c["type"].get<std::string>();
    const ComponentType* type = ComponentRegistry::find(typeName);
    // A registered type with no create function is refused just like an unknown name.
    if (!type || !type->create) {
      LoadContext::Step typeStep(context_, "type");
      context_.fail("unknown component type \"" + typeName + "\"" + didYouMean(typeName, ComponentRegistry::names()));
    }
    // On a template's copy, an entry for a type it already has sets that component's fields.
    Component* component = entry.contains("template") ? object.getComponent(typeName) : nullptr;
    // Without a template this runs for each entry, even when a type is listed twice.
    if (!component) component = object.addComponent(*type);
    made.push_back(component);
  }
  return made;
}

void SceneBuilder::readFields(const Json& entry, const std::vector<Component*>& made) {
  // Also covers an entry without "components", so the lookup below finds its key.
  if (made.empty()) return;
  LoadContext::Step step(context_, "components");
  const Json& list = entry["components"];
  for (size_t i = 0; i < list.size(); ++i) {
    LoadContext::Step item(context_, i);
    const Json& c = list[i];
    Component* component = made[i];
    if (c.contains("enabled")) {
      LoadContext::Step enabledStep(context_, "enabled");
      bool enabled = true;
      FieldCodec<bool>::read(c["enabled"], enabled, context_);
      component->setEnabled(enabled);
    }
    // These two keys are not fields: addComponents has used "type", and "enabled" was applied
    // above.
    component->type().info->readObject(component->type().self(component), c, context_, {"type", "enabled"});
    // Called once this component's own fields are read; components later in the file may still be
    // waiting for theirs.
    component->onFieldsChanged();
  }
}

}  // namespace sl
