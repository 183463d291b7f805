// AudioSession: the stand-in of the application's shared audio session: its category and
// whether it is active. Speech and sounds read it; every change is recorded.
//
//   AudioSession& session = AudioSession::sharedInstance();
//   session.setCategory(AudioSessionCategory::Playback);
//   session.setActive(true);
//
// Main thread only.
#pragma once

#include <vector>

#include "platform/services/ServiceCall.h"

namespace platform::speech {

enum class AudioSessionCategory { SoloAmbient, Ambient, Playback };

class AudioSession final {
 public:
  static AudioSession& sharedInstance();
  AudioSession(const AudioSession&) = delete;
  AudioSession& operator=(const AudioSession&) = delete;

  // Each returns whether the change succeeded; the stand-in always succeeds.
  bool setCategory(AudioSessionCategory category);
  bool setActive(bool active);

  AudioSessionCategory category() const { return state_.category; }
  bool isActive() const { return state_.active; }
  // The category is recorded as its enumerator's number.
  const std::vector<services::ServiceCall>& calls() const { return state_.calls; }
  // Back to an inactive solo-ambient session (between tests).
  void reset();

 private:
  struct State {
    AudioSessionCategory category = AudioSessionCategory::SoloAmbient;
    bool active = false;
    std::vector<services::ServiceCall> calls;
  };

  AudioSession() = default;

  State state_;
};

}  // namespace platform::speech
