/*
 * Decides whether an announcement pops out and, the first time only, loads its picture and records
 * its id in the local notice table. checkIfNeedsPopOut first asks wasShown, then starts the
 * download through the shared image loader, and writes the id without waiting for it. The id's
 * 64-bit value is what both the search and the insert use, so the two table calls match. The
 * `show` callback holds the announcement alive until the download ends.
 */
#include "dispatch/PopOutNotice.h"

#include <optional>
#include <utility>

#include "app/store/DbFile.h"
#include "app/store/OrderTable.h"
#include "platform/foundation/Bundle.h"
#include "platform/net/FormEncoding.h"
#include "platform/services/ImageLoader.h"

using platform::Value;

namespace {

// The id as a 64-bit number, so that it is stored and looked up as its decimal text.
Value noticeId(const Announcement& announcement) {
  return Value(announcement.id.integerValue());
}

}  // namespace

bool PopOutNotice::mayPopOut(const Announcement& announcement) {
  return announcement.status.integerValue() == kPopOutStatus && announcement.icon.isText() &&
         !announcement.icon.text().empty();
}

void PopOutNotice::checkIfNeedsPopOut(const std::shared_ptr<Announcement>& announcement,
                                      Show show) {
  // A null announcement, or one whose id is already in the table, does nothing.
  if (!announcement || wasShown(announcement->id.integerValue())) return;
  platform::services::ImageLoader::shared().downloadImage(
      pictureAddress(*announcement), platform::services::ImageLoadOptions::None,
      [announcement, show = std::move(show)](const std::shared_ptr<platform::ui::Image>& picture) {
        if (show) show(announcement, picture);
      });
  // Recorded at once: the notice never pops out again, whether or not its picture comes.
  DbFile::insertList(OrderTable::kNoticeTableName, {std::string(OrderTable::kNoticeColumnName)},
                     {noticeId(*announcement)});
}

std::string PopOutNotice::pictureAddress(const Announcement& announcement) {
  const Value& icon = announcement.icon;
  // A non-text icon adds nothing, leaving only the base address; the joined address is
  // percent-escaped as a whole.
  return platform::FormEncoding::percentEscapeUrl(
      platform::Bundle::setting("ServerBaseAddress").text() + (icon.isText() ? icon.text() : ""));
}

bool PopOutNotice::wasShown(std::int64_t id) {
  const std::optional<DbFile::Rows> rows = DbFile::searchListByValue(
      OrderTable::kNoticeTableName, std::string(OrderTable::kNoticeColumnName) + "=?", {Value(id)});
  // A search that fails gives no rows, and so does an empty result; both count as not shown.
  return rows && !rows->empty();
}
