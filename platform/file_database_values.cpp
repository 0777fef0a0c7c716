// Big-endian values through the file database layer: read through DbGetc, so that they count
// towards read progress and see an entry's text mode, and written one byte at a time.
#include "platform/file_database.h"

namespace platform {
namespace {

// Reads `width` bytes, high byte first.
bool ReadBigEndian(DbFile* file, int width, uint32_t* value) {
  // Each byte pushes the earlier ones up by 8 bits: 0x12 then 0x34 gives 0x1234. The value is
  // stored after the last byte has arrived, so a failure leaves it untouched, but the bytes read
  // up to then stay consumed.
  uint32_t result = 0;
  for (int i = 0; i < width; ++i) {
    int c = DbGetc(file);
    if (c < 0) {
      return false;
    }
    result = result << 8 | static_cast<uint32_t>(c);
  }
  *value = result;
  return true;
}

bool WriteBigEndian(DbFile* file, int width, uint32_t value) {
  // Counts down so that the highest byte goes out first: 0x0102 at width 2 writes 0x01, then 0x02.
  // When a byte fails, those before it have already been written.
  for (int i = width - 1; i >= 0; --i) {
    if (DbPutc(static_cast<int>((value >> (8 * i)) & 0xFF), file) < 0) {
      return false;
    }
  }
  return true;
}

}  // namespace

int DbReadByte(DbFile* file, uint8_t* value) {
  uint32_t raw = 0;
  // The null test comes first, so a call with a null pointer does not move the file position.
  if (value == nullptr || !ReadBigEndian(file, 1, &raw)) {
    return -1;
  }
  *value = static_cast<uint8_t>(raw);
  return 0;
}

int DbReadInt16(DbFile* file, int16_t* value) {
  uint32_t raw = 0;
  if (value == nullptr || !ReadBigEndian(file, 2, &raw)) {
    return -1;
  }
  *value = static_cast<int16_t>(raw);
  return 0;
}

int DbReadInt32(DbFile* file, int32_t* value) {
  uint32_t raw = 0;
  if (value == nullptr || !ReadBigEndian(file, 4, &raw)) {
    return -1;
  }
  *value = static_cast<int32_t>(raw);
  return 0;
}

int DbReadBytes(DbFile* file, void* buffer, int32_t count) {
  if (buffer == nullptr || count < 0) {
    return -1;
  }
  // Reading byte by byte means that count is the number of bytes delivered: in a text file a CR LF
  // pair counts as one. A count of 0 succeeds without touching the file.
  auto* bytes = static_cast<uint8_t*>(buffer);
  for (int32_t i = 0; i < count; ++i) {
    if (DbReadByte(file, &bytes[i]) != 0) {
      return -1;
    }
  }
  return 0;
}

int DbReadInt16s(DbFile* file, int16_t* values, int32_t count) {
  if (values == nullptr || count < 0) {
    return -1;
  }
  // Stops at the first value that cannot be read whole. The values before it are already stored,
  // and -1 does not tell how many there are.
  for (int32_t i = 0; i < count; ++i) {
    if (DbReadInt16(file, &values[i]) != 0) {
      return -1;
    }
  }
  return 0;
}

int DbReadInt32s(DbFile* file, int32_t* values, int32_t count) {
  if (values == nullptr || count < 0) {
    return -1;
  }
  // Each value takes 4 bytes, and the conversion to host order happens per value, so the array is
  // ready for use on a host of either byte order.
  for (int32_t i = 0; i < count; ++i) {
    if (DbReadInt32(file, &values[i]) != 0) {
      return -1;
    }
  }
  return 0;
}

int DbWriteByte(DbFile* file, uint8_t value) { return WriteBigEndian(file, 1, value) ? 0 : -1; }

int DbWriteInt16(DbFile* file, int32_t value) {
  // Bits above the low 16 are dropped: 70000 is 0x11170 and is written as 0x11 0x70, which reads
  // back as 4464.
  return WriteBigEndian(file, 2, static_cast<uint32_t>(value)) ? 0 : -1;
}

int DbWriteInt32(DbFile* file, int32_t value) {
  return WriteBigEndian(file, 4, static_cast<uint32_t>(value)) ? 0 : -1;
}

int DbWriteBytes(DbFile* file, const void* buffer, int32_t count) {
  if (buffer == nullptr || count < 0) {
    return -1;
  }
  const auto* bytes = static_cast<const uint8_t*>(buffer);
  // A count of 0 answers 0 without a write, whereas a null buffer is refused even then.
  for (int32_t i = 0; i < count; ++i) {
    if (!WriteBigEndian(file, 1, bytes[i])) {
      return -1;
    }
  }
  return 0;
}

int DbWriteInt16s(DbFile* file, const int16_t* values, int32_t count) {
  if (values == nullptr || count < 0) {
    return -1;
  }
  for (int32_t i = 0; i < count; ++i) {
    // The cast through uint16_t keeps the bit pattern of negative values: -2 goes out as 0xFF 0xFE
    // and DbReadInt16 returns it as -2.
    if (!WriteBigEndian(file, 2, static_cast<uint16_t>(values[i]))) {
      return -1;
    }
  }
  return 0;
}

int DbWriteInt32s(DbFile* file, const int32_t* values, int32_t count) {
  if (values == nullptr || count < 0) {
    return -1;
  }
  for (int32_t i = 0; i < count; ++i) {
    // The cast to unsigned makes the shifts in WriteBigEndian well defined for negative values.
    if (!WriteBigEndian(file, 4, static_cast<uint32_t>(values[i]))) {
      return -1;
    }
  }
  return 0;
}

}  // namespace platform
