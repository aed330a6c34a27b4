#pragma once
// Test address suffixes of the developer tools: stored, but nothing reads them back yet.
#include <functional>
#include <optional>
#include <string>

namespace Infrastructure::Brindex::ArchCode::Brindex {

class QxRemoteConfigDebugTool {
public:
    QxRemoteConfigDebugTool() = delete;

    enum class TestUrlType { ConfigUrl = 0, CmsUrl = 1 };

    static constexpr const char* ConfigUrlSuffixKey = "QxRemoteConfigDebugToolConfigUrlSuffix";
    static constexpr const char* CmsUrlSuffixKey = "QxRemoteConfigDebugToolCmsUrlSuffix";

    // Stores the suffix in lower case under the type's key and calls back true; an empty one
    // stores nothing and calls back false.
    static void SetTestRemoteUrl(TestUrlType type, const std::string& suffix,
                                 const std::function<void(bool)>& callback);
    static std::optional<std::string> GetTestRemoteUrl(TestUrlType type);
};

}  // namespace Infrastructure::Brindex::ArchCode::Brindex
