// The economy totals of a team: how much raw material and gold its buildings produce and use
// per turn, how much they store and can store, and how much power they produce, use and may use.
// Every unit's complex is its team's: the totals of its team's unit values.
//
// Rates and capacities are whole units; stocks are 1280ths of a unit, so a stock of n whole
// units is n * 1280.
#pragma once

#include <cstdint>

#include "core/file_object.h"
#include "world/point.h"

namespace world {

constexpr int32_t kStockScale = 1280;

// The material or the gold of a complex. Its fields are the file's material_production,
// material_consumption and so on.
struct ResourceFlow {
  int16_t production = 0;   // whole units a turn
  int16_t consumption = 0;  // whole units a turn
  int32_t reserve = 0;      // the stock when its whole units were last spread over the stores
  int32_t storage = 0;      // the stock
  int16_t capacity = 0;     // whole units

  // rate <= 0: production += rate * count; rate > 0: consumption -= rate * count (16-bit
  // results). The economy flows pass a unit's negated yield and -1, so a producer adds to
  // production and a consumer its use to consumption.
  void Add(int16_t rate, int count);
  // A new count of the totals: rates and capacity 0; the stock keeps only its fraction of a unit,
  // with the sign of the stock; the reserve stays.
  void Reset();
};

// The totals as the team-status exchange of remote play carries them: every field of a complex
// but its count of buildings.
struct ComplexTotals {
  ResourceFlow material;
  ResourceFlow gold;
  int16_t power_consumption = 0;
  int16_t power_production = 0;
  int16_t power_capacity = 0;
  int16_t power_usable = 0;  // power_capacity as read; recomputed with the team's totals
  int16_t mine_construction = 0;
};

// Saved as the class "Complex".
//
// Binary form, 38 bytes, little-endian: material production, consumption (s16), reserve, storage
// (s32), capacity (s16); the same for gold; power consumption, production, capacity,
// mine_construction, buildings (s16). Reading sets power_usable to power_capacity.
//
// Text form, integer entries in this order: material_production, material_consumption,
// material_storage, material_capacity, the four of gold, power_production, power_consumption,
// power_capacity, mine_construction, buildings. A stock read from text is also its reserve; the
// power capacity read is also the usable power.
class Complex : public core::TextFileObject, public ComplexTotals {
 public:
  static inline int16_t typeIndex = 0;

  int16_t GetTypeIndex() const override { return typeIndex; }
  void FileLoad(core::SmartFileReader& reader) override;
  void FileSave(core::SmartFileWriter& writer) override;
  void TextLoad(core::TextStructure& structure) override;
  void TextSave(core::TextFileWriter& writer) override;

  // Takes the totals a remote player sent; the count of buildings stays.
  void CopyTotals(const ComplexTotals& received) { static_cast<ComplexTotals&>(*this) = received; }

  // Adds (or, when negative, takes) whole units of material and gold: first to the stock, which
  // never goes below 0 (a request for more than it holds is cut to what it held), then spread
  // over the complex's storage buildings in StationaryUnits order, each filled up to its capacity
  // or emptied before the next. What finds no room or nothing to take stays a change of the
  // stock only, until the totals are recomputed.
  void AddStorage(int16_t materialUnits, int16_t goldUnits);

  int16_t buildings = 0;
};

// The stored amounts and the capacities of the complex's storage buildings, summed as amount pairs
// (x gold, y material).
void SumComplexStorage(const Complex& complex, Point& stored, Point& capacity);

}  // namespace world
