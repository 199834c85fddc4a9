#pragma once
#include <cstddef>
#include <memory>
#include <vector>

#include "platform/engine/Engine.h"

namespace sl {

// What the game keeps for a whole run, across scene loads (a level's outcome latch, the
// instance a scene controller publishes, the tutorial's place): one record per type, made with
// its defaults on first use and gone with the engine, so every new engine starts clean.
class GameState : public EngineService {
public:
  static constexpr ServicePhase phase = ServicePhase::RunState;
  explicit GameState(Engine&) {}

  template <class T>
  T& get() {
    const std::size_t slot = recordSlot<T>();
    if (records_.size() <= slot) records_.resize(slot + 1);
    if (!records_[slot]) records_[slot] = std::make_unique<Held<T>>();
    return static_cast<Held<T>&>(*records_[slot]).value;
  }

private:
  struct Record {
    virtual ~Record() = default;
  };
  template <class T>
  struct Held : Record {
    T value{};
  };

  // Each record type's index, handed out once per process on its first use.
  static std::size_t nextRecordSlot();
  template <class T>
  static std::size_t recordSlot() {
    static const std::size_t slot = nextRecordSlot();
    return slot;
  }

  std::vector<std::unique_ptr<Record>> records_;
};

// The current engine's record of type T.
template <class T>
T& gameState() {
  return Engine::current().service<GameState>().get<T>();
}

}  // namespace sl
