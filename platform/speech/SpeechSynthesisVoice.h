// SpeechSynthesisVoice: a voice of the speech synthesizer, found by its language tag. `name()` is
// the synthesizer engine's own name for the voice ("cmn-latn-pinyin", espeak-ng's Mandarin).
//
//   utterance->voice = SpeechSynthesisVoice::voiceWithLanguage("zh-CN");
//
// Immutable; any thread.
#pragma once

#include <memory>
#include <string>
#include <utility>

namespace platform::speech {

class SpeechSynthesisVoice final {
 public:
  // The voice for a language tag such as "zh-CN"; null when no voice speaks it.
  static std::shared_ptr<const SpeechSynthesisVoice> voiceWithLanguage(const std::string& language);

  const std::string& language() const { return language_; }
  const std::string& name() const { return name_; }

 private:
  SpeechSynthesisVoice(std::string language, std::string name)
      : language_(std::move(language)), name_(std::move(name)) {}

  std::string language_;
  std::string name_;
};

}  // namespace platform::speech
