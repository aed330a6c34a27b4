#pragma once
// The text codec of the key-path stores: AES-256-CBC with PKCS#7 padding over the UTF-8 bytes,
// written as standard Base64. The vector is fixed per codec, so equal texts give equal results.
// The stores use Default, whose key and vector are made for this install (install_string_crypto.h);
// Legacy is the pair every earlier build wrote with, kept only to read what they left.
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>

namespace Logic {

// Decrypt of text that is not Base64.
class FormatException : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A key or vector of the wrong size, cipher bytes that are not whole blocks, bad padding.
class CryptographicException : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class IStringCrypto {
public:
    virtual ~IStringCrypto() = default;
    virtual std::string Encrypt(std::string_view rawString) const = 0;
    virtual std::string Decrypt(std::string_view encString) const = 0;
    // False for a text that an earlier key wrote, which the store then writes anew.
    virtual bool IsCurrent(std::string_view encString) const {
        (void)encString;
        return true;
    }
};

// Holds only its key and vector; any number of threads may use one codec at once.
class AesStringCrypto final : public IStringCrypto {
public:
    // Byte strings used as they are: 32 bytes of key, 16 of vector. Nothing is checked here;
    // a wrong size fails each call with CryptographicException.
    AesStringCrypto(std::string encryptKey, std::string iv);

    std::string Encrypt(std::string_view rawString) const override;
    // Throws FormatException or CryptographicException; never answers part of a text.
    std::string Decrypt(std::string_view encString) const override;

    // The stores' codec: the install's own key and vector, loaded (or made, at the first start)
    // from the key file under engine::AppPaths::KeysPath() at its first use. Defined in
    // install_string_crypto.cpp.
    static std::shared_ptr<const IStringCrypto> Default();
    // The pair earlier builds wrote every record with, for reading those once.
    static std::shared_ptr<const AesStringCrypto> Legacy();
    // The legacy pair of the build settings, before anything uses Legacy or Default:
    // std::logic_error once one exists, std::invalid_argument for sizes other than 32 and 16.
    static void SetLegacyKeys(std::string encryptKey, std::string iv);
    // Tests only: forgets Default, Legacy and the keys set, so the next use starts over.
    static void ResetDefaultForTests();

private:
    std::string _encryptKey;
    std::string _iv;
};

}  // namespace Logic
