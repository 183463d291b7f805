#include "platform/speech/WavFile.h"

#include <gtest/gtest.h>

#include <string>

namespace platform::speech {
namespace {

using namespace std::string_literals;

// The canonical header, byte by byte, for mono 16-bit PCM at 22050 Hz and `dataSize` bytes.
std::string header(char dataSize) {
  return "RIFF"s + static_cast<char>(36 + dataSize) + "\0\0\0"s +  // RIFF size
         "WAVEfmt "s + "\x10\0\0\0"s +                             // fmt chunk of 16 bytes
         "\x01\0"s + "\x01\0"s +                                   // PCM, one channel
         "\x22\x56\0\0"s +                                         // 22050 samples per second
         "\x44\xAC\0\0"s +                                         // 44100 bytes per second
         "\x02\0"s + "\x10\0"s +                                   // 2-byte frames, 16 bits
         "data"s + dataSize + "\0\0\0"s;
}

TEST(WavFile, HeaderDescribesSixteenBitMonoPcmAndSamplesAreLittleEndian) {
  const SpokenAudio audio{{0, 1, -1, 32767, -32768}, 22050};
  const std::string expected =
      header(10) + "\0\0"s + "\x01\0"s + "\xFF\xFF"s + "\xFF\x7F"s + "\x00\x80"s;
  EXPECT_EQ(encodeWav(audio), expected);
}

TEST(WavFile, NoSamplesGiveAHeaderWithAnEmptyDataChunk) {
  EXPECT_EQ(encodeWav({{}, 22050}), header(0));
}

}  // namespace
}  // namespace platform::speech
