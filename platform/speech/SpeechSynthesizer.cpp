/*
 * Tracks each utterance handed to the queue as an outstanding entry with an id and a shared cancel
 * flag. Stopping raises every flag and forgets the entries. The queue's end callback removes its
 * entry by id and reports Finish or Cancel.
 */
#include "platform/speech/SpeechSynthesizer.h"

#include "platform/foundation/BindWeak.h"
#include "platform/speech/SpeechCaption.h"

#include <algorithm>
#include <utility>

namespace platform::speech {

std::shared_ptr<SpeechSynthesizer> SpeechSynthesizer::create(std::shared_ptr<SpeechQueue> queue) {
  return std::shared_ptr<SpeechSynthesizer>(new SpeechSynthesizer(std::move(queue)));
}

void SpeechSynthesizer::speakUtterance(const std::shared_ptr<SpeechUtterance>& utterance) {
  if (!utterance || !queue_) return;
  SpeechCaption::set(utterance->speechString);
  const Outstanding entry{next_id_++, std::make_shared<std::atomic<bool>>(false)};
  outstanding_.push_back(entry);
  queue_->enqueue({
      .utterance = *utterance,
      .output = AudioOutput::fromEnvironment(),
      .cancelled = entry.cancelled,
      .didStart = bindWeak(*this, &SpeechSynthesizer::notify, Event::Start, utterance),
      .didEnd = bindWeak(*this, &SpeechSynthesizer::ended, entry.id, utterance),
  });
}

bool SpeechSynthesizer::stopSpeakingAtBoundary(SpeechBoundary /*boundary*/) {
  if (outstanding_.empty()) return false;
  for (const Outstanding& entry : outstanding_) *entry.cancelled = true;
  outstanding_.clear();
  return true;
}

void SpeechSynthesizer::ended(std::uint64_t id, const std::shared_ptr<SpeechUtterance>& utterance,
                              bool spoken) {
  // After a stop the entry is already gone, so erasing finds nothing and the delegate is still
  // told.
  std::erase_if(outstanding_, [id](const Outstanding& entry) { return entry.id == id; });
  notify(spoken ? Event::Finish : Event::Cancel, utterance);
}

}  // namespace platform::speech
