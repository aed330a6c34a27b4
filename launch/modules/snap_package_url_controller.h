#pragma once
// The package type that content addresses use.
#include <string>

namespace Corvane::Launch {

class SnapPackageUrlController {
public:
    static constexpr const char* PackageUrlType = "release";

    SnapPackageUrlController() = delete;

    static std::string GetSnapPackageUrlType() { return PackageUrlType; }
};

}  // namespace Corvane::Launch
