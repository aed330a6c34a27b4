#pragma once
// The shared codecs' state, kept by aes_string_crypto.cpp and read by install_string_crypto.cpp.
#include <memory>
#include <mutex>
#include <string>
#include <utility>

#include "core/logic/aes_string_crypto.h"

namespace Logic::detail {

struct LegacyKeys {
    LegacyKeys(std::string key, std::string iv) : key(std::move(key)), iv(std::move(iv)) {}

    std::mutex lock;
    std::string key;
    std::string iv;
    std::shared_ptr<const AesStringCrypto> instance;
    // The install's codec, once Default made it.
    std::shared_ptr<const IStringCrypto> install;
    bool used = false;
};

LegacyKeys& TheLegacyKeys();

}  // namespace Logic::detail
