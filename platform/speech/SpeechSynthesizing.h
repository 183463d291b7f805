// SpeechSynthesizing: what the application asks of a speech synthesizer, so that it can be tested
// with RecordingSpeechSynthesizer instead of SpeechSynthesizer (espeak-ng).
//
//   std::shared_ptr<SpeechSynthesizing> synthesizer = SpeechSynthesizer::create();
//   synthesizer->setDelegate(delegate);
//   synthesizer->speakUtterance(utterance);
//
// Main thread only.
#pragma once

#include <memory>
#include <utility>

#include "platform/speech/SpeechSynthesizerDelegate.h"
#include "platform/speech/SpeechUtterance.h"

namespace platform::speech {

enum class SpeechBoundary { Immediate, Word };

class SpeechSynthesizing {
 public:
  virtual ~SpeechSynthesizing() = default;

  // Queues the utterance behind the ones already handed over; it never interrupts them. A null
  // utterance is ignored.
  virtual void speakUtterance(const std::shared_ptr<SpeechUtterance>& utterance) = 0;
  // True from speakUtterance() until the last utterance handed over has finished or been stopped.
  virtual bool isSpeaking() const = 0;
  // Stops the utterance being spoken and drops the queued ones, each reported by didCancel. True
  // when there was anything to stop.
  virtual bool stopSpeakingAtBoundary(SpeechBoundary boundary) = 0;

  void setDelegate(std::weak_ptr<SpeechSynthesizerDelegate> delegate) {
    delegate_ = std::move(delegate);
  }
  std::shared_ptr<SpeechSynthesizerDelegate> delegate() const { return delegate_.lock(); }

 protected:
  enum class Event { Start, Finish, Cancel };
  // Tells the delegate, if it is still there.
  void notify(Event event, const std::shared_ptr<SpeechUtterance>& utterance);

 private:
  std::weak_ptr<SpeechSynthesizerDelegate> delegate_;
};

}  // namespace platform::speech
