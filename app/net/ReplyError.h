// ReplyError: a request the dispatch server refused, sorted once from the reply envelope's error
// text: an expired login (the codes "4003" and "4004"), no data (no reply, a reply that is no
// envelope, or one without a code: "暂无数据"), or any other code of the server. `text` is the
// envelope's text, which some screens show as it is.
//
//   OrderListeningAPI::availableOrderWithSuccessBlock(showOrders, [](const ReplyError& error) {
//     if (error.isLoginExpired()) ExpiredLogin::showAlert();
//   });
//
// A plain value; any thread.
#pragma once

#include <string>

struct ReplyError {
  enum class Kind { LoginExpired, NoData, Server };

  // The refusal the envelope's error text names.
  static ReplyError fromText(std::string text);
  // A reply that lacks what its request is for.
  static ReplyError noData();

  bool isLoginExpired() const { return kind == Kind::LoginExpired; }
  bool operator==(const ReplyError&) const = default;

  Kind kind = Kind::NoData;
  // The server's code as decimal text ("4003", "4007"), or "暂无数据".
  std::string text;
};
