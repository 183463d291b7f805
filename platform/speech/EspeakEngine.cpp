#include "platform/speech/EspeakEngine.h"

#include <espeak-ng/espeak_ng.h>

#include <cmath>
#include <vector>

#include "platform/speech/MandarinReading.h"

namespace platform::speech {
namespace {

constexpr int kNormalPitch = 50;
constexpr int kPitchPerOctave = 50;
// espeak-ng's Mandarin voices ("cmn", "cmn-latn-pinyin").
constexpr std::string_view kMandarinVoicePrefix = "cmn";
// espeak_TextToPhonemes: phoneme mnemonics, not IPA.
constexpr int kPhonemeMnemonics = 0;

std::atomic<bool> espeak_claimed{false};

// The samples of the utterance being synthesised. espeak-ng calls back on the synthesising thread
// and only while espeak_ng_Synthesize() runs, so a plain pointer set around that call is enough.
struct Collector {
  std::vector<std::int16_t> samples;
  const std::atomic<bool>& cancelled;
};
Collector* current_collector = nullptr;

int collectSamples(short* samples, int count, espeak_EVENT* /*events*/) {
  Collector* collector = current_collector;
  if (collector == nullptr || collector->cancelled) return 1;  // 1 stops the synthesis
  if (samples != nullptr && count > 0) {
    collector->samples.insert(collector->samples.end(), samples, samples + count);
  }
  return 0;
}

// espeak-ng set up for the process on first use and never torn down: after espeak_ng_Terminate
// it cannot be set up again (the next termination never returns). Its sample rate; 0 when it
// could not be set up (no voice data).
int processSampleRate() {
  static const int rate = [] {
    espeak_ng_InitializePath(nullptr);
    espeak_ng_ERROR_CONTEXT context = nullptr;
    const espeak_ng_STATUS status = espeak_ng_Initialize(&context);
    espeak_ng_ClearErrorContext(&context);
    if (status != ENS_OK ||
        espeak_ng_InitializeOutput(ENOUTPUT_MODE_SYNCHRONOUS, 0, nullptr) != ENS_OK) {
      return 0;
    }
    espeak_SetSynthCallback(collectSamples);
    return espeak_ng_GetSampleRate();
  }();
  return rate;
}

}  // namespace

EspeakEngine::EspeakEngine() : owner_(!espeak_claimed.exchange(true)) {}

EspeakEngine::~EspeakEngine() {
  if (owner_) espeak_claimed = false;
}

int EspeakEngine::wordsPerMinute(float rate) {
  const float r = clampedOr(rate, kSpeechUtteranceMinimumSpeechRate,
                            kSpeechUtteranceMaximumSpeechRate, kSpeechUtteranceDefaultSpeechRate);
  const float middle = kSpeechUtteranceDefaultSpeechRate;
  const float wpm =
      r <= middle ? espeakRATE_MINIMUM + (espeakRATE_NORMAL - espeakRATE_MINIMUM) * (r / middle)
                  : espeakRATE_NORMAL +
                        (espeakRATE_MAXIMUM - espeakRATE_NORMAL) * ((r - middle) / (1.0F - middle));
  return static_cast<int>(std::lround(wpm));
}

int EspeakEngine::pitch(float pitchMultiplier) {
  const float m = clampedOr(pitchMultiplier, 0.5F, 2.0F, 1.0F);
  return static_cast<int>(std::lround(kNormalPitch + kPitchPerOctave * std::log2(m)));
}

bool EspeakEngine::ready() {
  if (!owner_) return false;
  sample_rate_ = processSampleRate();
  return sample_rate_ > 0;
}

// Loading a voice reads its dictionary, so the loaded one is kept while utterances share it.
bool EspeakEngine::selectVoice(const std::string& name) {
  if (name == voice_) return true;
  voice_.clear();
  if (espeak_ng_SetVoiceByName(name.c_str()) != ENS_OK) return false;
  voice_ = name;
  return true;
}

std::string EspeakEngine::spokenText(const SpeechUtterance& utterance) {
  const bool mandarin =
      utterance.voice && utterance.voice->name().starts_with(kMandarinVoicePrefix);
  return mandarin ? MandarinReading::normalized(utterance.speechString) : utterance.speechString;
}

bool EspeakEngine::prepare(const SpeechUtterance& utterance) {
  return ready() && selectVoice(utterance.voice ? utterance.voice->name() : kDefaultVoice);
}

std::optional<SpokenAudio> EspeakEngine::synthesize(const SpeechUtterance& utterance,
                                                    const std::atomic<bool>& cancelled) {
  if (!prepare(utterance)) return std::nullopt;
  espeak_ng_SetParameter(espeakRATE, wordsPerMinute(utterance.rate), 0);
  espeak_ng_SetParameter(espeakPITCH, pitch(utterance.pitchMultiplier), 0);

  Collector collector{{}, cancelled};
  current_collector = &collector;
  const std::string text = spokenText(utterance);
  const espeak_ng_STATUS status = espeak_ng_Synthesize(
      text.c_str(), text.size() + 1, 0, POS_CHARACTER, 0, espeakCHARS_UTF8, nullptr, nullptr);
  current_collector = nullptr;
  if (status != ENS_OK || cancelled) return std::nullopt;
  return SpokenAudio{std::move(collector.samples), sample_rate_};
}

std::optional<std::string> EspeakEngine::phonemes(const SpeechUtterance& utterance) {
  if (!prepare(utterance)) return std::nullopt;
  const std::string text = spokenText(utterance);
  const void* next = text.c_str();
  std::string read;
  while (next != nullptr) {
    const char* clause = espeak_TextToPhonemes(&next, espeakCHARS_UTF8, kPhonemeMnemonics);
    if (clause == nullptr) break;
    if (!read.empty()) read += ' ';
    read += clause;
  }
  return read;
}

}  // namespace platform::speech
