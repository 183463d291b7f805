/*
 * Sends each reference-data request with FacadeReply::mappedList() or mappedEntity(), naming the
 * member of the reply to map. The three list requests carry the stored driver pair; the single
 * announcement sends only its id.
 */
#include "app/net/OtherAPI.h"

#include <utility>

#include "app/net/SessionForm.h"

void OtherAPI::getAllCitiesWithSuccessBlock(ListBlock<Locales> success, ErrorBlock error) {
  SessionForm::withDriver().send(
      "walker/locale-list",
      FacadeReply::mappedList<Locales>("locales", std::move(success), std::move(error)));
}

void OtherAPI::getAllCarTypeWithSuccessBlock(ListBlock<WalkerType> success, ErrorBlock error) {
  SessionForm::withDriver().send(
      "walker/walker-types",
      FacadeReply::mappedList<WalkerType>("walker_types", std::move(success), std::move(error)));
}

void OtherAPI::getAnnouncementWithSuccessBlock(ListBlock<Announcement> success, ErrorBlock error) {
  SessionForm::withDriver().send(
      "walker/notification-list",
      FacadeReply::mappedList<Announcement>("notifications", std::move(success), std::move(error)));
}

void OtherAPI::getSingleAnnouncementWithnotiID(const platform::Value& notiID,
                                               AnnouncementBlock success, ErrorBlock error) {
  // A nil id marks the form incomplete, so nothing is sent and the handler gets an empty value
  // instead.
  SessionForm()
      .add("id", notiID)
      .send("walker/notification", FacadeReply::mappedEntity<Announcement>(
                                       "detail", std::move(success), std::move(error)));
}
