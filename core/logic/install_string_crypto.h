#pragma once
// The stores' codec: AES-256-CBC (AesStringCrypto) under a key and vector made for this install,
// kept in the key file "storage.key" under engine::AppPaths::KeysPath(), owner-only (0600 in a
// 0700 folder) and apart from the data it protects, so a copy of the data folder alone reads as
// nothing. What it writes is "k1." and then the Base64, a mark no Base64 text has; a text
// without the mark is what an earlier build wrote with the legacy pair, read with that pair and
// answered not current, so that the store writes it anew.
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "core/logic/aes_string_crypto.h"

namespace Logic {

class InstallStringCrypto final : public IStringCrypto {
public:
    static constexpr std::string_view Mark = "k1.";
    static constexpr const char* KeyFileName = "storage.key";

    InstallStringCrypto(std::string encryptKey, std::string iv,
                        std::shared_ptr<const AesStringCrypto> legacy);

    std::string Encrypt(std::string_view rawString) const override;
    // Throws FormatException or CryptographicException, as AesStringCrypto does.
    std::string Decrypt(std::string_view encString) const override;
    bool IsCurrent(std::string_view encString) const override;

    // The codec of the key file in `folder`: read, or made from fresh random bytes when there is
    // none yet (one that does not read is kept aside as "storage.key.unreadable" and replaced).
    // A key file that others may read is made owner-only. Throws std::runtime_error when the
    // folder cannot hold a key.
    static std::shared_ptr<const InstallStringCrypto> ForKeysIn(
        const std::filesystem::path& folder, std::shared_ptr<const AesStringCrypto> legacy);

private:
    AesStringCrypto current_;
    std::shared_ptr<const AesStringCrypto> legacy_;
};

}  // namespace Logic
