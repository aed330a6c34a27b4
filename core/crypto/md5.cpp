/*
 * Hashes bytes or a whole file with OpenSSL's EVP interface and spells the digest in hexadecimal.
 * Both public functions take a fresh context from NewDigest, feed it with EVP_DigestUpdate and let
 * Finish close it. A failing OpenSSL call throws, while a file that cannot be read gives nullopt.
 */
#include "core/crypto/md5.h"

#include <openssl/evp.h>

#include <array>
#include <fstream>
#include <memory>
#include <stdexcept>

namespace core {
namespace {

struct DigestDeleter {
    void operator()(EVP_MD_CTX* ctx) const { EVP_MD_CTX_free(ctx); }
};
using Digest = std::unique_ptr<EVP_MD_CTX, DigestDeleter>;

Digest NewDigest() {
    Digest ctx(EVP_MD_CTX_new());
    if (!ctx || EVP_DigestInit_ex(ctx.get(), EVP_md5(), nullptr) != 1)
        throw std::runtime_error("MD5: the digest cannot be set up");
    return ctx;
}

std::string Finish(EVP_MD_CTX* ctx) {
    std::array<unsigned char, EVP_MAX_MD_SIZE> out{};
    unsigned int length = 0;
    if (EVP_DigestFinal_ex(ctx, out.data(), &length) != 1) throw std::runtime_error("MD5: the digest failed");
    static constexpr char kHex[] = "0123456789abcdef";
    std::string text;
    text.reserve(length * 2);
    for (unsigned int i = 0; i < length; ++i) {
        // The high half goes first: the byte 0x3a gives "3", then "a".
        text.push_back(kHex[out[i] >> 4]);
        text.push_back(kHex[out[i] & 0x0f]);
    }
    return text;
}

}  // namespace

std::string Md5Hex(std::string_view bytes) {
    Digest ctx = NewDigest();
    if (EVP_DigestUpdate(ctx.get(), bytes.data(), bytes.size()) != 1)
        throw std::runtime_error("MD5: the digest failed");
    return Finish(ctx.get());
}

std::optional<std::string> Md5HexOfFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    Digest ctx = NewDigest();
    std::array<char, 64 * 1024> buffer{};
    while (in) {
        in.read(buffer.data(), buffer.size());
        // The last chunk is usually short and sets the fail bit, so the count decides what is
        // hashed.
        std::streamsize got = in.gcount();
        if (got > 0 && EVP_DigestUpdate(ctx.get(), buffer.data(), static_cast<std::size_t>(got)) != 1)
            throw std::runtime_error("MD5: the digest failed");
    }
    // Reaching the end also fails the stream; only the bad bit tells a read error from it.
    if (in.bad()) return std::nullopt;
    return Finish(ctx.get());
}

}  // namespace core
