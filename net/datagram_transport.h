// What the IP and the emulated IPX transport share: one UDP socket bound to the first free port
// of a short range, a worker thread that receives and sends, two queues and a pool of 100
// packets under one lock. Subclasses say how their addresses look on the wire and where a
// destination goes.
#pragma once

#include <atomic>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <thread>

#include "net/net_config.h"
#include "net/net_log.h"
#include "net/pool.h"
#include "net/transport.h"
#include "os/udp_socket.h"

namespace net {

class DatagramTransportBase : public tNetTransport {
 public:
  // What the transport has done since it was made; read by tests and the log.
  struct Counters {
    std::atomic<uint64_t> sent{0};
    std::atomic<uint64_t> received{0};
    std::atomic<uint64_t> droppedOversize{0};  // longer than a library packet
    std::atomic<uint64_t> droppedFull{0};      // no free packet in the pool
    std::atomic<uint64_t> refused{0};          // destinations the loopback guard refused
  };

  ~DatagramTransportBase() override;

  int mInitialise() override { return 0; }
  // 0, 7 (worker), 1020 (socket), 1021 (bind), 1023 (broadcast).
  int mStartup() override;
  int mShutdown() override;
  tNetAddress mGetLocalAddress() const override { return local_; }
  int mReceive(uint8_t* buffer, int size, int& length, tNetAddress& sender) override;
  // An address of the transport's form whose host the loopback guard lets through.
  bool mAcceptsAddress(const tNetAddress& address) const override;

  bool IsRunning() const { return running_.load(); }
  uint16_t BoundPort() const { return port_; }
  const Counters& counters() const { return counters_; }

 protected:
  DatagramTransportBase(const char* name, const NetConfig& config, tNetLog& log, uint16_t basePort);

  // Queues one datagram for the worker. 2 when the loopback guard refuses the address; a full
  // pool drops it silently (counted) and still answers 0.
  int Queue(const os::Ipv4Endpoint& to, const uint8_t* bytes, int length);
  // The transport's own address block for this machine's address and the bound port.
  virtual tNetAddress LocalAddressFor(const os::Ipv4Endpoint& self) const = 0;
  // The block a received datagram's sender is given.
  virtual tNetAddress SenderAddress(const os::Ipv4Endpoint& from) const = 0;
  // The UDP endpoint behind an address block of the transport's form; none for any other.
  virtual std::optional<os::Ipv4Endpoint> Endpoint(const tNetAddress& address) const = 0;

  const NetConfig& config_;
  tNetLog& log_;
  const uint16_t basePort_;

 private:
  int OpenSocket();
  void Worker();
  void LogDrops();

  os::UdpSocket socket_;
  uint16_t port_;
  tNetAddress local_;
  std::thread worker_;
  std::atomic<bool> running_{false};
  std::atomic<int> priority_{0};  // 0 not yet known, 1 raised, -1 refused
  bool priorityLogged_ = false;
  Counters counters_;
  uint64_t loggedOversize_ = 0;
  uint64_t loggedFull_ = 0;
  bool dropsLogged_ = false;
  uint32_t lastDropLogMs_ = 0;  // drop reports come at most once a second

  std::mutex lock_;  // over both queues and the pool
  std::deque<tTransportPacket*> received_;
  std::deque<tTransportPacket*> outgoing_;
  std::unique_ptr<tBuffer<tTransportPacket, kTransportPoolSize>> pool_;
};

}  // namespace net
