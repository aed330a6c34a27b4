/*
 * Merges stored records into one batch body, encrypts or signs that body, and gives the record and
 * upload queues their file paths and time texts. Records arrive as the JSON text that
 * DKRecordItem::ToJson wrote. Encryption runs AES and then Base64, and decryption goes the other
 * way. The functions keep no state in memory between calls, and bad keys, bad Base64 and failed
 * cipher steps come out as exceptions.
 */
#include "remote_config/drosk/dk_utils.h"

#include <openssl/evp.h>
#include <openssl/hmac.h>

#include <chrono>
#include <cstdio>
#include <ctime>
#include <exception>
#include <memory>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "core/log/log_manager.h"
#include "core/logic/value.h"
#include "engine/app_paths.h"

namespace Infrastructure::Drosk::ArchCode {
namespace {

using Json = nlohmann::ordered_json;

// The key's length in bytes alone picks the AES variant: 16 gives AES-128, 32 gives AES-256. Other
// lengths throw before any cipher work, an empty key among them.
const EVP_CIPHER* CipherFor(std::size_t keyBytes) {
    switch (keyBytes) {
        case 16:
            return EVP_aes_128_ecb();
        case 24:
            return EVP_aes_192_ecb();
        case 32:
            return EVP_aes_256_ecb();
        default:
            throw std::invalid_argument("drosk: AES key must have 16, 24 or 32 characters");
    }
}

std::string Crypt(std::string_view key, std::string_view input, bool encrypt) {
    const EVP_CIPHER* cipher = CipherFor(key.size());
    std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)> ctx(EVP_CIPHER_CTX_new(),
                                                                        &EVP_CIPHER_CTX_free);
    if (!ctx) throw std::runtime_error("drosk: no cipher context");
    const auto* keyBytes = reinterpret_cast<const unsigned char*>(key.data());
    if (EVP_CipherInit_ex(ctx.get(), cipher, nullptr, keyBytes, nullptr, encrypt ? 1 : 0) != 1)
        throw std::runtime_error("drosk: cipher init failed");
    // Leaves room for padding: OpenSSL fills up to whole 16-byte blocks, so 5 bytes become 16 and
    // 16 become 32.
    std::string out(input.size() + 32, '\0');
    int written = 0;
    int tail = 0;
    auto* outBytes = reinterpret_cast<unsigned char*>(out.data());
    // The final call writes the last padded block when encrypting and checks the padding when
    // decrypting, which is where text made with another key usually fails.
    if (EVP_CipherUpdate(ctx.get(), outBytes, &written, reinterpret_cast<const unsigned char*>(input.data()),
                         static_cast<int>(input.size())) != 1 ||
        EVP_CipherFinal_ex(ctx.get(), outBytes + written, &tail) != 1)
        throw std::runtime_error(encrypt ? "drosk: encryption failed" : "drosk: decryption failed");
    out.resize(static_cast<std::size_t>(written + tail));
    return out;
}

std::string Base64Encode(std::string_view bytes) {
    // Four characters per started group of three bytes, plus one for the NUL that EVP_EncodeBlock
    // adds: 5 bytes need 8 + 1. The returned length leaves the NUL out.
    std::string out(4 * ((bytes.size() + 2) / 3) + 1, '\0');
    const int n =
        EVP_EncodeBlock(reinterpret_cast<unsigned char*>(out.data()),
                        reinterpret_cast<const unsigned char*>(bytes.data()), static_cast<int>(bytes.size()));
    out.resize(static_cast<std::size_t>(n));
    return out;
}

std::string Base64Decode(std::string_view text) {
    if (text.size() % 4 != 0) throw std::runtime_error("drosk: not Base64 text");
    std::string out(text.size() / 4 * 3 + 1, '\0');
    const int n =
        EVP_DecodeBlock(reinterpret_cast<unsigned char*>(out.data()),
                        reinterpret_cast<const unsigned char*>(text.data()), static_cast<int>(text.size()));
    if (n < 0) throw std::runtime_error("drosk: not Base64 text");
    std::size_t size = static_cast<std::size_t>(n);
    // EVP_DecodeBlock counts the padding as zero bytes.
    if (!text.empty() && text.back() == '=') --size;
    // Each '=' stands for one byte that was not there: "TWE=" decodes to 3 bytes and is cut to 2,
    // "TQ==" is cut to 1.
    if (text.size() > 1 && text[text.size() - 2] == '=') --size;
    out.resize(size);
    return out;
}

}  // namespace

