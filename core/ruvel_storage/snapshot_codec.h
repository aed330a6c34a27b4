#pragma once
// The snapshot's content: the text of a snapshot file (without its byte-order mark), encrypted
// as a whole, holding the JSON object {"id": last journal row included, "root": the tree}.
#include <cstdint>
#include <string_view>

#include "core/logic/aes_string_crypto.h"
#include "core/logic/object.h"

namespace RuvelStorage {

struct Snapshot {
    std::int64_t Id = 0;
    Logic::Object Root;
};

// A null codec reads plain text. Throws Logic::FormatException or
// Logic::CryptographicException for text that does not decrypt, std::runtime_error when the
// result is not an object holding both "id" and "root".
Snapshot DecodeSnapshot(std::string_view text, const Logic::IStringCrypto* crypto);

}  // namespace RuvelStorage
