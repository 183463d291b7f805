// keyWindowRootView: the view that hosts the application's text overlays and hidden call views:
// the root view of whatever screen is the window's root right now.
//
//   auto hud = ProgressHUD::showHUDAddedTo(keyWindowRootView(), true);
//
// The window is the application delegate's window, else the application's first window. It is
// looked up on the first call and kept while it lives (a window nobody else keeps is off screen);
// the root screen is read on every call, so a change of root is followed at once. Main thread
// only.
#pragma once

#include <memory>

#include "platform/ui/View.h"
#include "platform/ui/Window.h"

// The window described above; null when the application has none.
std::shared_ptr<platform::ui::Window> applicationWindow();

// The root view of the window's root screen (loading it when needed); null without a window or
// a root screen.
std::shared_ptr<platform::ui::View> keyWindowRootView();
