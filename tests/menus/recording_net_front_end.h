// A network front end for menu tests: it answers whether a network game or its set-up runs as
// the test says, and logs each poll and packet ("PollRemoteSetupChanged()",
// "SendTeamStatusPacket(2)") in order. A poll may run the test's step (such as the set-up ending).
#pragma once

#include <functional>
#include <string>

#include "menus/net_front_end.h"
#include "tests/support/recording_services.h"

namespace menus_test {

class RecordingNetFrontEnd : public menus::NetFrontEnd {
 public:
  bool NetworkGame() override { return networkGame; }
  bool NetworkSetup() override { return networkSetup; }
  bool PollRemoteSetupChanged() override {
    log.push_back(testing_support::FormatCall("PollRemoteSetupChanged"));
    if (onPoll) {
      onPoll();
    }
    return setupChanged;
  }
  void SendTeamStatusPacket(int team) override {
    log.push_back(testing_support::FormatCall("SendTeamStatusPacket", team));
  }
  void SendSaveGamePacket(const char* fileName, const char* description) override {
    log.push_back(testing_support::FormatCall("SendSaveGamePacket", std::string(fileName),
                                              std::string(description)));
  }

  bool networkGame = false;
  bool networkSetup = false;
  bool setupChanged = false;
  std::function<void()> onPoll;
  testing_support::CallLog log;
};

}  // namespace menus_test
