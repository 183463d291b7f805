// AnnouncementRoutes: the stand-in server's notices:
//   "/walker/notification-list"  every notice, for a signed-in driver ("4003" otherwise);
//   "/walker/notification"       one notice by its "id" alone (kUnknownNotice for none);
// and "/standin/announcement" ("title", "abstract", "content", "status", "icon"), which publishes
// a new notice dated now, as the service's staff would.
#pragma once

#include "tools/standin-server/DispatchState.h"

namespace standin {

constexpr int kUnknownNotice = 5006;

void addAnnouncementRoutes(Routes& routes);

}  // namespace standin
