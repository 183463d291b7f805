// Utility: the application's folders, screens from the storyboard and from nibs, work moved off
// the main thread, the window's touch lock and opening an address.
//
//   auto db = Utility::documentDirectory() + "/LocalFile.sqlite";
//   Utility::goStringUrl(storePage);               // opened only when the platform can
//   Utility::performeBackgroundTask([] { work(); }, [] { showResult(); });
//
// The window is the one keyWindowRootView() hosts overlays in. Main thread only, except the
// background closure of performeBackgroundTask().
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "platform/foundation/Clock.h"
#include "platform/foundation/Url.h"
#include "platform/ui/View.h"
#include "platform/ui/ViewController.h"

class Utility final {
 public:
  Utility() = delete;

  // ---- Folders (paths as text)
  static std::string documentDirectory();
  static std::string libraryDirectory();
  static std::string cachesDirectory();
  // The temporary folder, made when missing.
  static std::string tempDirectory();
  // True when a folder is there or could be made, with the folders above it; false when a file
  // stands in the way or the folder cannot be made.
  static bool ensureExistsOfDirectory(const std::string& path);
  static std::string bundlePath();
  static std::string pathOfBundleFile(std::string_view name);

  // ---- Work off the main thread: `background` on a background thread, then `main` on the main
  // queue. An empty closure is skipped.
  static void performeBackgroundTask(std::function<void()> background, std::function<void()> main);

  // ---- The window
  // Adds the view to the root screen's view; animated, it fades in over 0.3 s.
  static void presentView(const std::shared_ptr<platform::ui::View>& view, bool animated);
  static void lockUserInteraction();
  static void unlockUserInteraction();
  // Locks now and unlocks after the seconds.
  static void lockUserInteractionWithDuration(platform::TimeInterval seconds);

  // ---- Screens
  // The scene of "Main_iPhone" with that identifier.
  static std::shared_ptr<platform::ui::ViewController> controllerWithIdentifier(
      std::string_view identifier);
  static std::shared_ptr<platform::ui::ViewController> controllerInStoryboard(
      std::string_view storyboard, std::string_view identifier);
  // A new screen of the registered class, its view from the nib of the same name; null when no
  // screen class has that name.
  static std::shared_ptr<platform::ui::ViewController> controllerWithNib(
      const std::string& className);

  // ---- Addresses: opened only when the platform can open them; otherwise nothing happens. A
  // text that is no well-formed address (an empty one, one with a blank or an unescaped
  // character) opens nothing.
  static void goStringUrl(std::string_view url);
  static void goURL(const platform::Url& url);
};
