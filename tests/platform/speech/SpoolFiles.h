// Reading what the speech synthesizer spooled: the WAV files of a spool folder in the order they
// were written, their samples and how loud they are.
//
//   const auto files = spooledFiles(spool);
//   const auto wav = readWav(files.at(0));
//   EXPECT_GT(rms(wav->samples), 300.0);
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

#include "tests/support/TestFiles.h"

namespace platform::speech::testing {

struct Wav {
  int sampleRate = 0;
  std::vector<std::int16_t> samples;

  double seconds() const { return static_cast<double>(samples.size()) / sampleRate; }
};

// The .wav files of the folder, sorted by name (the numbers are zero-padded).
inline std::vector<std::filesystem::path> spooledFiles(const std::filesystem::path& folder) {
  std::vector<std::filesystem::path> files;
  std::error_code ignored;
  for (const auto& entry : std::filesystem::directory_iterator(folder, ignored)) {
    if (entry.path().extension() == ".wav") files.push_back(entry.path());
  }
  std::sort(files.begin(), files.end());
  return files;
}

// A 16-bit mono PCM file with the canonical 44-byte header; null for anything else.
inline std::optional<Wav> readWav(const std::filesystem::path& file) {
  const std::string bytes = support::readBytes(file);
  constexpr std::size_t kHeader = 44;
  if (bytes.size() < kHeader || bytes.compare(0, 4, "RIFF") != 0 ||
      bytes.compare(8, 8, "WAVEfmt ") != 0 || bytes.compare(36, 4, "data") != 0) {
    return std::nullopt;
  }
  const auto at = [&](std::size_t offset, int width) {
    std::uint32_t value = 0;
    for (int i = width - 1; i >= 0; --i) {
      value =
          (value << 8U) | static_cast<unsigned char>(bytes[offset + static_cast<std::size_t>(i)]);
    }
    return value;
  };
  if (at(20, 2) != 1 || at(22, 2) != 1 || at(34, 2) != 16 || at(40, 4) != bytes.size() - kHeader) {
    return std::nullopt;
  }
  Wav wav;
  wav.sampleRate = static_cast<int>(at(24, 4));
  for (std::size_t offset = kHeader; offset + 1 < bytes.size(); offset += 2) {
    wav.samples.push_back(static_cast<std::int16_t>(at(offset, 2)));
  }
  return wav;
}

inline double rms(const std::vector<std::int16_t>& samples) {
  if (samples.empty()) return 0.0;
  double sum = 0.0;
  for (const std::int16_t sample : samples) sum += static_cast<double>(sample) * sample;
  return std::sqrt(sum / static_cast<double>(samples.size()));
}

}  // namespace platform::speech::testing
