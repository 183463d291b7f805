// TestEnvironment: the process-wide state a test starts from and leaves behind. Every test of
// every test program runs inside one of its own (TestMain.cpp makes it before the fixture and
// ends it after the fixture is gone): it puts every global of the platform and the application
// back as a fresh process has it, at the start and again at the end, and gives the test a data
// folder of its own, where the application-data root and user defaults live, so no test sees
// another's leftovers or touches the real home folder.
//
//   class ReportTest : public support::MainLoopFixture {   // the main loop on a manual clock
//    protected:
//     void SetUp() override { AFNHelper::setTransport(transport_); }   // nothing to undo
//     std::shared_ptr<platform::FakeTransport> transport_ = std::make_shared<FakeTransport>();
//   };
//
// A fixture sets up only what its tests need (a fake transport, a manual clock, a session in
// user defaults) and undoes none of it. The end of the test drops the work still queued rather
// than run closures of a fixture that is gone, so a fixture whose tests start background work
// (the cache's row inserts) lets it finish in its TearDown. A new singleton is one line in
// restoreGlobals() (TestEnvironment.cpp). Main thread only.
#pragma once

#include <filesystem>
#include <memory>

#include "platform/foundation/Clock.h"
#include "tests/support/TestFiles.h"

namespace support {

class TestEnvironment final {
 public:
  // Where a manual clock starts unless a test says otherwise.
  static constexpr platform::Date kStart = 1'700'000'000.0;

  // The environment of the test that is running.
  static TestEnvironment& current();

  TestEnvironment();
  ~TestEnvironment();
  TestEnvironment(const TestEnvironment&) = delete;
  TestEnvironment& operator=(const TestEnvironment&) = delete;

  // The test's own folder: the application-data root, with the user-defaults files in it.
  const std::filesystem::path& folder() const { return folder_.path(); }
  // User defaults read afresh from the folder's files, as the next run of the process reads them.
  void reopenDefaults();

  // Puts the main run loop on a manual clock at `start`, which only runFor() advances; the loop
  // goes back to the system clock at the end of the test.
  std::shared_ptr<platform::ManualClock> useManualClock(platform::Date start = kStart);

 private:
  // Every global back as a fresh process has it, but for the data root and user defaults, which
  // the constructor points at the folder and the destructor back at the real ones.
  static void restoreGlobals();

  TempFolder folder_;
};

}  // namespace support
