#pragma once
// The anchoring rules of the screen layout: which edge, centre or scale of an object follows
// its parent layout, the screen or the safe area, and by how much.
#include <cstdint>
#include <optional>
#include <string_view>

namespace ArtCore {

// Three groups of seven, each in the order Left, Right, Top, Bottom, Center, ScaleX, ScaleY.
enum class ArtScreenLayoutParamType : std::int32_t {
    None = 0,
    LeftToParent = 1,
    RightToParent = 2,
    TopToParent = 3,
    BottomToParent = 4,
    CenterToParent = 5,
    ScaleXToParent = 6,
    ScaleYToParent = 7,
    LeftToScreen = 8,
    RightToScreen = 9,
    TopToScreen = 10,
    BottomToScreen = 11,
    CenterToScreen = 12,
    ScaleXToScreen = 13,
    ScaleYToScreen = 14,
    LeftToSafeArea = 15,
    RightToSafeArea = 16,
    TopToSafeArea = 17,
    BottomToSafeArea = 18,
    CenterToSafeArea = 19,
    ScaleXToSafeArea = 20,
    ScaleYToSafeArea = 21,
};

// The enumerator of a name ("LeftToSafeArea"); none for an unknown name.
std::optional<ArtScreenLayoutParamType> ArtScreenLayoutParamTypeOf(std::string_view name);

// `value` is an offset in world units for edges and centres, a factor for scales.
struct ArtScreenLayoutParam {
    ArtScreenLayoutParamType type = ArtScreenLayoutParamType::None;
    float value = 0;

    bool IsSet() const { return type != ArtScreenLayoutParamType::None; }
};

}  // namespace ArtCore
