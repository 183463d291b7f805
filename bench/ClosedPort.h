// ClosedPort: a local TCP port that refuses every connection, held for the life of the object (the
// socket is bound but never listens, so no other process takes the port meanwhile), and a
// settings file that points every server address of the application at it: "no server".
//
//   ClosedPort port;
//   port.writeSettings(folder / "settings.plist");   // then $VARLO_SETTINGS_FILE names it
//
// Main thread.
#pragma once

#include <filesystem>

class ClosedPort final {
 public:
  ClosedPort();
  ClosedPort(const ClosedPort&) = delete;
  ClosedPort& operator=(const ClosedPort&) = delete;
  ~ClosedPort();

  // 0 when no port could be had.
  int port() const { return port_; }
  void writeSettings(const std::filesystem::path& file) const;

 private:
  int socket_ = -1;
  int port_ = 0;
};
