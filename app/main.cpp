// The varlo executable: the application on the device stand-in.
#include "app/WholeApplication.h"
#include "platform/device/RunDevice.h"

int main(int argc, char** argv) {
  return platform::device::runDevice(WholeApplication::create(), argc, argv);
}
