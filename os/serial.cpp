// Serial lines and pseudo-terminals over termios and the terminal ioctls.
#include "os/serial.h"

#include <cerrno>
#include <cstdlib>
#include <utility>
#include <vector>

#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>

namespace os {
namespace {

// Pairs a plain baud number with its termios speed code. ApplySettings() searches the table from
// number to code and StateOf() from code to number, so one new row serves both directions.
struct Rate {
  int baud;
  speed_t speed;
};

// clang-format off
constexpr Rate kRates[] = {
    {110, B110},     {300, B300},     {600, B600},     {1200, B1200},     {2400, B2400},
    {4800, B4800},   {9600, B9600},   {19200, B19200}, {38400, B38400},   {57600, B57600},
    {115200, B115200},
};

// Maps our own modem bits to the driver's. SystemModemBits() reads it one way and GetModemLines()
// the other, so callers never handle TIOCM values.
constexpr struct {
  unsigned ours;
  int system;
} kModemLines[] = {
    {kModemDtr, TIOCM_DTR}, {kModemRts, TIOCM_RTS},     {kModemCts, TIOCM_CTS},
    {kModemDsr, TIOCM_DSR}, {kModemCarrier, TIOCM_CAR}, {kModemRing, TIOCM_RNG},
};
// clang-format on

int SystemModemBits(unsigned lines) {
  // Bits without a row in the table are dropped. For example, lines = 3 (kModemDtr | kModemRts)
  // gives TIOCM_DTR | TIOCM_RTS.
  int bits = 0;
  for (const auto& line : kModemLines) {
    bits |= (lines & line.ours) != 0 ? line.system : 0;
  }
  return bits;
}

tcflag_t DataBitsFlag(int dataBits) {
  switch (dataBits) {
    case 5:
      return CS5;
    case 6:
      return CS6;
    case 7:
      return CS7;
    default:
      return CS8;
  }
}

// These errors mean "try again later" on a non-blocking descriptor; Read() and Write() take any
// other error as the line being gone.
bool IsRetry(int error) { return error == EAGAIN || error == EWOULDBLOCK || error == EINTR; }

// Raw, with the settings, the receiver on, the modem status lines ignored and no flow control
// but the RTS/CTS the settings may ask for.
bool ApplySettings(const LineSettings& settings, termios& line) {
  const Rate* rate = nullptr;
  for (const Rate& candidate : kRates) {
    rate = candidate.baud == settings.baud ? &candidate : rate;
  }
  // Settings are checked before `line` is touched, so a refusal leaves it as it was. A baud of
  // 14400 matches no row, keeps `rate` null and is refused.
  if (rate == nullptr || settings.dataBits < 5 || settings.dataBits > 8) {
    return false;
  }
  cfmakeraw(&line);
  cfsetispeed(&line, rate->speed);
  cfsetospeed(&line, rate->speed);
  // The structure may hold the line's previous settings, so every field set below is cleared
  // first. Otherwise a change from even parity to none would leave PARENB on.
  line.c_cflag &= ~(CSIZE | PARENB | PARODD | CMSPAR | CSTOPB | CRTSCTS);
  line.c_cflag |= DataBitsFlag(settings.dataBits) | CLOCAL | CREAD;
  if (settings.rtsCts) {
    line.c_cflag |= CRTSCTS;
  }
  switch (settings.parity) {
    case Parity::None:
      break;
    case Parity::Even:
      line.c_cflag |= PARENB;
      break;
    case Parity::Odd:
      line.c_cflag |= PARENB | PARODD;
      break;
    // With CMSPAR the parity bit is constant: PARODD then selects mark (always 1), and its absence
    // space (always 0).
    case Parity::Mark:
      line.c_cflag |= PARENB | CMSPAR | PARODD;
      break;
    case Parity::Space:
      line.c_cflag |= PARENB | CMSPAR;
      break;
  }
  // termios knows one or two stop bits; a UART asked for two with five data bits sends 1.5.
  if (settings.stopBits != StopBits::One) {
    line.c_cflag |= CSTOPB;
  }
  // cfmakeraw() clears IXON but leaves IXOFF and IXANY, which a previous user of the line may have
  // set.
  line.c_iflag &= ~(IXON | IXOFF | IXANY);
  // With VMIN 0 an empty read answers 0 like an end of file; with 1 it answers EAGAIN (the
  // descriptor never blocks), so that 0 means the line is gone.
  line.c_cc[VMIN] = 1;
  line.c_cc[VTIME] = 0;
  return true;
}

LineState StateOf(const termios& line) {
  LineState state;
  speed_t speed = cfgetospeed(&line);
  for (const Rate& rate : kRates) {
    // The baud stays 0 unless a row matches.
    state.baud = rate.speed == speed ? rate.baud : state.baud;
  }
  if ((line.c_cflag & PARENB) != 0) {
    bool odd = (line.c_cflag & PARODD) != 0;
    if ((line.c_cflag & CMSPAR) != 0) {
      state.parity = odd ? Parity::Mark : Parity::Space;
    } else {
      state.parity = odd ? Parity::Odd : Parity::Even;
    }
  }
  switch (line.c_cflag & CSIZE) {
    case CS5:
      state.dataBits = 5;
      break;
    case CS6:
      state.dataBits = 6;
      break;
    case CS7:
      state.dataBits = 7;
      break;
    default:
      state.dataBits = 8;
      break;
  }
  state.twoStopBits = (line.c_cflag & CSTOPB) != 0;
  state.hardwareFlow = (line.c_cflag & CRTSCTS) != 0;
  state.softwareFlow = (line.c_iflag & (IXON | IXOFF)) != 0;
  state.local = (line.c_cflag & CLOCAL) != 0;
  state.receiverOn = (line.c_cflag & CREAD) != 0;
  state.raw = (line.c_lflag & (ECHO | ICANON | ISIG | IEXTEN)) == 0 && (line.c_oflag & OPOST) == 0;
  return state;
}

}  // namespace

SerialPort::~SerialPort() { Close(); }

// The exclusive mark travels with the descriptor, because whoever closes it must also clear the
// mark. The source is left at -1, so its destructor closes nothing.
SerialPort::SerialPort(SerialPort&& other) noexcept
    : fd_(std::exchange(other.fd_, -1)), exclusive_(std::exchange(other.exclusive_, false)) {}

SerialPort& SerialPort::operator=(SerialPort&& other) noexcept {
  if (this != &other) {
    // The port held so far is released before the new one is taken over; the self-check above
    // keeps a self-move from closing its own line.
    Close();
    fd_ = std::exchange(other.fd_, -1);
    exclusive_ = std::exchange(other.exclusive_, false);
  }
  return *this;
}

bool SerialPort::Open(const std::string& path) {
  if (fd_ >= 0) {
    return false;
  }
  // O_NONBLOCK also keeps open() from waiting for a carrier, since CLOCAL is set only later, by
  // Configure().
  int fd = open(path.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    return false;
  }
  // Advisory, so every program that follows the convention keeps off a line in use.
  if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
    close(fd);
    return false;
  }
  fd_ = fd;
  return true;
}

