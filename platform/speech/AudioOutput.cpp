/*
 * Spools each synthesized utterance to a numbered WAV file and can play it with an external
 * player. fromEnvironment picks the spool folder and, when asked, looks the player up on PATH.
 * deliver lists the folder's numbered files, writes the next one through a temporary file and a
 * rename, prunes the oldest, then spawns the player and polls it until it ends or the cancel flag
 * is set.
 */
#include "platform/speech/AudioOutput.h"

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>
#include <system_error>
#include <thread>

#include "platform/foundation/Directories.h"
#include "platform/speech/WavFile.h"

namespace platform::speech {
namespace fs = std::filesystem;
namespace {

constexpr const char* kPlayerName = "aplay";
constexpr auto kPlayerPoll = std::chrono::milliseconds(20);

std::string environment(const char* name) {
  const char* value = std::getenv(name);
  return value == nullptr ? std::string() : std::string(value);
}

fs::path findOnPath(const std::string& program) {
  // PATH is split on colons and empty entries are skipped; the first folder holding an executable
  // of that name wins, and none found gives an empty path.
  std::istringstream path(environment("PATH"));
  for (std::string folder; std::getline(path, folder, ':');) {
    if (folder.empty()) continue;
    const fs::path candidate = fs::path(folder) / program;
    if (::access(candidate.c_str(), X_OK) == 0) return candidate;
  }
  return {};
}

// The number in "utterance-000042.wav", if the name has that form.
std::optional<unsigned long> spoolNumber(const fs::path& file) {
  const std::string name = file.filename().string();
  const std::string prefix = AudioOutput::kFilePrefix;
  const std::string extension = AudioOutput::kFileExtension;
  // The name must be longer than prefix plus extension, so at least one character sits between
  // them.
  if (name.size() <= prefix.size() + extension.size() || !name.starts_with(prefix) ||
      !name.ends_with(extension)) {
    return std::nullopt;
  }
  unsigned long number = 0;
  const char* first = name.data() + prefix.size();
  const char* last = name.data() + name.size() - extension.size();
  // from_chars must consume every character between prefix and extension: "000042" gives 42, while
  // "12x" is rejected.
  const auto [end, error] = std::from_chars(first, last, number);
  if (error != std::errc() || end != last) return std::nullopt;
  return number;
}

// The spooled files of the folder, by number, oldest first.
std::map<unsigned long, fs::path> spooledFiles(const fs::path& folder) {
  std::map<unsigned long, fs::path> files;
  std::error_code ignored;
  // A directory that cannot be read, such as a missing one, yields no entries and an empty map.
  for (const auto& entry : fs::directory_iterator(folder, ignored)) {
    if (const auto number = spoolNumber(entry.path())) files.emplace(*number, entry.path());
  }
  return files;
}

fs::path spoolFile(const fs::path& folder, unsigned long number) {
  std::array<char, 32> name{};
  // Numbers are zero-padded to six digits, so 42 gives "utterance-000042.wav"; larger numbers get
  // more digits and still parse back.
  std::snprintf(name.data(), name.size(), "%s%06lu%s", AudioOutput::kFilePrefix, number,
                AudioOutput::kFileExtension);
  return folder / name.data();
}

// Removes the oldest files beyond the newest `kept`.
void pruneSpool(const std::map<unsigned long, fs::path>& files, std::size_t kept) {
  // The map is ordered by number, so the first entries are the oldest: 21 files with 20 kept
  // removes the lowest-numbered one.
  std::size_t excess = files.size() > kept ? files.size() - kept : 0;
  std::error_code ignored;
  for (auto file = files.begin(); excess > 0; ++file, --excess) fs::remove(file->second, ignored);
}

bool writeAtomically(const fs::path& file, const std::string& bytes) {
  fs::path temporary = file;
  // The temporary name ends in ".wav.part", so spoolNumber never counts a half-written file.
  temporary += ".part";
  {
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    if (!(out << bytes) || !out.flush()) return false;
  }
  std::error_code error;
  // rename replaces the target in one step, so a reader sees either the whole file or none of it.
  fs::rename(temporary, file, error);
  if (error) fs::remove(temporary, error);
  return !error;
}

// Runs the player on the file and waits for it; stops it when `cancelled` turns true. False
// only when cancelled.
bool play(const fs::path& player, const fs::path& file, const std::atomic<bool>& cancelled) {
  std::string program = player.string();
  std::string quiet = "-q";
  std::string name = file.string();
  std::array<char*, 4> argv{program.data(), quiet.data(), name.data(), nullptr};
  pid_t child = 0;
  // A player that cannot be spawned counts as delivered, leaving the spooled file as the output.
  if (::posix_spawn(&child, program.c_str(), nullptr, nullptr, argv.data(), environ) != 0) {
    return true;
  }
  int status = 0;
  // WNOHANG gives 0 while the child runs, so the cancel flag is checked every 20 ms; any other
  // result ends the wait.
  while (::waitpid(child, &status, WNOHANG) == 0) {
    if (cancelled) {
      ::kill(child, SIGTERM);
      ::waitpid(child, &status, 0);
      return false;
    }
    std::this_thread::sleep_for(kPlayerPoll);
  }
  return true;
}

}  // namespace

AudioOutput AudioOutput::fromEnvironment() {
  AudioOutput output;
  const std::string spool = environment("VARLO_SPEECH_SPOOL");
  output.spoolFolder = spool.empty() ? Directories::caches() / "speech" : fs::path(spool);
  // Playback needs exactly the value "play"; if aplay is not on PATH, player stays empty and
  // delivery only spools.
  if (environment("VARLO_AUDIO") == "play") output.player = findOnPath(kPlayerName);
  return output;
}

bool AudioOutput::deliver(const SpokenAudio& audio, const std::atomic<bool>& cancelled) const {
  std::error_code error;
  fs::create_directories(spoolFolder, error);
  if (error) return false;
  std::map<unsigned long, fs::path> files = spooledFiles(spoolFolder);
  // Numbering goes on from the highest number present: files 3 and 7 give 8, an empty folder gives
  // 1.
  const unsigned long number = files.empty() ? 1 : files.rbegin()->first + 1;
  const fs::path file = spoolFile(spoolFolder, number);
  if (!writeAtomically(file, encodeWav(audio))) return false;
  // The new file is added before pruning so it counts among the kKeptFiles kept; having the
  // highest number, it is never the one removed.
  files.emplace(number, file);
  pruneSpool(files, kKeptFiles);
  return player.empty() || play(player, file, cancelled);
}

}  // namespace platform::speech
