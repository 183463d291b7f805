/*
 * Shows one notice. viewDidLoad makes the page the body view's delegate and fetches the notice by
 * the id it was handed. The weakly bound reply replaces the handed notice and fills the title,
 * body and date labels. Between appearing and disappearing, each content-size change of the body
 * centres it again.
 */
#include "wallet/AnnouncementDetailViewController.h"

#include <string>

#include "app/net/OtherAPI.h"
#include "app/ui/DisplayText.h"
#include "app/ui/Outlet.h"
#include "platform/foundation/BindWeak.h"

std::shared_ptr<AnnouncementDetailViewController> AnnouncementDetailViewController::create() {
  return std::shared_ptr<AnnouncementDetailViewController>(new AnnouncementDetailViewController());
}

void AnnouncementDetailViewController::declareConnections(platform::ui::Connections& connections) {
  connections.outlet("titleTxt", titleTxt_);
  connections.outlet("bodyTxt", bodyTxt_);
  connections.outlet("dateTxt", dateTxt_);
  connections.action("goBack:", &AnnouncementDetailViewController::goBack);
}

void AnnouncementDetailViewController::viewDidLoad() {
  if (auto body = bodyTxt_.lock()) body->setDelegate(platform::weakFrom(*this));
  requestNotice();
}

void AnnouncementDetailViewController::requestNotice() {
  // A notice without an id cannot be fetched.
  if (announcement_ == nullptr || announcement_->id.isNil()) return;
  OtherAPI::getSingleAnnouncementWithnotiID(
      announcement_->id, platform::bindWeak(*this, &AnnouncementDetailViewController::showNotice),
      {});
}

void AnnouncementDetailViewController::showNotice(const std::shared_ptr<Announcement>& notice) {
  // A null reply changes nothing: the handed notice and the labels stay as they were.
  if (notice == nullptr) return;
  announcement_ = notice;
  Outlet::setText(titleTxt_, DisplayText::of(notice->title));
  Outlet::setText(bodyTxt_, DisplayText::of(notice->content));
  Outlet::setText(dateTxt_, DisplayText::of(notice->updated_at));
}

void AnnouncementDetailViewController::viewWillAppear(bool) {
  if (auto body = bodyTxt_.lock()) {
    // Bound weakly and cleared again in viewWillDisappear, so the body calls back only while the
    // page is on screen.
    body->onContentSizeChange =
        platform::bindWeak(*this, &AnnouncementDetailViewController::centreBody);
  }
}

void AnnouncementDetailViewController::viewWillDisappear(bool) {
  if (auto body = bodyTxt_.lock()) body->onContentSizeChange = nullptr;
}

void AnnouncementDetailViewController::centreBody() {
  const auto body = bodyTxt_.lock();
  if (body == nullptr) return;
  // A view 400 high holding content 300 high at zoom 1 gives top 50, so the offset is -50 and the
  // content sits 50 below the top; content taller than the view gives a negative top and offset 0.
  const double top =
      (body->bounds().size.height - body->contentSize().height * body->zoomScale()) / 2;
  body->setContentOffset({0, top >= 0 ? -top : 0});
}

void AnnouncementDetailViewController::goBack() {
  dismissViewControllerAnimated(true);
}
