#pragma once
#include <functional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "platform/engine/ContentError.h"

namespace sl {

using Json = nlohmann::json;
class GameObject;

// Finds the object a reference names; none when nothing matches, with `problem` saying why.
using ReferenceResolver = std::function<GameObject*(const std::string& reference, std::string& problem)>;

// Where a field value is being read from, so that every error names the file and JSON path,
// and how references written there resolve to objects (none resolve without a resolver).
class LoadContext {
public:
  LoadContext(std::string file, ReferenceResolver resolve = {})
      : file_(std::move(file)), resolve_(std::move(resolve)) {}

  const std::string& file() const { return file_; }
  const std::string& pointer() const { return pointer_; }
  void setPointer(std::string pointer) { pointer_ = std::move(pointer); }
  [[noreturn]] void fail(const std::string& what) const { throw ContentError(file_, pointer_, what); }
  // "expected a number, got "fast""
  [[noreturn]] void expected(const std::string& what, const Json& got) const;

  // A number as a content file writes it: -1.3, not -1.300000.
  static std::string numberText(double value);

  // Appends "/key" to a JSON pointer, escaped as JSON pointers are ("~0" for ~, "~1" for /).
  static void appendStep(std::string& pointer, std::string_view key);

  // Resolves a reference (in a file: an id, or an id and a path, see ObjectIds); fails naming
  // what is missing.
  GameObject* object(const std::string& reference) const;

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
  ReferenceResolver resolve_;
};

std::string describeJsonType(const Json& value);

}  // namespace sl
