/*
 * Turns the text name of an anchoring rule into its enumerator by searching a fixed table, where
 * the position of a name is the value of its enumerator.
 */
#include "ui_kit/views/art_screen_layout_param.h"

#include <array>

namespace ArtCore {

// The match is exact and case-sensitive. "None" is a known name and returns the None enumerator,
// which differs from the empty result for an unknown name.
std::optional<ArtScreenLayoutParamType> ArtScreenLayoutParamTypeOf(std::string_view name) {
    // The order must follow ArtScreenLayoutParamType, since the index is cast straight to it:
    // "TopToScreen" stands at index 10 and its enumerator is 10. A new enumerator needs its name
    // at the same position and a larger array size, or later names map to the wrong rule.
    static constexpr std::array<std::string_view, 22> names{"None",
                                                            "LeftToParent",
                                                            "RightToParent",
                                                            "TopToParent",
                                                            "BottomToParent",
                                                            "CenterToParent",
                                                            "ScaleXToParent",
                                                            "ScaleYToParent",
                                                            "LeftToScreen",
                                                            "RightToScreen",
                                                            "TopToScreen",
                                                            "BottomToScreen",
                                                            "CenterToScreen",
                                                            "ScaleXToScreen",
                                                            "ScaleYToScreen",
                                                            "LeftToSafeArea",
                                                            "RightToSafeArea",
                                                            "TopToSafeArea",
                                                            "BottomToSafeArea",
                                                            "CenterToSafeArea",
                                                            "ScaleXToSafeArea",
                                                            "ScaleYToSafeArea"};
    for (std::size_t i = 0; i < names.size(); ++i)
        if (names[i] == name) return static_cast<ArtScreenLayoutParamType>(i);
    return std::nullopt;
}

}  // namespace ArtCore
