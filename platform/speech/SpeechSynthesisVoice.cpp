#include "platform/speech/SpeechSynthesisVoice.h"

#include <array>
#include <string_view>

namespace platform::speech {
namespace {

struct VoiceEntry {
  std::string_view language;
  std::string_view name;
};

// The languages the installed espeak-ng data speaks well enough for announcements. Its plain
// Mandarin voice ("cmn") turns many characters into pinyin and then reads that pinyin with English
// rules; the pinyin-reading variant of the same voice keeps all of it Mandarin.
constexpr std::array kVoices{
    VoiceEntry{"zh-CN", "cmn-latn-pinyin"},
    VoiceEntry{"zh-HK", "yue"},
    VoiceEntry{"en-US", "en-us"},
    VoiceEntry{"en-GB", "en-gb"},
};

}  // namespace

std::shared_ptr<const SpeechSynthesisVoice> SpeechSynthesisVoice::voiceWithLanguage(
    const std::string& language) {
  for (const VoiceEntry& entry : kVoices) {
    if (entry.language == language) {
      return std::shared_ptr<const SpeechSynthesisVoice>(
          new SpeechSynthesisVoice(language, std::string(entry.name)));
    }
  }
  return nullptr;
}

}  // namespace platform::speech
