// AnnouncementScreen: the call through which a screen that opens an announcement's page hands it
// the announcement, before it shows. The page overrides it; a screen that does not take one
// ignores it, as a message the screen does not answer would.
//
//   auto page = Utility::controllerWithIdentifier("announceDetailVC");
//   AnnouncementScreen::hand(page, announcement);   // nothing when the page is no taker
//   presenter->presentViewController(page, true);
//
// Main thread only.
#pragma once

#include <memory>

#include "app/model/Announcement.h"
#include "platform/ui/ViewController.h"

class AnnouncementScreen {
 public:
  virtual ~AnnouncementScreen() = default;

  virtual void setAnnouncement(std::shared_ptr<Announcement> /*announcement*/) {}

  // `screen`'s setAnnouncement when it is an AnnouncementScreen.
  static void hand(const std::shared_ptr<platform::ui::ViewController>& screen,
                   const std::shared_ptr<Announcement>& announcement) {
    if (auto* taker = dynamic_cast<AnnouncementScreen*>(screen.get())) {
      taker->setAnnouncement(announcement);
    }
  }

 protected:
  AnnouncementScreen() = default;
  AnnouncementScreen(const AnnouncementScreen&) = default;
  AnnouncementScreen& operator=(const AnnouncementScreen&) = default;
};
