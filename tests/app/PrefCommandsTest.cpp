/*
 * Checks the console commands that write, print and compare stored preferences. A line runs
 * through Console::execute with a context that collects its output, and the values are checked in
 * the store behind Prefs. A failed comparison raises CheckFailure, while a line that cannot be
 * carried out raises CommandError.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "app/PrefCommands.h"
#include "platform/engine/Console.h"
#include "platform/store/KeyValueStore.h"
#include "platform/store/Prefs.h"
#include "testing/EngineFixture.h"

namespace sl::testing {
namespace {

class PrefCommandsTest : public EngineTest {
protected:
  PrefCommandsTest() : store_(KeyValueStore::open(folder_.path() / "prefs.sqlite3")) {
    registerPrefCommands();
    Prefs::use(store_.get());
  }
  // This body runs before store_ is destroyed, so Prefs never points at a closed store.
  ~PrefCommandsTest() override { Prefs::use(nullptr); }

  // Runs one console line; returns what it printed.
  std::string run(const std::string& line) {
    std::ostringstream out;
    ConsoleContext context{engine(), [this](int n) { frames(n); }, kStep, out};
    Console::execute(context, line);
    return out.str();
  }
  std::string failure(const std::string& line) {
    try {
      run(line);
    } catch (const CheckFailure& failure) {
      return failure.what();
    }
    return "no failure";
  }

  // Must stay above store_: members are built in this order, and the store opens a file in this
  // folder.
  TempFolder folder_;
  std::unique_ptr<KeyValueStore> store_;
};

TEST_F(PrefCommandsTest, SetValuesAreInTheStoreAndPrintOnOneLine) {
  run("set-pref Level int 7");
  run("set-pref Sensitivity float 0.1");
  EXPECT_EQ(store_->getInt("Level"), 7);
  EXPECT_FLOAT_EQ(store_->getFloat("Sensitivity"), 0.1f);
  EXPECT_EQ(run("print-pref Level int"), "7\n");
  // The nearest float to 0.1 is slightly larger; the short form is printed, not the extra digits.
  EXPECT_EQ(run("print-pref Sensitivity float"), "0.1\n");
  EXPECT_EQ(run("print-pref Unwritten float"), "0\n");
}

TEST_F(PrefCommandsTest, IntsCompareExactlyAndFloatsWithinAMillionth) {
  store_->setInt("Level", 3);
  store_->setFloat("Volume", 0.25f);
  EXPECT_NO_THROW(run("expect-pref Level int 3"));
  // This is off by 0.0000005 and passes; 0.2501 below is off by 0.0001 and fails.
  EXPECT_NO_THROW(run("expect-pref Volume float 0.2500005"));
  EXPECT_NO_THROW(run("expect-pref Unwritten int 0"));
  EXPECT_EQ(failure("expect-pref Level int 4"), "expected Level = 4, found Level = 3");
  EXPECT_EQ(failure("expect-pref Volume float 0.2501"), "expected Volume = 0.2501, found Volume = 0.25");
  // "3.0" is not an int, so the line is malformed rather than a mismatch, although the value is
  // equal.
  EXPECT_THROW(run("expect-pref Level int 3.0"), CommandError);
}

TEST_F(PrefCommandsTest, MalformedLinesAreCommandErrors) {
  // 4294967297 is 2^32 + 1, which would turn into 1 if cut to 32 bits. "nan" is text that number
  // parsers commonly accept, so it needs its own refusal.
  for (const char* line : {"set-pref Level", "set-pref Level string x", "set-pref Level int three",
                           "expect-pref Level float", "print-pref Level int extra", "print-pref Level bool",
                           "set-pref Volume float nan", "set-pref Level int 4294967297"})
    EXPECT_THROW(run(line), CommandError) << line;
}

TEST_F(PrefCommandsTest, WithoutAStoreTheCommandsRefuseToRun) {
  Prefs::use(nullptr);
  EXPECT_THROW(run("set-pref Level int 1"), CommandError);
  EXPECT_THROW(run("expect-pref Level int 0"), CommandError);
}

}  // namespace
}  // namespace sl::testing
