// The serial transport and its port worker on pseudo-terminals: choosing and configuring a port,
// frames cut into pieces, the pool, receiving, hanging up, a line that goes away, a line that
// backs up, and sending while bytes keep arriving.
#include "net/serial_transport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "net/kiss.h"
#include "net/net_result.h"
#include "net/netimp.h"
#include "tests/net/transport_test_support.h"
#include "tests/support/pty_relay.h"
#include "tests/support/temp_dir.h"

namespace net {
namespace {

using Bytes = std::vector<uint8_t>;
constexpr const char* kFrontEnd9600 = "baud=9600 parity=N data=8 stop=1";

// A serial transport of the test's making, with the log lines it wrote.
struct Serial {
  explicit Serial(std::vector<SerialPortEntry> ports) {
    log.SetSink([this](const char* line) { lines.emplace_back(line); });
    config.serialPorts = std::move(ports);
    transport = std::make_unique<tSerialTransport>(config, log);
    transport->mInitialise();
    transport->mStartup();
  }
  std::vector<iString> Devices() {
    std::vector<iString> devices = {iString("stale")};
    EXPECT_EQ(transport->mEnumerateDevices(iString(), 0, devices), kNetOk);
    return devices;
  }
  bool Logged(const std::string& start) const {
    for (const std::string& line : lines) {
      if (line.rfind(start, 0) == 0) {
        return true;
      }
    }
    return false;
  }
  tSerialTransport* operator->() { return transport.get(); }

  std::vector<std::string> lines;
  tNetLog log;
  NetConfig config;
  std::unique_ptr<tSerialTransport> transport;
};

size_t FrameSize(const Bytes& payload) {
  tKISS kiss;
  uint8_t frame[tKISS::kGatherCapacity];
  int size = 0;
  kiss.mEncode(payload.data(), static_cast<int>(payload.size()), frame, sizeof frame, size);
  return static_cast<size_t>(size);
}

int Transmit(tNetTransport& transport, const Bytes& datagram) {
  return transport.mTransmit(tNetAddress(), datagram.data(), static_cast<int>(datagram.size()));
}

// Decodes what a pseudo-terminal's master receives, for up to `ms`, until `count` frames came.
std::vector<Bytes> FramesFromMaster(os::SerialPort& master, size_t count, int ms,
                                    tKISS* decoder = nullptr) {
  tKISS own;
  tKISS& kiss = decoder != nullptr ? *decoder : own;
  std::vector<Bytes> frames;
  uint8_t out[512];
  WaitFor(
      [&] {
        uint8_t buffer[4096];
        size_t got = 0;
        master.Poll(1, false);
        if (master.Read(buffer, sizeof buffer, &got) == os::ReadStatus::Ok) {
          for (size_t i = 0; i < got; ++i) {
            int length = 0;
            if (kiss.mAddCharacter(buffer[i], out, sizeof out, length) == tKISS::Event::kFrame) {
              frames.emplace_back(out, out + length);
            }
          }
        }
        return frames.size() >= count;
      },
      ms);
  return frames;
}

class SerialOverRelay : public testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(relay_.ok()); }
  // Side i's transport, with COM1 on side i of the relay.
  std::unique_ptr<Serial> Side(int i) {
    return std::make_unique<Serial>(std::vector<SerialPortEntry>{{"COM1", relay_.SlavePath(i)}});
  }

  testing_support::PtyRelay relay_;
};

TEST_F(SerialOverRelay, TheLineSettingsTextSetsTheLineOrIsRefused) {
  auto serial = Side(0);
  struct Case {
    const char* settings;
    int answer;
  };
  const Case cases[] = {
      {kFrontEnd9600, kNetOk},
      {"", kNetBadLineSettings},
      {"baud=12345", kNetBadLineSettings},
      {"baud=9600 parity=N data=8 stop=1 xon=on", kNetOk},
      {"baud=19200 stop=2", kNetOk},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.settings);
    // Each answer comes from a fresh choice: a refused port was closed again at once.
    EXPECT_EQ((*serial)->mSetAddress(iString("COM1"), iString(c.settings)), c.answer);
    EXPECT_EQ((*serial)->PortChosen(), c.answer == kNetOk);
    if (c.answer != kNetOk) {
      os::SerialPort probe;
      EXPECT_TRUE(probe.Open(relay_.SlavePath(0)));
      continue;
    }
    std::optional<os::LineState> line = relay_.LineStateOf(0);
    ASSERT_TRUE(line.has_value());
    // A pseudo-terminal always keeps 8 data bits and no parity; the rate and stop bits it keeps
    // as set (os/serial's own tests check the rest).
    bool fast = std::string(c.settings).find("19200") != std::string::npos;
    EXPECT_EQ(line->baud, fast ? 19200 : 9600);
    EXPECT_EQ(line->dataBits, 8);
    EXPECT_EQ(line->parity, os::Parity::None);
    EXPECT_EQ(line->twoStopBits, fast);
    EXPECT_FALSE(line->hardwareFlow);
    EXPECT_FALSE(line->softwareFlow);
    EXPECT_TRUE(line->local);
    EXPECT_TRUE(line->receiverOn);
    EXPECT_TRUE(line->raw);
    EXPECT_EQ((*serial)->mHangUp(), kNetOk);
  }
}

