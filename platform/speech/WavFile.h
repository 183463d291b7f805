// encodeWav: spoken audio as the bytes of a RIFF/WAVE file (PCM, 16-bit, mono, little-endian, the
// canonical 44-byte header).
//
//   writeFile(path, encodeWav(audio));
#pragma once

#include <string>

#include "platform/speech/SpokenAudio.h"

namespace platform::speech {

std::string encodeWav(const SpokenAudio& audio);

}  // namespace platform::speech
