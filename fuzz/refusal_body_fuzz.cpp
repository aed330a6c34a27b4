// Feeds arbitrary bytes, as the body of a log collector's refusal (403 or 422), to its decryption
// with the analytics secret: the uploader counts a refusal that decrypts as done. The first byte
// picks the key's length (16, 24 or 32 characters), the rest is the body. Decrypting answers a
// text or throws std::runtime_error, and any text encrypted under the key decrypts back to itself.
// Anything else, or a crash, is a fault.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <stdexcept>
#include <string>
#include <string_view>

#include "remote_config/drosk/dk_utils.h"

namespace {

using Infrastructure::Drosk::ArchCode::DKUtils;

void Check(bool holds) {
    if (!holds) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    static constexpr std::size_t kKeyLengths[] = {16, 24, 32};
    const std::string key =
        std::string("0123456789abcdefghijklmnopqrstuv").substr(0, kKeyLengths[data[0] % 3]);
    const std::string_view body(reinterpret_cast<const char*>(data + 1), size - 1);
    try {
        (void)DKUtils::GetAESDecryptString(body, key);
    } catch (const std::runtime_error&) {
    }
    const std::string sealed = DKUtils::GetEncryptContent(key, body);
    Check(DKUtils::GetAESDecryptString(sealed, key) == body);
    return 0;
}
