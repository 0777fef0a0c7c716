// The class registry: type indexes follow name order whatever the order of registration.
#include "core/file_object.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <random>
#include <string>

namespace {

using core::FileObject;
using core::RegisterArray;

// Registers classes in a RegisterArray in shuffled, late and repeated order and checks the type
// index that Add writes through the pointer it is given. Indexes start at 1 and follow name order,
// so a later Add can rewrite an index handed out earlier. The registry keeps that pointer, as
// ByName shows, so the index variables must outlive the last Add. The factory is passed because
// Add takes one; no test here creates an object with it.
FileObject* NoFactory() { return nullptr; }

// The saveable classes of the game; their type indexes are stored in saved games.
constexpr std::array<const char*, 6> kGameClasses = {"AirPath", "BuilderPath", "Complex",
                                                     "GroundPath", "UNITINFO", "UnitValues"};

TEST(ClassRegistryTest, AnyRegistrationOrder_GivesTheStoredTypeIndexes) {
  std::array<int, 6> order = {0, 1, 2, 3, 4, 5};
  std::mt19937 random(1234);
  for (int round = 0; round < 40; ++round) {
    std::shuffle(order.begin(), order.end(), random);
    RegisterArray registry;
    std::array<int16_t, 6> typeIndex = {};
    // Here i is the place in name order, not the turn of registration: "Complex", at 2, must get 3
    // even when it is added first.
    for (int i : order) registry.Add(kGameClasses[i], &typeIndex[i], NoFactory);
    for (int i = 0; i < 6; ++i) {
      EXPECT_EQ(typeIndex[i], i + 1) << kGameClasses[i] << " in round " << round;
      EXPECT_EQ(registry.ByTypeIndex(i + 1)->key.text, std::string(kGameClasses[i]));
      EXPECT_EQ(registry.ByName(kGameClasses[i])->typeIndex, &typeIndex[i]);
    }
  }
}

TEST(ClassRegistryTest, LateClassSortingFirst_ShiftsEveryIndexByOne) {
  RegisterArray registry;
  std::array<int16_t, 6> typeIndex = {};
  for (int i = 0; i < 6; ++i) registry.Add(kGameClasses[i], &typeIndex[i], NoFactory);
  int16_t early = 0;
  // "Aardvark" sorts before "AirPath" and takes 1, so "AirPath" moves from 1 to 2 and "UnitValues"
  // from 6 to 7.
  registry.Add("Aardvark", &early, NoFactory);
  EXPECT_EQ(early, 1);
  for (int i = 0; i < 6; ++i) EXPECT_EQ(typeIndex[i], i + 2);
}

TEST(ClassRegistryTest, RegisteringTheSameClassAgain_ChangesNothing) {
  RegisterArray registry;
  int16_t a = 0;
  int16_t b = 0;
  registry.Add("B", &b, NoFactory);
  registry.Add("A", &a, NoFactory);
  registry.Add("B", &b, NoFactory);
  EXPECT_EQ(registry.count, 2);
  EXPECT_EQ(a, 1);
  EXPECT_EQ(b, 2);
}

TEST(ClassRegistryTest, LookupsOutsideTheRegistry_AnswerNull) {
  RegisterArray registry;
  int16_t a = 0;
  registry.Add("A", &a, NoFactory);
  EXPECT_EQ(registry.ByTypeIndex(0), nullptr);
  EXPECT_EQ(registry.ByTypeIndex(2), nullptr);
  EXPECT_EQ(registry.ByTypeIndex(-1), nullptr);
  EXPECT_EQ(registry.ByName("a"), nullptr);
}

}  // namespace
