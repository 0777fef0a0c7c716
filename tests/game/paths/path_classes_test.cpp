// The path classes complete the class registry: the type indexes that saved games store.
#include "game/paths/path_classes.h"

#include <gtest/gtest.h>

#include <string>

#include "core/file_object.h"
#include "game/paths/air_path.h"
#include "game/paths/builder_path.h"
#include "game/paths/ground_path.h"
#include "tests/world/file_forms.h"
#include "world/complex.h"
#include "world/unit.h"
#include "world/unit_values.h"

namespace game {
namespace {

// Saved games refer to a class by its number, so a change in this order would make old files name
// the wrong class. The order is by character code: UNITINFO comes before UnitValues because a
// capital N sorts before a small n.
TEST(PathClassesTest, TheSixSaveableClassesTakeTheirTypeIndexesInNameOrder) {
  RegisterPathClasses();
  RegisterPathClasses();  // again: nothing changes
  // Built after registration, as it copies the typeIndex values at this point.
  const struct {
    int index;
    const char* name;
    int16_t variable;
  } table[] = {
      {1, "AirPath", AirPath::typeIndex},          {2, "BuilderPath", BuilderPath::typeIndex},
      {3, "Complex", world::Complex::typeIndex},   {4, "GroundPath", GroundPath::typeIndex},
      {5, "UNITINFO", world::UNITINFO::typeIndex}, {6, "UnitValues", world::UnitValues::typeIndex}};
  for (const auto& entry : table) {
    EXPECT_EQ(entry.variable, entry.index) << entry.name;
    // The lookup is checked the other way round too, from number to class, which is the direction
    // loading needs.
    const core::QORRegisterClass* registered = core::ClassRegistry().ByTypeIndex(entry.index);
    ASSERT_NE(registered, nullptr) << entry.name;
    EXPECT_STREQ(registered->key.text, entry.name);
  }
  // Six classes and no more: the next number is free.
  EXPECT_EQ(core::ClassRegistry().ByTypeIndex(7), nullptr);
}

// Both numbers are 16 bits, low byte first: the object's index in the file, then the class's type
// index.
TEST(PathClassesTest, AFileWhoseFirstObjectIsAUnitBeginsWithIndex1AndType5) {
  RegisterPathClasses();
  const core::SmartPointer unit = new world::UNITINFO;
  const world_test::Bytes bytes = world_test::SavedBytes(
      [&](core::SmartFileWriter& w) { w.WriteObject(static_cast<world::UNITINFO*>(unit.Get())); });
  // Guards the four reads that follow against a shorter result.
  ASSERT_GE(bytes.size(), 4u);
  EXPECT_EQ((world_test::Bytes{bytes[0], bytes[1], bytes[2], bytes[3]}),
            (world_test::Bytes{1, 0, 5, 0}));
}

TEST(PathClassesTest, EachPathKindComesBackThroughTheRegistryInBothForms) {
  RegisterPathClasses();
  auto* ground = new GroundPath(4, 5);
  ground->AddStep(1, 1);
  auto* air = new AirPath;
  air->pixel_length = 25600;
  air->x_end = 9;
  auto* builder = new BuilderPath;
  builder->x = -1;
  // These handles own the three objects, so the raw pointers above stay usable to the end of the
  // test.
  const core::SmartPointer held[] = {ground, air, builder};
  const world_test::Bytes bytes = world_test::SavedBytes([&](core::SmartFileWriter& w) {
    for (const core::SmartPointer& path : held) {
      // The handle gives a general pointer; the casts go down to UnitPath and from there to the
      // FileObject that WriteObject takes.
      w.WriteObject(static_cast<core::FileObject*>(static_cast<world::UnitPath*>(path.Get())));
    }
  });
  core::SmartFileReader reader;
  reader.OpenMemory(bytes.data(), bytes.size());
  // The items of a braced list are evaluated from left to right, so the objects are read in the
  // order they were written.
  const core::SmartPointer read[] = {reader.ReadObject(), reader.ReadObject(), reader.ReadObject()};
  ASSERT_FALSE(reader.Failed());
  // The dynamic_cast shows that the registry created the right class, and makes the static_cast
  // after it valid.
  ASSERT_NE(dynamic_cast<GroundPath*>(read[0].Get()), nullptr);
  EXPECT_EQ(static_cast<GroundPath*>(read[0].Get())->Steps(), ground->Steps());
  ASSERT_NE(dynamic_cast<AirPath*>(read[1].Get()), nullptr);
  EXPECT_EQ(static_cast<AirPath*>(read[1].Get())->x_end, 9);
  ASSERT_NE(dynamic_cast<BuilderPath*>(read[2].Get()), nullptr);
  EXPECT_EQ(static_cast<BuilderPath*>(read[2].Get())->x, -1);

  // The text form finds its objects by name rather than by their order.
  const std::string text = world_test::SavedText([&](core::TextFileWriter& w) {
    w.BeginStructure("paths");
    w.WritePointer("ground", ground);
    w.WritePointer("air", air);
    w.WritePointer("builder", builder);
    w.EndStructure();
  });
  core::TextFileReader textReader;
  textReader.OpenMemory(text.data(), text.size());
  const core::SmartPointer root = textReader.GetRoot();
  const core::SmartPointer paths =
      static_cast<core::TextStructure*>(root.Get())->GetStructure("paths");
  // Stops here with the text shown if the structure was not found, before it is dereferenced.
  ASSERT_NE(paths.Get(), nullptr) << text;
  auto& structure = *static_cast<core::TextStructure*>(paths.Get());
  const core::SmartPointer groundRead = structure.GetPointer("ground");
  const core::SmartPointer airRead = structure.GetPointer("air");
  const core::SmartPointer builderRead = structure.GetPointer("builder");
  ASSERT_NE(dynamic_cast<GroundPath*>(groundRead.Get()), nullptr) << text;
  EXPECT_EQ(static_cast<GroundPath*>(groundRead.Get())->x_end, 4);
  EXPECT_EQ(static_cast<GroundPath*>(groundRead.Get())->Steps(), ground->Steps());
  ASSERT_NE(dynamic_cast<AirPath*>(airRead.Get()), nullptr);
  EXPECT_EQ(static_cast<AirPath*>(airRead.Get())->pixel_length, 25600);
  ASSERT_NE(dynamic_cast<BuilderPath*>(builderRead.Get()), nullptr);
  EXPECT_EQ(static_cast<BuilderPath*>(builderRead.Get())->x, -1);
}

}  // namespace
}  // namespace game
