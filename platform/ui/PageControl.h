// PageControl: the row of dots under a paged scroll view.
//
//   auto dots = PageControl::create({0, 400, 320, 20});
//   dots->setNumberOfPages(3);
//   dots->setCurrentPage(1);
#pragma once

#include <memory>

#include "platform/ui/Control.h"

namespace platform::ui {

class PageControl final : public Control {
 public:
  static std::shared_ptr<PageControl> create(Rect frame = {});

  int numberOfPages() const { return number_of_pages_; }
  // Keeps the current page within the pages.
  void setNumberOfPages(int pages);
  int currentPage() const { return current_page_; }
  // Clamped to 0 ... numberOfPages - 1.
  void setCurrentPage(int page);
  bool hidesForSinglePage() const { return hides_for_single_page_; }
  void setHidesForSinglePage(bool hides) { hides_for_single_page_ = hides; }

 private:
  explicit PageControl(Rect frame);

  int number_of_pages_ = 0;
  int current_page_ = 0;
  bool hides_for_single_page_ = false;
};

}  // namespace platform::ui
