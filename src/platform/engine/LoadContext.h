#pragma once
#include <string>
#include <unordered_map>

#include <nlohmann/json.hpp>

#include "platform/engine/ContentError.h"

namespace sl {

using Json = nlohmann::json;
class GameObject;

// Where a field value is being read from, so that every error names the file and JSON path,
// and how ids written in that file resolve to objects.
class LoadContext {
public:
  LoadContext(std::string file, const std::unordered_map<std::string, GameObject*>* ids = nullptr)
      : file_(std::move(file)), ids_(ids) {}

  const std::string& file() const { return file_; }
  const std::string& pointer() const { return pointer_; }
  void setPointer(std::string pointer) { pointer_ = std::move(pointer); }
  [[noreturn]] void fail(const std::string& what) const { throw ContentError(file_, pointer_, what); }
  // "expected a number, got "fast""
  [[noreturn]] void expected(const std::string& what, const Json& got) const;

  // Resolves an object id of this file; fails naming the id when it is unknown.
  GameObject* object(const std::string& id) const;

  // Appends one step to the JSON path for as long as it lives.
  class Step {
  public:
    Step(LoadContext& context, const std::string& key);
    Step(LoadContext& context, size_t index) : Step(context, std::to_string(index)) {}
    ~Step() { context_.pointer_.resize(previous_); }
    Step(const Step&) = delete;
    Step& operator=(const Step&) = delete;

  private:
    LoadContext& context_;
    size_t previous_;
  };

private:
  std::string file_;
  std::string pointer_;
  const std::unordered_map<std::string, GameObject*>* ids_;
};

std::string describeJsonType(const Json& value);

}  // namespace sl
