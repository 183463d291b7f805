// DelegateLog: a SpeechSynthesizerDelegate that writes down each call as "start 一",
// "finish 一" or "cancel 一" (the utterance's text), in order.
//
//   auto log = std::make_shared<DelegateLog>();
//   synthesizer->setDelegate(log);
//   EXPECT_THAT(log->events, ElementsAre("start 一", "finish 一"));
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/speech/SpeechSynthesizerDelegate.h"

namespace platform::speech::testing {

class DelegateLog final : public SpeechSynthesizerDelegate {
 public:
  void didStart(SpeechSynthesizing& /*synthesizer*/,
                const std::shared_ptr<SpeechUtterance>& utterance) override {
    events.push_back("start " + utterance->speechString);
  }
  void didFinish(SpeechSynthesizing& /*synthesizer*/,
                 const std::shared_ptr<SpeechUtterance>& utterance) override {
    events.push_back("finish " + utterance->speechString);
  }
  void didCancel(SpeechSynthesizing& /*synthesizer*/,
                 const std::shared_ptr<SpeechUtterance>& utterance) override {
    events.push_back("cancel " + utterance->speechString);
  }

  std::vector<std::string> events;
};

}  // namespace platform::speech::testing
