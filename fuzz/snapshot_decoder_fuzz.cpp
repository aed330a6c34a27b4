// Snapshot decoding: any file text either decodes to {id, root} or fails with an exception,
// encrypted with the shared codec or in plain text.
#include <cstddef>
#include <cstdint>
#include <exception>
#include <string_view>

#include "core/logic/aes_string_crypto.h"
#include "core/ruvel_storage/snapshot_codec.h"
#include "engine/log.h"

// Malformed JSON is logged; the log is not what is tested and would slow every run.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::Debug::SetConsoleOutput(false);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    static const auto codec = Logic::AesStringCrypto::Legacy();
    for (const Logic::IStringCrypto* crypto : {static_cast<const Logic::IStringCrypto*>(codec.get()),
                                               static_cast<const Logic::IStringCrypto*>(nullptr)}) {
        try {
            RuvelStorage::DecodeSnapshot(text, crypto);
        } catch (const std::exception&) {
        }
    }
    return 0;
}
