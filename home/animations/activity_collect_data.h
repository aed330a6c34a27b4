#pragma once
// What an event's home-collect plug-in hands the collect animation, and what the animation
// hands its double overlay.
#include <cstdint>
#include <string>

namespace Corvane::Home::Animations {

struct ActivityCollectData {
    static constexpr std::int32_t CollectType1 = 1;  // several tokens fly
    static constexpr std::int32_t CollectType2 = 2;  // one token flies

    std::int32_t Direction = 1;  // entrance icon: 1 top, 2 left, 3 right
    std::int32_t CollectType = CollectType1;
    bool HasDouble = false;
    std::int32_t CollectCount = 1;  // tokens of type 1 (at most 10 fly)
    std::string CollectNormalString;
    std::string CollectDoubleString;
};

struct DoubleCollectData {
    // The count text that the collect animation gives the overlay.
    static constexpr std::int32_t OwnCountText = -1;

    std::string CollectDoubleString;
    std::int32_t Direction = 1;
    std::int32_t AnchorKey = OwnCountText;
};

}  // namespace Corvane::Home::Animations
