// TransportSlot: the process-wide HTTP transport of one client class, which a test may replace.
// Until one is set, a CurlTransport is made on first use.
//
//   TransportSlot& transportSlot() { static TransportSlot slot; return slot; }
//   transportSlot().set(fakeTransport);          // a test's transport; nullptr: the default again
//   transportSlot().get()->send(request, completion);
//
// Main thread only.
#pragma once

#include <memory>

#include "platform/net/HttpTransport.h"

class TransportSlot final {
 public:
  // Makes the main run loop, which transfers post to, first: a slot held in a static then goes
  // before the loop at exit.
  TransportSlot();
  TransportSlot(const TransportSlot&) = delete;
  TransportSlot& operator=(const TransportSlot&) = delete;

  void set(std::shared_ptr<platform::HttpTransport> transport);
  const std::shared_ptr<platform::HttpTransport>& get();

 private:
  std::shared_ptr<platform::HttpTransport> transport_;
};
