// UserProtocolText: the terms of use between the driver and the service's operator, shown on the
// terms screen: headed with the product's name, addressed to the user, in numbered sections that
// begin with the definitions. Registering means accepting them. A constant of the application,
// never loaded from the server.
//
//   txvUserProtocol->setText(std::string(UserProtocolText::kText));
#pragma once

#include <string_view>

class UserProtocolText final {
 public:
  UserProtocolText() = delete;

  static const std::string_view kText;
};
