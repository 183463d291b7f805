// AnnouncementRoutes: the stand-in server's notices:
//   "/walker/notification-list"  every notice, for a signed-in driver ("4003" otherwise);
//   "/walker/notification"       one notice by its "id" alone (kUnknownNotice for none);
// and the server's own:
//   "/standin/announcement"      publishes a notice dated now ("title", "abstract", "content",
//                                "status", "icon"; with "picture" 1 its icon is the stand-in's
//                                own picture, so it pops out over the listening screen when its
//                                status is 1);
//   "/standin/notice-picture.png" that picture, a small PNG;
//   "/standin/expect-picture-fetches" 200 when the picture has been served "fetches" times, else
//                                409 with the count, so that a scenario's server command fails.
//
//   server standin/announcement {"title": "春节安排", "status": 1, "picture": 1}
#pragma once

#include <string_view>

#include "tools/standin-server/DispatchState.h"

namespace standin {

constexpr int kUnknownNotice = 5006;
// The icon of a notice published with a picture: a path on the server, as the service's are.
constexpr std::string_view kNoticePicturePath = "standin/notice-picture.png";

void addAnnouncementRoutes(Routes& routes);

}  // namespace standin
