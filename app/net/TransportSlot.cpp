/*
 * Holds one replaceable shared HTTP transport and makes a CurlTransport when none is set;
 * construction first creates the main run loop.
 */
#include "app/net/TransportSlot.h"

#include <utility>

#include "platform/foundation/RunLoop.h"
#include "platform/net/CurlTransport.h"

TransportSlot::TransportSlot() {
  platform::RunLoop::main();
}

void TransportSlot::set(std::shared_ptr<platform::HttpTransport> transport) {
  transport_ = std::move(transport);
}

const std::shared_ptr<platform::HttpTransport>& TransportSlot::get() {
  if (transport_ == nullptr) transport_ = std::make_shared<platform::CurlTransport>();
  return transport_;
}
