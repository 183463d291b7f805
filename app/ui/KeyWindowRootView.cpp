/*
 * Finds the window that hosts overlays and that window's current root view. applicationWindow()
 * looks the window up once and keeps only a weak hold on it, and keyWindowRootView() reads the
 * root screen through it on every call.
 */
#include "app/ui/KeyWindowRootView.h"

#include <vector>

#include "platform/ui/Application.h"
#include "platform/ui/ApplicationDelegate.h"
#include "platform/ui/ViewController.h"

using platform::ui::Application;
using platform::ui::Window;

namespace {

std::shared_ptr<Window> lookUpWindow() {
  Application& app = Application::shared();
  if (const auto& delegate = app.delegate()) {
    if (auto window = delegate->window()) return window;
  }
  const std::vector<std::shared_ptr<Window>> windows = app.windows();
  return windows.empty() ? nullptr : windows.front();
}

}  // namespace

std::shared_ptr<Window> applicationWindow() {
  // Weak, so a window released elsewhere is looked up again rather than kept alive here.
  static std::weak_ptr<Window> cached;
  std::shared_ptr<Window> window = cached.lock();
  if (!window) {
    window = lookUpWindow();
    cached = window;
  }
  return window;
}

std::shared_ptr<platform::ui::View> keyWindowRootView() {
  const std::shared_ptr<Window> window = applicationWindow();
  if (!window) return nullptr;
  const auto& root = window->rootViewController();
  return root ? root->view() : nullptr;
}
