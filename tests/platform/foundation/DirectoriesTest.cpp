/*
 * Checks where Directories places its root and the application folders under it. An explicit
 * setRoot() path wins, then the VARLO_DATA_DIR variable, then .local/share/varlo under HOME, and
 * last a /tmp/varlo-<uid> folder. Every folder and the root it hangs from must be created with
 * mode 0700. Tests change variables through env_ and build every expected path inside folder_.
 */
#include "platform/foundation/Directories.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <string>

#include "tests/support/ScopedEnvironment.h"
#include "tests/support/TestFiles.h"

namespace platform {
namespace {

using support::permissions;

class DirectoriesTest : public ::testing::Test {
 protected:
  // The root as a process finds it, not the test environment's data folder.
  void SetUp() override { Directories::setRoot({}); }

  // A fresh folder for each test; its path is the base of every root the tests set or expect.
  support::TempFolder folder_;
  support::ScopedEnvironment env_;
};

// name becomes the generated test's suffix through the lambda below. underRoot is the path the
// accessor must return relative to the root, so Caches must be root/Library/Caches.
struct FolderCase {
  const char* name;
  std::filesystem::path (*folder)();
  const char* underRoot;
};

class ApplicationFolders : public DirectoriesTest,
                           public ::testing::WithParamInterface<FolderCase> {};

TEST_P(ApplicationFolders, AreCreatedOwnerOnlyUnderTheRoot) {
  const auto root = folder_.path() / "data";
  Directories::setRoot(root);
  const auto folder = GetParam().folder();
  EXPECT_EQ(folder, root / GetParam().underRoot);
  EXPECT_TRUE(std::filesystem::is_directory(folder));
  EXPECT_EQ(permissions(folder), 0700u);
  // The root is created as a side effect of asking for a folder, and with the same owner-only
  // mode.
  EXPECT_EQ(permissions(root), 0700u);
}

INSTANTIATE_TEST_SUITE_P(
    All, ApplicationFolders,
    ::testing::Values(FolderCase{"Documents", &Directories::documents, "Documents"},
                      FolderCase{"Library", &Directories::library, "Library"},
                      FolderCase{"Caches", &Directories::caches, "Library/Caches"},
                      FolderCase{"Preferences", &Directories::preferences, "Library/Preferences"},
                      FolderCase{"Temporary", &Directories::temporary, "tmp"}),
    [](const auto& param) { return std::string(param.param.name); });

TEST_F(DirectoriesTest, RootComesFromTheEnvironmentUntilSet) {
  env_.set("VARLO_DATA_DIR", (folder_.path() / "env").string());
  EXPECT_EQ(Directories::root(), folder_.path() / "env");
  Directories::setRoot(folder_.path() / "set");
  EXPECT_EQ(Directories::root(), folder_.path() / "set");
  // An empty path clears the explicit root, so the variable is consulted again.
  Directories::setRoot({});
  EXPECT_EQ(Directories::root(), folder_.path() / "env");
}

TEST_F(DirectoriesTest, WithoutDataFolderTheRootIsInHome) {
  env_.unset("VARLO_DATA_DIR");
  env_.set("HOME", folder_.path().string());
  EXPECT_EQ(Directories::root(), folder_.path() / ".local/share/varlo");
  EXPECT_EQ(permissions(Directories::root()), 0700u);
}

TEST_F(DirectoriesTest, WithoutHomeTheRootIsAPrivateTemporaryFolder) {
  env_.unset("VARLO_DATA_DIR");
  env_.unset("HOME");
  const auto root = Directories::root();
  // getuid() puts the user's id in the name, so each user on one machine gets a separate folder.
  EXPECT_TRUE(root.string().starts_with("/tmp/varlo-" + std::to_string(::getuid()))) << root;
  EXPECT_EQ(permissions(root), 0700u);
}

}  // namespace
}  // namespace platform
