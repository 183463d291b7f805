/*
 * Tests UserDefaults, a key-value store kept in two property-list files. Keys named as credentials
 * are written only to the credentials file, and every other key goes to the defaults file. Values
 * set in memory reach disk only through synchronize, which creates the folder. A fresh instance
 * reads both files back into one view. The shared instance from standard() is replaced by
 * resetStandard and takes its credential keys from setCredentialKeys.
 */
#include "platform/foundation/UserDefaults.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "tests/support/TestFiles.h"

namespace platform {
namespace {

using support::permissions;
using support::readBytes;
using support::TempFolder;
using support::writeBytes;
using ::testing::HasSubstr;
using ::testing::Not;

class UserDefaultsTest : public ::testing::Test {
 protected:
  // In a folder that does not exist yet: synchronize makes it.
  UserDefaults::Paths paths() const {
    return {folder_.path() / "Preferences" / "defaults.plist",
            folder_.path() / "Preferences" / "credentials.plist"};
  }
  // The files at paths(), with "password" and "kAccessTokenKey" kept as credentials.
  UserDefaults open() const { return UserDefaults(paths(), {"password", "kAccessTokenKey"}); }

  TempFolder folder_;
};

TEST_F(UserDefaultsTest, PersistsEveryKindAcrossAReloadOnlyWhenSynchronized) {
  UserDefaults defaults = open();
  defaults.setObject("13800000000", "phoneNumber");
  defaults.setInteger(42, "walker_id");
  defaults.setDouble(2.5, "ratio");
  defaults.setFloat(0.1f, "longitude");
  defaults.setBool(true, "is_active");
  defaults.setObject(List{1, "x"}, "cities");
  defaults.setObject(Dictionary{{"id", 7}}, "order");
  // Everything set before this call is written. The value set after it is not, and the reload
  // shows it as absent.
  ASSERT_TRUE(defaults.synchronize());
  defaults.setObject("later", "unsynchronized");

  const UserDefaults reloaded = open();
  EXPECT_EQ(reloaded.stringForKey("phoneNumber"), "13800000000");
  // Integers, doubles and bools come back as their own kinds, not as one generic number.
  EXPECT_TRUE(reloaded.objectForKey("walker_id").isInteger());
  EXPECT_EQ(reloaded.integerForKey("walker_id"), 42);
  EXPECT_TRUE(reloaded.objectForKey("ratio").isDouble());
  EXPECT_EQ(reloaded.doubleForKey("ratio"), 2.5);
  EXPECT_EQ(reloaded.floatForKey("longitude"), 0.1f);
  EXPECT_TRUE(reloaded.objectForKey("is_active").isBool());
  EXPECT_EQ(reloaded.objectForKey("cities"), (List{1, "x"}));
  EXPECT_EQ(reloaded.objectForKey("order"), (Dictionary{{"id", 7}}));
  EXPECT_TRUE(reloaded.objectForKey("unsynchronized").isAbsent());
}

TEST_F(UserDefaultsTest, StoredNoIsPresent) {
  UserDefaults defaults = open();
  defaults.setBool(false, "islogin");
  // A stored false is a present value, not an absence, both before and after the reload.
  EXPECT_FALSE(defaults.objectForKey("islogin").isAbsent());
  ASSERT_TRUE(defaults.synchronize());

  const UserDefaults reloaded = open();
  EXPECT_FALSE(reloaded.objectForKey("islogin").isAbsent());
  EXPECT_FALSE(reloaded.boolForKey("islogin"));
}

struct TypedReadCase {
  const char* label;
  Value stored;
  std::int64_t integer;
  bool flag;
  double number;
  std::string text;
};

void PrintTo(const TypedReadCase& c, std::ostream* out) {
  *out << c.label;
}

class UserDefaultsTypedRead : public ::testing::TestWithParam<TypedReadCase> {};

TEST_P(UserDefaultsTypedRead, ConvertsTheStoredValue) {
  const TypedReadCase& c = GetParam();
  TempFolder folder;
  // Built without credential keys and never synchronized, so reads come straight from memory.
  UserDefaults defaults({folder.path() / "d.plist", folder.path() / "c.plist"});
  defaults.setObject(c.stored, "key");
  EXPECT_EQ(defaults.integerForKey("key"), c.integer);
  EXPECT_EQ(defaults.boolForKey("key"), c.flag);
  EXPECT_EQ(defaults.doubleForKey("key"), c.number);
  EXPECT_EQ(defaults.stringForKey("key"), c.text);
}

// Texts read as numbers by their leading digits (3km gives 3). YES and true texts read as true yet
// as integer 0. Bool true prints as 1, and 12.5 truncates to integer 12. Absent and list values
// read as zero, false and empty text.
INSTANTIATE_TEST_SUITE_P(
    Values, UserDefaultsTypedRead,
    ::testing::Values(TypedReadCase{"numeric text", "12", 12, true, 12.0, "12"},
                      TypedReadCase{"text with unit", "3km", 3, true, 3.0, "3km"},
                      TypedReadCase{"non-numeric text", "abc", 0, false, 0.0, "abc"},
                      TypedReadCase{"YES", "YES", 0, true, 0.0, "YES"},
                      TypedReadCase{"true text", "true", 0, true, 0.0, "true"},
                      TypedReadCase{"NO", "NO", 0, false, 0.0, "NO"},
                      TypedReadCase{"true", true, 1, true, 1.0, "1"},
                      TypedReadCase{"false", false, 0, false, 0.0, "0"},
                      TypedReadCase{"double", 12.5, 12, true, 12.5, "12.5"},
                      TypedReadCase{"absent", Value(), 0, false, 0.0, ""},
                      TypedReadCase{"list", List{1}, 0, false, 0.0, ""}));

TEST_F(UserDefaultsTest, CredentialsLiveOnlyInTheOwnerOnlyCredentialFile) {
  UserDefaults defaults = open();
  defaults.setObject("13800000000", "phoneNumber");
  defaults.setObject("s3cret-pass", "password");
  defaults.setObject("tok-123", "kAccessTokenKey");
  ASSERT_TRUE(defaults.synchronize());

  // Neither the credential key names nor their values may appear in the defaults file.
  const std::string defaults_file = readBytes(paths().defaults);
  EXPECT_THAT(defaults_file, HasSubstr("13800000000"));
  for (const char* secret : {"password", "s3cret-pass", "kAccessTokenKey", "tok-123"}) {
    EXPECT_THAT(defaults_file, Not(HasSubstr(secret)));
  }
  const std::string credentials_file = readBytes(paths().credentials);
  EXPECT_THAT(credentials_file, HasSubstr("s3cret-pass"));
  EXPECT_THAT(credentials_file, Not(HasSubstr("13800000000")));
  // Both files may be read and written by the owner only.
  EXPECT_EQ(permissions(paths().defaults), 0600u);
  EXPECT_EQ(permissions(paths().credentials), 0600u);

  const UserDefaults reloaded = open();
  // The reloaded view merges both files back into one dictionary.
  EXPECT_EQ(reloaded.dictionaryRepresentation().keys(),
            (std::vector<std::string>{"phoneNumber", "password", "kAccessTokenKey"}));
  EXPECT_EQ(reloaded.stringForKey("kAccessTokenKey"), "tok-123");
}

TEST_F(UserDefaultsTest, WithoutCredentialKeysEveryKeyLivesInTheDefaultsFile) {
  // Built with no credential list, so password is an ordinary key and is stored with the rest.
  UserDefaults defaults(paths());
  defaults.setObject("s3cret-pass", "password");
  ASSERT_TRUE(defaults.synchronize());

  EXPECT_THAT(readBytes(paths().defaults), HasSubstr("s3cret-pass"));
  EXPECT_THAT(readBytes(paths().credentials), Not(HasSubstr("s3cret-pass")));
  EXPECT_EQ(UserDefaults(paths()).stringForKey("password"), "s3cret-pass");
}

TEST_F(UserDefaultsTest, TheSharedInstanceKeepsApartTheKeysNamedBeforeItIsMade) {
  // Credential keys must be named before resetStandard makes the instance, because the instance
  // takes the keys when it is made.
  UserDefaults::setCredentialKeys({"pin"});
  UserDefaults::resetStandard(paths());
  UserDefaults::standard().setObject("4711", "pin");
  UserDefaults::standard().setObject("13800000000", "phoneNumber");
  ASSERT_TRUE(UserDefaults::standard().synchronize());

  EXPECT_THAT(readBytes(paths().defaults), Not(HasSubstr("4711")));
  EXPECT_THAT(readBytes(paths().credentials), HasSubstr("4711"));
  // Resetting to the same paths makes a new instance, which must find the pin in the credentials
  // file.
  UserDefaults::resetStandard(paths());
  EXPECT_EQ(UserDefaults::standard().stringForKey("pin"), "4711") << "found where it was written";
}

class UserDefaultsCorruptFile : public UserDefaultsTest,
                                public ::testing::WithParamInterface<std::string> {};

TEST_P(UserDefaultsCorruptFile, StartsEmptyKeepsCredentialsAndIsRepairedBySynchronize) {
  {
    UserDefaults defaults = open();
    defaults.setObject("13800000000", "phoneNumber");
    defaults.setObject("s3cret", "password");
    ASSERT_TRUE(defaults.synchronize());
  }
  // Overwrites only the defaults file, with one of the unreadable contents listed below.
  writeBytes(paths().defaults, GetParam());

  UserDefaults reloaded = open();
  // The unreadable defaults file loads as empty, losing phoneNumber, while the credential from the
  // intact file survives.
  EXPECT_EQ(reloaded.dictionaryRepresentation(), (Dictionary{{"password", "s3cret"}}));
  reloaded.setInteger(1, "LocationMode");
  ASSERT_TRUE(reloaded.synchronize());
  // synchronize rewrites the whole defaults file, so a fresh open can read it again.
  EXPECT_EQ(open().integerForKey("LocationMode"), 1);
}

// The contents are: empty, not a property list, cut off mid-dictionary, and a well-formed list
// whose root is an array instead of a dictionary.
INSTANTIATE_TEST_SUITE_P(DefaultsFile, UserDefaultsCorruptFile,
                         ::testing::Values("", "garbage", "<plist version=\"1.0\"><dict><key>",
                                           "<plist version=\"1.0\"><array/></plist>"));

TEST_F(UserDefaultsTest, CorruptCredentialFileLosesOnlyCredentials) {
  {
    UserDefaults defaults = open();
    defaults.setObject("13800000000", "phoneNumber");
    defaults.setObject("s3cret", "password");
    ASSERT_TRUE(defaults.synchronize());
  }
  writeBytes(paths().credentials, "garbage");
  // Only the password is lost; the defaults file still gives phoneNumber.
  EXPECT_EQ(open().dictionaryRepresentation(), (Dictionary{{"phoneNumber", "13800000000"}}));
}

class UserDefaultsRemoval : public UserDefaultsTest,
                            public ::testing::WithParamInterface<const char*> {};

TEST_P(UserDefaultsRemoval, SettingAbsentOrRemovingDeletesTheKeyFromItsFile) {
  const std::string key = GetParam();
  // Setting absent and removing are each checked on a fresh instance, for ordinary and credential
  // keys alike.
  const std::function<void(UserDefaults&)> removals[] = {
      [&](UserDefaults& d) { d.setObject(Value(), key); },
      [&](UserDefaults& d) { d.removeObjectForKey(key); }};
  for (const auto& remove : removals) {
    UserDefaults defaults = open();
    defaults.setObject("value", key);
    ASSERT_TRUE(defaults.synchronize());
    remove(defaults);
    EXPECT_TRUE(defaults.objectForKey(key).isAbsent());
    // The second synchronize must drop the key from disk too, not just from memory.
    ASSERT_TRUE(defaults.synchronize());
    EXPECT_TRUE(open().objectForKey(key).isAbsent());
  }
}

INSTANTIATE_TEST_SUITE_P(Keys, UserDefaultsRemoval,
                         ::testing::Values("phoneNumber", "password", "kAccessTokenKey"));

TEST_F(UserDefaultsTest, StandardInstanceFollowsResetStandard) {
  UserDefaults::resetStandard(paths());
  UserDefaults::standard().setInteger(7, "LocationMode");
  ASSERT_TRUE(UserDefaults::standard().synchronize());

  // A new instance on the same paths reads back what the old one wrote.
  UserDefaults::resetStandard(paths());
  EXPECT_EQ(UserDefaults::standard().integerForKey("LocationMode"), 7);
}

TEST_F(UserDefaultsTest, FailedSynchronizeKeepsValuesInMemory) {
  // A regular file where a folder should be makes writing under it fail.
  const auto not_a_folder = folder_.path() / "file";
  writeBytes(not_a_folder, "x");
  UserDefaults defaults({not_a_folder / "defaults.plist", not_a_folder / "credentials.plist"});
  defaults.setInteger(1, "LocationMode");
  EXPECT_FALSE(defaults.synchronize());
  // The failed write leaves the in-memory value in place.
  EXPECT_EQ(defaults.integerForKey("LocationMode"), 1);
}

}  // namespace
}  // namespace platform
