/*
 * Checks that a struct held inside a component can lend its fields to that component. They load,
 * write and copy under their own names, as if the component declared them, and references among
 * them are remapped like others.
 */
#include <gtest/gtest.h>

#include "testing/EngineFixture.h"

namespace sl::testing {
namespace {

struct Aim {
  static void reflect(Reflect<Aim>& r) { r.field("spread", &Aim::spread).limit(0.0, 90.0).field("sight", &Aim::sight); }
  float spread = 1.f;
  Ref<GameObject> sight;
};

// A component whose designer values sit in a record but read, write and copy under flat names.
class Rifle : public Component {
public:
  // Adds Aim's fields next to label; the member name "aim" is not a field.
  static void reflect(Reflect<Rifle>& r) { r.field("label", &Rifle::label).record(&Rifle::aim); }
  std::string label;
  Aim aim;
};

class RecordFieldsTest : public EngineTest {
protected:
  RecordFieldsTest() { registerComponent<Rifle>(); }
};

TEST_F(RecordFieldsTest, ARecordsFieldsLoadCopyAndRemapUnderTheirOwnNames) {
  loadScene(R"({"objects": [{"name": "Gun", "children": [{"id": "scope", "name": "Scope"}],
                 "components": [{"type": "Rifle", "label": "g", "spread": 2.5, "sight": "scope"}]}]})");
  GameObject& gun = *engine().findAny("Gun");
  Rifle& rifle = *gun.getComponent<Rifle>();
  EXPECT_EQ(rifle.aim.spread, 2.5f);
  ASSERT_TRUE(rifle.aim.sight);
  EXPECT_EQ(rifle.aim.sight->name(), "Scope");

  const TypeInfo& info = *rifle.type().info;
  ASSERT_NE(info.field("spread"), nullptr);
  EXPECT_EQ(info.field("aim"), nullptr);
  const Json written = info.writeObject(&rifle);
  // Three entries: label, spread and sight, with no nested object for the record.
  EXPECT_EQ(written.size(), 3u) << written;
  // A float holds 2.5 exactly, so a plain comparison works.
  EXPECT_EQ(written["spread"], 2.5) << written;

  // A copy points at its own scope, not the original's.
  GameObject& copy = *engine().instantiate(gun);
  const Rifle& copied = *copy.getComponent<Rifle>();
  EXPECT_EQ(copied.aim.spread, 2.5f);
  // The scope is a child of the gun, so it was copied too and the reference follows it.
  EXPECT_EQ(copied.aim.sight.get(), &copy.transform().find("Scope")->gameObject());
}

}  // namespace
}  // namespace sl::testing
