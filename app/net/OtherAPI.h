// OtherAPI: reference data and announcements: the cities and car types the service offers, the
// announcement list and one announcement. Each method hands the reply to the caller's closures;
// a failed transfer calls neither closure, and a form that lacks a stored value or an argument is
// not sent (the error closure gets "暂无数据").
//
//   OtherAPI::getAnnouncementWithSuccessBlock([](Value list, Value) {
//     for (const Value& notice : list.at(0).list()) { auto a = notice.objectAs<Announcement>(); }
//   }, [](const std::string& error) { ... });
//
// Class methods only; main thread.
#pragma once

#include "app/net/ResponseModel.h"
#include "platform/foundation/Value.h"

class OtherAPI final {
 public:
  using SuccessBlock = ResponseModel::SuccessBlock;
  using ErrorBlock = ResponseModel::ErrorBlock;

  OtherAPI() = delete;

  // "walker/locale-list". Success: ([data "locales" mapped onto Locales], none).
  static void getAllCitiesWithSuccessBlock(SuccessBlock success, ErrorBlock error);
  // "walker/walker-types". Success: ([data "walker_types" mapped onto WalkerType], none).
  static void getAllCarTypeWithSuccessBlock(SuccessBlock success, ErrorBlock error);
  // "walker/notification-list". Success: ([data "notifications" mapped onto Announcement], none).
  static void getAnnouncementWithSuccessBlock(SuccessBlock success, ErrorBlock error);
  // "walker/notification" with "id" alone, no driver pair. Success: ([data "detail" mapped onto
  // Announcement], none).
  static void getSingleAnnouncementWithnotiID(const platform::Value& notiID, SuccessBlock success,
                                              ErrorBlock error);
};
