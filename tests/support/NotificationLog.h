// NotificationLog: records the notifications posted on the default centre under the given names,
// in order, for as long as it lives.
//
//   support::NotificationLog log{{"OrderStatusChange"}};
//   deliverPush(2004);
//   EXPECT_EQ(log.posted.size(), 1u);
//
// Main thread only.
#pragma once

#include <string>
#include <vector>

#include "platform/foundation/NotificationCenter.h"

namespace support {

class NotificationLog final {
 public:
  explicit NotificationLog(const std::vector<std::string>& names) {
    for (const std::string& name : names) {
      tokens_.push_back(platform::NotificationCenter::defaultCenter().addObserver(
          name, [this](const platform::Notification& n) { posted.push_back(n); }));
    }
  }
  NotificationLog(const NotificationLog&) = delete;
  NotificationLog& operator=(const NotificationLog&) = delete;

  std::vector<platform::Notification> posted;

 private:
  std::vector<platform::ObserverToken> tokens_;
};

}  // namespace support
