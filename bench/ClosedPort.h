// ClosedPort: a local TCP port that refuses every connection, held for the life of the object (the
// socket is bound but never listens, so no other process takes the port meanwhile), and the
// settings that point every server address of the application at it: "no server".
//
//   ClosedPort port;
//   ScopedSettings settings(port.settings());
//
// Main thread.
#pragma once

#include "platform/foundation/Value.h"

class ClosedPort final {
 public:
  ClosedPort();
  ClosedPort(const ClosedPort&) = delete;
  ClosedPort& operator=(const ClosedPort&) = delete;
  ~ClosedPort();

  // 0 when no port could be had.
  int port() const { return port_; }
  platform::Dictionary settings() const;

 private:
  int socket_ = -1;
  int port_ = 0;
};
