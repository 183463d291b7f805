#include "platform/speech/EspeakEngine.h"

#include <espeak-ng/espeak_ng.h>

#include <cmath>
#include <vector>

namespace platform::speech {
namespace {

constexpr int kNormalPitch = 50;
constexpr int kPitchPerOctave = 50;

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

}  // namespace

EspeakEngine::EspeakEngine() : owner_(!espeak_claimed.exchange(true)) {}

EspeakEngine::~EspeakEngine() {
  if (!owner_) return;
  if (state_ == State::Ready) espeak_ng_Terminate();
  espeak_claimed = false;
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
  if (state_ != State::Uninitialised) return state_ == State::Ready;
  state_ = State::Failed;
  if (!owner_) return false;
  espeak_ng_InitializePath(nullptr);
  espeak_ng_ERROR_CONTEXT context = nullptr;
  const espeak_ng_STATUS status = espeak_ng_Initialize(&context);
  espeak_ng_ClearErrorContext(&context);
  if (status != ENS_OK) return false;
  if (espeak_ng_InitializeOutput(ENOUTPUT_MODE_SYNCHRONOUS, 0, nullptr) != ENS_OK) {
    espeak_ng_Terminate();
    return false;
  }
  espeak_SetSynthCallback(collectSamples);
  sample_rate_ = espeak_ng_GetSampleRate();
  state_ = State::Ready;
  return true;
}

// Loading a voice reads its dictionary, so the loaded one is kept while utterances share it.
bool EspeakEngine::selectVoice(const std::string& name) {
  if (name == voice_) return true;
  voice_.clear();
  if (espeak_ng_SetVoiceByName(name.c_str()) != ENS_OK) return false;
  voice_ = name;
  return true;
}

std::optional<SpokenAudio> EspeakEngine::synthesize(const SpeechUtterance& utterance,
                                                    const std::atomic<bool>& cancelled) {
  if (!ready()) return std::nullopt;
  if (!selectVoice(utterance.voice ? utterance.voice->name() : kDefaultVoice)) return std::nullopt;
  espeak_ng_SetParameter(espeakRATE, wordsPerMinute(utterance.rate), 0);
  espeak_ng_SetParameter(espeakPITCH, pitch(utterance.pitchMultiplier), 0);

  Collector collector{{}, cancelled};
  current_collector = &collector;
  const std::string& text = utterance.speechString;
  const espeak_ng_STATUS status = espeak_ng_Synthesize(
      text.c_str(), text.size() + 1, 0, POS_CHARACTER, 0, espeakCHARS_UTF8, nullptr, nullptr);
  current_collector = nullptr;
  if (status != ENS_OK || cancelled) return std::nullopt;
  return SpokenAudio{std::move(collector.samples), sample_rate_};
}

}  // namespace platform::speech
