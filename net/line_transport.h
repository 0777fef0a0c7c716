// What the serial and the modem transport share: datagrams carried as line frames over one port,
// a worker thread that alone reads and writes the port, two queues and a pool of 100 packets
// under one lock.
//
// A line has no addresses: everything goes to the one machine at the other end, and everything
// received comes from it, with the sender block kind 4, length 0 and 32 zero bytes (the same as
// the local block). An encoded frame (at most 1006 bytes) is queued as pieces of at most 500.
#pragma once

#include <array>
#include <atomic>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "net/kiss.h"
#include "net/net_log.h"
#include "net/pool.h"
#include "net/transport.h"
#include "os/serial.h"

namespace net {

class LineTransportBase : public tNetTransport {
 public:
  static constexpr int kPieceSize = 500;
  static constexpr int kFrameCapacity = 2 * kNetStreamCapacity + 6;
  static constexpr int kReadChunk = 100;  // bytes a read takes at most
  static constexpr int kIdleMs = 10;      // the worker's wait when there is nothing to do
  static constexpr int kReadTurnsPerWrite = 10;

  // What the worker met; it may not write to the log itself, so mReceive reports these.
  struct Counters {
    std::atomic<uint64_t> crcErrors{0};
    std::atomic<uint64_t> badFrames{0};  // bad escapes and frames too short for a CRC
    std::atomic<uint64_t> tooLong{0};    // frames that outgrew the decoder, payloads over 500
    std::atomic<uint64_t> poolDrops{0};  // datagrams dropped for want of a free packet
    std::atomic<uint64_t> partialWrites{0};
  };

  ~LineTransportBase() override;

  // 0, or 8 when already started. The pool is built here; no port is opened.
  int mStartup() override;
  // 0, or 9 when not started. Hangs up, gives every queued packet back and drops the pool.
  int mShutdown() override;
  tNetAddress mGetLocalAddress() const override { return LineAddress(); }
  // The line's block while a port is chosen.
  std::optional<tNetAddress> mGetPeerAddress() const override;
  // 0, or 1025 when the datagram does not fit (and it is gone).
  int mReceive(uint8_t* buffer, int size, int& length, tNetAddress& sender) override;
  // Always 0: with no port chosen, a frame that does not encode or a pool too short for all of
  // its pieces, the datagram is dropped whole. The destination is ignored.
  int mTransmit(const tNetAddress& destination, const uint8_t* bytes, int length) override;

  bool PortChosen() const { return portOpen_.load(); }
  bool WorkerAlive() const { return workerAlive_.load(); }
  // Whether the port's descriptor is open; asked only while no worker runs.
  bool DescriptorOpen() const { return port_.IsOpen(); }
  const Counters& counters() const { return counters_; }
  // -1 without a pool.
  int FreePackets() const;
  int QueuedPackets() const;
  // The lengths of the pieces waiting to be written, oldest first.
  std::vector<int> OutgoingPieces() const;

  // Kind 4, length 0, 32 zero bytes.
  static tNetAddress LineAddress();

 protected:
  LineTransportBase(const char* name, tNetLog& log);

  // The open port. The worker alone uses it while it runs; the library's thread only before the
  // worker starts and after it is joined.
  os::SerialPort& Port() { return port_; }
  // Marks the port chosen and starts the worker thread on `body`: 0, or 7 when no thread starts
  // (the port is left open for the caller to close). The mark goes when the body returns.
  int StartWorker(std::function<void()> body);
  // Clears the chosen mark and joins the worker; the port stays open.
  void StopWorker();
  // The worker's loop over the chosen port, until the port is given up or the line is gone. A
  // transport whose thread first does other work on the port (a modem's dialogue) runs it after.
  void mModemWorkThread();
  // Called on the worker thread when the line is gone (a hang-up, an input error, an end of
  // file); the worker has ended its loop. By default the next mReceive logs it.
  virtual void OnLineGone() { lineGone_.store(true); }
  // Asked at every turn of the worker's loop: false ends it as a line gone, for a line that
  // still reads and writes although its far end has left (a modem without carrier).
  virtual bool LineHeld() { return true; }
  // How the worker reads and writes the port (os::SerialPort's Read and Write). A subclass may
  // stand between them, as a driver that takes less than it is given or keeps the worker busy.
  virtual os::ReadStatus ReadFromPort(uint8_t* buffer, size_t capacity, size_t* count) {
    return port_.Read(buffer, capacity, count);
  }
  virtual int WriteToPort(const uint8_t* bytes, size_t length) {
    return port_.Write(bytes, length);
  }

  tNetLog& log_;

 private:
  // False when the line is gone.
  bool mReceiveHandler(uint8_t* decoded);
  bool mTransmitHandler();
  void Deliver(const uint8_t* payload, int length);
  void ReportWorkerEvents();

  bool started_ = false;
  std::atomic<bool> portOpen_{false};
  std::atomic<bool> sendPending_{false};
  std::atomic<bool> workerAlive_{false};
  std::atomic<bool> lineGone_{false};
  std::atomic<int> priority_{0};  // 0 not yet known, 1 raised, -1 refused
  bool priorityLogged_ = false;
  Counters counters_;

  os::SerialPort port_;
  std::thread worker_;
  tKISS framer_;  // decoding on the worker only; encoding under the lock

  // What mReceive reported last, at most once a second.
  uint64_t reportedCrc_ = 0;
  uint64_t reportedOther_ = 0;
  bool reportedOnce_ = false;
  uint32_t lastReportMs_ = 0;

  mutable std::mutex lock_;  // over both queues, the pool and the encoding buffer
  std::deque<tTransportPacket*> received_;
  std::deque<tTransportPacket*> outgoing_;
  std::unique_ptr<tBuffer<tTransportPacket, kTransportPoolSize>> pool_;
  std::array<uint8_t, kFrameCapacity> encoded_{};
};

}  // namespace net
