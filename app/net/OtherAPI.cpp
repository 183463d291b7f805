#include "app/net/OtherAPI.h"

#include <utility>

#include "app/model/Announcement.h"
#include "app/model/Locales.h"
#include "app/model/WalkerType.h"
#include "app/net/FacadeReply.h"
#include "app/net/SessionForm.h"

void OtherAPI::getAllCitiesWithSuccessBlock(SuccessBlock success, ErrorBlock error) {
  SessionForm::withDriver().send("walker/locale-list",
                                 FacadeReply::mapped({ObjClass::of<Locales>()}, {"locales"},
                                                     std::move(success), std::move(error)));
}

void OtherAPI::getAllCarTypeWithSuccessBlock(SuccessBlock success, ErrorBlock error) {
  SessionForm::withDriver().send("walker/walker-types",
                                 FacadeReply::mapped({ObjClass::of<WalkerType>()}, {"walker_types"},
                                                     std::move(success), std::move(error)));
}

void OtherAPI::getAnnouncementWithSuccessBlock(SuccessBlock success, ErrorBlock error) {
  SessionForm::withDriver().send(
      "walker/notification-list",
      FacadeReply::mapped({ObjClass::of<Announcement>()}, {"notifications"}, std::move(success),
                          std::move(error)));
}

void OtherAPI::getSingleAnnouncementWithnotiID(const platform::Value& notiID, SuccessBlock success,
                                               ErrorBlock error) {
  SessionForm()
      .add("id", notiID)
      .send("walker/notification", FacadeReply::mapped({ObjClass::of<Announcement>()}, {"detail"},
                                                       std::move(success), std::move(error)));
}
