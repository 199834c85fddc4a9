#pragma once
#include <vector>

#include "platform/engine/EngineService.h"

namespace sl {

class BackKey;
class InputService;

// Routes Escape, the back key and focus loss to the topmost BackKey, once per press.
class BackKeys : public EngineService {
public:
  static constexpr ServicePhase phase = ServicePhase::UiKeys;

  explicit BackKeys(Engine& engine);

  void add(BackKey* key);
  void remove(BackKey* key);

  // The one a press reaches now (the topmost with a button), or none.
  BackKey* topmost() const;

  void beforeUpdate(Engine&) override;

private:
  Engine& engine_;
  InputService& input_;
  std::vector<BackKey*> keys_;
};

}  // namespace sl
