// The varlo executable: the application on the device stand-in.
#include "platform/device/RunDevice.h"
#include "varlo/WholeApplication.h"

int main(int argc, char** argv) {
  return platform::device::runDevice(WholeApplication::create(), argc, argv);
}
