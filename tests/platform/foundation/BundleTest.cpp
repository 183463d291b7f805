/*
 * Checks the bundle's settings, its localized strings and the strings-table parser. Settings come
 * from shipped values, overridden key by key by a property list whose path an environment variable
 * names. A missing or unparsable file leaves the shipped values in place. Localized strings come
 * from per-language tables in a resources folder named by the environment, tried in
 * preferred-language order, and the tables read stay in use until Bundle::reload. Each test gets
 * its own temporary folder and environment changes through the fixture's members.
 */
#include "platform/foundation/Bundle.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/foundation/StringsTable.h"
#include "tests/support/ScopedEnvironment.h"
#include "tests/support/TestFiles.h"

namespace platform {
namespace {

using support::writeBytes;
using ::testing::ElementsAre;

class BundleTest : public ::testing::Test {
 protected:
  support::TempFolder folder_;
  support::ScopedEnvironment env_;
};

// ---- settings and info ----

TEST_F(BundleTest, ShippedSettingsHaveEveryKeyAndSecureAddresses) {
  // With no settings file named, every value below is the shipped one: each service key must be
  // non-empty and each address must use https.
  env_.unset("VARLO_SETTINGS_FILE");
  for (const char* key : {"BackendAppId", "BackendClientKey", "AnalyticsAppKey", "AppStoreId",
                          "StorageUploadToken"}) {
    EXPECT_FALSE(Bundle::setting(key).text().empty()) << key;
  }
  for (const char* key : {"ServerBaseAddress", "ServerSecondBaseAddress", "StorageBaseAddress",
                          "GeocoderAddress", "AppStoreLookupAddress"}) {
    EXPECT_TRUE(Bundle::setting(key).text().starts_with("https://")) << key;
  }
  EXPECT_EQ(Bundle::setting("ServerBaseAddress").text(), "https://dispatch.varlo.example/");
  // An unknown key reads as absent, not as empty text.
  EXPECT_TRUE(Bundle::setting("NoSuchSetting").isAbsent());
  EXPECT_EQ(Bundle::shortVersionString(), "1.0.0");
  EXPECT_FALSE(Bundle::infoValue("CFBundleIdentifier").text().empty());
}

// Only keys present in the file are replaced. ServerBaseAddress and the extra integer key come
// from the file, while ServerSecondBaseAddress keeps its shipped value.
TEST_F(BundleTest, SettingsFileOverridesKeyByKey) {
  const auto overrides = folder_.path() / "settings.plist";
  writeBytes(overrides, R"(<?xml version="1.0" encoding="UTF-8"?>
<plist version="1.0"><dict>
  <key>ServerBaseAddress</key><string>http://127.0.0.1:18080/</string>
  <key>TestOnly</key><integer>7</integer>
</dict></plist>)");
  env_.set("VARLO_SETTINGS_FILE", overrides.string());
  EXPECT_EQ(Bundle::setting("ServerBaseAddress").text(), "http://127.0.0.1:18080/");
  EXPECT_EQ(Bundle::setting("TestOnly").integerValue(), 7);
  EXPECT_EQ(Bundle::setting("ServerSecondBaseAddress").text(), "https://api.varlo.example/");
}

TEST_F(BundleTest, MissingOrCorruptSettingsFileLeavesTheShippedSettings) {
  // The first pass writes nothing, so the variable names a file that does not exist. The second
  // pass writes text that is not a property list. After reload, both cases leave the shipped
  // address.
  for (const std::string& content : {std::string(), std::string("not a property list")}) {
    const auto overrides = folder_.path() / "settings.plist";
    if (!content.empty()) writeBytes(overrides, content);
    env_.set("VARLO_SETTINGS_FILE", overrides.string());
    Bundle::reload();
    EXPECT_EQ(Bundle::setting("ServerBaseAddress").text(), "https://dispatch.varlo.example/");
  }
}

// ---- localized strings ----

struct LookupCase {
  std::vector<std::string> languages;
  const char* key;
  const char* expected;
};

// Tables in a resources folder of the test's own.
class LocalizedTables : public BundleTest {
 protected:
  void SetUp() override {
    for (const char* language : {"en", "zh-Hans", "broken"}) {
      std::filesystem::create_directory(folder_.path() / (std::string(language) + ".lproj"));
    }
    writeBytes(table("en"), "\"OK\" = \"Okay\";\n\"LOGIN\" = \"Sign in\";\n");
    writeBytes(table("zh-Hans"), "/* 中文 */\n\"OK\" = \"好\";\n");
    // This table is refused whole, so lookups pass on to the next language, as the {"broken",
    // "en"} case shows.
    writeBytes(table("broken"), "\"OK\" = \"Broken\"\n");  // no semicolon
    // Reloading after pointing the bundle at this folder makes it read these tables rather than
    // any it read before.
    env_.set("VARLO_RESOURCES_DIR", folder_.path().string());
    Bundle::reload();
  }

