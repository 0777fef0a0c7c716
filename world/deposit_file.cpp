// The deposits' saved form.
#include <utility>
#include <vector>

#include "core/smart_file_reader.h"
#include "core/smart_file_writer.h"
#include "world/deposits.h"
#include "world/object_reference.h"
#include "world/unit.h"

namespace world {
namespace {

// The blank record and one record for each index the grid's bytes can hold.
constexpr int kMaxRecords = kMaxDeposits + 1;

}  // namespace

// The position in the array is the index that the deposit grid stores, so records go out in array
// order with the blank one first.
void WriteDeposits(core::SmartFileWriter& writer) {
  writer.WriteShort(static_cast<int>(deposits.size()));
  for (const MineralInfo& deposit : deposits) {
    writer.WriteShort(deposit.x);
    writer.WriteShort(deposit.y);
    writer.WriteInt(deposit.kind);
    writer.WriteShort(deposit.reserve);
    writer.WriteByte(deposit.amount);
    writer.WriteObject(static_cast<UNITINFO*>(deposit.mine.Get()));
  }
}

bool ReadDeposits(core::SmartFileReader& reader) {
  const uint16_t count = reader.ReadShortValue();
  // 256 records pass and 257 do not. A count of 0 also passes and leaves no records, after which
  // DepositAt finds nothing.
  if (reader.Failed() || count > kMaxRecords) {
    return false;
  }
  // Filled apart from the live array, so a failure halfway leaves the present deposits whole.
  std::vector<MineralInfo> read(count);
  for (MineralInfo& deposit : read) {
    reader.ReadShort(&deposit.x);
    reader.ReadShort(&deposit.y);
    reader.ReadInt(&deposit.kind);
    reader.ReadShort(&deposit.reserve);
    reader.ReadByte(&deposit.amount);
    if (!ReadReference<UNITINFO>(reader, deposit.mine) || reader.Failed()) {
      return false;
    }
  }
  // Replaces the array's contents, so pointers obtained earlier from DepositAt must not be used
  // afterwards.
  deposits = std::move(read);
  return true;
}

}  // namespace world
