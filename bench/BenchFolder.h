// BenchFolder: an empty application-data folder for one benchmark program, named in
// $VARLO_DATA_DIR and set as the data root, removed with everything in it at the end.
//
//   BenchFolder folder;                         // before anything opens a database
//   auto plain = folder.documents() / "Plain.sqlite";
//
// Main thread.
#pragma once

#include <filesystem>

#include "platform/foundation/Directories.h"
#include "tests/support/ScopedEnvironment.h"
#include "tests/support/TestFiles.h"

class BenchFolder final {
 public:
  BenchFolder() {
    environment_.set("VARLO_DATA_DIR", folder_.path().string());
    platform::Directories::setRoot(folder_.path());
  }
  BenchFolder(const BenchFolder&) = delete;
  BenchFolder& operator=(const BenchFolder&) = delete;
  ~BenchFolder() { platform::Directories::setRoot({}); }

  const std::filesystem::path& path() const { return folder_.path(); }
  std::filesystem::path documents() const { return platform::Directories::documents(); }

 private:
  support::TempFolder folder_;
  support::ScopedEnvironment environment_;
};
