#pragma once
#include <string>
#include <unordered_map>

namespace sl {

class GameObject;

// The objects one scene or template file names, for the references written in that file.
// A reference is an id ("levelObj2"), or an id followed by a slash path of child names
// ("levelObj2/waves1/enemies0"), which reaches into objects the file did not write itself,
// such as the copy of a template. An id that is the whole reference wins over a path; else
// the longest leading id is the start of the path. Children match by name, the first of a name.
class ObjectIds {
public:
  // False when the id is taken.
  bool add(const std::string& id, GameObject* object);
  // Remembers that `object` is a copy of the template in `file`, for messages.
  void addInstance(const GameObject* object, std::string file);

  // None when nothing matches; then `problem` says what is missing and where the path stopped.
  GameObject* resolve(const std::string& reference, std::string& problem) const;

private:
  std::unordered_map<std::string, GameObject*> ids_;
  std::unordered_map<const GameObject*, std::string> instances_;
};

}  // namespace sl
