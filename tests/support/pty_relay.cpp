// The pseudo-terminal relay and its fault injector.
#include "tests/support/pty_relay.h"

namespace testing_support {
namespace {

// Carries bytes between two pseudo-terminals on a thread of its own, damaging them on the way when
// asked. The constructor gives each direction its own FaultyLine and starts Run only if both
// terminals opened. Run reads each master through that side's line into a pending buffer and
// writes that buffer to the other master, until the destructor clears running_.
constexpr size_t kReadCapacity = 256;
constexpr size_t kMaxPending = 1 << 16;  // past this the relay stops reading the sender
constexpr int kPollMs = 5;

}  // namespace

void FaultyLine::Pass(const uint8_t* bytes, size_t count, std::vector<uint8_t>& out) {
  for (size_t i = 0; i < count; ++i) {
    uint8_t byte = bytes[i];
    if (Chance(faults_.bitFlips)) {
      byte ^= static_cast<uint8_t>(1u << std::uniform_int_distribution<>(0, 7)(random_));
    }
    out.push_back(byte);
  }
}

size_t FaultyLine::NextReadSize(size_t capacity) {
  if (!faults_.splitReads) {
    return capacity;
  }
  return static_cast<size_t>(std::uniform_int_distribution<size_t>(1, capacity)(random_));
}

PtyRelay::PtyRelay(LineFaults faults) {
  for (int side = 0; side < 2; ++side) {
    LineFaults direction = faults;
    // Seed 1 gives the directions 2 and 3, seed 2 gives 4 and 5, so relays with neighbouring seeds
    // share no fault stream.
    direction.seed = faults.seed * 2 + static_cast<uint32_t>(side);
    lines_.emplace_back(direction);
  }
  ok_ = os::OpenPseudoTerminal(&ends_[0]) && os::OpenPseudoTerminal(&ends_[1]);
  if (ok_) {
    running_.store(true);
    thread_ = std::thread([this] { Run(); });
  }
}

PtyRelay::~PtyRelay() {
  running_.store(false);
  if (thread_.joinable()) {
    // Run uses the terminals and lines, so it must have ended before the members are destroyed.
    thread_.join();
  }
}

void PtyRelay::Run() {
  std::vector<uint8_t> pending[2];  // pending[d]: what side d sent, not yet handed to the other
  uint8_t buffer[kReadCapacity];
  while (running_.load()) {
    os::PortWait waits[2];
    for (int side = 0; side < 2; ++side) {
      waits[side].port = &ends_[side].master;
      // A read adds at most 256 bytes, so a buffer last read into at 65535 ends at 65791 at most.
      waits[side].wantRead = pending[side].size() < kMaxPending;
      waits[side].wantWrite = !pending[1 - side].empty();
    }
    if (!os::PollPorts(waits, kPollMs)) {
      return;
    }
    for (int side = 0; side < 2; ++side) {
      if (waits[side].wantRead && waits[side].ready.readable) {
        size_t got = 0;
        size_t want = lines_[side].NextReadSize(kReadCapacity);
        if (ends_[side].master.Read(buffer, want, &got) == os::ReadStatus::Ok) {
          from_[side].fetch_add(got);
          lines_[side].Pass(buffer, got, pending[side]);
        }
      }
      std::vector<uint8_t>& toHere = pending[1 - side];
      if (waits[side].ready.writable && !toHere.empty()) {
        int written = ends_[side].master.Write(toHere.data(), toHere.size());
        if (written > 0) {
          // A write may take only part of the bytes; the rest stays in front, in order, for the
          // next round.
          toHere.erase(toHere.begin(), toHere.begin() + written);
        }
      }
    }
  }
}

}  // namespace testing_support
