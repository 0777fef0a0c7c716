// The modem transport ("Modem"): two machines joined by a telephone call between two data
// modems. Each configured modem line (QOR2_MODEMS) is a serial device with an AT-command modem
// on it; the caller names a line and either a number to dial or "HOST" to wait for a call. The
// call is set up by an AT dialogue on the transport's one worker thread, which then runs the line
// on the same descriptor exactly as the serial transport runs its cable. What happens on the line
// reaches the game as status codes (ModemStatus in net_result.h), which mReceive hands out before
// any datagram; their texts go to the log on the library's thread, as the worker may not log.
#pragma once

#include <atomic>
#include <deque>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "net/line_transport.h"
#include "net/net_config.h"
#include "os/modem_driver.h"
#include "os/modem_service.h"

namespace net {

// How long each wait of the dialogue may take, on the real monotonic clock; tests shorten them.
struct ModemLimits {
  int probeMs = 1000;    // "AT" must give OK before the line is taken
  int initMs = 2000;     // each set-up command, and each reply while hanging up
  int dialMs = 60000;    // from dialling or answering to the call's outcome
  int hangUpMs = 30000;  // the whole hang-up
};

class tModemTransport final : public LineTransportBase {
 public:
  static constexpr int kCarrierCheckMs = 100;

  tModemTransport(const NetConfig& config, tNetLog& log, ModemLimits limits = {});
  ~tModemTransport() override;

  // 0 when a modem line is configured; otherwise 1, after "modem service unavailable", and the
  // library drops the transport.
  int mInitialise() override;
  // The configured lines' names, in order, whether or not their devices exist now; always 0.
  int mEnumerateDevices(const iString& applicationName, uint32_t applicationValue,
                        std::vector<iString>& devices) override;
  // (line, number or "HOST"): 0 when the number is being dialled or the line waits for a call;
  // 12 (no such line), 13 (a call already being handled, a line that does not open or whose
  // modem does not answer "AT"), 14 (an empty or unsafe number, an unsafe init string: nothing
  // was written to the line), 15 (not a character device), 7 (no worker thread). An empty
  // number also ends the call. A failure leaves no call and the line closed.
  int mSetAddress(const iString& line, const iString& number) override;
  // Ends the worker, then the call, and closes the line; always 0.
  int mHangUp() override;
  // A waiting status code first (length 0), then datagrams as the line base gives them.
  int mReceive(uint8_t* buffer, int size, int& length, tNetAddress& sender) override;

  // The modem's own set-up command line, sent before each call; "ATZ" until set.
  void SetInitString(std::string text) { initString_ = std::move(text); }
  bool CallInProgress() const { return callInProgress_.load(); }

 protected:
  // Carrier lost in data mode: "Remote Party Disconnected", the call stopped, 5201.
  void OnLineGone() override;
  // On a line with modem control, whether the modem still holds its carrier (every 100 ms).
  bool LineHeld() override;

 private:
  // Where the call stands, which decides how it is ended.
  enum class CallState { kCommand, kCalling, kData };
  struct Status {
    int code;          // 0 for a text alone
    const char* text;  // null for a code alone
  };

  os::ModemService& Service();
  int OpenAndProbe();
  // The worker's dialogue: set-up commands, then dialling or waiting for a call, then data.
  void Dialogue(bool answering, const std::string& initString, const std::string& number);
  // The answering side: the first RING, answered; false when the call ended meanwhile.
  bool AwaitRing();
  void AwaitConnection();
  // Logs the text, stops the call and then tells the game the code.
  void EndCall(int code, const char* text);
  // Ends the call on the modem and closes the line. A stop while one runs returns at once.
  void StopCall();
  // False when a wait of the hang-up ran out.
  bool HangUpLine();
  bool Stopped() const { return !PortChosen(); }

  void Queue(int code, const char* text);
  // Logs the texts up to the first code and takes that code; 0 when none waits.
  int TakeStatus();
  // Logs every waiting text; the codes stay queued for mReceive.
  void LogQueuedTexts();

  std::vector<os::ModemLineConfig> configured_;
  std::optional<os::ModemService> service_;  // made at the first use, never again
  ModemLimits limits_;
  os::ModemDriver modem_;
  os::ModemLineConfig line_;  // the line of the present call
  std::string initString_ = "ATZ";
  std::atomic<bool> callInProgress_{false};
  std::atomic<bool> stopping_{false};
  std::atomic<CallState> state_{CallState::kCommand};
  os::ModemTimer carrierCheck_{0};  // the worker's

  std::mutex statusLock_;
  std::deque<Status> status_;
};

}  // namespace net
