/*
 * Static helpers over the platform: folder and resource paths as text, background work handed back
 * to the main queue, views added to the root screen, the window-wide touch lock, screens from
 * storyboards or nibs, and addresses passed to the application.
 */
#include "app/ui/Utility.h"

#include <filesystem>
#include <optional>
#include <system_error>
#include <utility>

#include "app/ui/KeyWindowRootView.h"
#include "platform/foundation/Bundle.h"
#include "platform/foundation/Directories.h"
#include "platform/foundation/Dispatch.h"
#include "platform/ui/Application.h"
#include "platform/ui/ClassRegistry.h"
#include "platform/ui/Nib.h"
#include "platform/ui/Storyboard.h"

namespace fs = std::filesystem;

namespace {

constexpr platform::TimeInterval kPresentFadeDuration = 0.3;

// Without a window, both lock and unlock do nothing.
void setWindowInteraction(bool enabled) {
  if (auto window = applicationWindow()) window->setUserInteractionEnabled(enabled);
}

}  // namespace

std::string Utility::documentDirectory() {
  return platform::Directories::documents().string();
}

std::string Utility::libraryDirectory() {
  return platform::Directories::library().string();
}

std::string Utility::cachesDirectory() {
  return platform::Directories::caches().string();
}

std::string Utility::tempDirectory() {
  const std::string path = platform::Directories::temporary().string();
  // The folder is made on every call, so one removed in the meantime is back before the path is
  // used.
  ensureExistsOfDirectory(path);
  return path;
}

bool Utility::ensureExistsOfDirectory(const std::string& path) {
  std::error_code error;
  // The error_code overloads keep a failure from throwing; the result is read only at the end.
  if (fs::is_directory(path, error)) return true;
  fs::create_directories(path, error);
  // A file standing at the path makes creation fail, so this gives false.
  return !error && fs::is_directory(path, error);
}

std::string Utility::bundlePath() {
  return platform::Bundle::resourcesDirectory().string();
}

std::string Utility::pathOfBundleFile(std::string_view name) {
  // Joined with the path operator, so "a.png" gives the resources folder plus "/a.png"; the file
  // need not exist.
  return (platform::Bundle::resourcesDirectory() / name).string();
}

void Utility::performeBackgroundTask(std::function<void()> background, std::function<void()> main) {
  platform::dispatch::background([background = std::move(background), main = std::move(main)] {
    if (background) background();
    // main is queued only after background has returned, so it sees background's results.
    if (main) platform::dispatch::main(main);
  });
}

void Utility::presentView(const std::shared_ptr<platform::ui::View>& view, bool animated) {
  const auto root = keyWindowRootView();
  if (!view || !root) return;
  root->addSubview(view);
  if (!animated) return;
  // Alpha is set to 0 after the view is added, so the view first appears invisible and then fades
  // to 1.
  view->setAlpha(0);
  platform::ui::View::animate(kPresentFadeDuration, [&view] { view->setAlpha(1); });
}

void Utility::lockUserInteraction() {
  setWindowInteraction(false);
}

void Utility::unlockUserInteraction() {
  setWindowInteraction(true);
}

void Utility::lockUserInteractionWithDuration(platform::TimeInterval seconds) {
  lockUserInteraction();
  // Overlapping calls are not counted: the first delay to end unlocks the window, even while
  // another lock's time still runs.
  platform::dispatch::after(seconds, &Utility::unlockUserInteraction);
}

std::shared_ptr<platform::ui::ViewController> Utility::controllerWithIdentifier(
    std::string_view identifier) {
  return controllerInStoryboard("Main_iPhone", identifier);
}

std::shared_ptr<platform::ui::ViewController> Utility::controllerInStoryboard(
    std::string_view storyboard, std::string_view identifier) {
  return platform::ui::Storyboard::storyboardWithName(storyboard)
      ->instantiateViewControllerWithIdentifier(identifier);
}

std::shared_ptr<platform::ui::ViewController> Utility::controllerWithNib(
    const std::string& className) {
  auto controller = platform::ui::ClassRegistry::makeViewController(className);
  // The nib carries the class's own name; a null controller skips it.
  if (controller) platform::ui::Nib::initWithNibName(*controller, className);
  return controller;
}

void Utility::goStringUrl(std::string_view url) {
  if (const std::optional<platform::Url> address = platform::Url::fromString(url)) goURL(*address);
}

void Utility::goURL(const platform::Url& url) {
  platform::ui::Application& app = platform::ui::Application::shared();
  // A refusal from canOpenURL leaves nothing open and nothing shown.
  if (app.canOpenURL(url.text())) app.openURL(url.text());
}
