// LocalFile: where the local database lives: "LocalFile.sqlite" in the documents folder. The
// folder is looked up at each call, so a test that moves the data root moves the file too.
//
//   auto db = SqliteConnection::open(LocalFile::path());
//
// Thread-safe.
#pragma once

#include <string>
#include <string_view>

namespace LocalFile {

inline constexpr std::string_view kName = "LocalFile.sqlite";

std::string path();

}  // namespace LocalFile
