#pragma once
// The environment of an asset bootstrap: texts by name that its systems read ("platform",
// "packageType", and whatever a configured text refers to in braces, such as "baseURL").
#include <map>
#include <string>
#include <string_view>

namespace Corvane::Assets {

class Environment : public std::map<std::string, std::string, std::less<>> {
public:
    using map::map;

    static constexpr std::string_view kPlatform = "platform";
    static constexpr std::string_view kPackageType = "packageType";
    static constexpr std::string_view kBaseUrl = "baseURL";
    // Where the game's catalogs are delivered from; a deployment setting. The reserved
    // ".invalid" domain never answers, so the packaged content is used as it is.
    static constexpr const char* DefaultBaseURL = "https://content.corvane.invalid/catalogs";

    // "Android" when absent.
    std::string Platform() const;
    // "release" when absent.
    std::string PackageType() const;

    // Replaces each "{key}" (the shortest text between an opening and the next closing brace,
    // on one line) by the environment's value; a key it lacks stays as written.
    std::string ParseText(std::string_view text) const;
};

}  // namespace Corvane::Assets
