// Serial lines: a terminal device opened exclusively and non-blocking, set raw with our own line
// settings, read, written and polled; its modem lines; and pseudo-terminal pairs, on which the
// tests run everything a null-modem cable or a modem would carry.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>

namespace os {

enum class Parity { None, Even, Odd, Mark, Space };
enum class StopBits { One, OneAndHalf, Two };

struct LineSettings {
  int baud = 9600;  // one of the standard rates from 110 to 115200
  Parity parity = Parity::None;
  int dataBits = 8;  // 5 to 8
  StopBits stopBits = StopBits::One;
  bool rtsCts = false;  // hardware flow control, for a modem that is configured to use it
};

// The line as the device driver holds it now, read back for checking.
struct LineState {
  int baud = 0;  // 0 when the speed is none of the standard rates
  Parity parity = Parity::None;
  int dataBits = 0;
  bool twoStopBits = false;
  bool hardwareFlow = false;  // RTS/CTS
  bool softwareFlow = false;  // XON/XOFF in either direction
  bool local = false;         // modem status lines ignored
  bool receiverOn = false;
  bool raw = false;  // no echo, no line editing, no output processing
};

// Modem lines, as bits of our own.
enum ModemLine : unsigned {
  kModemDtr = 1,
  kModemRts = 2,
  kModemCts = 4,
  kModemDsr = 8,
  kModemCarrier = 16,
  kModemRing = 32,
};

// The line a port configured with these settings asks its driver for; none for settings no
// driver takes. A pseudo-terminal keeps only some of it (always 8 data bits, no parity).
std::optional<LineState> LineStateFor(const LineSettings& settings);

struct PortReadiness {
  bool readable = false;
  bool writable = false;
  bool gone = false;  // hung up, or the descriptor is no longer valid
};

enum class ReadStatus { Ok, NothingWaiting, Gone };

class SerialPort;

// Polls several ports at once; each entry's `ready` is filled. False on a system error.
struct PortWait {
  const SerialPort* port = nullptr;
  bool wantRead = true;
  bool wantWrite = false;
  PortReadiness ready;
};
bool PollPorts(std::span<PortWait> ports, int timeoutMs);

// Opens a new pseudo-terminal pair (below); false when the system has none to give.
struct PseudoTerminal;
bool OpenPseudoTerminal(PseudoTerminal* terminal);

class SerialPort {
 public:
  SerialPort() = default;
  ~SerialPort();
  SerialPort(const SerialPort&) = delete;
  SerialPort& operator=(const SerialPort&) = delete;
  SerialPort(SerialPort&& other) noexcept;
  SerialPort& operator=(SerialPort&& other) noexcept;

  // Opens the path for reading and writing, non-blocking and without becoming its controlling
  // terminal, and takes an advisory exclusive lock on it. False when either fails: another
  // program holds it.
  bool Open(const std::string& path);
  bool IsOpen() const { return fd_ >= 0; }
  // Gives up the exclusive use and the lock, and closes.
  void Close();

  bool IsCharDevice() const;
  // Refuses every further open of the terminal while this one is open.
  bool SetExclusive();
  // Raw line with the settings, receiver on, modem status lines ignored, no flow control but
  // RTS/CTS when the settings ask for it. 0, or the system's error number (EINVAL for settings no
  // driver takes).
  int Configure(const LineSettings& settings);
  std::optional<LineState> ReadLineState() const;
  // Whether the modem status lines are ignored (a null-modem cable) or a carrier is needed.
  bool SetLocal(bool on);

  // Bytes the driver holds for reading, or for sending; -1 when it will not say.
  int BytesWaiting() const;
  int OutQueue() const;

  // Waits at most timeoutMs for bytes to read or, when asked, room to write.
  PortReadiness Poll(int timeoutMs, bool wantWrite) const;
  // Reads what waits, up to `capacity` bytes, without blocking. A hang-up, an input error or an
  // end of file read as Gone.
  ReadStatus Read(uint8_t* buffer, size_t capacity, size_t* count);
  // Writes without blocking: the bytes taken (0 when the driver is full), or -1 when the line is
  // gone.
  int Write(const uint8_t* bytes, size_t length);

  // The modem lines that are up, as ModemLine bits; none when the device has no modem lines.
  std::optional<unsigned> GetModemLines() const;
  bool RaiseModemLines(unsigned lines);
  bool DropModemLines(unsigned lines);

 private:
  friend bool PollPorts(std::span<PortWait> ports, int timeoutMs);
  friend bool OpenPseudoTerminal(PseudoTerminal* terminal);
  explicit SerialPort(int fd) : fd_(fd) {}

  int fd_ = -1;
  bool exclusive_ = false;
};

// A pseudo-terminal pair. Whatever is written to the master is read from the slave, and the
// other way round. The slave is held open and raw from the start, so the terminal echoes nothing
// and the master never sees a hang-up while other programs open and close the slave's path.
struct PseudoTerminal {
  SerialPort master;
  SerialPort slave;
  std::string slavePath;
};

}  // namespace os
