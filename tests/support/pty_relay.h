// Two pseudo-terminal pairs joined master to master by a relay thread: a program on one slave
// path talks to a program on the other as over a null-modem cable. The relay can damage the line
// at fixed, seeded rates, and counts what each side sent.
#pragma once

#include <atomic>
#include <cstdint>
#include <optional>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "os/serial.h"

namespace testing_support {

struct LineFaults {
  // Only bit flips: a lost or stray byte slips past the frames' 16-bit check about once in
  // 7000, which a soak losing hundreds of bytes would hit every few runs. The framer's own tests
  // cover lost and stray bytes.
  double bitFlips = 0;      // share of bytes with one bit flipped
  bool splitReads = false;  // bytes passed on in reads of random sizes
  uint32_t seed = 1;
};

// One direction of a damaged line.
class FaultyLine {
 public:
  explicit FaultyLine(const LineFaults& faults) : faults_(faults), random_(faults.seed) {}
  // Appends to `out` what arrives at the far end of the line for these bytes.
  void Pass(const uint8_t* bytes, size_t count, std::vector<uint8_t>& out);
  // How much the next read takes: all of `capacity`, or a random share when reads are split.
  size_t NextReadSize(size_t capacity);

 private:
  bool Chance(double share) {
    return share > 0 && std::uniform_real_distribution<>(0, 1)(random_) < share;
  }

  LineFaults faults_;
  std::mt19937 random_;
};

class PtyRelay {
 public:
  // Each direction gets its own stream of faults, seeded from faults.seed.
  explicit PtyRelay(LineFaults faults = {});
  ~PtyRelay();
  PtyRelay(const PtyRelay&) = delete;
  PtyRelay& operator=(const PtyRelay&) = delete;

  // False when the system gave no pseudo-terminals.
  bool ok() const { return ok_; }
  // The slave path of side 0 or 1, for a port map.
  const std::string& SlavePath(int side) const { return ends_[side].slavePath; }
  // Bytes the program on `side` has sent into the relay.
  uint64_t BytesFrom(int side) const { return from_[side].load(); }
  // The line as the program on `side` has set it.
  std::optional<os::LineState> LineStateOf(int side) const {
    return ends_[side].slave.ReadLineState();
  }

 private:
  void Run();

  os::PseudoTerminal ends_[2];
  std::vector<FaultyLine> lines_;  // lines_[d] carries what side d sends
  std::atomic<uint64_t> from_[2] = {0, 0};
  std::atomic<bool> running_{false};
  bool ok_ = false;
  std::thread thread_;
};

}  // namespace testing_support
