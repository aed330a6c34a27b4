#pragma once
// Where the outside SDKs of this platform put what they would send: one file per SDK in the
// data folder, appended, one line per call. Any thread.
//
//   LocalSdkFile::Append(LocalSdkFile::Attribution, "event level_pass_10 {}");
#include <string>

namespace Infrastructure::Analytics {

class LocalSdkFile {
public:
    static constexpr const char* Attribution = "attribution_sdk.log";
    static constexpr const char* AnalyticsSdk = "analytics_sdk.log";
    static constexpr const char* Social = "social_sdk.log";

    LocalSdkFile() = delete;

    // Appends `line` and a line break to `fileName` in the data folder. Line breaks inside
    // `line` are written as blanks so that one call stays one line. A write that fails is
    // dropped: what an SDK sends is never the game's to keep.
    static void Append(const std::string& fileName, const std::string& line);
    // What a line says of a secret: its length only.
    static std::string Masked(const std::string& secret);
};

}  // namespace Infrastructure::Analytics
