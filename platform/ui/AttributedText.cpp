#include "platform/ui/AttributedText.h"

namespace platform::ui {

AttributedText AttributedText::plain(std::string text) {
  AttributedText result;
  if (!text.empty()) result.append({std::move(text), std::nullopt, std::nullopt});
  return result;
}

std::string AttributedText::string() const {
  std::string joined;
  for (const TextRun& run : runs_) joined += run.text;
  return joined;
}

}  // namespace platform::ui
