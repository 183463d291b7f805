#include "platform/speech/RecordingSpeechSynthesizer.h"

#include <utility>

namespace platform::speech {

void RecordingSpeechSynthesizer::speakUtterance(const std::shared_ptr<SpeechUtterance>& utterance) {
  if (!utterance) return;
  utterances_.push_back(*utterance);
  queued_.push_back(utterance);
}

bool RecordingSpeechSynthesizer::stopSpeakingAtBoundary(SpeechBoundary boundary) {
  stops_.push_back(boundary);
  // Taken out first: a delegate may queue more while it hears about these.
  const auto stopped = std::exchange(queued_, {});
  for (const auto& utterance : stopped) notify(Event::Cancel, utterance);
  return !stopped.empty();
}

void RecordingSpeechSynthesizer::finishSpeaking() {
  // One at a time, as the real one: what a delegate queues meanwhile is spoken too.
  while (!queued_.empty()) {
    const std::shared_ptr<SpeechUtterance> utterance = queued_.front();
    queued_.erase(queued_.begin());
    notify(Event::Start, utterance);
    notify(Event::Finish, utterance);
  }
}

}  // namespace platform::speech
