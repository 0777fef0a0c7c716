// A network library that keeps what the game sends, answers each send with a chosen code, and
// hands out data queued by the test: for code that sends and receives game packets.
#pragma once

#include <cstdint>
#include <deque>
#include <vector>

#include "net/net.h"
#include "tests/support/pump_counting_net.h"

namespace testing_support {

class PacketNet : public PumpCountingNet {
 public:
  struct Sent {
    int kind = 0;
    int mode = 0;
    uint32_t session = 0;
    int32_t receiver = 0;
    uint32_t sender = 0;
    std::vector<uint8_t> bytes;
  };

  int mSend(int kind, int mode, uint32_t sessionId, int32_t receiver, uint32_t sender,
            const uint8_t* data, int length) override {
    int answer = 0;
    if (!answers.empty()) {
      answer = answers.front();
      answers.pop_front();
    }
    if (answer == 0) {
      sent.push_back(
          {kind, mode, sessionId, receiver, sender, std::vector<uint8_t>(data, data + length)});
    }
    return answer;
  }

  int mReceive(uint32_t& kind, uint32_t&, uint32_t&, uint32_t& sender, uint8_t* buffer, int size,
               int& length) override {
    length = 0;
    if (incoming.empty()) {
      return 0;
    }
    const std::vector<uint8_t> bytes = incoming.front();
    incoming.pop_front();
    if (static_cast<int>(bytes.size()) > size) {
      return 1;
    }
    kind = 0;
    sender = 7;
    length = static_cast<int>(bytes.size());
    std::copy(bytes.begin(), bytes.end(), buffer);
    return 0;
  }

  std::vector<Sent> sent;                     // what the library took
  std::deque<int> answers;                    // the answers of the next sends (0 when none is left)
  std::deque<std::vector<uint8_t>> incoming;  // data waiting to be received
};

}  // namespace testing_support
