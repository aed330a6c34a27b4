/*
 * Chooses between two background objects by the device model string as the behaviour starts; a
 * picture that was not set is passed over.
 */
#include "launch/game/launch_background.h"

#include <algorithm>
#include <cctype>

#include "engine/platform/device_info.h"

namespace Corvane::Launch {

bool LaunchBackground::IsPad(const std::string& deviceModel) {
    const auto blank = [](unsigned char c) { return std::isspace(c) != 0; };
    auto first = std::find_if_not(deviceModel.begin(), deviceModel.end(), blank);
    auto last = std::find_if_not(deviceModel.rbegin(), deviceModel.rend(), blank).base();
    // For an empty or all-blank string, first is the end and last the beginning, so this keeps a
    // reversed range from being copied.
    if (first >= last) return false;
    std::string model(first, last);
    std::transform(model.begin(), model.end(), model.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    // Searching from position 0 matches only a prefix: " iPad13,4" passes, "my ipad" does not.
    return model.rfind("ipad", 0) == 0;
}

void LaunchBackground::Start() {
    Decide();
}

void LaunchBackground::Decide() {
    const bool pad = IsPad(engine::DeviceInfo::DeviceModel());
    if (backgroundPad) backgroundPad->SetActive(pad);
    if (backgroundPhone) backgroundPhone->SetActive(!pad);
}

}  // namespace Corvane::Launch
