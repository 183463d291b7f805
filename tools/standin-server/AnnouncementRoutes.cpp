#include "tools/standin-server/AnnouncementRoutes.h"

#include <string>

using platform::Dictionary;
using platform::List;
using platform::Value;

namespace standin {
namespace {

ScriptedReply notificationList(DispatchState& state, const Dictionary& form) {
  if (state.signedIn(form) == nullptr) return refusal(kLoginExpired);
  List notifications(state.announcements.begin(), state.announcements.end());
  return success(Dictionary{{"notifications", std::move(notifications)}});
}

ScriptedReply notification(DispatchState& state, const Dictionary& form) {
  const std::int64_t id = form["id"].integerValue();
  for (const Dictionary& notice : state.announcements) {
    if (notice["id"].integerValue() == id) return success(Dictionary{{"detail", notice}});
  }
  return refusal(kUnknownNotice);
}

ScriptedReply publish(DispatchState& state, const Dictionary& form) {
  const std::string now = timestampNow();
  Dictionary notice{{"id", state.nextAnnouncementId++},
                    {"title", textOf(form["title"])},
                    {"abstract", textOf(form["abstract"])},
                    {"content", textOf(form["content"])},
                    {"status", form["status"].integerValue()},
                    {"icon", textOf(form["icon"])},
                    {"created_at", now},
                    {"updated_at", now}};
  state.announcements.push_back(notice);
  return success(notice);
}

}  // namespace

void addAnnouncementRoutes(Routes& routes) {
  routes.emplace("/walker/notification-list", notificationList);
  routes.emplace("/walker/notification", notification);
  routes.emplace("/standin/announcement", publish);
}

}  // namespace standin
