// The shared UDP worker, queues and packet pool of the IP and IPX transports.
#include "net/datagram_transport.h"

#include <algorithm>
#include <cstring>
#include <system_error>

#include "net/net_result.h"
#include "os/thread_priority.h"
#include "os/ticks.h"

namespace net {
namespace {

// Bounds each wait of the worker: a packet queued while it waits for reads only, or a shutdown, is
// noticed when that wait ends, after about 5 ms at the latest.
constexpr int kWaitMs = 5;

}  // namespace

// The config and the log are kept by reference, so both must outlive the transport.
DatagramTransportBase::DatagramTransportBase(const char* name, const NetConfig& config,
                                             tNetLog& log, uint16_t basePort)
    : tNetTransport(name), config_(config), log_(log), basePort_(basePort), port_(basePort) {}

DatagramTransportBase::~DatagramTransportBase() { mShutdown(); }

int DatagramTransportBase::OpenSocket() {
  if (!socket_.Open()) {
    return kNetNoSocket;
  }
  if (!socket_.EnableBroadcast()) {
    socket_.Close();
    return kNetBroadcastRefused;
  }
  uint32_t bindAddress = config_.EffectiveBindAddress();
  // Port 0 lets the system choose a free port; otherwise the range is tried in turn.
  int attempts = basePort_ == 0 ? 1 : std::max(1, config_.portTries);
  // Only a port already in use moves on to the next one; any other bind failure ends the search.
  // With base port 65534 and four tries, 65534 and 65535 are tried and the bound on 0xFFFF stops
  // the loop before the cast could wrap to 0.
  for (int attempt = 0; attempt < attempts && basePort_ + attempt <= 0xFFFF; ++attempt) {
    os::BindResult bound = socket_.Bind({bindAddress, static_cast<uint16_t>(basePort_ + attempt)});
    std::optional<os::Ipv4Endpoint> self =
        bound == os::BindResult::Ok ? socket_.LocalEndpoint() : std::nullopt;
    if (self) {
      // Read back from the socket, because with base port 0 the number is known only after the
      // bind.
      port_ = self->port;
      local_ = LocalAddressFor({config_.AdvertisedAddress(), port_});
      return kNetOk;
    }
    if (bound != os::BindResult::InUse) {
      break;
    }
  }
  socket_.Close();
  // A failed start must not leave the port of an earlier run behind.
  port_ = basePort_;
  return kNetNotBound;
}

int DatagramTransportBase::mStartup() {
  if (running_.load()) {
    return kNetOk;
  }
  // A pool left from a start that failed at the socket is used again.
  if (!pool_) {
    pool_ = std::make_unique<tBuffer<tTransportPacket, kTransportPoolSize>>();
  }
  int opened = OpenSocket();
  if (opened != kNetOk) {
    return opened;
  }
  // Set before the thread exists, since the worker leaves its loop as soon as it reads false.
  running_.store(true);
  priority_.store(0);
  priorityLogged_ = false;
  try {
    worker_ = std::thread([this] { Worker(); });
  } catch (const std::system_error&) {
    running_.store(false);
    // No thread was made, so the join is skipped and only the socket, queues and pool are
    // released.
    mShutdown();
    return kNetNoWorker;
  }
  return kNetOk;
}

int DatagramTransportBase::mShutdown() {
  // The worker is joined before the socket closes, so it never waits on a closed socket.
  running_.store(false);
  // False if no worker was started or an earlier call joined it, which makes repeated shutdowns
  // harmless.
  if (worker_.joinable()) {
    worker_.join();
  }
  socket_.Close();
  std::lock_guard<std::mutex> hold(lock_);
  // The queues hold bare pointers to the pool's packets, so they are emptied before the pool goes.
  received_.clear();
  outgoing_.clear();
  pool_.reset();
  return kNetOk;
}

void DatagramTransportBase::Worker() {
  priority_.store(os::RaiseCurrentThreadPriority() ? 1 : -1);
  // One byte more than a packet, so that a longer datagram shows as longer.
  uint8_t buffer[kNetStreamCapacity + 1];
  while (running_.load()) {
    bool wantWrite;
    {
      std::lock_guard<std::mutex> hold(lock_);
      // Writability is asked for only when something is queued; an idle socket is nearly always
      // writable and would end every wait at once.
      wantWrite = !outgoing_.empty();
    }
    os::SocketReadiness ready = socket_.Wait(kWaitMs, wantWrite);
    if (ready.readable) {
      os::Ipv4Endpoint from;
      int length = socket_.ReceiveFrom(buffer, sizeof buffer, &from);
      // An empty datagram carries no packet, and the library reads a length of 0 as "nothing
      // waiting": queued, it would stop the drain with datagrams still behind it.
      if (length > kNetStreamCapacity) {
        counters_.droppedOversize.fetch_add(1);
      } else if (length > 0) {
        tNetAddress sender = SenderAddress(from);
        std::lock_guard<std::mutex> hold(lock_);
        // Both directions draw on this one pool, so a backlog of unread packets also leaves fewer
        // for sending.
        tTransportPacket* packet = pool_->mPop();
        if (packet == nullptr) {
          counters_.droppedFull.fetch_add(1);
        } else {
          packet->kind = sender.kind;
          packet->len = sender.len;
          packet->addr = sender.bytes;
          std::memcpy(packet->data.data(), buffer, static_cast<size_t>(length));
          packet->length = length;
          packet->endpoint = from;
          received_.push_back(packet);
          counters_.received.fetch_add(1);
        }
      }
    }
    if (wantWrite && ready.writable) {
      tTransportPacket* packet;
      {
        std::lock_guard<std::mutex> hold(lock_);
        // Still there although the lock was released since the check: only this thread takes
        // packets out, and shutdown clears the queue after joining it.
        packet = outgoing_.front();
        outgoing_.pop_front();
      }
      // Sent without the lock, so a slow send does not hold up the library's thread. A failed send
      // is not counted or retried; the packet returns to the pool either way.
      if (socket_.SendTo(packet->endpoint, packet->data.data(),
                         static_cast<size_t>(packet->length))) {
        counters_.sent.fetch_add(1);
      }
      std::lock_guard<std::mutex> hold(lock_);
      pool_->mPush(packet);
    }
  }
}

int DatagramTransportBase::Queue(const os::Ipv4Endpoint& to, const uint8_t* bytes, int length) {
  if (!config_.Allows(to.address)) {
    counters_.refused.fetch_add(1);
    return kNetFailure;
  }
  if (length < 0 || length > kNetStreamCapacity) {
    return kNetFailure;
  }
  std::lock_guard<std::mutex> hold(lock_);
  // Without a pool, before a start or after a shutdown, the datagram is counted and dropped as if
  // the pool were full.
  tTransportPacket* packet = pool_ ? pool_->mPop() : nullptr;
  if (packet == nullptr) {
    counters_.droppedFull.fetch_add(1);
    return kNetOk;
  }
  packet->kind = kAddressTransport;
  std::memcpy(packet->data.data(), bytes, static_cast<size_t>(length));
  packet->length = length;
  packet->endpoint = to;
  outgoing_.push_back(packet);
  return kNetOk;
}

int DatagramTransportBase::mReceive(uint8_t* buffer, int size, int& length, tNetAddress& sender) {
  LogDrops();
  length = 0;
  tTransportPacket* packet;
  {
    std::lock_guard<std::mutex> hold(lock_);
    if (received_.empty()) {
      return kNetOk;
    }
    packet = received_.front();
    // Off the queue before it is copied, so a packet whose copy fails is not offered again.
    received_.pop_front();
  }
  int answer = CopyReceivedPacket(*packet, buffer, size, length, sender);
  std::lock_guard<std::mutex> hold(lock_);
  pool_->mPush(packet);
  return answer;
}

// Reports on the library's thread what the worker could only count.
void DatagramTransportBase::LogDrops() {
  if (!priorityLogged_ && priority_.load() == -1) {
    priorityLogged_ = true;
    log_.Log("%s: the worker thread keeps its normal priority\n", mGetName().c_str());
  }
  uint64_t oversize = counters_.droppedOversize.load();
  uint64_t full = counters_.droppedFull.load();
  uint32_t now = os::TickMs();
  // The unsigned difference survives the tick counter's wrap: from 0xFFFFFF00 to 0x00000100 is 512
  // ms, still quiet. The flag lets the first report through whatever the counter reads.
  bool quiet = dropsLogged_ && now - lastDropLogMs_ < 1000;
  if ((oversize != loggedOversize_ || full != loggedFull_) && !quiet) {
    dropsLogged_ = true;
    lastDropLogMs_ = now;
    log_.Log("%s: dropped %llu over-long and %llu unqueued datagrams so far\n", mGetName().c_str(),
             static_cast<unsigned long long>(oversize), static_cast<unsigned long long>(full));
    // Updated only when a report is written, so drops during the quiet second show in a later one.
    loggedOversize_ = oversize;
    loggedFull_ = full;
  }
}

bool DatagramTransportBase::mAcceptsAddress(const tNetAddress& address) const {
  std::optional<os::Ipv4Endpoint> endpoint = Endpoint(address);
  return endpoint && config_.Allows(endpoint->address);
}

}  // namespace net
