/*
 * Locks the weak delegate once per event and dispatches to the matching callback; if the delegate
 * has been destroyed, the event is dropped silently.
 */
#include "platform/speech/SpeechSynthesizing.h"

namespace platform::speech {

void SpeechSynthesizing::notify(Event event, const std::shared_ptr<SpeechUtterance>& utterance) {
  const std::shared_ptr<SpeechSynthesizerDelegate> target = delegate();
  if (!target) return;
  switch (event) {
    case Event::Start:
      target->didStart(*this, utterance);
      break;
    case Event::Finish:
      target->didFinish(*this, utterance);
      break;
    case Event::Cancel:
      target->didCancel(*this, utterance);
      break;
  }
}

}  // namespace platform::speech
