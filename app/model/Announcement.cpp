/*
 * Describes the announcement's fields for the property table: each entry ties a member to its key
 * and kind.
 */
#include "app/model/Announcement.h"

std::span<const PropertyDescriptor> Announcement::properties() {
  using enum PropertyKind;
  // A static constexpr array, so the span returned below views storage that lives for the whole
  // program.
  static constexpr PropertyDescriptor kTable[] = {
      property<&Announcement::abstract>("abstract", Text),
      property<&Announcement::created_at>("created_at", Text),
      property<&Announcement::icon>("icon", Text),
      property<&Announcement::id>("id", Number),
      property<&Announcement::status>("status", Number),
      property<&Announcement::title>("title", Text),
      property<&Announcement::updated_at>("updated_at", Text),
      property<&Announcement::content>("content", Text),
      property<&Announcement::img_url>("img_url", Text),
  };
  return kTable;
}
