// SpeechCaption: what the application last asked to be read aloud. This machine usually has no
// sound, so the device shows it on the screen, as a caption that stays until the next text.
//
//   synthesizer->speakUtterance(utterance);   // the real synthesizer sets the caption
//   SpeechCaption::text();                    // "出发地,人民广场,..."
//
// Main thread only.
#pragma once

#include <string>

namespace platform::speech::SpeechCaption {

// Empty before anything was read aloud.
const std::string& text();
void set(std::string text);
// Empty again (between tests).
void reset();

}  // namespace platform::speech::SpeechCaption
