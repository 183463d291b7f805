// LocationPermissionStore: what the user answered when the application asked to locate, kept
// across starts of the device as a phone keeps it in its settings. A fresh data folder starts
// with the question not yet asked. The file holds one word: "allow", "deny",
// "allow-when-in-use" or "restricted" (tests/app/device/seed-session.sh writes it too).
//
//   LocationPermissionStore permission(Directories::preferences() / "device-location");
//   permission.restore();   // before the application starts
//   ...
//   permission.save();      // when the device switches off
//
// Main thread.
#pragma once

#include <filesystem>
#include <utility>

namespace platform::device {

class LocationPermissionStore final {
 public:
  explicit LocationPermissionStore(std::filesystem::path file) : file_(std::move(file)) {}

  // Gives the location source the stored answer; nothing when none, or nothing readable, is kept.
  void restore() const;
  // Keeps the location source's answer, once the user has given one.
  void save() const;

 private:
  std::filesystem::path file_;
};

}  // namespace platform::device
