/*
 * Loads top-level views from nibs and puts up or takes down the busy veil. loadFramNib() checks
 * that the nib file exists before loading, so a missing nib gives null. addActivity() and
 * removeActivity() find each other's veil through its tag, and the view takes no touches between
 * the two calls.
 */
#include "app/ui/LoadNib.h"

#include <filesystem>
#include <optional>
#include <system_error>
#include <vector>

#include "platform/ui/ActivityIndicatorView.h"
#include "platform/ui/Color.h"
#include "platform/ui/LayoutLoader.h"
#include "platform/ui/Nib.h"

namespace LoadNib {

using platform::ui::ActivityIndicatorStyle;
using platform::ui::ActivityIndicatorView;
using platform::ui::AutoresizingMask;
using platform::ui::Color;
using platform::ui::View;

namespace {

constexpr double kSpinnerSide = 25;
constexpr double kVeilAlpha = 0.4;

bool nibExists(std::string_view nibName) {
  const std::optional<std::filesystem::path> path =
      platform::ui::LayoutLoader::path("nibs", nibName);
  // A file that cannot be examined counts as missing rather than throwing.
  std::error_code ignored;
  return path && std::filesystem::is_regular_file(*path, ignored);
}

}  // namespace

std::shared_ptr<View> loadFramNib(std::string_view nibName) {
  // Callers cope with a missing nib; a nib that is there but does not fit is a fault to show.
  if (!nibExists(nibName)) return nullptr;
  const std::vector<std::shared_ptr<View>> objects = platform::ui::Nib::loadNamed(nibName);
  return objects.empty() ? nullptr : objects.front();
}

void addActivity(const std::shared_ptr<View>& view) {
  if (!view) return;
  auto veil = View::create(view->bounds());
  veil->setTag(kActivityTag);
  veil->setAutoresizingMask(AutoresizingMask::FlexibleWidth | AutoresizingMask::FlexibleHeight);
  veil->setBackgroundColor(Color::black().withAlpha(kVeilAlpha));
  view->addSubview(veil);
  // Touches are turned off on the view itself, and only removeActivity() turns them back on.
  view->setUserInteractionEnabled(false);

  auto spinner = ActivityIndicatorView::create(ActivityIndicatorStyle::Gray);
  const platform::ui::Size size = veil->frame().size;
  // Centred in the veil: for a 100 × 60 view the spinner's origin is (37.5, 17.5).
  spinner->setFrame({(size.width - kSpinnerSide) * 0.5, (size.height - kSpinnerSide) * 0.5,
                     kSpinnerSide, kSpinnerSide});
  spinner->setHidden(false);
  spinner->setColor(Color::white());
  veil->addSubview(spinner);
  spinner->startAnimating();
}

void removeActivity(const std::shared_ptr<View>& view) {
  if (!view) return;
  // With two veils added, one call removes one veil and already turns touches back on.
  const std::shared_ptr<View> veil = view->viewWithTag(kActivityTag);
  if (!veil) return;
  veil->removeFromSuperview();
  view->setUserInteractionEnabled(true);
}

}  // namespace LoadNib
