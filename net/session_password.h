// Session and lobby passwords never rest or travel as typed: people reuse passwords, and every
// peer and trace would otherwise see them. The library keeps and sends a digest instead; both
// ends are this program, so equal passwords still compare equal.
#pragma once

#include "net/istring.h"

namespace net {

// Empty stays empty; anything else becomes the 64 lower-case hexadecimal digits of
// SHA-256("qor2-session" 0 application name 0 session name 0 password).
iString SessionPasswordDigest(const iString& applicationName, const iString& sessionName,
                              const iString& password);

}  // namespace net