TEST_F(SerialOverRelay, OnlyListedPortsThatAreFreeAndCharacterDevicesAreChosen) {
  testing_support::TempDir dir;
  dir.Write("file", "not a line");
  auto holder = Side(1);
  ASSERT_EQ((*holder)->mSetAddress(iString("COM1"), iString(kFrontEnd9600)), kNetOk);
  // Mapped: a free line, a regular file, a missing path, and the line the holder has.
  Serial serial({{"COM1", relay_.SlavePath(0)},
                 {"FILE", dir.Path("file")},
                 {"GONE", dir.Path("missing")},
                 {"HELD", relay_.SlavePath(1)}});
  EXPECT_EQ(serial.Devices(), (std::vector<iString>{iString("COM1"), iString("FILE")}));
  EXPECT_EQ(serial->mSetAddress(iString("com1"), iString(kFrontEnd9600)), kNetUnknownServer);
  EXPECT_EQ(serial->mSetAddress(iString("GONE"), iString(kFrontEnd9600)), kNetUnknownServer);
  EXPECT_EQ(serial->mSetAddress(iString("HELD"), iString(kFrontEnd9600)), kNetUnknownServer);
  // Twice 15: the file was closed after the first refusal.
  EXPECT_EQ(serial->mSetAddress(iString("FILE"), iString(kFrontEnd9600)), kNetNotCharacterDevice);
  EXPECT_EQ(serial->mSetAddress(iString("FILE"), iString(kFrontEnd9600)), kNetNotCharacterDevice);
  EXPECT_TRUE(serial.Logged("File handle is not a comm handle."));
  EXPECT_FALSE(serial->PortChosen());
  os::SerialPort probe;
  EXPECT_TRUE(probe.Open(dir.Path("file")));
  probe.Close();

  // A line listed while free, then taken by another transport before it is chosen.
  auto other = Side(0);
  ASSERT_EQ((*other)->mSetAddress(iString("COM1"), iString(kFrontEnd9600)), kNetOk);
  EXPECT_EQ(serial->mSetAddress(iString("COM1"), iString(kFrontEnd9600)), kNetConnectFailed);
  (*other)->mHangUp();
  EXPECT_EQ(serial->mSetAddress(iString("COM1"), iString(kFrontEnd9600)), kNetOk);
  EXPECT_EQ(serial->mGetPeerAddress().has_value(), true);
}

// The line base on a port of its own opening, its worker held until released: what is queued
// can be seen before any of it is written.
class HeldLine : public LineTransportBase {
 public:
  explicit HeldLine(tNetLog& log) : LineTransportBase("Held", log) {}
  ~HeldLine() override { mHangUp(); }

  int Choose(const std::string& path) {
    if (!Port().Open(path) || Port().Configure(os::LineSettings{}) != 0) {
      return kNetConnectFailed;
    }
    return StartWorker([this] {
      while (held_.load()) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
      }
      mModemWorkThread();
    });
  }
  void Release() { held_.store(false); }
  // Makes the port take at most this many bytes a write, as a busy driver may.
  void LimitWrites(size_t bytes) { writeLimit_ = bytes; }
  // Makes every read take a millisecond, so that a busy sender keeps bytes always waiting.
  void SlowReads() { slowReads_ = true; }

  int mInitialise() override { return kNetOk; }
  int mEnumerateDevices(const iString&, uint32_t, std::vector<iString>&) override { return 0; }
  int mSetAddress(const iString&, const iString&) override { return kNetOk; }
  int mHangUp() override {
    Release();
    StopWorker();
    Port().Close();
    return kNetOk;
  }

 protected:
  os::ReadStatus ReadFromPort(uint8_t* buffer, size_t capacity, size_t* count) override {
    if (slowReads_) {
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return LineTransportBase::ReadFromPort(buffer, capacity, count);
  }
  int WriteToPort(const uint8_t* bytes, size_t length) override {
    return LineTransportBase::WriteToPort(bytes, std::min(length, writeLimit_));
  }

 private:
  std::atomic<bool> held_{true};
  size_t writeLimit_ = SIZE_MAX;  // set before the worker is released
  bool slowReads_ = false;
};

