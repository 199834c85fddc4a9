/*
 * Turns the references written in a file into objects. The ids and the template copies must be
 * registered before resolve is called, which finds the id a reference starts with and then walks
 * down the children by name. The maps hold plain pointers and own nothing, so the objects must
 * outlive their use here.
 */
#include "platform/engine/ObjectIds.h"

#include "platform/engine/GameObject.h"

namespace sl {

// A taken id keeps its first object, as emplace does not overwrite.
bool ObjectIds::add(const std::string& id, GameObject* object) { return ids_.emplace(id, object).second; }

void ObjectIds::addInstance(const GameObject* object, std::string file) { instances_[object] = std::move(file); }

GameObject* ObjectIds::resolve(const std::string& reference, std::string& problem) const {
  if (auto it = ids_.find(reference); it != ids_.end()) return it->second;
  // Cuts the reference at its last slash, then at earlier ones, until the front part is a known
  // id: "a/b/c" tries "a/b", then "a".
  size_t split = reference.rfind('/');
  while (split != std::string::npos && !ids_.count(reference.substr(0, split)))
    split = split == 0 ? std::string::npos : reference.rfind('/', split - 1);
  if (split == std::string::npos) {
    problem = "no object with id \"" + reference + "\" in this file";
    return nullptr;
  }

  GameObject* current = ids_.at(reference.substr(0, split));
  // The copy the walk is in when it stops, so the message can name the file to look in.
  const std::string* copyOf = nullptr;
  size_t start = split + 1;
  while (true) {
    // Checked at each object on the way down, so with a copy inside a copy the innermost one is
    // named.
    if (auto it = instances_.find(current); it != instances_.end()) copyOf = &it->second;
    // After the last name start is one past the end. A trailing slash leaves start equal to the
    // size instead, so a child with an empty name is looked for.
    if (start > reference.size()) return current;
    size_t end = reference.find('/', start);
    if (end == std::string::npos) end = reference.size();
    const std::string name = reference.substr(start, end - start);
    GameObject* next = nullptr;
    for (Transform* child : current->transform().children())
      if (child->gameObject().name() == name) {
        next = &child->gameObject();
        break;
      }
    if (!next) {
      // NOLINTNEXTLINE(performance-inefficient-string-concatenation): once, on a broken reference
      problem =
          "reference \"" + reference + "\": no child \"" + name + "\" under \"" + reference.substr(0, start - 1) + "\"";
      if (copyOf) problem += " (a copy of " + *copyOf + ")";
      return nullptr;
    }
    current = next;
    start = end + 1;
  }
}

}  // namespace sl
