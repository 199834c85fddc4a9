/*
 * Checks a label that swells and counts up when the stored coin total rises. Tests set the total
 * before loadCounter for the starting amount and change it afterwards to set off the effect.
 */
#include "menus/CoinCounter.h"

#include <gtest/gtest.h>

#include "MenuFixture.h"
#include "core/GlobalValue.h"

namespace sl::testing {
namespace {

class CoinCounterTest : public MenuTest {
protected:
  // A coin label with a counter; `rollSeconds` 0 leaves the text to the screen.
  void loadCounter(float rollSeconds) {
    loadScene(R"({"objects": [{"id": "txtCoins", "name": "txtCoins", "components": [
        {"type": "Text", "text": "100", "fontSize": 20},
        {"type": "CoinCounter", "txtCoins": "txtCoins", "pulseSeconds": 0.5, "rollSeconds": )" +
              std::to_string(rollSeconds) + "}]}]}");
    frames(1);
    // Found again after each load, since a new scene brings a new label.
    label = engine().find("txtCoins")->getComponent<Text>();
  }

  Text* label = nullptr;
};

TEST_F(CoinCounterTest, APaymentSwellsTheLabelAndCountsUpToTheNewTotal) {
  GlobalValue::SetTotalCoins(100);
  loadCounter(1.f);
  GlobalValue::SetTotalCoins(160);
  frames(1);
  EXPECT_GT(label->fontSize, 20.f);
  seconds(0.5);
  // Strictly between the totals, so neither a jump to 160 nor a late start passes.
  const int halfway = std::stoi(label->text);
  EXPECT_GT(halfway, 100);
  EXPECT_LT(halfway, 160);
  // About 1.1 s have then passed, beyond both the 1 s roll and the 0.5 s pulse.
  seconds(0.6);
  EXPECT_EQ(label->text, "160");
  EXPECT_FLOAT_EQ(label->fontSize, 20.f);
}

TEST_F(CoinCounterTest, SpendingNeitherPulsesNorCountsAndWithoutARollTheTextIsTheScreens) {
  GlobalValue::SetTotalCoins(100);
  loadCounter(1.f);
  GlobalValue::SetTotalCoins(40);
  frames(2);
  EXPECT_EQ(label->text, "100");
  EXPECT_FLOAT_EQ(label->fontSize, 20.f);

  loadCounter(0.f);
  GlobalValue::SetTotalCoins(90);
  frames(1);
  EXPECT_GT(label->fontSize, 20.f);
  EXPECT_EQ(label->text, "100");
}

}  // namespace
}  // namespace sl::testing
