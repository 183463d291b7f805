/*
 * Keeps the caption in one function-local static string, built on first use, which text() reads,
 * set() replaces and reset() empties.
 */
#include "platform/speech/SpeechCaption.h"

#include <utility>

namespace platform::speech::SpeechCaption {
namespace {

std::string& caption() {
  static std::string shown;
  return shown;
}

}  // namespace

const std::string& text() {
  return caption();
}

void set(std::string text) {
  caption() = std::move(text);
}

void reset() {
  caption().clear();
}

}  // namespace platform::speech::SpeechCaption
