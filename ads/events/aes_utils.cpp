/*
 * Runs AES-128 through OpenSSL's EVP interface and converts between raw bytes and base64.
 * Encrypting enciphers first and then encodes; decrypting decodes first and then deciphers, with
 * one shared routine for both directions. The inner helpers throw on failure, and the public
 * cipher and decode methods turn that into a false result or an empty string. Both directions need
 * the same key, padding and mode, and in CBC the same IV, for the text to come back.
 */
#include "ads/events/aes_utils.h"

#include <openssl/evp.h>

#include <array>
#include <memory>
#include <stdexcept>
#include <vector>

namespace com::plovra::helper {

namespace {

// The block starts as zeros: a 3-byte text leaves 13 of them in place, and a 20-byte text loses
// its last 4 bytes.
std::array<unsigned char, 16> Block(const std::string& text) {
    std::array<unsigned char, 16> block{};
    for (std::size_t i = 0; i < block.size() && i < text.size(); ++i)
        block[i] = static_cast<unsigned char>(text[i]);
    return block;
}

std::string Base64Encode(const std::string& bytes) {
    if (bytes.empty()) return {};
    // A group of 3 bytes, or a shorter last one, gives 4 characters: 5 bytes give 4 * ((5 + 2) /
    // 3) = 8. The NUL that EVP_EncodeBlock adds lands on the string's own terminator.
    std::string out(4 * ((bytes.size() + 2) / 3), '\0');
    const int n =
        EVP_EncodeBlock(reinterpret_cast<unsigned char*>(out.data()),
                        reinterpret_cast<const unsigned char*>(bytes.data()), static_cast<int>(bytes.size()));
    out.resize(static_cast<std::size_t>(n));
    return out;
}

std::string Base64Decode(const std::string& text) {
    if (text.empty()) return {};
    if (text.size() % 4 != 0) throw std::invalid_argument("not base64: its length is not a multiple of 4");
    std::string out(3 * text.size() / 4, '\0');
    const int n =
        EVP_DecodeBlock(reinterpret_cast<unsigned char*>(out.data()),
                        reinterpret_cast<const unsigned char*>(text.data()), static_cast<int>(text.size()));
    if (n < 0) throw std::invalid_argument("not base64");
    // EVP_DecodeBlock counts padding as zero bytes, so they are cut off here: "QUI=" decodes to 3
    // bytes, less 1, which leaves "AB".
    std::size_t padding = 0;
    if (text.back() == '=') ++padding;
    if (text.size() > 1 && text[text.size() - 2] == '=') ++padding;
    out.resize(static_cast<std::size_t>(n) - padding);
    return out;
}

std::string Run(bool encrypt, const std::string& input, const std::string& key, const std::string& iv,
                PaddingMode padding, CipherMode mode) {
    const auto keyBlock = Block(key);
    const auto ivBlock = Block(iv);
    std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)> ctx(EVP_CIPHER_CTX_new(),
                                                                        &EVP_CIPHER_CTX_free);
    if (!ctx) throw std::runtime_error("cannot make a cipher");
    const EVP_CIPHER* cipher = mode == CipherMode::CBC ? EVP_aes_128_cbc() : EVP_aes_128_ecb();
    if (EVP_CipherInit_ex(ctx.get(), cipher, nullptr, keyBlock.data(),
                          mode == CipherMode::CBC ? ivBlock.data() : nullptr, encrypt ? 1 : 0) != 1)
        throw std::runtime_error("cannot start the cipher");
    // This has to follow the init call, which sets up the context. Without padding the input must
    // be a multiple of 16 bytes: 20 bytes fail at the final call.
    EVP_CIPHER_CTX_set_padding(ctx.get(), padding == PaddingMode::PKCS7 ? 1 : 0);
    // PKCS7 adds 1 to 16 bytes when enciphering, so 16 bytes of input become 32; the spare 32
    // bytes cover that.
    std::vector<unsigned char> out(input.size() + 32);
    int written = 0;
    int total = 0;
    if (EVP_CipherUpdate(ctx.get(), out.data(), &written,
                         reinterpret_cast<const unsigned char*>(input.data()),
                         static_cast<int>(input.size())) != 1)
        throw std::runtime_error("the cipher refused the input");
    total = written;
    // Update may hold back a last block, and this call writes it behind the bytes already there.
    // When deciphering with PKCS7 it also checks the padding, so a wrong key usually shows up
    // here.
    if (EVP_CipherFinal_ex(ctx.get(), out.data() + total, &written) != 1)
        throw std::runtime_error(padding == PaddingMode::None ? "the input is not a whole number of blocks"
                                                              : "bad padding");
    total += written;
    return std::string(reinterpret_cast<const char*>(out.data()), static_cast<std::size_t>(total));
}

}  // namespace

AESUtils::Result AESUtils::AESEncrypt(const std::string& source, const std::string& key,
                                      const std::string& iv, PaddingMode padding, CipherMode mode) {
    try {
        return {true, Base64Encode(Run(true, source, key, iv, padding, mode))};
    } catch (const std::exception& e) {
        // The second value is now the error text, so callers must look at the flag first.
        return {false, e.what()};
    }
}

AESUtils::Result AESUtils::AESDecrypt(const std::string& source, const std::string& key,
                                      const std::string& iv, PaddingMode padding, CipherMode mode) {
    try {
        return {true, Run(false, Base64Decode(source), key, iv, padding, mode)};
    } catch (const std::exception& e) {
        return {false, e.what()};
    }
}

std::string AESUtils::UnBase64String(const std::string& value) {
    try {
        return Base64Decode(value);
    } catch (const std::exception&) {
        // Bad base64 and empty input give the same empty result.
        return {};
    }
}

std::string AESUtils::ToBase64String(const std::string& value) {
    return Base64Encode(value);
}

}  // namespace com::plovra::helper