void SerialPort::Close() {
  if (fd_ < 0) {
    return;
  }
  // The exclusive mark belongs to the terminal, not to this descriptor: left set, it would
  // refuse the next open of the line while anyone else still holds it open.
  if (exclusive_) {
    ioctl(fd_, TIOCNXCL);
    exclusive_ = false;
  }
  // Closing also drops the flock() taken in Open(), unless a duplicate of the descriptor is still
  // open elsewhere.
  close(fd_);
  fd_ = -1;
}

bool SerialPort::IsCharDevice() const {
  struct stat status {};
  return fd_ >= 0 && fstat(fd_, &status) == 0 && S_ISCHR(status.st_mode);
}

bool SerialPort::SetExclusive() {
  if (fd_ < 0 || ioctl(fd_, TIOCEXCL) != 0) {
    return false;
  }
  exclusive_ = true;
  return true;
}

int SerialPort::Configure(const LineSettings& settings) {
  if (fd_ < 0) {
    return EBADF;
  }
  // Starts from the line's current attributes, so whatever ApplySettings() doesn't touch is kept.
  termios line{};
  if (tcgetattr(fd_, &line) != 0) {
    return errno;
  }
  if (!ApplySettings(settings, line)) {
    return EINVAL;
  }
  // tcsetattr() reports success if it could make any of the changes, so 0 doesn't prove that all
  // were taken; ReadLineState() shows what the driver kept.
  return tcsetattr(fd_, TCSANOW, &line) == 0 ? 0 : errno;
}

std::optional<LineState> SerialPort::ReadLineState() const {
  termios line{};
  if (fd_ < 0 || tcgetattr(fd_, &line) != 0) {
    return std::nullopt;
  }
  return StateOf(line);
}

std::optional<LineState> LineStateFor(const LineSettings& settings) {
  // Runs the settings through the same two steps as a real port, but on a blank structure and
  // without a device, so the result can be compared with ReadLineState().
  termios line{};
  return ApplySettings(settings, line) ? std::optional<LineState>(StateOf(line)) : std::nullopt;
}

bool SerialPort::SetLocal(bool on) {
  termios line{};
  if (fd_ < 0 || tcgetattr(fd_, &line) != 0) {
    return false;
  }
  // Configure() sets CLOCAL every time, so SetLocal(false) has to come after it to last.
  line.c_cflag = on ? line.c_cflag | CLOCAL : line.c_cflag & ~tcflag_t{CLOCAL};
  return tcsetattr(fd_, TCSANOW, &line) == 0;
}

int SerialPort::BytesWaiting() const {
  int count = 0;
  return fd_ >= 0 && ioctl(fd_, FIONREAD, &count) == 0 ? count : -1;
}

int SerialPort::OutQueue() const {
  int count = 0;
  return fd_ >= 0 && ioctl(fd_, TIOCOUTQ, &count) == 0 ? count : -1;
}

