#include <memory>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "app/Modules.h"
#include "core/GlobalValue.h"
#include "level/GameController.h"
#include "platform/engine/Console.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Time.h"
#include "platform/fps/NpcAttack.h"
#include "platform/fps/PlayerBody.h"
#include "platform/store/KeyValueStore.h"
#include "platform/store/Prefs.h"
#include "testing/EngineFixture.h"

namespace sl::testing {
namespace {

// The shipped levels as a player meets them who fires one loud shot from the start, straight
// ahead, and then stands still in the open.
class ShippedDangerTest : public EngineTest {
protected:
  ShippedDangerTest() {
    registerModules();
    store_ = KeyValueStore::open(data_.path() / "prefs.sqlite3");
    Prefs::use(store_.get());
  }
  ~ShippedDangerTest() override { Prefs::use(nullptr); }

  void run(const std::string& line) {
    std::ostringstream out;
    ConsoleContext context{engine(), [this](int n) { frames(n); }, kStep, out};
    Console::execute(context, line);
  }

  int soldierShots() const {
    int shots = 0;
    for (const auto& wave : GameController::Instance()->currentLevelRecord()->waves)
      for (const auto& enemy : wave.enemies)
        if (const NpcAttack* rifle = enemy ? enemy->getComponent<NpcAttack>() : nullptr) shots += rifle->shotsFired;
    return shots;
  }

  // Seconds from the shot to the first soldier's shot, or a negative number when none came
  // within `limit`.
  double answerTime(int level, double limit) {
    GlobalValue::SetSelectedLevel(level);
    engine().scenes().load("GamePlay");
    frames(2);
    // The first wave is out at 1.5 s and hears from its first second on.
    seconds(3.0);
    run("press Fire");
    const double shot = Time::time();
    for (int i = 0; i < static_cast<int>(limit / kStep); ++i) {
      frames(1);
      if (soldierShots() > 0) return Time::time() - shot;
    }
    return -1.0;
  }

  TempFolder data_;
  std::unique_ptr<KeyValueStore> store_;
};

TEST_F(ShippedDangerTest, OneLoudShotFromTheStartIsAnsweredWithFireWithin45SecondsFromTheThirdLevelOn) {
  for (int level = 2; level < 10; ++level) {
    const double answer = answerTime(level, 45.0);
    EXPECT_GE(answer, 0.0) << "level " << level << " was never shot at";
    std::cout << "level " << level << ": first shot at the player " << answer << " s after the player's\n";
  }
}

}  // namespace
}  // namespace sl::testing