  std::filesystem::path table(const std::string& language) const {
    return folder_.path() / (language + ".lproj") / "Localizable.strings";
  }
};

class LocalizedStrings : public LocalizedTables,
                         public ::testing::WithParamInterface<LookupCase> {};

TEST_P(LocalizedStrings, ComeFromTheFirstLanguageWithATable) {
  Bundle::setPreferredLanguages(GetParam().languages);
  EXPECT_EQ(Bundle::localizedString(GetParam().key), GetParam().expected);
}

// A language without a folder, such as "fr", is passed over, and "en-US" is served by the "en"
// table. A language name containing a path gives back the key itself.
INSTANTIATE_TEST_SUITE_P(
    Languages, LocalizedStrings,
    ::testing::Values(
        LookupCase{{"zh-Hans", "en"}, "OK", "好"}, LookupCase{{"en", "zh-Hans"}, "OK", "Okay"},
        LookupCase{{"fr", "en"}, "OK", "Okay"}, LookupCase{{"en-US"}, "LOGIN", "Sign in"},
        // The chosen table lacks the key: the key shows, not another language's.
        LookupCase{{"zh-Hans", "en"}, "LOGIN", "LOGIN"}, LookupCase{{"fr"}, "OK", "OK"},
        LookupCase{{"broken", "en"}, "OK", "Okay"}, LookupCase{{"../en.lproj/x"}, "OK", "OK"}));

TEST_F(LocalizedTables, ReloadReadsTheTablesAgain) {
  Bundle::setPreferredLanguages({"en"});
  EXPECT_EQ(Bundle::localizedString("OK"), "Okay");
  // Writing the file alone changes nothing, because the table read during setup stays in use until
  // reload.
  writeBytes(table("en"), "\"OK\" = \"Fine\";");
  EXPECT_EQ(Bundle::localizedString("OK"), "Okay");
  Bundle::reload();
  EXPECT_EQ(Bundle::localizedString("OK"), "Fine");
}

TEST_F(BundleTest, PreferredLanguagesComeFromTheEnvironmentUntilSet) {
  env_.unset("VARLO_LANGUAGES");
  // With the variable unset, the default order is zh-Hans first, then en.
  EXPECT_THAT(Bundle::preferredLanguages(), ElementsAre("zh-Hans", "en"));
  // The variable is a comma-separated list with spaces trimmed and empty entries dropped, so this
  // gives exactly two languages.
  env_.set("VARLO_LANGUAGES", "en, zh-Hans,,");
  EXPECT_THAT(Bundle::preferredLanguages(), ElementsAre("en", "zh-Hans"));
  Bundle::setPreferredLanguages({"fr"});
  EXPECT_THAT(Bundle::preferredLanguages(), ElementsAre("fr"));
  // Setting an empty list hands the choice back to the environment.
  Bundle::setPreferredLanguages({});
  EXPECT_THAT(Bundle::preferredLanguages(), ElementsAre("en", "zh-Hans"));
}

// ---- the strings format ----

struct TableCase {
  const char* text;
  StringsTable::Table expected;
};

class StringsTables : public ::testing::TestWithParam<TableCase> {};

TEST_P(StringsTables, Parse) {
  const auto table = StringsTable::parse(GetParam().text);
  ASSERT_TRUE(table.has_value());
  EXPECT_EQ(*table, GetParam().expected);
}

// The cases cover empty text, comments only, escaped quotes, backslash and newline, comments
// between tokens, a repeated key whose last value wins, and a lone "self"; entry whose value is
// its own key.
INSTANTIATE_TEST_SUITE_P(
    Texts, StringsTables,
    ::testing::Values(TableCase{"", {}}, TableCase{"/* only a comment */\n// and another\n", {}},
                      TableCase{"\xEF\xBB\xBF\"a\"=\"b\";", {{"a", "b"}}},
                      TableCase{R"("say \"hi\"" = "back\\slash\nnew line";)",
                                {{"say \"hi\"", "back\\slash\nnew line"}}},
                      TableCase{"\"a\" /* c */ = // c\n \"1\"; \"a\" = \"2\"; \"self\";",
                                {{"a", "2"}, {"self", "self"}}},
                      TableCase{"\"OK\" = \"好\";", {{"OK", "好"}}}));

TEST(StringsTable, RefusesABrokenTableWhole) {
  // Each text breaks one rule: a missing semicolon, an open string, a missing value, an unquoted
  // key, an open comment, trailing text, or no equals sign. Any one of these yields no table at
  // all, not the entries parsed before it.
  for (const char* text : {"\"a\" = \"b\"", "\"a\" = \"b", "\"a\" = ;", "a = \"b\";",
                           "\"a\" = \"b\"; /* open", "\"a\" = \"b\"; junk", "\"a\" \"b\";"}) {
    EXPECT_EQ(StringsTable::parse(text), std::nullopt) << text;
  }
}

}  // namespace
}  // namespace platform
