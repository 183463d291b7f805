/*
 * Makes the side menu's header cell with the default style and binds its "potrait" and
 * "walkerName" outlets as weak references that the accessors lock.
 */
#include "dispatch/ListenOrderVC_Cell_0.h"

std::shared_ptr<ListenOrderVC_Cell_0> ListenOrderVC_Cell_0::create() {
  return std::shared_ptr<ListenOrderVC_Cell_0>(new ListenOrderVC_Cell_0());
}

ListenOrderVC_Cell_0::ListenOrderVC_Cell_0()
    : TableViewCell(platform::ui::TableViewCellStyle::Default, {}) {}

void ListenOrderVC_Cell_0::declareConnections(platform::ui::Connections& c) {
  c.outlet("potrait", potrait_);
  c.outlet("walkerName", walker_name_);
}
