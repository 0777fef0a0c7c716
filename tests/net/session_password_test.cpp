// The digest that stands for a session password, against the form its header documents:
// SHA-256 of "qor2-session", the application name, the session name and the password, each
// followed by a zero byte but the last, in lower-case hexadecimal. Expected values were worked
// out apart from this code.
#include "net/session_password.h"

#include <gtest/gtest.h>

#include <string>

namespace net {
namespace {

TEST(SessionPasswordDigest, IsTheHexSha256OfTheLabelAndTheNamesBeforeThePassword) {
  struct Row {
    const char* application;
    const char* session;
    const char* password;
    std::string digest;
  };
  const Row rows[] = {
      {"qor2", "game", "hunter2",
       "70d1649996346000433f3c72c9943df3d4f1ae02e3ddf85c786fa319a30482f5"},
      {"", "", "x", "05d7fa7f00ff2345fed18b32a175194ba18f2fe3c12507603e71a9a9a380bb4d"},
      {"qor2", "game", "", ""},  // no password stays none
  };
  for (const Row& row : rows) {
    EXPECT_EQ(
        SessionPasswordDigest(iString(row.application), iString(row.session), iString(row.password))
            .Text(),
        row.digest)
        << row.password;
  }
}

}  // namespace
}  // namespace net
