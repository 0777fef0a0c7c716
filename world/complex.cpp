// Economy totals: the stock arithmetic and the binary and text forms.
#include "world/complex.h"

#include "core/smart_file_reader.h"
#include "core/smart_file_writer.h"
#include "core/text_file_writer.h"
#include "core/text_structure.h"

namespace world {
namespace {

// Carries a team's totals between memory and two saved forms, and keeps the flow arithmetic that a
// recount uses. The binary form has no field names, so LoadFlow and SaveFlow, and likewise
// FileLoad and FileSave, must keep the same order and widths. The text form names its entries but
// leaves out the reserves. Neither form holds power_usable, so both loads derive it from the
// capacity.
const core::QORRegisterClass registration("Complex", &Complex::typeIndex,
                                          []() -> core::FileObject* { return new Complex; });

// One flow takes 2 + 2 + 4 + 4 + 2 = 14 bytes; a changed width or order here shifts everything
// read after it.
void LoadFlow(core::SmartFileReader& reader, ResourceFlow& flow) {
  reader.ReadShort(&flow.production);
  reader.ReadShort(&flow.consumption);
  reader.ReadInt(&flow.reserve);
  reader.ReadInt(&flow.storage);
  reader.ReadShort(&flow.capacity);
}

void SaveFlow(core::SmartFileWriter& writer, const ResourceFlow& flow) {
  writer.WriteShort(flow.production);
  writer.WriteShort(flow.consumption);
  writer.WriteInt(flow.reserve);
  writer.WriteInt(flow.storage);
  writer.WriteShort(flow.capacity);
}

// Narrows to the low 16 bits, so an entry of 70000 would arrive as 4464.
int16_t TextShort(core::TextStructure& structure, const char* key) {
  return static_cast<int16_t>(structure.GetIntValue(key));
}

}  // namespace

// A yield of 3 comes in as rate -3 with count -1 and adds 3 to production; count 1 takes the same
// 3 out again. Rate 0 changes nothing.
void ResourceFlow::Add(int16_t rate, int count) {
  if (rate <= 0) {
    production = static_cast<int16_t>(production + rate * count);
  } else {
    consumption = static_cast<int16_t>(consumption - rate * count);
  }
}

void ResourceFlow::Reset() {
  production = 0;
  consumption = 0;
  capacity = 0;
  // A stock of 3000 keeps 440, and -1300 keeps -20. Stores hold whole units, so this fraction
  // exists nowhere else and setting 0 would lose it.
  storage %= kStockScale;
}

void Complex::FileLoad(core::SmartFileReader& reader) {
  LoadFlow(reader, material);
  LoadFlow(reader, gold);
  reader.ReadShort(&power_consumption);
  reader.ReadShort(&power_production);
  reader.ReadShort(&power_capacity);
  reader.ReadShort(&mine_construction);
  reader.ReadShort(&buildings);
  // Must follow the read of power_capacity, or the old capacity would be taken over.
  power_usable = power_capacity;
}

void Complex::FileSave(core::SmartFileWriter& writer) {
  SaveFlow(writer, material);
  SaveFlow(writer, gold);
  writer.WriteShort(power_consumption);
  writer.WriteShort(power_production);
  writer.WriteShort(power_capacity);
  writer.WriteShort(mine_construction);
  writer.WriteShort(buildings);
}

void Complex::TextLoad(core::TextStructure& structure) {
  material.production = TextShort(structure, "material_production");
  material.consumption = TextShort(structure, "material_consumption");
  // Text has one stock entry, so a reserve that differed from the stock when saved comes back
  // equal to it.
  material.storage = material.reserve = structure.GetIntValue("material_storage");
  material.capacity = TextShort(structure, "material_capacity");
  gold.production = TextShort(structure, "gold_production");
  gold.consumption = TextShort(structure, "gold_consumption");
  gold.storage = gold.reserve = structure.GetIntValue("gold_storage");
  gold.capacity = TextShort(structure, "gold_capacity");
  power_production = TextShort(structure, "power_production");
  power_consumption = TextShort(structure, "power_consumption");
  power_capacity = power_usable = TextShort(structure, "power_capacity");
  mine_construction = TextShort(structure, "mine_construction");
  buildings = TextShort(structure, "buildings");
}

void Complex::TextSave(core::TextFileWriter& writer) {
  writer.WriteInteger("material_production", material.production);
  writer.WriteInteger("material_consumption", material.consumption);
  // Written in 1280ths, unlike the whole units around it: two units appear as 2560.
  writer.WriteInteger("material_storage", material.storage);
  writer.WriteInteger("material_capacity", material.capacity);
  writer.WriteInteger("gold_production", gold.production);
  writer.WriteInteger("gold_consumption", gold.consumption);
  writer.WriteInteger("gold_storage", gold.storage);
  writer.WriteInteger("gold_capacity", gold.capacity);
  writer.WriteInteger("power_production", power_production);
  writer.WriteInteger("power_consumption", power_consumption);
  writer.WriteInteger("power_capacity", power_capacity);
  writer.WriteInteger("mine_construction", mine_construction);
  writer.WriteInteger("buildings", buildings);
}

}  // namespace world
