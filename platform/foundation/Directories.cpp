#include "platform/foundation/Directories.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <mutex>
#include <string>
#include <system_error>

namespace platform::Directories {

namespace {

struct RootSetting {
  std::mutex mutex;
  std::filesystem::path path;  // empty: from the environment
};

RootSetting& rootSetting() {
  static RootSetting setting;
  return setting;
}

// Creates a missing folder owner-only (its missing parents with the usual permissions).
std::filesystem::path ensure(std::filesystem::path folder) {
  std::error_code error;
  if (!std::filesystem::is_directory(folder, error)) {
    std::filesystem::create_directories(folder.parent_path(), error);
    ::mkdir(folder.c_str(), 0700);
  }
  return folder;
}

// A folder under /tmp that only this user can use: the usual name when it is ours alone, else a
// fresh one (someone else may have made the usual name first to read or plant our files).
std::filesystem::path temporaryRoot() {
  static const std::filesystem::path root = [] {
    const std::string usual = "/tmp/varlo-" + std::to_string(::getuid());
    ::mkdir(usual.c_str(), 0700);
    struct stat info {};
    if (::lstat(usual.c_str(), &info) == 0 && S_ISDIR(info.st_mode) && info.st_uid == ::getuid() &&
        (info.st_mode & 077) == 0) {
      return std::filesystem::path(usual);
    }
    std::string fresh = usual + "-XXXXXX";
    return std::filesystem::path(::mkdtemp(fresh.data()) != nullptr ? fresh : usual);
  }();
  return root;
}

std::filesystem::path defaultRoot() {
  if (const char* data = std::getenv("VARLO_DATA_DIR"); data != nullptr && *data != '\0') {
    return data;
  }
  if (const char* home = std::getenv("HOME"); home != nullptr && *home != '\0') {
    return std::filesystem::path(home) / ".local" / "share" / "varlo";
  }
  return temporaryRoot();
}

}  // namespace

std::filesystem::path root() {
  std::filesystem::path chosen;
  {
    RootSetting& setting = rootSetting();
    std::lock_guard lock(setting.mutex);
    chosen = setting.path;
  }
  return ensure(chosen.empty() ? defaultRoot() : std::move(chosen));
}

void setRoot(std::filesystem::path newRoot) {
  RootSetting& setting = rootSetting();
  std::lock_guard lock(setting.mutex);
  setting.path = std::move(newRoot);
}

std::filesystem::path documents() {
  return ensure(root() / "Documents");
}
std::filesystem::path library() {
  return ensure(root() / "Library");
}
std::filesystem::path caches() {
  return ensure(library() / "Caches");
}
std::filesystem::path preferences() {
  return ensure(library() / "Preferences");
}
std::filesystem::path temporary() {
  return ensure(root() / "tmp");
}

}  // namespace platform::Directories
