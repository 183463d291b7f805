/*
 * Loads the application's info dictionary, settings and per-language strings tables from the
 * resources folder on first use, and caches them in one process-wide Loaded state guarded by a
 * single mutex. Settings are Settings.plist, with each key replaced by the one in the file named
 * in VARLO_SETTINGS_FILE. A localized lookup walks the preferred languages and narrows each
 * regional tag to its base until a readable table turns up. reload() empties the caches so the
 * next call reads the files again; preferred languages set here survive it.
 */
#include "platform/foundation/Bundle.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <map>
#include <mutex>
#include <optional>
#include <utility>

#include "platform/foundation/PropertyList.h"
#include "platform/foundation/StringsTable.h"

namespace platform::Bundle {

namespace {

struct Loaded {
  std::mutex mutex;
  // Stays nullopt until first asked for. A missing or unreadable file is cached as an empty
  // dictionary, so it is not read again before reload().
  std::optional<Dictionary> info;
  std::optional<Dictionary> settings;
  // By language; nullopt when the language has no readable table.
  std::map<std::string, std::optional<StringsTable::Table>, std::less<>> tables;
  std::vector<std::string> languages;  // empty: the default
};

Loaded& loaded() {
  static Loaded instance;
  return instance;
}

// An empty variable counts as unset, so VARLO_LANGUAGES= falls back to the default languages.
const char* environment(const char* name) {
  const char* value = std::getenv(name);
  return value != nullptr && *value != '\0' ? value : nullptr;
}

Dictionary readDictionary(const std::filesystem::path& path) {
  const std::optional<Value> value = PropertyList::readFile(path);
  // A missing file, a parse failure and a root that is not a dictionary all read as empty.
  return value && value->isDictionary() ? value->dictionary() : Dictionary{};
}

Dictionary readSettings() {
  Dictionary settings = readDictionary(resourcePath("Settings.plist"));
  if (const char* overrides = environment("VARLO_SETTINGS_FILE")) {
    // Overrides replace keys of the same name; keys found only in Settings.plist remain.
    for (const auto& [key, value] : readDictionary(overrides)) settings.set(key, value);
  }
  return settings;
}

// A language names a folder: nothing that could lead out of the resources.
bool isLanguageName(std::string_view language) {
  return !language.empty() && language.find('/') == std::string_view::npos &&
         language.find("..") == std::string_view::npos;
}

std::optional<StringsTable::Table> readTable(std::string_view language) {
  std::ifstream in(resourcePath(std::string(language) + ".lproj") / "Localizable.strings",
                   std::ios::binary);
  if (!in) return std::nullopt;
  const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  return StringsTable::parse(text);
}

// The table of a language, or of the language it narrows ("en" for "en-US"); caller holds the lock.
const StringsTable::Table* tableFor(Loaded& state, std::string language) {
  // For example, "en-US" tries "en-US", then "en", then stops. A failed read is cached as nullopt,
  // so a language without a table is not reopened on later lookups.
  while (isLanguageName(language)) {
    auto found = state.tables.find(language);
    if (found == state.tables.end()) {
      found = state.tables.emplace(language, readTable(language)).first;
    }
    if (found->second) return &*found->second;
    const std::size_t dash = language.rfind('-');
    if (dash == std::string::npos) break;
    language.resize(dash);
  }
  return nullptr;
}

std::vector<std::string> defaultLanguages() {
  std::vector<std::string> languages;
  if (const char* list = environment("VARLO_LANGUAGES")) {
    std::string_view rest(list);
    while (!rest.empty()) {
      const std::size_t comma = rest.find(',');
      std::string_view item = rest.substr(0, comma);
      rest = comma == std::string_view::npos ? std::string_view() : rest.substr(comma + 1);
      // Trims spaces around each item and skips empty ones: " en ,,zh-Hans" gives {"en",
      // "zh-Hans"}.
      item.remove_prefix(std::min(item.find_first_not_of(' '), item.size()));
      item = item.substr(0, item.find_last_not_of(' ') + 1);
      if (!item.empty()) languages.emplace_back(item);
    }
  }
  if (languages.empty()) languages = {"zh-Hans", "en"};
  return languages;
}

}  // namespace

std::filesystem::path resourcesDirectory() {
  if (const char* folder = environment("VARLO_RESOURCES_DIR")) return folder;
  return VARLO_RESOURCES_DIR;
}

std::filesystem::path resourcePath(std::string_view name) {
  return resourcesDirectory() / name;
}

Value infoValue(std::string_view key) {
  Loaded& state = loaded();
  std::lock_guard lock(state.mutex);
  if (!state.info) state.info = readDictionary(resourcePath("Info.plist"));
  return std::as_const(*state.info)[key];
}

std::string shortVersionString() {
  const Value version = infoValue("CFBundleShortVersionString");
  return version.isNil() ? std::string() : version.description();
}

Value setting(std::string_view key) {
  Loaded& state = loaded();
  std::lock_guard lock(state.mutex);
  if (!state.settings) state.settings = readSettings();
  return std::as_const(*state.settings)[key];
}

std::vector<std::string> preferredLanguages() {
  {
    Loaded& state = loaded();
    std::lock_guard lock(state.mutex);
    // Returns a copy. The default is computed outside the lock and never stored, so it follows the
    // environment on every call.
    if (!state.languages.empty()) return state.languages;
  }
  return defaultLanguages();
}

void setPreferredLanguages(std::vector<std::string> languages) {
  Loaded& state = loaded();
  std::lock_guard lock(state.mutex);
  state.languages = std::move(languages);
}

std::string localizedString(std::string_view key) {
  // Called before locking, since preferredLanguages() takes the same non-recursive mutex itself.
  const std::vector<std::string> languages = preferredLanguages();
  Loaded& state = loaded();
  std::lock_guard lock(state.mutex);
  for (const std::string& language : languages) {
    if (const StringsTable::Table* table = tableFor(state, language)) {
      const auto found = table->find(key);
      // The first language with a table decides. With {"zh-Hans", "en"} and a zh-Hans table that
      // lacks the key, the key itself is returned, not the English text.
      return found == table->end() ? std::string(key) : found->second;
    }
  }
  return std::string(key);
}

void reload() {
  Loaded& state = loaded();
  // Languages set by setPreferredLanguages() are kept; only what was read from files is forgotten.
  std::lock_guard lock(state.mutex);
  state.info.reset();
  state.settings.reset();
  state.tables.clear();
}

}  // namespace platform::Bundle