std::string DKUtils::CombineRecords(const Logic::Dictionary& header, const std::string& batchKey,
                                    const std::vector<std::string>& records) {
    Json batch = Json::parse(Logic::Value::ToJson(Logic::Object(header)));
    if (!batch.is_object()) batch = Json::object();
    Json events = Json::array();
    // Walks backwards, so records given as r1, r2, r3 become the events r3, r2, r1.
    for (auto it = records.rbegin(); it != records.rend(); ++it) {
        // Declared outside the try so that the report can show it; it is still empty when the item
        // itself could not be read.
        std::string content;
        try {
            const Json item = Json::parse(*it);
            content = item.at("content").get<std::string>();
            // A record that does not parse is reported and left out, and the others still go:
            // three records with one bad give two events.
            events.push_back(Json::parse(content));
        } catch (...) {
            std::string message = "这一条有问题:";
            message += content;
            Basic::Log::LogManager::LogFatal(message, std::current_exception(), "ArchDrosk", "P1");
        }
    }
    batch[batchKey] = std::move(events);
    return batch.dump(-1, ' ', false, Json::error_handler_t::replace);
}

// GetAESDecryptString is the inverse, but takes the text first and the key second; both are
// string_view, so a swapped call would still compile.
std::string DKUtils::GetEncryptContent(std::string_view key, std::string_view content) {
    return Base64Encode(Crypt(key, content, true));
}

std::string DKUtils::GetEncryptHsa256String(std::string_view key, std::string_view content) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    if (!HMAC(EVP_sha256(), key.data(), static_cast<int>(key.size()),
              reinterpret_cast<const unsigned char*>(content.data()), content.size(), digest, &length))
        throw std::runtime_error("drosk: HMAC failed");
    static constexpr char kHex[] = "0123456789abcdef";
    std::string hex;
    hex.reserve(length * 2);
    // Two lower-case digits per byte, high half first: 0xAF gives "af", and the 32-byte SHA-256
    // digest gives 64 characters.
    for (unsigned int i = 0; i < length; ++i) {
        hex.push_back(kHex[digest[i] >> 4]);
        hex.push_back(kHex[digest[i] & 0xF]);
    }
    return hex;
}

std::string DKUtils::GetAESDecryptString(std::string_view text, std::string_view aesKey) {
    return Crypt(aesKey, Base64Decode(text), false);
}

std::string DKUtils::FormValue(std::string_view value) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(value.size());
    for (const char c : value) {
        // Has to be unsigned: where char is signed, a byte above 0x7F would give a negative index
        // into kHex below.
        const auto byte = static_cast<unsigned char>(c);
        if ((byte >= 'A' && byte <= 'Z') || (byte >= 'a' && byte <= 'z') || (byte >= '0' && byte <= '9') ||
            byte == '-' || byte == '.' || byte == '_' || byte == '~') {
            out += c;
            continue;
        }
        // Works byte by byte: a space becomes %20, not '+', and a two-byte UTF-8 character becomes
        // two escapes.
        out += '%';
        out += kHex[byte >> 4];
        out += kHex[byte & 0x0F];
    }
    return out;
}

std::string DKUtils::SignedFormBody(std::string_view content, std::string_view signature) {
    return "object=" + FormValue(content) + "&title=" + FormValue(signature) + "&title_index=6";
}

std::filesystem::path DKUtils::GetFileRecordPath(const std::string& name) {
    std::filesystem::path folder = engine::AppPaths::DataPath() / "DKFileLog";
    // An existing folder is fine, and one that cannot be made throws; DKRecordKitBase::Init
    // catches that, DKRecordUploader::Init lets it out.
    std::filesystem::create_directories(folder);
    return folder / (name + ".data");
}

std::string DKUtils::UtcNowText(bool withMilliseconds) {
    const auto now = std::chrono::system_clock::now();
    const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
    std::tm utc{};
    gmtime_r(&seconds, &utc);
    char text[96];
    if (withMilliseconds) {
        // Uses the same `now` as the seconds, so both parts belong to one moment; 7 ms prints as
        // 007.
        const auto ms =
            std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000;
        std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d.%03dZ", utc.tm_year + 1900,
                      utc.tm_mon + 1, utc.tm_mday, utc.tm_hour, utc.tm_min, utc.tm_sec, static_cast<int>(ms));
    } else {
        std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02dZ", utc.tm_year + 1900, utc.tm_mon + 1,
                      utc.tm_mday, utc.tm_hour, utc.tm_min, utc.tm_sec);
    }
    return text;
}

}  // namespace Infrastructure::Drosk::ArchCode
