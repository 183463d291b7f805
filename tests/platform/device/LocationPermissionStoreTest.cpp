// The device remembers the answer to the location question across starts, and a file it cannot
// read leaves the question unasked.
#include "platform/device/LocationPermissionStore.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "platform/location/LocationSource.h"
#include "tests/support/TestFiles.h"

namespace platform::device {
namespace {

using location::AuthorizationStatus;
using location::LocationSource;

// folder_ is declared first, so its path exists when store_ is built to use the file "permission"
// inside it.
class LocationPermissionStoreTest : public ::testing::Test {
 protected:
  support::TempFolder folder_;
  LocationPermissionStore store_{folder_.path() / "permission"};
};

TEST_F(LocationPermissionStoreTest, AnAnswerGivenInOneRunHoldsInTheNext) {
  for (const AuthorizationStatus answer :
       {AuthorizationStatus::AuthorizedAlways, AuthorizationStatus::Denied}) {
    // Each answer makes a round trip: save writes the shared source's answer, reset clears it, and
    // restore reads it back.
    LocationSource::shared().setAuthorization(answer);
    store_.save();
    LocationSource::shared().reset();
    store_.restore();
    EXPECT_EQ(LocationSource::shared().authorization(), answer);
  }
}

// tests/app/device/seed-session.sh stores the answer of a phone that ran before by its word.
TEST_F(LocationPermissionStoreTest, TheFileHoldsTheAnswerAsAWord) {
  // The file holds a word: "allow" restores AuthorizedAlways, and saving Denied writes "deny".
  std::ofstream(folder_.path() / "permission") << "allow\n";
  store_.restore();
  EXPECT_EQ(LocationSource::shared().authorization(), AuthorizationStatus::AuthorizedAlways);

  LocationSource::shared().setAuthorization(AuthorizationStatus::Denied);
  store_.save();
  std::ifstream saved(folder_.path() / "permission");
  std::string word;
  saved >> word;
  EXPECT_EQ(word, "deny");
}

TEST_F(LocationPermissionStoreTest, AQuestionNotYetAnsweredKeepsTheEarlierAnswer) {
  LocationSource::shared().setAuthorization(AuthorizationStatus::Denied);
  store_.save();
  LocationSource::shared().reset();
  // Saving while the question is unanswered leaves the earlier file in place, so restore still
  // brings back Denied.
  store_.save();
  store_.restore();
  EXPECT_EQ(LocationSource::shared().authorization(), AuthorizationStatus::Denied);
}

TEST_F(LocationPermissionStoreTest, NothingReadableLeavesTheQuestionUnasked) {
  store_.restore();
  EXPECT_EQ(LocationSource::shared().authorization(), AuthorizationStatus::NotDetermined)
      << "no file";
  // Unknown words, bare numbers and an empty file are all left unread, so the authorization stays
  // NotDetermined.
  for (const char* stored : {"yes\n", "0\n", "9\n", "-3\n", ""}) {
    std::ofstream(folder_.path() / "permission") << stored;
    store_.restore();
    EXPECT_EQ(LocationSource::shared().authorization(), AuthorizationStatus::NotDetermined)
        << stored;
  }
}

}  // namespace
}  // namespace platform::device