TEST_F(SerialOverRelay, FramesAreCutIntoPiecesOf500AndAShortPoolDropsADatagramWhole) {
  tNetLog log;
  HeldLine line(log);
  ASSERT_EQ(line.mStartup(), kNetOk);
  ASSERT_EQ(line.Choose(relay_.SlavePath(0)), kNetOk);
  auto far = Side(1);
  ASSERT_EQ((*far)->mSetAddress(iString("COM1"), iString(kFrontEnd9600)), kNetOk);

  const Bytes zeros(500, 0x00), marks(500, 0xFF);
  std::vector<Bytes> sent = {zeros, marks};
  Transmit(line, zeros);
  EXPECT_EQ(line.OutgoingPieces(), (std::vector<int>{500, 4}));
  Transmit(line, marks);
  EXPECT_EQ(line.OutgoingPieces(), (std::vector<int>{500, 4, 500, 500, 4}));
  EXPECT_EQ(line.FreePackets(), 95);
  // 31 more three-piece frames and a one-piece frame leave 99 packets in use.
  for (int i = 0; i < 31; ++i) {
    Bytes numbered = marks;
    numbered[0] = static_cast<uint8_t>(i);
    Transmit(line, numbered);
    sent.push_back(numbered);
  }
  const Bytes abc = {0x61, 0x62, 0x63};
  Transmit(line, abc);
  sent.push_back(abc);
  ASSERT_EQ(line.FreePackets(), 1);
  Transmit(line, zeros);  // two pieces, one packet
  EXPECT_EQ(line.FreePackets(), 1);
  EXPECT_EQ(line.QueuedPackets(), 99);
  EXPECT_EQ(line.counters().poolDrops.load(), 1u);
  EXPECT_EQ(relay_.BytesFrom(0), 0u);

  // Released, the worker writes every piece whole and in order; the far side gets each frame.
  line.Release();
  Received first = ReceiveWithin(*far->transport, 3000);
  EXPECT_EQ(first.data, zeros);
  Received second = ReceiveWithin(*far->transport, 3000);
  EXPECT_EQ(second.data, marks);
  for (int i = 0; i < 31; ++i) {
    Received got = ReceiveWithin(*far->transport, 3000);
    ASSERT_EQ(got.length, 500) << i;
    EXPECT_EQ(got.data[0], i);
  }
  EXPECT_EQ(ReceiveWithin(*far->transport, 3000).data, abc);
  EXPECT_EQ(ReceiveWithin(*far->transport, 50).length, 0);
  EXPECT_TRUE(WaitFor([&] { return line.FreePackets() == kTransportPoolSize; }));
  size_t frames = 0;
  for (const Bytes& payload : sent) {
    frames += FrameSize(payload);
  }
  EXPECT_EQ(relay_.BytesFrom(0), frames);
  EXPECT_EQ((*far)->counters().crcErrors.load(), 0u);
}

TEST_F(SerialOverRelay, APartialWriteSendsItsRestFirstAndIsOnlyCounted) {
  tNetLog log;
  std::vector<std::string> lines;
  log.SetSink([&](const char* text) { lines.emplace_back(text); });
  HeldLine line(log);
  ASSERT_EQ(line.mStartup(), kNetOk);
  ASSERT_EQ(line.Choose(relay_.SlavePath(0)), kNetOk);
  auto far = Side(1);
  ASSERT_EQ((*far)->mSetAddress(iString("COM1"), iString(kFrontEnd9600)), kNetOk);
  line.LimitWrites(137);
  const Bytes zeros(500, 0x00), marks(500, 0xFF), abc = {0x61, 0x62, 0x63};
  Transmit(line, zeros);  // 500 + 4: three partial writes
  Transmit(line, marks);  // 500 + 500 + 4: six
  Transmit(line, abc);    // 7: none
  line.Release();
  EXPECT_EQ(ReceiveWithin(*far->transport, 3000).data, zeros);
  EXPECT_EQ(ReceiveWithin(*far->transport, 3000).data, marks);
  EXPECT_EQ(ReceiveWithin(*far->transport, 3000).data, abc);
  EXPECT_EQ((*far)->counters().crcErrors.load(), 0u);
  EXPECT_EQ(line.counters().partialWrites.load(), 9u);
  uint8_t buffer[500];
  int length = 0;
  tNetAddress sender;
  line.mReceive(buffer, sizeof buffer, length, sender);
  const std::string counted =
      "Held: 0 bad and 0 over-long frames, 0 datagrams dropped for want of packets, 9 partial "
      "writes so far\n";
  EXPECT_EQ(std::count(lines.begin(), lines.end(), counted), 1);
}

