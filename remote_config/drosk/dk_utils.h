#pragma once
// The batch text and the protection of uploads, the record file paths, and the small map
// helper of the log-record upload. Any thread.
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "core/logic/object.h"

namespace Infrastructure::Drosk::ArchCode {

class DKUtils {
public:
    DKUtils() = delete;

    // A JSON object of the head's members in order, then under `batchKey` an array of the
    // records' parsed "content" objects, newest first (`records` come oldest first, each a
    // {"logtime","content"} item). An unreadable record is left out and reported ("ArchDrosk", "P1").
    static std::string CombineRecords(const Logic::Dictionary& header, const std::string& batchKey,
                                      const std::vector<std::string>& records);
    // AES-ECB with PKCS#7 padding under the key text's bytes (16, 24 or 32 of them), as
    // standard Base64. Throws std::invalid_argument for another key length.
    static std::string GetEncryptContent(std::string_view key, std::string_view content);
    // HMAC-SHA256 of the content under the key text, 64 lower-case hex digits.
    static std::string GetEncryptHsa256String(std::string_view key, std::string_view content);
    // The reverse of GetEncryptContent. Throws std::runtime_error for text that is not Base64,
    // not whole blocks, or badly padded under the key.
    static std::string GetAESDecryptString(std::string_view text, std::string_view aesKey);

    // The signed form of the AB-test requests and action batches: "object=" the content,
    // "&title=" its signature, "&title_index=6", each value percent-encoded (the content's "&",
    // "+", "%" and the rest arrive as they were signed).
    static std::string SignedFormBody(std::string_view content, std::string_view signature);
    // A form value: every byte but letters, digits and "-._~" as "%XX".
    static std::string FormValue(std::string_view value);

    // DATA/DKFileLog/<name>.data; the folder is made when missing.
    static std::filesystem::path GetFileRecordPath(const std::string& name);

    // The UTC time now as "yyyy-MM-ddTHH:mm:ssZ", or with milliseconds "yyyy-MM-ddTHH:mm:ss.fffZ".
    static std::string UtcNowText(bool withMilliseconds);
};

class DicEnhance {
public:
    DicEnhance() = delete;
    static Logic::Dictionary& AddOrReplace(Logic::Dictionary& dict, std::string key, Logic::Object value) {
        dict.Set(std::move(key), std::move(value));
        return dict;
    }
};

}  // namespace Infrastructure::Drosk::ArchCode
