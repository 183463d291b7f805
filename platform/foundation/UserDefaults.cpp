/*
 * Keeps every key in one in-memory Dictionary and splits it across two property-list files only
 * when reading and writing them. The constructor takes the defaults file for keys outside the
 * credential set and the credential file for keys inside it, and synchronize() partitions values_
 * by the same test before writing both. The shared instance sits in a function-local unique_ptr
 * and is built lazily with the credential keys named last, so setCredentialKeys() must run before
 * the first standard() or resetStandard() to reach it.
 */
#include "platform/foundation/UserDefaults.h"

#include <memory>
#include <system_error>
#include <utility>

#include "platform/foundation/Directories.h"
#include "platform/foundation/PropertyList.h"

namespace platform {
namespace {

constexpr mode_t kOwnerOnly = 0600;

// A missing, unreadable or non-dictionary file gives an empty Dictionary rather than an error, so
// such a file starts the store empty.
Dictionary readDictionary(const std::filesystem::path& path) {
  std::optional<Value> contents = PropertyList::readFile(path);
  if (!contents || !contents->isDictionary()) return {};
  return contents->dictionary();
}

bool writeDictionary(const std::filesystem::path& path, Dictionary dictionary) {
  std::error_code ignored;
  // Errors here are ignored; a folder that could not be made shows up as writeFile returning
  // false.
  std::filesystem::create_directories(path.parent_path(), ignored);
  return PropertyList::writeFile(path, std::move(dictionary), kOwnerOnly);
}

std::unique_ptr<UserDefaults>& standardInstance() {
  static std::unique_ptr<UserDefaults> instance;
  return instance;
}

UserDefaults::Keys& namedCredentialKeys() {
  static UserDefaults::Keys keys;
  return keys;
}

}  // namespace

UserDefaults::Paths UserDefaults::defaultPaths() {
  const std::filesystem::path folder = Directories::preferences();
  return {folder / "defaults.plist", folder / "credentials.plist"};
}

void UserDefaults::setCredentialKeys(Keys keys) {
  namedCredentialKeys() = std::move(keys);
}

UserDefaults& UserDefaults::standard() {
  std::unique_ptr<UserDefaults>& instance = standardInstance();
  // The credential keys are copied into the instance now, so a later setCredentialKeys() does not
  // change this instance.
  if (!instance) instance = std::make_unique<UserDefaults>(defaultPaths(), namedCredentialKeys());
  return *instance;
}

void UserDefaults::resetStandard(std::optional<Paths> paths) {
  // With no paths the instance is dropped, and the next standard() builds a fresh one from
  // defaultPaths().
  standardInstance() =
      paths ? std::make_unique<UserDefaults>(std::move(*paths), namedCredentialKeys()) : nullptr;
}

UserDefaults::UserDefaults(Paths paths, Keys credentialKeys)
    : paths_(std::move(paths)), credential_keys_(std::move(credentialKeys)) {
  // Each file is trusted only for its own keys, so a credential never migrates by accident.
  for (const auto& [key, value] : readDictionary(paths_.defaults)) {
    // A credential key found in the defaults file is skipped, and a non-credential key in the
    // credential file likewise below.
    if (!isCredentialKey(key)) values_.set(key, value);
  }
  for (const auto& [key, value] : readDictionary(paths_.credentials)) {
    if (isCredentialKey(key)) values_.set(key, value);
  }
}

Value UserDefaults::objectForKey(std::string_view key) const {
  return values_[key];
}

void UserDefaults::setObject(Value value, std::string_view key) {
  values_.set(key, std::move(value));
}

void UserDefaults::removeObjectForKey(std::string_view key) {
  values_.remove(key);
}

std::string UserDefaults::stringForKey(std::string_view key) const {
  const Value& value = values_[key];
  if (value.isText()) return value.text();
  // A number comes back in its description() form, e.g. an integer 42 as "42"; bytes, lists and
  // other kinds give "".
  if (value.isNumber()) return value.description();
  return {};
}

std::int64_t UserDefaults::integerForKey(std::string_view key) const {
  return values_[key].integerValue();
}

bool UserDefaults::boolForKey(std::string_view key) const {
  return values_[key].boolValue();
}

double UserDefaults::doubleForKey(std::string_view key) const {
  return values_[key].doubleValue();
}

float UserDefaults::floatForKey(std::string_view key) const {
  return values_[key].floatValue();
}

void UserDefaults::setInteger(std::int64_t value, std::string_view key) {
  setObject(value, key);
}

void UserDefaults::setBool(bool value, std::string_view key) {
  setObject(value, key);
}

void UserDefaults::setDouble(double value, std::string_view key) {
  setObject(value, key);
}

void UserDefaults::setFloat(float value, std::string_view key) {
  // ofFloat marks the value as single precision, so it reads back as "0.1" for 0.1f rather than
  // the widened double's digits.
  setObject(Value::ofFloat(value), key);
}

bool UserDefaults::synchronize() {
  Dictionary defaults;
  Dictionary credentials;
  // Each value goes to exactly one file, by the same test the constructor uses to read it back.
  for (const auto& [key, value] : values_) {
    (isCredentialKey(key) ? credentials : defaults).set(key, value);
  }
  const bool defaults_written = writeDictionary(paths_.defaults, std::move(defaults));
  const bool credentials_written = writeDictionary(paths_.credentials, std::move(credentials));
  // Both writes are made before the results are combined, so a failed defaults write does not hold
  // back the credential write.
  return defaults_written && credentials_written;
}

}  // namespace platform