TEST_F(SerialOverRelay, ADatagramTooLargeForTheBufferIsLostAndTheNextFollows) {
  auto near = Side(0), far = Side(1);
  ASSERT_EQ((*near)->mSetAddress(iString("COM1"), iString(kFrontEnd9600)), kNetOk);
  ASSERT_EQ((*far)->mSetAddress(iString("COM1"), iString(kFrontEnd9600)), kNetOk);
  const Bytes twenty(20, 0x20), thirty(30, 0x30);
  Transmit(*near->transport, twenty);
  Transmit(*near->transport, thirty);
  ASSERT_TRUE(WaitFor([&] { return (*far)->QueuedPackets() == 2; }));
  Received tooSmall = ReceiveWithin(*far->transport, 10, 10);
  EXPECT_EQ(tooSmall.answer, kNetBufferTooSmall);
  EXPECT_EQ(tooSmall.length, 0);
  EXPECT_EQ((*far)->FreePackets(), kTransportPoolSize - 1);

  tNetAddress sender;
  sender.kind = 9;
  sender.len = 9;
  sender.bytes.fill(0x55);
  uint8_t buffer[500];
  int length = 0;
  ASSERT_EQ((*far)->mReceive(buffer, sizeof buffer, length, sender), kNetOk);
  EXPECT_EQ(Bytes(buffer, buffer + length), thirty);
  // Every sender is the line's one block, the same as the local one.
  EXPECT_EQ(sender.kind, kAddressTransport);
  EXPECT_EQ(sender.len, 0);
  EXPECT_EQ(sender.bytes, (std::array<uint8_t, 32>{}));
  EXPECT_TRUE(SameAddress(sender, (*far)->mGetLocalAddress()));
  EXPECT_TRUE((*far)->mAcceptsAddress(sender));
  EXPECT_EQ((*far)->FreePackets(), kTransportPoolSize);
}

TEST_F(SerialOverRelay, HangingUpEndsTheWorkerClosesThePortAndSendsNothingBeforeAChoice) {
  auto near = Side(0), far = Side(1);
  ASSERT_EQ((*far)->mSetAddress(iString("COM1"), iString(kFrontEnd9600)), kNetOk);
  // Before a port is chosen a datagram goes nowhere, now or later.
  EXPECT_EQ(Transmit(*near->transport, {1, 2, 3}), kNetOk);
  EXPECT_EQ((*near)->QueuedPackets(), 0);
  EXPECT_FALSE((*near)->mGetPeerAddress().has_value());

  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round);
    ASSERT_EQ((*near)->mSetAddress(iString("COM1"), iString(kFrontEnd9600)), kNetOk);
    EXPECT_TRUE((*near)->WorkerAlive());
    ASSERT_EQ(Transmit(*near->transport, {4, 5, static_cast<uint8_t>(round)}), kNetOk);
    EXPECT_EQ(ReceiveWithin(*far->transport, 3000).data,
              (Bytes{4, 5, static_cast<uint8_t>(round)}));
    EXPECT_EQ((*near)->mHangUp(), kNetOk);
    EXPECT_FALSE((*near)->WorkerAlive());
    EXPECT_FALSE((*near)->PortChosen());
    EXPECT_FALSE((*near)->mGetPeerAddress().has_value());
    // Closed: anyone may take the line now.
    os::SerialPort probe;
    EXPECT_TRUE(probe.Open(relay_.SlavePath(0)));
  }
  EXPECT_EQ(relay_.BytesFrom(0), FrameSize({4, 5, 0}) + FrameSize({4, 5, 1}));
}

