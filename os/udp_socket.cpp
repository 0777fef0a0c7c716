// UDP sockets over the POSIX socket calls.
#include "os/udp_socket.h"

#include <cerrno>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace os {
namespace {

// Endpoints hold the address and port in host byte order, while the socket calls want network
// order. Bind and SendTo convert through here; LocalEndpoint and ReceiveFrom come back through
// FromSockaddr.
sockaddr_in ToSockaddr(const Ipv4Endpoint& endpoint) {
  sockaddr_in address = {};
  address.sin_family = AF_INET;
  address.sin_port = htons(endpoint.port);
  address.sin_addr.s_addr = htonl(endpoint.address);
  return address;
}

Ipv4Endpoint FromSockaddr(const sockaddr_in& address) {
  return Ipv4Endpoint{ntohl(address.sin_addr.s_addr), ntohs(address.sin_port)};
}

}  // namespace

UdpSocket::~UdpSocket() { Close(); }

bool UdpSocket::Open() {
  // Refuses a second open, since overwriting fd_ would lose the descriptor already held.
  if (fd_ >= 0) {
    return false;
  }
  // Close-on-exec keeps the socket from being inherited by a program this process starts.
  fd_ = socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
  return fd_ >= 0;
}

void UdpSocket::Close() {
  if (fd_ >= 0) {
    close(fd_);
    // The reset makes a repeated Close harmless, including the one from the destructor, and allows
    // Open again.
    fd_ = -1;
  }
}

bool UdpSocket::EnableBroadcast() {
  int on = 1;
  return fd_ >= 0 && setsockopt(fd_, SOL_SOCKET, SO_BROADCAST, &on, sizeof on) == 0;
}

BindResult UdpSocket::Bind(const Ipv4Endpoint& local) {
  sockaddr_in address = ToSockaddr(local);
  if (fd_ >= 0 && bind(fd_, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0) {
    return BindResult::Ok;
  }
  // errno is consulted only when bind really ran; on a closed socket it would be left over from
  // some earlier call.
  return fd_ >= 0 && errno == EADDRINUSE ? BindResult::InUse : BindResult::Failed;
}

// After binding to port 0 this tells which port the system chose.
std::optional<Ipv4Endpoint> UdpSocket::LocalEndpoint() const {
  sockaddr_in address = {};
  socklen_t length = sizeof address;
  if (fd_ < 0 || getsockname(fd_, reinterpret_cast<sockaddr*>(&address), &length) != 0 ||
      address.sin_family != AF_INET) {
    return std::nullopt;
  }
  return FromSockaddr(address);
}

bool UdpSocket::SendTo(const Ipv4Endpoint& to, const uint8_t* bytes, size_t length) {
  sockaddr_in address = ToSockaddr(to);
  // MSG_DONTWAIT makes a full send buffer a failure instead of a wait; Wait with wantWrite can
  // wait for room.
  return fd_ >= 0 && sendto(fd_, bytes, length, MSG_DONTWAIT | MSG_NOSIGNAL,
                            reinterpret_cast<const sockaddr*>(&address), sizeof address) >= 0;
}

int UdpSocket::ReceiveFrom(uint8_t* buffer, size_t capacity, Ipv4Endpoint* from) {
  sockaddr_in address = {};
  socklen_t length = sizeof address;
  // MSG_TRUNC makes the answer the datagram's real length, so an over-long one is recognised.
  ssize_t received = fd_ >= 0 ? recvfrom(fd_, buffer, capacity, MSG_DONTWAIT | MSG_TRUNC,
                                         reinterpret_cast<sockaddr*>(&address), &length)
                              : -1;
  // Zero is not a failure: UDP allows an empty datagram. On failure `from` is left untouched.
  if (received < 0 || address.sin_family != AF_INET) {
    return -1;
  }
  if (from != nullptr) {
    *from = FromSockaddr(address);
  }
  return static_cast<int>(received);
}

// Both flags stay false on a closed socket, a timeout or a failed poll, so the caller cannot tell
// these apart from the answer.
SocketReadiness UdpSocket::Wait(int timeoutMs, bool wantWrite) {
  SocketReadiness readiness;
  if (fd_ < 0) {
    return readiness;
  }
  pollfd entry = {};
  entry.fd = fd_;
  entry.events = static_cast<short>(POLLIN | (wantWrite ? POLLOUT : 0));
  if (poll(&entry, 1, timeoutMs) > 0) {
    readiness.readable = (entry.revents & POLLIN) != 0;
    readiness.writable = (entry.revents & POLLOUT) != 0;
  }
  return readiness;
}

}  // namespace os
