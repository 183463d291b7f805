// ScopedSettings: overrides settings for one test. The overrides are written as the property list
// that $VARLO_SETTINGS_FILE names and the bundle reloads them; when the object goes away the
// variable is put back and the bundle reloads again.
//
//   ScopedSettings settings({{"GeocoderAddress", server.baseUrl() + "geocoder/"}});
//
// Main thread.
#pragma once

#include <optional>

#include "platform/foundation/Bundle.h"
#include "platform/foundation/PropertyList.h"
#include "platform/foundation/Value.h"
#include "tests/support/ScopedEnvironment.h"
#include "tests/support/TestFiles.h"

namespace support {

class ScopedSettings final {
 public:
  explicit ScopedSettings(const platform::Dictionary& overrides) {
    const auto file = folder_.path() / "settings.plist";
    platform::PropertyList::writeFile(file, overrides);
    environment_.emplace().set("VARLO_SETTINGS_FILE", file.string());
    platform::Bundle::reload();
  }
  ScopedSettings(const ScopedSettings&) = delete;
  ScopedSettings& operator=(const ScopedSettings&) = delete;
  ~ScopedSettings() {
    environment_.reset();  // before the reload, which reads the variable
    platform::Bundle::reload();
  }

 private:
  TempFolder folder_;
  std::optional<ScopedEnvironment> environment_;
};

}  // namespace support
