// The shared port worker, queues and packet pool of the serial and modem transports.
#include "net/line_transport.h"

#include <algorithm>
#include <cstring>
#include <system_error>

#include "net/net_error.h"
#include "net/net_result.h"
#include "os/thread_priority.h"
#include "os/ticks.h"

namespace net {
namespace {

// Moves datagrams between the library's thread and a port through two queues of pooled packets.
// Sending encodes a datagram, cuts the frame into pieces and queues them; the worker loop writes
// the front piece and feeds what it reads to the decoder, whose good frames wait for the next
// receive call. The lock is free while the worker reads or writes the port, so a slow line does
// not hold up the library. Startup has to come first, since without a pool datagrams are dropped
// both ways.
constexpr int kDecodedCapacity = 512;

}  // namespace

LineTransportBase::LineTransportBase(const char* name, tNetLog& log)
    : tNetTransport(name), log_(log), framer_(&log) {}

// By now the subclass is destroyed, so one whose worker body uses its own members has to stop the
// worker in its own destructor.
LineTransportBase::~LineTransportBase() { StopWorker(); }

tNetAddress LineTransportBase::LineAddress() {
  tNetAddress address;
  address.kind = kAddressTransport;
  return address;
}

std::optional<tNetAddress> LineTransportBase::mGetPeerAddress() const {
  return portOpen_.load() ? std::optional<tNetAddress>(LineAddress()) : std::nullopt;
}

int LineTransportBase::mStartup() {
  if (started_) {
    return kNetTransportSelection;
  }
  started_ = true;
  std::lock_guard<std::mutex> hold(lock_);
  if (!pool_) {
    pool_ = std::make_unique<tBuffer<tTransportPacket, kTransportPoolSize>>();
  }
  return kNetOk;
}

int LineTransportBase::mShutdown() {
  if (!started_) {
    return kNetNoTransport;
  }
  started_ = false;
  // Done before the lock is taken: a hang-up that joins the worker would otherwise wait for a
  // thread that is itself waiting for this lock.
  mHangUp();
  std::lock_guard<std::mutex> hold(lock_);
  for (auto* queue : {&received_, &outgoing_}) {
    for (tTransportPacket* packet : *queue) {
      pool_->mPush(packet);
    }
    queue->clear();
  }
  sendPending_.store(false);
  pool_.reset();
  return kNetOk;
}

int LineTransportBase::FreePackets() const {
  std::lock_guard<std::mutex> hold(lock_);
  return pool_ ? pool_->FreeCount() : -1;
}

int LineTransportBase::QueuedPackets() const {
  std::lock_guard<std::mutex> hold(lock_);
  return static_cast<int>(received_.size() + outgoing_.size());
}

std::vector<int> LineTransportBase::OutgoingPieces() const {
  std::lock_guard<std::mutex> hold(lock_);
  std::vector<int> lengths;
  for (const tTransportPacket* piece : outgoing_) {
    lengths.push_back(piece->length);
  }
  return lengths;
}

int LineTransportBase::StartWorker(std::function<void()> body) {
  // A worker that ended by itself is still joinable, and assigning a new thread over it would
  // terminate the program.
  StopWorker();
  // Set before the thread exists, because the worker's loop tests this flag first and would end at
  // once if it still read false.
  portOpen_.store(true);
  lineGone_.store(false);
  workerAlive_.store(true);
  try {
    worker_ = std::thread([this, body = std::move(body)] {
      priority_.store(os::RaiseCurrentThreadPriority() ? 1 : -1);
      body();
      portOpen_.store(false);
      workerAlive_.store(false);
    });
  } catch (const std::system_error&) {
    portOpen_.store(false);
    workerAlive_.store(false);
    return kNetNoWorker;
  }
  return kNetOk;
}

void LineTransportBase::StopWorker() {
  portOpen_.store(false);
  if (worker_.joinable()) {
    worker_.join();
  }
}

void LineTransportBase::mModemWorkThread() {
  uint8_t decoded[kDecodedCapacity];
  // Reads made since a write was first wanted: arriving bytes may delay sending, never stop it.
  int readTurns = 0;
  while (portOpen_.load()) {
    // A piece is offered only while the driver holds fewer than 500 bytes: at 499 one more may go,
    // at 500 this turn only reads or waits.
    int outQueue = sendPending_.load() ? port_.OutQueue() : 0;
    // A driver that will not tell its queue (-1) is written to as the poll allows.
    bool wantWrite = sendPending_.load() && outQueue < kPieceSize;
    os::PortReadiness ready = port_.Poll(kIdleMs, wantWrite);
    bool lineUp = !ready.gone && LineHeld();
    // Reading goes first when both are possible. If bytes keep arriving while a write is wanted,
    // ten turns read and the eleventh writes, provided the port is writable.
    if (lineUp && wantWrite && ready.writable &&
        (!ready.readable || readTurns >= kReadTurnsPerWrite)) {
      lineUp = mTransmitHandler();
      readTurns = 0;
    } else if (lineUp && ready.readable) {
      lineUp = mReceiveHandler(decoded);
      readTurns = wantWrite ? readTurns + 1 : 0;
    }
    if (!lineUp) {
      // Cleared before the call below, so that new datagrams are dropped while OnLineGone runs;
      // for a modem that includes the hang-up commands.
      portOpen_.store(false);
      OnLineGone();
      return;
    }
  }
}

bool LineTransportBase::mReceiveHandler(uint8_t* decoded) {
  uint8_t bytes[kReadChunk];
  // A count below 1 still asks for one byte, so that the read runs and can report a lost line; a
  // count of 250 asks for 100.
  size_t want = static_cast<size_t>(std::clamp(port_.BytesWaiting(), 1, kReadChunk));
  size_t got = 0;
  os::ReadStatus status = ReadFromPort(bytes, want, &got);
  if (status == os::ReadStatus::Gone) {
    return false;
  }
  // The framer keeps an open frame from one read to the next, and one chunk may end several
  // frames. Each payload is copied out before the next byte can overwrite `decoded`.
  for (size_t i = 0; i < got; ++i) {
    int length = 0;
    switch (framer_.mAddCharacter(bytes[i], decoded, kDecodedCapacity, length)) {
      case tKISS::Event::kFrame:
        // The decoding buffer is a little larger than a datagram may be, so a payload of 501 to
        // 512 bytes decodes and is turned away here, before it is copied into a packet.
        if (length > kNetStreamCapacity) {
          counters_.tooLong.fetch_add(1);
        } else {
          Deliver(decoded, length);
        }
        break;
      case tKISS::Event::kCrcError:
        counters_.crcErrors.fetch_add(1);
        break;
      case tKISS::Event::kBadFrame:
        counters_.badFrames.fetch_add(1);
        break;
      case tKISS::Event::kTooLong:
        counters_.tooLong.fetch_add(1);
        break;
      case tKISS::Event::kNothing:
        break;
    }
  }
  return true;
}

void LineTransportBase::Deliver(const uint8_t* payload, int length) {
  std::lock_guard<std::mutex> hold(lock_);
  // Both directions draw on the same pool, so received datagrams left unread also use up packets
  // that sending needs. When none is free the new datagram is lost and the queued ones stay.
  tTransportPacket* packet = pool_ ? pool_->mPop() : nullptr;
  if (packet == nullptr) {
    counters_.poolDrops.fetch_add(1);
    return;
  }
  tNetAddress sender = LineAddress();
  packet->kind = sender.kind;
  packet->len = sender.len;
  packet->addr = sender.bytes;
  std::memcpy(packet->data.data(), payload, static_cast<size_t>(length));
  packet->length = length;
  received_.push_back(packet);
}

bool LineTransportBase::mTransmitHandler() {
  tTransportPacket* piece;
  {
    std::lock_guard<std::mutex> hold(lock_);
    if (outgoing_.empty()) {
      // Cleared under the lock that mTransmit holds while it queues and sets the flag. Otherwise a
      // frame queued between the test and this store would lie unsent until the next one came.
      sendPending_.store(false);
      return true;
    }
    piece = outgoing_.front();
  }
  // Only this thread takes pieces off the queue, so the piece stays ours while the lock is free.
  int written = WriteToPort(piece->data.data(), static_cast<size_t>(piece->length));
  if (written < 0) {
    return false;
  }
  std::lock_guard<std::mutex> hold(lock_);
  if (written == piece->length) {
    outgoing_.pop_front();
    pool_->mPush(piece);
  } else {
    // The rest goes first at the next turn, so that the frame reaches the line whole.
    counters_.partialWrites.fetch_add(1);
    // With 180 of 500 bytes written, bytes 180 to 499 move to the front and the length becomes
    // 320. A write of 0 leaves the piece unchanged and is counted too.
    std::memmove(piece->data.data(), piece->data.data() + written,
                 static_cast<size_t>(piece->length - written));
    piece->length -= written;
  }
  return true;
}

int LineTransportBase::mTransmit(const tNetAddress&, const uint8_t* bytes, int length) {
  if (!portOpen_.load() || length < 0) {
    return kNetOk;
  }
  std::lock_guard<std::mutex> hold(lock_);
  if (!pool_) {
    return kNetOk;
  }
  int size = 0;
  try {
    framer_.mEncode(bytes, length, encoded_.data(), kFrameCapacity, size);
  } catch (const NetError&) {
    log_.Log("COMM_TRANSPORT::mTransmit: Error encoding packet!\n");
    return kNetOk;
  }
  // Rounded up: (1006 + 499) / 500 is 3, enough for the longest frame, cut as 500, 500 and 6.
  std::array<tTransportPacket*, (kFrameCapacity + kPieceSize - 1) / kPieceSize> pieces{};
  int count = 0;
  for (int offset = 0; offset < size; offset += kPieceSize) {
    tTransportPacket* piece = pool_->mPop();
    if (piece == nullptr) {
      // Nothing has been queued yet, so handing the pieces back drops the datagram whole. A frame
      // with a piece missing would only reach the far end damaged.
      for (int i = 0; i < count; ++i) {
        pool_->mPush(pieces[static_cast<size_t>(i)]);
      }
      counters_.poolDrops.fetch_add(1);
      return kNetOk;
    }
    piece->length = std::min(kPieceSize, size - offset);
    std::memcpy(piece->data.data(), encoded_.data() + offset, static_cast<size_t>(piece->length));
    pieces[static_cast<size_t>(count++)] = piece;
  }
  // All pieces go in under one hold of the lock, so that the pieces of two frames cannot mix.
  outgoing_.insert(outgoing_.end(), pieces.begin(), pieces.begin() + count);
  sendPending_.store(true);
  return kNetOk;
}

int LineTransportBase::mReceive(uint8_t* buffer, int size, int& length, tNetAddress& sender) {
  // Called before the lock is taken, so that writing the log does not hold up a worker about to
  // deliver.
  ReportWorkerEvents();
  length = 0;
  std::lock_guard<std::mutex> hold(lock_);
  if (received_.empty()) {
    return kNetOk;
  }
  tTransportPacket* packet = received_.front();
  received_.pop_front();
  int answer = CopyReceivedPacket(*packet, buffer, size, length, sender);
  pool_->mPush(packet);
  return answer;
}

// Tells the log, on the library's thread, what the worker could only count.
void LineTransportBase::ReportWorkerEvents() {
  const char* name = mGetName().c_str();
  if (!priorityLogged_ && priority_.load() == -1) {
    priorityLogged_ = true;
    log_.Log("%s: the worker thread keeps its normal priority\n", name);
  }
  if (lineGone_.exchange(false)) {
    log_.Log("%s: the line is gone\n", name);
  }
  uint64_t crc = counters_.crcErrors.load();
  uint64_t bad = counters_.badFrames.load();
  uint64_t tooLong = counters_.tooLong.load();
  uint64_t drops = counters_.poolDrops.load();
  uint64_t partial = counters_.partialWrites.load();
  // These counters only grow, so an unchanged sum means that none of the four has changed.
  uint64_t other = bad + tooLong + drops + partial;
  uint32_t now = os::TickMs();
  // The unsigned difference stays right when the tick count wraps: from 0xFFFFFF00 to 0x00000200
  // it gives 768. What is held back within the second is not lost, because the reported totals
  // stay old until a line is written.
  if ((crc == reportedCrc_ && other == reportedOther_) ||
      (reportedOnce_ && now - lastReportMs_ < 1000)) {
    return;
  }
  reportedOnce_ = true;
  lastReportMs_ = now;
  if (crc != reportedCrc_) {
    log_.Log("CRC Error! %llu so far\n", static_cast<unsigned long long>(crc));
  }
  if (other != reportedOther_) {
    log_.Log(
        "%s: %llu bad and %llu over-long frames, %llu datagrams dropped for want of packets, "
        "%llu partial writes so far\n",
        name, static_cast<unsigned long long>(bad), static_cast<unsigned long long>(tooLong),
        static_cast<unsigned long long>(drops), static_cast<unsigned long long>(partial));
  }
  reportedCrc_ = crc;
  reportedOther_ = other;
}

}  // namespace net
