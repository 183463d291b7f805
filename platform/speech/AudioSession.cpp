/*
 * Keeps one process-wide session whose setters log each call with its argument, store the new
 * value and report success. reset() clears the values and the log together.
 */
#include "platform/speech/AudioSession.h"

namespace platform::speech {

AudioSession& AudioSession::sharedInstance() {
  static AudioSession session;
  return session;
}

bool AudioSession::setCategory(AudioSessionCategory category) {
  state_.calls.push_back({"setCategory", {Value(static_cast<int>(category))}});
  state_.category = category;
  return true;
}

bool AudioSession::setActive(bool active) {
  state_.calls.push_back({"setActive", {Value(active)}});
  state_.active = active;
  return true;
}

void AudioSession::reset() {
  state_ = State();
}

}  // namespace platform::speech
