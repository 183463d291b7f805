// WebView: records the addresses it is asked to load; nothing is fetched. A "tel:" address loaded
// in a web view is how the screens offer a call, so the device and tests read them here.
//
//   auto web = WebView::create();
//   web->loadRequest("tel:4001234567");
//   web->loadedAddresses();            // {"tel:4001234567"}
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/ui/View.h"

namespace platform::ui {

class WebView final : public View {
 public:
  static std::shared_ptr<WebView> create(Rect frame = {});

  void loadRequest(std::string address) { loaded_.push_back(std::move(address)); }
  // Every address loaded, oldest first.
  const std::vector<std::string>& loadedAddresses() const { return loaded_; }

 private:
  explicit WebView(Rect frame) : View(frame) {}
  std::vector<std::string> loaded_;
};

}  // namespace platform::ui
