// Bundle: the application's resources and settings.
//
// Resources live in the folder named by $VARLO_RESOURCES_DIR (tests and the device set it), else
// the folder compiled in. Settings come from <resources>/Settings.plist, with each key overridable
// by the property list named in $VARLO_SETTINGS_FILE (the tests and the demo point the server
// addresses at the stand-in server). Settings hold addresses and service keys: never print them.
//
//   std::string base = Bundle::setting("ServerBaseAddress").description();
//   std::string ok = Bundle::localizedString("OK");   // the key itself when no table has it
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "platform/foundation/Value.h"

namespace platform::Bundle {

std::filesystem::path resourcesDirectory();
// A file in the resources folder.
std::filesystem::path resourcePath(std::string_view name);

// "CFBundleShortVersionString" and the rest of the application's info (Info.plist in resources).
Value infoValue(std::string_view key);
std::string shortVersionString();

// A setting; absent when neither file has it.
Value setting(std::string_view key);

// The languages of the user, most preferred first: those set here, else the comma-separated list
// in $VARLO_LANGUAGES, else {"zh-Hans", "en"}. An empty list goes back to that default.
std::vector<std::string> preferredLanguages();
void setPreferredLanguages(std::vector<std::string> languages);

// The main bundle's localized text for key (the strings table "Localizable.strings" of the first
// preferred language that has one; "en-US" may use the table of "en"); the key itself when that
// table lacks it or no language has a table.
std::string localizedString(std::string_view key);

// Forgets what was loaded (after a test changes the environment or the files).
void reload();

}  // namespace platform::Bundle
