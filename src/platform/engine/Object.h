#pragma once
#include <memory>

namespace sl {

class Object;

// Shared by every reference to one object; cleared when the object is destroyed, so references
// read none instead of dangling.
struct LifeToken {
  Object* target;
};

// Base of game objects and components: what a weak reference can point at.
class Object {
public:
  Object() : token_(std::make_shared<LifeToken>(LifeToken{this})) {}
  virtual ~Object() { token_->target = nullptr; }
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  const std::shared_ptr<LifeToken>& lifeToken() const { return token_; }

private:
  std::shared_ptr<LifeToken> token_;
};

}  // namespace sl
