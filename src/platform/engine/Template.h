#pragma once
#include <memory>
#include <string>

#include "platform/engine/FieldCodec.h"
#include "platform/engine/ObjectTree.h"

namespace sl {

// A template (content/templates/NAME.json): a prototype object tree that instantiation copies.
struct TemplateData {
  std::string name;  // relative to content/templates/, without .json: "levels/levelObj2"
  ObjectTree tree;
  GameObject* root() const { return tree.roots().front(); }
  // What copies are called: the file's own name, without its folder.
  std::string instanceName() const { return name.substr(name.rfind('/') + 1); }
};

// A reference to a template by name; none when empty.
class Template {
public:
  Template() = default;
  explicit Template(std::shared_ptr<const TemplateData> data) : data_(std::move(data)) {}

  // Loads (once per run) the template of that name from content/templates/. Names must stay
  // inside the content folder: absolute names, "..", and NUL characters are refused.
  static Template load(const std::string& name);

  explicit operator bool() const { return data_ != nullptr; }
  const std::string& name() const;
  std::string instanceName() const { return data_ ? data_->instanceName() : std::string(); }
  const GameObject* prototype() const { return data_ ? data_->root() : nullptr; }

private:
  std::shared_ptr<const TemplateData> data_;
};

template <>
struct FieldCodec<Template> {
  static void read(const Json& j, Template& v, LoadContext& c);
  static Json write(const Template& v) { return v ? Json(v.name()) : Json(); }
};

}  // namespace sl
