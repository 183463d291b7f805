// SpeechSynthesizerDelegate: told when a synthesizer starts, finishes or gives up an utterance,
// always on the main queue. Every call has an empty default, so a delegate overrides only what it
// needs. Synthesizers hold their delegate weakly.
//
//   class Announcer final : public SpeechSynthesizerDelegate {
//     void didFinish(SpeechSynthesizing&, const std::shared_ptr<SpeechUtterance>&) override;
//   };
//   synthesizer->setDelegate(announcer);
#pragma once

#include <memory>

#include "platform/speech/SpeechUtterance.h"

namespace platform::speech {

class SpeechSynthesizing;

class SpeechSynthesizerDelegate {
 public:
  virtual ~SpeechSynthesizerDelegate() = default;

  virtual void didStart(SpeechSynthesizing& /*synthesizer*/,
                        const std::shared_ptr<SpeechUtterance>& /*utterance*/) {}
  // The whole utterance was spoken.
  virtual void didFinish(SpeechSynthesizing& /*synthesizer*/,
                         const std::shared_ptr<SpeechUtterance>& /*utterance*/) {}
  // Stopped, or the engine could not speak it; didStart may not have come first.
  virtual void didCancel(SpeechSynthesizing& /*synthesizer*/,
                         const std::shared_ptr<SpeechUtterance>& /*utterance*/) {}
};

}  // namespace platform::speech
