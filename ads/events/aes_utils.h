#pragma once
// Enciphers and deciphers texts with AES-128 and carries them as base64. Key and IV are the
// first 16 bytes of their UTF-8 text, zero-filled when shorter. Never throws: a failure comes
// back as (false, message). No state; any thread.
#include <string>
#include <utility>

namespace com::plovra::helper {

enum class CipherMode { CBC, ECB };
enum class PaddingMode { PKCS7, None };

class AESUtils {
public:
    using Result = std::pair<bool, std::string>;

    static Result AESEncrypt(const std::string& source, const std::string& key, const std::string& iv,
                             PaddingMode padding, CipherMode mode);
    static Result AESDecrypt(const std::string& source, const std::string& key, const std::string& iv,
                             PaddingMode padding, CipherMode mode);
    static std::string UnBase64String(const std::string& value);
    static std::string ToBase64String(const std::string& value);

    AESUtils() = delete;
};

}  // namespace com::plovra::helper
