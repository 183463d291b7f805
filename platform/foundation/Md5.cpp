/*
 * Computes the MD5 digest of a text or a byte buffer with OpenSSL's EVP interface and writes it as
 * upper-case hexadecimal; both hex overloads pass their bytes to digestHex.
 */
#include "platform/foundation/Md5.h"

#include <openssl/evp.h>

#include <array>
#include <memory>

namespace platform::Md5 {

namespace {

struct ContextDeleter {
  void operator()(EVP_MD_CTX* context) const { EVP_MD_CTX_free(context); }
};

std::string digestHex(const void* data, std::size_t size) {
  std::array<unsigned char, EVP_MAX_MD_SIZE> digest{};
  unsigned int length = 0;
  // The unique_ptr frees the context on every return, including after a failed step.
  const std::unique_ptr<EVP_MD_CTX, ContextDeleter> context(EVP_MD_CTX_new());
  const bool ok = context && EVP_DigestInit_ex(context.get(), EVP_md5(), nullptr) == 1 &&
                  EVP_DigestUpdate(context.get(), data, size) == 1 &&
                  EVP_DigestFinal_ex(context.get(), digest.data(), &length) == 1;
  // Any failed step yields an empty string, never a partial digest.
  if (!ok) return {};
  constexpr char kHex[] = "0123456789ABCDEF";
  std::string text;
  text.reserve(2 * length);
  // High nibble first: byte 0x9F becomes "9F".
  for (unsigned int i = 0; i < length; ++i) {
    text += kHex[digest[i] >> 4];
    text += kHex[digest[i] & 0x0f];
  }
  return text;
}

}  // namespace

std::string hex(std::string_view text) {
  return digestHex(text.data(), text.size());
}

std::string hex(const Bytes& bytes) {
  return digestHex(bytes.data(), bytes.size());
}

}  // namespace platform::Md5
