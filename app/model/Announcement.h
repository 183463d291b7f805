// Announcement: a notice of the service: the listening screen's pop-out and the announcement list.
// The property names are the server's keys.
//
//   auto announcement = std::make_shared<Announcement>();
//   CommonTools::initWithAttribute(dictionary, *announcement);
//   bool mayPopOut = announcement->status.integerValue() == 1;
//
// A plain value; main thread.
#pragma once

#include <span>
#include <string_view>

#include "app/model/Reflectable.h"
#include "platform/foundation/Value.h"

class Announcement final : public Reflectable {
 public:
  static constexpr std::string_view kClassName = "Announcement";

  static std::span<const PropertyDescriptor> properties();
  std::span<const PropertyDescriptor> descriptors() const override { return properties(); }

  platform::Value abstract;
  platform::Value created_at;
  platform::Value icon;
  platform::Value id;
  platform::Value status;
  platform::Value title;
  platform::Value updated_at;
  platform::Value content;
  platform::Value img_url;
};
