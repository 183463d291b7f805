/*
 * Binds a TCP socket to the loopback address on a port the kernel picks, records that port, and
 * builds settings that point every server address at it; the socket stays bound until destruction.
 */
#include "bench/ClosedPort.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <string>

ClosedPort::ClosedPort() : socket_(::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0)) {
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t size = sizeof address;
  // The socket API takes the address through its generic type.
  auto* generic = reinterpret_cast<sockaddr*>(&address);
  // Port zero in the address asks for any free port, which getsockname writes back into the same
  // address; if any step fails, port_ stays 0.
  if (socket_ >= 0 && ::bind(socket_, generic, size) == 0 &&
      ::getsockname(socket_, generic, &size) == 0) {
    port_ = ntohs(address.sin_port);
  }
}

ClosedPort::~ClosedPort() {
  if (socket_ >= 0) ::close(socket_);
}

platform::Dictionary ClosedPort::settings() const {
  const std::string base = "http://127.0.0.1:" + std::to_string(port_) + "/";
  return {{"ServerBaseAddress", base},
          {"ServerSecondBaseAddress", base},
          {"GeocoderAddress", base + "geocoder/"},
          {"StorageBaseAddress", base + "storage/"},
          {"AppStoreLookupAddress", base + "lookup"}};
}