PortReadiness SerialPort::Poll(int timeoutMs, bool wantWrite) const {
  // If the poll fails, `ready` stays all false, as PollPorts() clears it beforehand.
  PortWait wait{this, true, wantWrite, {}};
  PollPorts(std::span<PortWait>(&wait, 1), timeoutMs);
  return wait.ready;
}

bool PollPorts(std::span<PortWait> ports, int timeoutMs) {
  std::vector<pollfd> polled(ports.size());
  for (size_t i = 0; i < ports.size(); ++i) {
    // poll() skips negative descriptors and leaves their revents 0, so a closed port doesn't
    // disturb the others; it is reported as gone below.
    polled[i].fd = ports[i].port->fd_;
    polled[i].events =
        static_cast<short>((ports[i].wantRead ? POLLIN : 0) | (ports[i].wantWrite ? POLLOUT : 0));
    ports[i].ready = {};
  }
  int answer = poll(polled.data(), polled.size(), timeoutMs);
  if (answer < 0) {
    // An interrupted wait counts as success with nothing ready, so the caller just polls again.
    return errno == EINTR;
  }
  for (size_t i = 0; i < ports.size(); ++i) {
    short events = polled[i].revents;
    // An error condition reads as readable, so that the read finds out what it is.
    ports[i].ready.readable = (events & (POLLIN | POLLERR)) != 0;
    ports[i].ready.writable = (events & POLLOUT) != 0;
    // `gone` and `readable` can both be set: bytes that arrived before a hang-up may still be
    // waiting to be read.
    ports[i].ready.gone = (events & (POLLHUP | POLLNVAL)) != 0 || polled[i].fd < 0;
  }
  return true;
}

ReadStatus SerialPort::Read(uint8_t* buffer, size_t capacity, size_t* count) {
  *count = 0;
  // `capacity` must be above 0: a zero-length read returns 0, which is reported as Gone.
  ssize_t got = fd_ >= 0 ? read(fd_, buffer, capacity) : -1;
  if (got > 0) {
    *count = static_cast<size_t>(got);
    return ReadStatus::Ok;
  }
  // A closed port never reaches read(), so errno would be left over from some earlier call; the
  // descriptor is tested first.
  if (got < 0 && fd_ >= 0 && IsRetry(errno)) {
    return ReadStatus::NothingWaiting;
  }
  return ReadStatus::Gone;
}

int SerialPort::Write(const uint8_t* bytes, size_t length) {
  ssize_t written = fd_ >= 0 ? write(fd_, bytes, length) : -1;
  if (written >= 0) {
    // May be less than `length`; the caller has to send the rest, from that offset, later.
    return static_cast<int>(written);
  }
  return fd_ >= 0 && IsRetry(errno) ? 0 : -1;
}

std::optional<unsigned> SerialPort::GetModemLines() const {
  int bits = 0;
  if (fd_ < 0 || ioctl(fd_, TIOCMGET, &bits) != 0) {
    return std::nullopt;
  }
  unsigned lines = 0;
  for (const auto& line : kModemLines) {
    lines |= (bits & line.system) != 0 ? line.ours : 0;
  }
  return lines;
}

bool SerialPort::RaiseModemLines(unsigned lines) {
  int bits = SystemModemBits(lines);
  // TIOCMBIS only sets the given bits and TIOCMBIC below only clears them, so the other lines keep
  // their state.
  return fd_ >= 0 && ioctl(fd_, TIOCMBIS, &bits) == 0;
}

bool SerialPort::DropModemLines(unsigned lines) {
  int bits = SystemModemBits(lines);
  return fd_ >= 0 && ioctl(fd_, TIOCMBIC, &bits) == 0;
}

bool OpenPseudoTerminal(PseudoTerminal* terminal) {
  int master = posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
  if (master < 0) {
    return false;
  }
  char name[128];
  int slave = -1;
  // The order matters: the slave can be opened only after the master has granted and unlocked it.
  if (grantpt(master) == 0 && unlockpt(master) == 0 && ptsname_r(master, name, sizeof name) == 0) {
    slave = open(name, O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
  }
  // The master was opened in blocking mode, so O_NONBLOCK is added to its existing flags here;
  // Read() and Write() depend on it.
  if (slave < 0 || fcntl(master, F_SETFL, fcntl(master, F_GETFL) | O_NONBLOCK) != 0) {
    if (slave >= 0) {
      close(slave);
    }
    close(master);
    return false;
  }
  // From here the two ports own the descriptors, and anything `terminal` held before is closed.
  // The slave doesn't go through SerialPort::Open(), so it holds no lock and another port can
  // still open slavePath.
  terminal->master = SerialPort(master);
  terminal->slave = SerialPort(slave);
  terminal->slavePath = name;
  // Raw at once: a fresh terminal echoes, and would send our own bytes back to the master.
  return terminal->slave.Configure(LineSettings{}) == 0;
}

}  // namespace os
