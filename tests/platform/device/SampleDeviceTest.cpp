// Runs the sample device as a person or a script would, and checks what it prints and how it
// ends.

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "tests/support/CaseName.h"

namespace platform::device {
namespace {

using ::testing::HasSubstr;

struct Outcome {
  int status = -1;
  std::string output;
};

// Runs the sample device with the shell arguments, its error stream joined to its output.
Outcome runSample(const std::string& arguments) {
  const std::string command = std::string(VARLO_SAMPLE_DEVICE) + " " + arguments + " 2>&1";
  Outcome outcome;
  FILE* pipe = ::popen(command.c_str(), "r");
  if (pipe == nullptr) return outcome;
  char chunk[4096];
  for (std::size_t got; (got = std::fread(chunk, 1, sizeof chunk, pipe)) > 0;) {
    outcome.output.append(chunk, got);
  }
  const int status = ::pclose(pipe);
  if (WIFEXITED(status)) outcome.status = WEXITSTATUS(status);
  return outcome;
}

struct RunCase {
  const char* name;
  const char* script;
  // How the device gets it: "--script" names the file; "<" feeds it to the terminal input.
  const char* how;
  int status;
  const char* shows;
};

class SampleDeviceTest : public ::testing::TestWithParam<RunCase> {};

TEST_P(SampleDeviceTest, RunsTheCommandsAndEndsWithTheirStatus) {
  const RunCase& run = GetParam();
  const auto file = std::filesystem::path(::testing::TempDir()) /
                    (std::string("sample-device-") + run.name + ".script");
  std::ofstream(file) << run.script;

  const Outcome outcome = runSample(std::string(run.how) + " " + file.string());
  EXPECT_EQ(outcome.status, run.status) << outcome.output;
  EXPECT_THAT(outcome.output, HasSubstr(run.shows));
  std::filesystem::remove(file);
}

INSTANTIATE_TEST_SUITE_P(
    Runs, SampleDeviceTest,
    ::testing::Values(RunCase{"ScriptPasses", "# greet\ntap Change\nexpect Changed\nquit\n",
                              "--script", 0,
                              "> tap Change\n--------\nLabel [greeting] \"Changed\"\n"},
                      RunCase{"ScriptMissesAnExpectation", "expect Goodbye 0.3\nquit\n", "--script",
                              1, "error: expected \"Goodbye\" on screen within 0.3 s"},
                      RunCase{"ScriptWithABadLine", "tap nowhere\n", "--script", 1,
                              "the script stopped at line 1"},
                      RunCase{"TerminalUntilTheInputEnds", "tap change\nexpect Changed 2", "<", 0,
                              "Label [greeting] \"Changed\""},
                      RunCase{"UnknownOption", "", "--colour", 2, "unknown option --colour"}),
    support::CaseName());

TEST(SampleDeviceOptionsTest, RefusesAScriptItCannotRead) {
  const Outcome outcome = runSample("--script /nonexistent/run.script");
  EXPECT_EQ(outcome.status, 2);
  EXPECT_THAT(outcome.output, HasSubstr("cannot read the script"));
}

}  // namespace
}  // namespace platform::device
