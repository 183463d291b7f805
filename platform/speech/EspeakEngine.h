// EspeakEngine: the SpeechEngine on espeak-ng, in its synchronous mode: the samples are collected
// from espeak-ng's callback, never played by it.
//
// espeak-ng keeps its state per process and is not thread-safe, so one EspeakEngine at a time
// owns it: an engine made while another lives cannot speak (every utterance fails); one made
// after it has gone can. espeak-ng is set up on the process's first utterance and stays so until
// the process ends; without its data every utterance fails, nothing crashes.
//
// The platform's scales are mapped onto espeak-ng's: rate 0..0.5..1 to 80..175..450 words per
// minute (espeak-ng's minimum, normal and maximum), linearly on each side of the default; pitch
// multiplier 0.5..1..2 to pitch 0..50..100, by octaves (50 + 50 log2 m). Volume is applied to the
// samples afterwards (see SpokenAudio), so espeak-ng's own volume stays at its default. A text
// for a Mandarin voice is first written as that voice must read it (MandarinReading).
//
//   SpeechQueue queue(std::make_unique<EspeakEngine>());
//
// synthesize() and phonemes() on one thread at a time.
#pragma once

#include <string>

#include "platform/speech/SpeechEngine.h"

namespace platform::speech {

class EspeakEngine final : public SpeechEngine {
 public:
  // espeak-ng's voice for utterances without a voice.
  static constexpr const char* kDefaultVoice = "en";

  EspeakEngine();
  ~EspeakEngine() override;
  EspeakEngine(const EspeakEngine&) = delete;
  EspeakEngine& operator=(const EspeakEngine&) = delete;

  std::optional<SpokenAudio> synthesize(const SpeechUtterance& utterance,
                                        const std::atomic<bool>& cancelled) override;

  // What espeak-ng reads the utterance's text as, in its phoneme mnemonics, clause after clause;
  // none when it cannot speak the utterance.
  std::optional<std::string> phonemes(const SpeechUtterance& utterance);

  static int wordsPerMinute(float rate);
  static int pitch(float pitchMultiplier);
  // The text espeak-ng is given for the utterance.
  static std::string spokenText(const SpeechUtterance& utterance);

 private:
  bool ready();
  bool selectVoice(const std::string& name);
  // Ready, with the utterance's voice loaded.
  bool prepare(const SpeechUtterance& utterance);

  bool owner_ = false;
  int sample_rate_ = 0;
  std::string voice_;  // the voice espeak-ng has loaded
};

}  // namespace platform::speech
