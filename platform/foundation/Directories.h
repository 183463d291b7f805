// The application's folders, all under one application-data root.
//
// The root is $VARLO_DATA_DIR when set, else ~/.local/share/varlo (without $HOME, a folder under
// /tmp that only this user owns); tests point it at a temporary folder with setRoot(). Each folder
// is created owner-only (0700) when it is first asked for. Thread-safe.
//
//   auto db = Directories::documents() / "LocalFile.sqlite";
#pragma once

#include <filesystem>

namespace platform::Directories {

std::filesystem::path root();
// An empty path goes back to the root the environment names.
void setRoot(std::filesystem::path root);

std::filesystem::path documents();    // <root>/Documents
std::filesystem::path library();      // <root>/Library
std::filesystem::path caches();       // <root>/Library/Caches
std::filesystem::path preferences();  // <root>/Library/Preferences
std::filesystem::path temporary();    // <root>/tmp

}  // namespace platform::Directories
