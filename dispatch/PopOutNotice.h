// PopOutNotice: which of the service's announcements pops out over the listening screen, and
// its picture. An announcement may pop out when its status is 1 and it has a picture ("icon", a
// path on the dispatch server). It pops out once ever: its id goes into the local notice table
// as soon as its picture's download starts, whether or not the picture arrives.
//
//   for (const auto& notice : notices) {
//     if (PopOutNotice::mayPopOut(*notice)) PopOutNotice::checkIfNeedsPopOut(notice, show);
//   }
//
// `show` runs when the picture has arrived (null when it could not be loaded); with several
// downloads, each runs in turn as it ends. Main thread only.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "app/model/Announcement.h"
#include "platform/ui/Image.h"

class PopOutNotice final {
 public:
  using Show = std::function<void(const std::shared_ptr<Announcement>& announcement,
                                  const std::shared_ptr<platform::ui::Image>& picture)>;

  static constexpr std::int64_t kPopOutStatus = 1;

  PopOutNotice() = delete;

  // Status 1 and a picture path that is a text, not empty.
  static bool mayPopOut(const Announcement& announcement);
  // Unless the announcement's id is recorded: downloads its picture for `show` and records the
  // id. A table that cannot be searched counts as holding no id.
  static void checkIfNeedsPopOut(const std::shared_ptr<Announcement>& announcement, Show show);
  // The dispatch server's base address followed by the picture path.
  static std::string pictureAddress(const Announcement& announcement);
  // Whether the id (its 64-bit value) is in the notice table.
  static bool wasShown(std::int64_t id);
};
