/*
 * Makes a side menu entry cell with the default style and binds its "iconImage", "functionName"
 * and "descripLable" outlets as weak references that the accessors lock on each call.
 */
#include "dispatch/ListenOrderVC_Cell_1.h"

std::shared_ptr<ListenOrderVC_Cell_1> ListenOrderVC_Cell_1::create() {
  return std::shared_ptr<ListenOrderVC_Cell_1>(new ListenOrderVC_Cell_1());
}

ListenOrderVC_Cell_1::ListenOrderVC_Cell_1()
    : TableViewCell(platform::ui::TableViewCellStyle::Default, {}) {}

void ListenOrderVC_Cell_1::declareConnections(platform::ui::Connections& c) {
  c.outlet("iconImage", icon_image_);
  c.outlet("functionName", function_name_);
  c.outlet("descripLable", descrip_lable_);
}
