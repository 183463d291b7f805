/*
 * Keeps the page count non-negative and the current page inside it.
 */
#include "platform/ui/PageControl.h"

#include <algorithm>

namespace platform::ui {

std::shared_ptr<PageControl> PageControl::create(Rect frame) {
  return std::shared_ptr<PageControl>(new PageControl(frame));
}

PageControl::PageControl(Rect frame) : Control(frame) {}

void PageControl::setNumberOfPages(int pages) {
  // Negative counts become 0, then the page is clamped again; for example, five pages on page 4
  // cut to three moves the page to 2.
  number_of_pages_ = std::max(0, pages);
  setCurrentPage(current_page_);
}

void PageControl::setCurrentPage(int page) {
  // With no pages the range is 0 to 0, so the page is 0.
  current_page_ = std::clamp(page, 0, std::max(0, number_of_pages_ - 1));
}

}  // namespace platform::ui
