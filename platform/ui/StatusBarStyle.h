// StatusBarStyle: how the status bar draws its text: dark on a light bar (Default) or white
// (LightContent). The application keeps the style in force; a controller states the one it
// prefers.
//
//   Application::shared().setStatusBarStyle(StatusBarStyle::LightContent);
#pragma once

namespace platform::ui {

enum class StatusBarStyle { Default, LightContent };

}  // namespace platform::ui
