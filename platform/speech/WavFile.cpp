/*
 * Serialises SpokenAudio as a 44-byte canonical WAVE header followed by the raw samples. Every
 * multi-byte field is written little-endian through put16 and put32.
 */
#include "platform/speech/WavFile.h"

#include <cstdint>

namespace platform::speech {
namespace {

constexpr std::uint16_t kPcmFormat = 1;
constexpr std::uint16_t kChannels = 1;
constexpr std::uint16_t kBitsPerSample = 16;
// Two bytes per frame: one 16-bit channel.
constexpr std::uint16_t kBytesPerFrame = kChannels * kBitsPerSample / 8;
constexpr std::uint32_t kFormatChunkSize = 16;
// "WAVE" and the headers of the "fmt " and "data" chunks, which the RIFF size counts.
constexpr std::uint32_t kRiffOverhead = 4 + (8 + kFormatChunkSize) + 8;

// Low byte first: 0x1234 is written as 0x34, then 0x12.
void put16(std::string& out, std::uint16_t value) {
  out.push_back(static_cast<char>(value & 0xFFU));
  out.push_back(static_cast<char>(value >> 8U));
}

void put32(std::string& out, std::uint32_t value) {
  put16(out, static_cast<std::uint16_t>(value & 0xFFFFU));
  put16(out, static_cast<std::uint16_t>(value >> 16U));
}

}  // namespace

std::string encodeWav(const SpokenAudio& audio) {
  const auto rate = static_cast<std::uint32_t>(audio.sampleRate);
  // For example, 22050 samples give 44100 data bytes, a RIFF size of 36 + 44100 = 44136 and a file
  // of 44144 bytes.
  const auto dataSize = static_cast<std::uint32_t>(audio.samples.size() * kBytesPerFrame);
  std::string out;
  out.reserve(kRiffOverhead + 8 + dataSize);
  out += "RIFF";
  put32(out, kRiffOverhead + dataSize);
  out += "WAVEfmt ";
  put32(out, kFormatChunkSize);
  put16(out, kPcmFormat);
  put16(out, kChannels);
  put32(out, rate);
  // Byte rate: 22050 Hz × 2 bytes per frame = 44100.
  put32(out, rate * kBytesPerFrame);
  put16(out, kBytesPerFrame);
  put16(out, kBitsPerSample);
  out += "data";
  put32(out, dataSize);
  // The uint16 cast keeps a negative sample's two's-complement bits, so -1 is written as 0xFF
  // 0xFF.
  for (const std::int16_t sample : audio.samples) put16(out, static_cast<std::uint16_t>(sample));
  return out;
}

}  // namespace platform::speech
