/*
 * Sorts an error text by exact match: the two login codes first, then the no-data text; anything
 * else is a server refusal.
 */
#include "app/net/ReplyError.h"

#include <utility>

#include "app/net/ResponseModel.h"

ReplyError ReplyError::fromText(std::string text) {
  Kind kind = Kind::Server;
  if (text == "4003" || text == "4004") {
    kind = Kind::LoginExpired;
  } else if (text == ResponseModel::kNoDataText) {
    kind = Kind::NoData;
  }
  return {kind, std::move(text)};
}

ReplyError ReplyError::noData() {
  return {Kind::NoData, std::string(ResponseModel::kNoDataText)};
}
