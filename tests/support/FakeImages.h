// FakeImages: the pictures an image loader downloads, served by the test through a FakeTransport
// behind the loader, answered by address.
//
//   std::shared_ptr<platform::FakeTransport> images_ = support::fakeImages();
//   ImageLoader::shared().setImage(photoView, "http://storage.test/A", nullptr, {}, {});
//   support::answerImage(*images_, "http://storage.test/A", support::pictureBytes(20));
//
// Main thread only.
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <utility>

#include "platform/foundation/RunLoop.h"
#include "platform/foundation/Value.h"
#include "platform/net/FakeTransport.h"
#include "platform/services/ImageLoader.h"
#include "platform/ui/Color.h"
#include "platform/ui/Image.h"

namespace support {

// Puts a new FakeTransport behind the loader (the shared one unless another is given).
inline std::shared_ptr<platform::FakeTransport> fakeImages(
    platform::services::ImageLoader& loader = platform::services::ImageLoader::shared()) {
  auto transport = std::make_shared<platform::FakeTransport>();
  loader.setTransport(transport);
  return transport;
}

// The PNG bytes of a small black picture of that width.
inline platform::Value pictureBytes(double width) {
  return platform::Value(
      platform::ui::Image::create({width, 10}, platform::ui::Color::black())->pngData());
}

// Answers the latest unanswered request for the address and lets its completions run.
inline void answerImage(platform::FakeTransport& images, const std::string& address,
                        platform::Value reply) {
  const auto& requests = images.requests();
  for (std::size_t i = requests.size(); i-- > 0;) {
    if (requests[i].url != address || requests[i].answered) continue;
    images.reply(i, std::move(reply));
    break;
  }
  platform::RunLoop::main().runUntilIdle();
}

}  // namespace support
