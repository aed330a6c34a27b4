/*
 * Turns text into Base64 of AES-256-CBC cipher bytes through OpenSSL, and back. Encrypt pads and
 * encrypts, then ToBase64 writes the result; Decrypt goes the other way, starting with FromBase64,
 * so malformed text fails before the key sizes are looked at. The legacy key pair, the codec built
 * from it and the install's codec sit in one function-local static, and the methods here that
 * touch it hold its lock. The pair can be replaced only while neither a legacy codec nor the
 * `used` mark exists.
 */
#include "core/logic/aes_string_crypto.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>

#include <array>
#include <cstdint>
#include <mutex>
#include <new>
#include <utility>

#include "core/logic/aes_string_crypto_state.h"

namespace Logic {

namespace {

// What every earlier build wrote with; the build settings may name another (SetLegacyKeys).
constexpr std::string_view kDefaultKey = "CorvaneLogicStorageKey0123456789";
constexpr std::string_view kDefaultIv = "CorvaneStorageIV";
constexpr std::size_t kKeySize = 32;
constexpr std::size_t kIvSize = 16;
constexpr std::size_t kBlock = 16;

constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// Three bytes form 24 bits, read out as four 6-bit indexes into the alphabet: 4D 61 6E gives 19,
// 22, 5, 46, which is "TWFu".
std::string ToBase64(const unsigned char* bytes, std::size_t size) {
    // Written into its final length in place: a snapshot is megabytes of it.
    std::string out((size + 2) / 3 * 4, '\0');
    char* to = out.data();
    std::size_t i = 0;
    for (; i + 3 <= size; i += 3) {
        std::uint32_t n = (bytes[i] << 16) | (bytes[i + 1] << 8) | bytes[i + 2];
        *to++ = kAlphabet[(n >> 18) & 63];
        *to++ = kAlphabet[(n >> 12) & 63];
        *to++ = kAlphabet[(n >> 6) & 63];
        *to++ = kAlphabet[n & 63];
    }
    // One byte left over gives two characters and "==", two give three and "=". A lone 4D becomes
    // 19 and 16, so "TQ==".
    if (std::size_t rest = size - i) {
        std::uint32_t n = bytes[i] << 16;
        if (rest == 2) n |= bytes[i + 1] << 8;
        *to++ = kAlphabet[(n >> 18) & 63];
        *to++ = kAlphabet[(n >> 12) & 63];
        *to++ = rest == 2 ? kAlphabet[(n >> 6) & 63] : '=';
        *to++ = '=';
    }
    return out;
}

// Built at compile time from the alphabet the writer uses, so both directions agree. The fill with
// -1 is needed because 0 is the value of 'A' and cannot mean "not in the alphabet".
constexpr std::array<std::int8_t, 256> MakeDecodeTable() {
    std::array<std::int8_t, 256> table{};
    for (auto& v : table) v = -1;
    // Stops at 64 to leave out the array's closing NUL, which must stay -1.
    for (int i = 0; i < 64; ++i)
        table[static_cast<unsigned char>(kAlphabet[i])] = static_cast<std::int8_t>(i);
    return table;
}
constexpr auto kDecode = MakeDecodeTable();

bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

// Standard Base64 with "=" padding; blanks between characters are skipped, as the stores'
// first reader did.
std::string FromBase64(std::string_view text) {
    std::string chars;
    chars.reserve(text.size());
    for (char c : text)
        if (!IsBlank(c)) chars += c;
    // Blanks are gone by now, so line breaks in the text do not count towards the length. Empty
    // text passes and decodes to an empty string.
    if (chars.size() % 4 != 0) throw FormatException("Base64 text whose length is not a multiple of 4");
    std::size_t padding = 0;
    if (!chars.empty() && chars.back() == '=') ++padding;
    // Counted without looking at the last character: "TW=u" gives a padding of 1, but its "="
    // stands at position 2, where the loop below refuses it.
    if (chars.size() >= 2 && chars[chars.size() - 2] == '=') ++padding;
    std::string out;
    out.reserve(chars.size() / 4 * 3);
    for (std::size_t i = 0; i < chars.size(); i += 4) {
        bool last = i + 4 == chars.size();
        std::uint32_t n = 0;
        for (std::size_t j = 0; j < 4; ++j) {
            char c = chars[i + j];
            // The cast matters where char is signed: a byte above 127 would index before the
            // table.
            std::int8_t v = kDecode[static_cast<unsigned char>(c)];
            // "=" stands for zero bits only in the tail of the last group: positions 2 and 3 with
            // a padding of 2, position 3 with 1. Anywhere else it keeps its -1 and throws.
            if (c == '=' && last && j >= 4 - padding) v = 0;
            if (v < 0) throw FormatException("not a Base64 character in the text");
            n = (n << 6) | static_cast<std::uint32_t>(v);
        }
        out += static_cast<char>((n >> 16) & 0xFF);
        // Bytes made up of padding are dropped: "TQ==" fills n with 4D 00 00 and yields one byte.
        if (!last || padding < 2) out += static_cast<char>((n >> 8) & 0xFF);
        if (!last || padding < 1) out += static_cast<char>(n & 0xFF);
    }
    return out;
}

// Owns the OpenSSL context, so the throws in Encrypt and Decrypt free it too. A copy would free
// the same context twice.
struct CipherContext {
    CipherContext() : ctx(EVP_CIPHER_CTX_new()) {
        if (!ctx) throw std::bad_alloc();
    }
    ~CipherContext() { EVP_CIPHER_CTX_free(ctx); }
    CipherContext(const CipherContext&) = delete;
    CipherContext& operator=(const CipherContext&) = delete;
    EVP_CIPHER_CTX* ctx;
};

const unsigned char* Bytes(const std::string& s) {
    return reinterpret_cast<const unsigned char*>(s.data());
}

// OpenSSL gets the key and vector as bare pointers and reads 32 and 16 bytes from them, so this
// must run before either Init call.
void CheckSizes(const std::string& key, const std::string& iv) {
    if (key.size() != kKeySize || iv.size() != kIvSize)
        throw CryptographicException("AES-256-CBC needs a 32-byte key and a 16-byte vector");
}

}  // namespace

namespace detail {

// Made at the first call, which the language keeps safe between threads. The reference comes back
// unlocked; callers take `lock` before reading or writing a field.
LegacyKeys& TheLegacyKeys() {
    static LegacyKeys keys{std::string(kDefaultKey), std::string(kDefaultIv)};
    return keys;
}

}  // namespace detail

AesStringCrypto::AesStringCrypto(std::string encryptKey, std::string iv)
    : _encryptKey(std::move(encryptKey)), _iv(std::move(iv)) {
    // The library sets itself up at its first use; a codec is usually made on the main thread,
    // which keeps that one-time state off the pool threads, whose exit would leak it.
    OPENSSL_init_crypto(OPENSSL_INIT_LOAD_CONFIG, nullptr);
}

std::string AesStringCrypto::Encrypt(std::string_view rawString) const {
    CheckSizes(_encryptKey, _iv);
    CipherContext c;
    if (EVP_EncryptInit_ex(c.ctx, EVP_aes_256_cbc(), nullptr, Bytes(_encryptKey), Bytes(_iv)) != 1)
        throw CryptographicException("AES-256-CBC encryption could not start");
    // Padding adds 1 to 16 bytes, so one more block is always room enough: 5 bytes become 16, and
    // 16 become 32.
    std::string out(rawString.size() + kBlock, '\0');
    auto* dst = reinterpret_cast<unsigned char*>(out.data());
    // Update writes whole blocks only and Final appends the padded rest after them. For 20 bytes
    // that is 16 and 16, then 44 characters of Base64.
    int written = 0, final = 0;
    if (EVP_EncryptUpdate(c.ctx, dst, &written, reinterpret_cast<const unsigned char*>(rawString.data()),
                          static_cast<int>(rawString.size())) != 1 ||
        EVP_EncryptFinal_ex(c.ctx, dst + written, &final) != 1)
        throw CryptographicException("AES-256-CBC encryption failed");
    return ToBase64(dst, static_cast<std::size_t>(written + final));
}

std::string AesStringCrypto::Decrypt(std::string_view encString) const {
    std::string cipher = FromBase64(encString);
    CheckSizes(_encryptKey, _iv);
    // Padding is at least one byte, so even an empty text encrypts to a full block; no cipher
    // bytes at all is therefore an error, not an empty text.
    if (cipher.empty() || cipher.size() % kBlock != 0)
        throw CryptographicException("the encrypted text is not a whole number of AES blocks");
    CipherContext c;
    if (EVP_DecryptInit_ex(c.ctx, EVP_aes_256_cbc(), nullptr, Bytes(_encryptKey), Bytes(_iv)) != 1)
        throw CryptographicException("AES-256-CBC decryption could not start");
    std::string out(cipher.size() + kBlock, '\0');
    auto* dst = reinterpret_cast<unsigned char*>(out.data());
    int written = 0, final = 0;
    // Update holds back the last block, since it carries the padding. Of 32 cipher bytes it gives
    // out 16, and Final adds 0 to 15 more.
    if (EVP_DecryptUpdate(c.ctx, dst, &written, Bytes(cipher), static_cast<int>(cipher.size())) != 1)
        throw CryptographicException("AES-256-CBC decryption failed");
    if (EVP_DecryptFinal_ex(c.ctx, dst + written, &final) != 1)
        throw CryptographicException("bad PKCS#7 padding: a wrong key or an altered text");
    out.resize(static_cast<std::size_t>(written + final));
    return out;
}

std::shared_ptr<const AesStringCrypto> AesStringCrypto::Legacy() {
    detail::LegacyKeys& d = detail::TheLegacyKeys();
    std::lock_guard guard(d.lock);
    // Made under the lock, so threads racing for the first use share one codec.
    if (!d.instance) d.instance = std::make_shared<const AesStringCrypto>(d.key, d.iv);
    return d.instance;
}

void AesStringCrypto::SetLegacyKeys(std::string encryptKey, std::string iv) {
    // Checked before the state is touched, so a refused pair leaves the current one in place.
    if (encryptKey.size() != kKeySize || iv.size() != kIvSize)
        throw std::invalid_argument(
            "AesStringCrypto::SetLegacyKeys: the key needs 32 bytes and the vector 16");
    detail::LegacyKeys& d = detail::TheLegacyKeys();
    std::lock_guard guard(d.lock);
    // Tested under the same lock Legacy takes, so no legacy codec can be made between this test
    // and the two assignments.
    if (d.instance || d.used)
        throw std::logic_error("AesStringCrypto::SetLegacyKeys: the codecs are already in use");
    d.key = std::move(encryptKey);
    d.iv = std::move(iv);
}

void AesStringCrypto::ResetDefaultForTests() {
    detail::LegacyKeys& d = detail::TheLegacyKeys();
    std::lock_guard guard(d.lock);
    // Codecs already handed out live on in their holders' pointers, with the keys they were made
    // with.
    d.instance.reset();
    d.install.reset();
    d.used = false;
    d.key = kDefaultKey;
    d.iv = kDefaultIv;
}

}  // namespace Logic
