// The digest that stands for a session password.
#include "net/session_password.h"

#include <string>

#include "core/sha256.h"

namespace net {

iString SessionPasswordDigest(const iString& applicationName, const iString& sessionName,
                              const iString& password) {
  if (password.IsEmpty()) {
    return iString();
  }
  std::string input("qor2-session", sizeof "qor2-session");  // the label with its zero byte
  input += applicationName.Text();
  input.push_back('\0');
  input += sessionName.Text();
  input.push_back('\0');
  input += password.Text();
  return iString(core::Sha256Hex(input).c_str());
}

}  // namespace net
