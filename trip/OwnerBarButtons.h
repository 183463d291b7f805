// OwnerBarButtons: the owner's two buttons in the freight in-progress screen's navigation bar:
// his portrait on the left, which opens the order's detail popup, and a phone on the right, which
// calls him. Both are 30 × 30 and act on touch-up; the portrait is round.
//
//   OwnerBarButtons::loadPortrait(owner->portrait, bindWeak(*this, &Screen::setPortraitButton));
//   navigationItem().setLeftBarButtonItem(OwnerBarButtons::portrait(image, openPopup));
//   navigationItem().setRightBarButtonItem(OwnerBarButtons::phone(callOwner));
//
// Main thread only.
#pragma once

#include <functional>
#include <memory>

#include "platform/foundation/Value.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Image.h"

namespace OwnerBarButtons {

// Hands `show` the portrait's picture: the default one for a missing or empty address, the
// downloaded one (null when the download failed) for an address of 6 characters or more, later;
// nothing for a shorter address, so that the next poll tries again.
void loadPortrait(const platform::Value& address,
                  std::function<void(const std::shared_ptr<platform::ui::Image>&)> show);

std::shared_ptr<platform::ui::BarButtonItem> portrait(
    const std::shared_ptr<platform::ui::Image>& picture, std::function<void()> open);
std::shared_ptr<platform::ui::BarButtonItem> phone(std::function<void()> call);

}  // namespace OwnerBarButtons
