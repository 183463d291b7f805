// OtherAPI: reference data and announcements: the cities and car types the service offers, the
// announcement list and one announcement. Each method hands its caller a typed result: the
// success closure receives the mapped entities (an empty list when the reply has none), the
// error closure the refusal (ReplyError). A failed transfer calls neither closure, and a form
// that lacks a stored value or an argument is not sent (the error closure gets no data).
//
//   OtherAPI::getAnnouncementWithSuccessBlock(
//       [](const std::vector<std::shared_ptr<Announcement>>& notices) { show(notices); },
//       [](const ReplyError& error) { ... });
//
// Class methods only; main thread.
#pragma once

#include <memory>
#include <vector>

#include "app/model/Announcement.h"
#include "app/model/Locales.h"
#include "app/model/WalkerType.h"
#include "app/net/FacadeReply.h"
#include "platform/foundation/Value.h"

class OtherAPI final {
 public:
  template <class T>
  using ListBlock = FacadeReply::Success<std::vector<std::shared_ptr<T>>>;
  using AnnouncementBlock = FacadeReply::Success<std::shared_ptr<Announcement>>;
  using ErrorBlock = FacadeReply::Refusal;

  OtherAPI() = delete;

  // "walker/locale-list": data "locales" mapped onto Locales.
  static void getAllCitiesWithSuccessBlock(ListBlock<Locales> success, ErrorBlock error);
  // "walker/walker-types": data "walker_types" mapped onto WalkerType.
  static void getAllCarTypeWithSuccessBlock(ListBlock<WalkerType> success, ErrorBlock error);
  // "walker/notification-list": data "notifications" mapped onto Announcement.
  static void getAnnouncementWithSuccessBlock(ListBlock<Announcement> success, ErrorBlock error);
  // "walker/notification" with "id" alone, no driver pair: data "detail" mapped onto
  // Announcement (null when the reply lacks it).
  static void getSingleAnnouncementWithnotiID(const platform::Value& notiID,
                                              AnnouncementBlock success, ErrorBlock error);
};
