// UserDefaults: the application's user defaults, a persistent store of Values by key.
//
//   UserDefaults& defaults = UserDefaults::standard();
//   defaults.setObject("13800000000", "phoneNumber");
//   int64_t id = defaults.integerForKey("walker_id");   // 0 when absent
//   defaults.synchronize();                             // writes the files
//
// Changes live in memory until synchronize() writes them: nothing is written on destruction, so
// the application synchronizes where it needs its changes to survive. The keys the application
// names as its credentials go to a separate owner-only credential file and never into the defaults
// file; callers see one store. Both files are property lists written atomically with mode 0600. A
// missing, corrupt or unreadable file starts empty. Values with no property-list form (null,
// objects) are kept in memory only.
//
//   UserDefaults::setCredentialKeys({"secret"});   // at start, before the first standard()
//
// Main thread only.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <string_view>

#include "platform/foundation/Value.h"

namespace platform {

class UserDefaults final {
 public:
  struct Paths {
    std::filesystem::path defaults;
    std::filesystem::path credentials;
  };
  // <preferences>/defaults.plist and <preferences>/credentials.plist.
  static Paths defaultPaths();

  using Keys = std::set<std::string, std::less<>>;
  // The keys the shared instance keeps in the credential file. The application names them at
  // start, before it first reads its defaults: the shared instance made next, by standard() or
  // resetStandard(), keeps them apart; one made before keeps the keys it was made with.
  static void setCredentialKeys(Keys keys);

  // The shared instance; made from defaultPaths() on first use.
  static UserDefaults& standard();
  // Replaces the shared instance (tests point it at a temporary folder). With no paths, the next
  // standard() reads the default paths again. References to the old instance become invalid.
  static void resetStandard(std::optional<Paths> paths = std::nullopt);

  // Reads both files, each for its own keys only: the credential file for `credentialKeys`, the
  // defaults file for every other key.
  explicit UserDefaults(Paths paths, Keys credentialKeys = {});
  UserDefaults(const UserDefaults&) = delete;
  UserDefaults& operator=(const UserDefaults&) = delete;

  // Absent when the key has no value.
  Value objectForKey(std::string_view key) const;
  // An absent value removes the key.
  void setObject(Value value, std::string_view key);
  void removeObjectForKey(std::string_view key);

  // Typed reads through Value's conversions; "", 0 or false when the key has no usable value.
  // Texts as they are and numbers as their text form.
  std::string stringForKey(std::string_view key) const;
  std::int64_t integerForKey(std::string_view key) const;
  bool boolForKey(std::string_view key) const;
  double doubleForKey(std::string_view key) const;
  float floatForKey(std::string_view key) const;

  void setInteger(std::int64_t value, std::string_view key);
  void setBool(bool value, std::string_view key);
  void setDouble(double value, std::string_view key);
  void setFloat(float value, std::string_view key);

  // Every key, credentials included.
  Dictionary dictionaryRepresentation() const { return values_; }

  // Writes the defaults file and the credential file; false when either write failed.
  bool synchronize();

 private:
  bool isCredentialKey(std::string_view key) const { return credential_keys_.contains(key); }

  Paths paths_;
  Keys credential_keys_;
  Dictionary values_;
};

}  // namespace platform
