// AnnouncementDetailViewController: the page of one notice ("announceDetailVC"), opened from the
// announcement list and from the listening screen's pop-out notice. It fetches the full notice by
// the id of the one it is handed and shows its title, body and date; a body shorter than its view
// sits in the middle of it.
//
//   auto page = storyboard->instantiateViewControllerWithIdentifier("announceDetailVC");
//   AnnouncementScreen::hand(page, notice);   // only its id is read before the fetch
//   presenter->presentViewController(page, true);
//
// Main thread only.
#pragma once

#include <memory>

#include "app/AnnouncementScreen.h"
#include "app/model/Announcement.h"
#include "platform/ui/Label.h"
#include "platform/ui/LayoutOwner.h"
#include "platform/ui/TextView.h"
#include "platform/ui/ViewController.h"

class AnnouncementDetailViewController final : public platform::ui::ViewController,
                                               public platform::ui::LayoutOwner,
                                               public platform::ui::TextViewDelegate,
                                               public AnnouncementScreen {
 public:
  static std::shared_ptr<AnnouncementDetailViewController> create();

  void declareConnections(platform::ui::Connections& connections) override;
  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;
  void viewWillDisappear(bool animated) override;

  const std::shared_ptr<Announcement>& announcement() const { return announcement_; }
  void setAnnouncement(std::shared_ptr<Announcement> announcement) override {
    announcement_ = std::move(announcement);
  }

  // The body is read, never edited.
  bool textViewShouldBeginEditing(platform::ui::TextView&) override { return false; }
  void goBack();

 private:
  AnnouncementDetailViewController() = default;

  void requestNotice();
  void showNotice(const std::shared_ptr<Announcement>& notice);
  // Moves the body's content so that a body shorter than the view sits in its middle.
  void centreBody();

  std::shared_ptr<Announcement> announcement_;
  std::weak_ptr<platform::ui::Label> titleTxt_;
  std::weak_ptr<platform::ui::TextView> bodyTxt_;
  std::weak_ptr<platform::ui::Label> dateTxt_;
};
