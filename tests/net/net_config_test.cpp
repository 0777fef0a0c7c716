// The network configuration: environment variables, default broadcast targets and the guard.
#include "net/net_config.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace net {
namespace {

// Checks how environment variables become a NetConfig, and which addresses that configuration then
// binds, allows and broadcasts to. The environment tests put text into a variable, read a fresh
// configuration and compare it, while the port and list parsers are also called directly. The
// environment belongs to the whole process, so a test that changes a variable puts the former
// value back, or later tests would read the wrong settings.
class ScopedVariable {
 public:
  ScopedVariable(const char* name, const char* value) : name_(name) {
    const char* old = std::getenv(name);
    if (old != nullptr) {
      // The text is copied because the setenv below may overwrite what getenv pointed to.
      old_ = old;
      // Kept apart from the text, since a variable set to nothing and one not set at all must each
      // come back as they were.
      hadOld_ = true;
    }
    setenv(name, value, 1);
  }
  ~ScopedVariable() {
    if (hadOld_) {
      setenv(name_, old_.c_str(), 1);
    } else {
      unsetenv(name_);
    }
  }

 private:
  const char* name_;
  std::string old_;
  bool hadOld_ = false;
};

TEST(NetConfig, ReadsTheEnvironment) {
  ScopedVariable guard("QOR2_NET_LOOPBACK_ONLY", "1");
  ScopedVariable port("QOR2_NET_PORT", "31000");
  ScopedVariable ipxPort("QOR2_NET_IPX_PORT", "x");  // unreadable: the default stays
  ScopedVariable tries("QOR2_NET_PORT_TRIES", "3");
  // Entries that do not read are skipped one by one: the word without an address and the entry
  // with port 0 drop out, and the first and last remain in order.
  ScopedVariable targets("QOR2_NET_BROADCAST",
                         "127.0.0.1:5000,nonsense,127.0.0.2:0,127.0.0.3:6000");
  ScopedVariable seed("QOR2_NET_GUID", "1f");
  NetConfig config = NetConfigFromEnvironment();
  EXPECT_TRUE(config.loopbackOnly);
  EXPECT_EQ(config.ipPort, 31000);
  EXPECT_EQ(config.portTries, 3);
  EXPECT_EQ(config.ipxPort, 28000);
  EXPECT_EQ(config.IpBroadcastTargets(),
            (std::vector<os::Ipv4Endpoint>{{0x7F000001, 5000}, {0x7F000003, 6000}}));
  EXPECT_EQ(config.guidSeed, std::optional<uint32_t>(0x1F));
  // Port 0 is accepted from the variable, although ParsePortNumber refuses it. Destructors run in
  // reverse, so this one puts 31000 back before the earlier guard restores the original.
  ScopedVariable any("QOR2_NET_PORT", "0");
  EXPECT_EQ(NetConfigFromEnvironment().ipPort, 0);
}

TEST(NetConfig, TheGuardBindsTheLoopbackAndKeepsBroadcastsOnIt) {
  NetConfig config;
  config.ipPort = 27000;
  config.ipxPort = 28000;
  EXPECT_EQ(config.EffectiveBindAddress(), 0u);
  EXPECT_TRUE(config.Allows(0x0A000001));
  EXPECT_EQ(config.IpBroadcastTargets(),
            (std::vector<os::Ipv4Endpoint>{{0xFFFFFFFF, 27000}, {0xFFFFFFFF, 27001}}));
  EXPECT_EQ(config.IpxBroadcastTargets(),
            (std::vector<os::Ipv4Endpoint>{{0xFFFFFFFF, 28000}, {0xFFFFFFFF, 28001}}));

  config.loopbackOnly = true;
  EXPECT_EQ(config.EffectiveBindAddress(), 0x7F000001u);
  EXPECT_EQ(config.AdvertisedAddress(), 0x7F000001u);
  EXPECT_FALSE(config.Allows(0x0A000001));
  EXPECT_FALSE(config.Allows(0xFFFFFFFF));
  EXPECT_TRUE(config.Allows(0x7F123456));
  EXPECT_EQ(config.IpBroadcastTargets(),
            (std::vector<os::Ipv4Endpoint>{{0x7F000001, 27000}, {0x7F000001, 27001}}));
  EXPECT_EQ(
      config.IpxBroadcastTargets(),
      (std::vector<os::Ipv4Endpoint>{
          {0x7F000001, 28000}, {0x7F000001, 28001}, {0x7F000001, 28002}, {0x7F000001, 28003}}));
}

TEST(ParsePortNumber, AcceptsOnlyPlainDecimalPorts) {
  const std::pair<const char*, int> cases[] = {
      {"1", 1},   {"65535", 65535}, {"0", -1},  {"65536", -1}, {"", -1},
      {"+5", -1}, {" 5", -1},       {"5x", -1}, {"0x10", -1},  {"99999999999", -1}};
  for (const auto& [text, port] : cases) {
    std::optional<uint16_t> parsed = ParsePortNumber(text);
    EXPECT_EQ(parsed ? int{*parsed} : -1, port) << text;
  }
}

TEST(NetConfig, SerialPortsComeFromTheirVariableInOrder) {
  EXPECT_TRUE(NetConfig().serialPorts.empty());
  {
    ScopedVariable ports("QOR2_SERIAL_PORTS", "COM2=/dev/ttyUSB0,COM1=/dev/ttyS0");
    EXPECT_EQ(NetConfigFromEnvironment().serialPorts,
              (std::vector<SerialPortEntry>{{"COM2", "/dev/ttyUSB0"}, {"COM1", "/dev/ttyS0"}}));
  }
  {
    ScopedVariable none("QOR2_SERIAL_PORTS", "");
    EXPECT_TRUE(NetConfigFromEnvironment().serialPorts.empty());
  }
  // Unset differs from empty: it gives the nine defaults. The scoped setter cannot unset, so the
  // old value is saved by hand and restored before the ASSERT, which leaves the test early on
  // failure.
  const char* old = std::getenv("QOR2_SERIAL_PORTS");
  std::string kept = old != nullptr ? old : "";
  unsetenv("QOR2_SERIAL_PORTS");
  std::vector<SerialPortEntry> defaults = NetConfigFromEnvironment().serialPorts;
  if (old != nullptr) {
    setenv("QOR2_SERIAL_PORTS", kept.c_str(), 1);
  }
  ASSERT_EQ(defaults.size(), 9u);
  EXPECT_EQ(defaults.front(), (SerialPortEntry{"COM1", "/dev/ttyS0"}));
  EXPECT_EQ(defaults.back(), (SerialPortEntry{"COM9", "/dev/ttyS8"}));
}

TEST(ParseSerialPortList, SkipsWhatDoesNotReadAndStopsAtNine) {
  // Dropped in turn are an entry without a name, one without a path, one without an equals sign,
  // an empty one and the second a, as the first of two equal names wins. Only the first equals
  // sign splits, so /p=q stays whole.
  EXPECT_EQ(ParseSerialPortList("a=/x,=/y,b=,c,,a=/z,COM1=/p=q"),
            (std::vector<SerialPortEntry>{{"a", "/x"}, {"COM1", "/p=q"}}));
  std::string ten;
  for (int i = 1; i <= 10; ++i) {
    ten += "P" + std::to_string(i) + "=/dev/p" + std::to_string(i) + ",";
  }
  std::vector<SerialPortEntry> nine = ParseSerialPortList(ten);
  ASSERT_EQ(nine.size(), 9u);
  EXPECT_EQ(nine.back().name, "P9");
}

TEST(NetConfig, ModemLinesComeFromTheirVariableAndNoneWhenItIsEmptyOrUnset) {
  EXPECT_TRUE(NetConfig().modemLines.empty());
  // The test main sets it empty, so that a developer's own modems never reach a test.
  EXPECT_TRUE(NetConfigFromEnvironment().modemLines.empty());
  {
    // Semicolons part the lines and commas the options. Office gives no options and so shows the
    // defaults, among them a guard of 1000.
    ScopedVariable lines("QOR2_MODEMS", "Office=/dev/ttyS1;Home=/dev/ttyUSB0,guard=50");
    std::vector<os::ModemLineConfig> read = NetConfigFromEnvironment().modemLines;
    ASSERT_EQ(read.size(), 2u);
    EXPECT_EQ(read[0], (os::ModemLineConfig{"Office", "/dev/ttyS1", 115200, false, true, 1000}));
    EXPECT_EQ(read[1], (os::ModemLineConfig{"Home", "/dev/ttyUSB0", 115200, false, true, 50}));
  }
  const char* old = std::getenv("QOR2_MODEMS");
  std::string kept = old != nullptr ? old : "";
  unsetenv("QOR2_MODEMS");
  EXPECT_TRUE(NetConfigFromEnvironment().modemLines.empty());
  if (old != nullptr) {
    setenv("QOR2_MODEMS", kept.c_str(), 1);
  }
}

TEST(ParseModemList, ReadsEachOptionAndSkipsAnEntryWithOneThatDoesNotRead) {
  // One bad option costs the whole entry: C has a speed that is not accepted, D a guard above
  // 10000, E a word other than yes or no, F an unknown option, G an empty value and H an empty
  // option. The second A is dropped as a repeat.
  std::vector<os::ModemLineConfig> lines = ParseModemList(
      "A=/a,speed=9600,rtscts=yes,modemcontrol=no,guard=0;"
      "B=/b,guard=10000,speed=115200,rtscts=no,modemcontrol=yes;"
      "C=/c,speed=12345;D=/d,guard=10001;E=/e,rtscts=on;F=/f,modem=no;G=/g,speed=;H=/h,;"
      "=/i;J=;K;;A=/again;L=/l=m,speed=300");
  EXPECT_EQ(lines, (std::vector<os::ModemLineConfig>{
                       {"A", "/a", 9600, true, false, 0},
                       {"B", "/b", 115200, false, true, 10000},
                       {"L", "/l=m", 300, false, true, 1000},
                   }));
  EXPECT_TRUE(ParseModemList("").empty());
}

}  // namespace
}  // namespace net