TEST_F(SerialOverRelay, ShuttingDownHangsUpAndGivesEveryPacketBack) {
  auto near = Side(0), far = Side(1);
  EXPECT_EQ((*near)->mStartup(), kNetTransportSelection);
  ASSERT_EQ((*near)->mSetAddress(iString("COM1"), iString(kFrontEnd9600)), kNetOk);
  ASSERT_EQ((*far)->mSetAddress(iString("COM1"), iString(kFrontEnd9600)), kNetOk);
  Transmit(*far->transport, {1, 2, 3});
  ASSERT_TRUE(WaitFor([&] { return (*near)->QueuedPackets() == 1; }));
  EXPECT_EQ((*near)->mShutdown(), kNetOk);
  EXPECT_FALSE((*near)->WorkerAlive());
  EXPECT_FALSE((*near)->PortChosen());
  EXPECT_EQ((*near)->FreePackets(), -1);
  EXPECT_EQ((*near)->mShutdown(), kNetNoTransport);
  // Started again: a whole pool, nothing left over, and the port free to be chosen.
  ASSERT_EQ((*near)->mStartup(), kNetOk);
  EXPECT_EQ((*near)->FreePackets(), kTransportPoolSize);
  EXPECT_EQ((*near)->QueuedPackets(), 0);
  EXPECT_EQ((*near)->mSetAddress(iString("COM1"), iString(kFrontEnd9600)), kNetOk);
}

// A line of its own, on a pseudo-terminal whose master the test holds.
class SerialOnBareTerminal : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(os::OpenPseudoTerminal(&pair_));
    serial_ = std::make_unique<Serial>(std::vector<SerialPortEntry>{{"COM1", pair_.slavePath}});
    ASSERT_EQ((*serial_)->mSetAddress(iString("COM1"), iString(kFrontEnd9600)), kNetOk);
  }

  os::PseudoTerminal pair_;
  std::unique_ptr<Serial> serial_;
};

TEST_F(SerialOnBareTerminal, ALineThatHangsUpEndsTheWorkerAndIsLoggedOnce) {
  Serial& serial = *serial_;
  pair_.master.Close();
  ASSERT_TRUE(WaitFor([&] { return !serial->WorkerAlive(); }));
  EXPECT_FALSE(serial->PortChosen());
  EXPECT_EQ(Transmit(*serial.transport, {1, 2, 3}), kNetOk);
  EXPECT_EQ(serial->QueuedPackets(), 0);
  uint8_t buffer[500];
  int length = 0;
  tNetAddress sender;
  EXPECT_EQ(serial->mReceive(buffer, sizeof buffer, length, sender), kNetOk);
  EXPECT_EQ(serial->mReceive(buffer, sizeof buffer, length, sender), kNetOk);
  EXPECT_EQ(std::count(serial.lines.begin(), serial.lines.end(), "Serial: the line is gone\n"), 1);
  EXPECT_EQ(serial->mHangUp(), kNetOk);
}

TEST(LineWorker, BytesThatKeepArrivingDoNotStopSending) {
  os::PseudoTerminal pair;
  ASSERT_TRUE(os::OpenPseudoTerminal(&pair));
  tNetLog log;
  HeldLine line(log);
  ASSERT_EQ(line.mStartup(), kNetOk);
  ASSERT_EQ(line.Choose(pair.slavePath), kNetOk);
  line.SlowReads();
  std::atomic<bool> flooding{true};
  // Bytes outside any frame, far faster than the worker reads them.
  std::thread flood([&] {
    const Bytes noise(4096, 0x41);
    while (flooding.load()) {
      if (pair.master.Write(noise.data(), noise.size()) <= 0) {
        std::this_thread::sleep_for(std::chrono::microseconds(100));
      }
    }
  });
  ASSERT_TRUE(WaitFor([&] { return pair.slave.BytesWaiting() > 1000; }));
  const Bytes abc = {0x61, 0x62, 0x63};
  Transmit(line, abc);
  line.Release();
  std::vector<Bytes> arrived = FramesFromMaster(pair.master, 1, 3000);
  flooding.store(false);
  flood.join();
  EXPECT_EQ(arrived, std::vector<Bytes>{abc});
}

TEST(SerialEnvironment, TheTestProcessSeesNoSerialPortOfTheMachine) {
  // The test main sets the variables; without them this would list the machine's own ports.
  NetConfig config = NetConfigFromEnvironment();
  EXPECT_TRUE(config.loopbackOnly);
  EXPECT_TRUE(config.serialPorts.empty());
  tNetImp library(config);
  ASSERT_EQ(library.mStartup(), kNetOk);
  library.mSetGameName(iString("qor2"), 1);
  ASSERT_EQ(library.SelectTransport(iString("Serial")), kNetOk);
  std::vector<iString> devices = {iString("stale")};
  EXPECT_EQ(library.CurrentTransport()->mEnumerateDevices(iString(), 0, devices), kNetOk);
  EXPECT_TRUE(devices.empty());
  EXPECT_EQ(library.CurrentTransport()->mSetAddress(iString("COM1"), iString(kFrontEnd9600)),
            kNetUnknownServer);
}

}  // namespace
}  // namespace net
