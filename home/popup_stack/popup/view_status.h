/*
 * Fixes the numbers of the view states and focus notices and gives each enumerator's own spelling
 * as text. Both name functions are constexpr and return views of string literals, so a result
 * stays valid for the whole run.
 */
#pragma once
// Where a popup view is in its lifecycle, and the focus notices it gets.
#include <cstdint>
#include <string_view>

namespace Corvane::Home::Popup {

enum class ViewStatus : std::int32_t {
    // Zero, so a value-initialised status reads as Unknown.
    Unknown = 0,
    OnInit = 1,
    WillAppear = 2,
    DidAppear = 3,
    WillDisappear = 4,
    DidDisAppear = 5,
    OnFinish = 6,
};

enum class FocusStatus : std::int32_t {
    Unknown = 0,
    WillGainFocus = 1,
    DidGainFocus = 2,
    WillLoseFocus = 3,
    DidLoseFocus = 4,
};

constexpr std::string_view ViewStatusName(ViewStatus status) {
    switch (status) {
        case ViewStatus::Unknown:
            return "Unknown";
        case ViewStatus::OnInit:
            return "OnInit";
        case ViewStatus::WillAppear:
            return "WillAppear";
        case ViewStatus::DidAppear:
            return "DidAppear";
        case ViewStatus::WillDisappear:
            return "WillDisappear";
        case ViewStatus::DidDisAppear:
            return "DidDisAppear";
        case ViewStatus::OnFinish:
            return "OnFinish";
    }
    // Reached by a number cast to the enum that matches no enumerator, such as 7; without this
    // return the function would run off its end.
    return "Unknown";
}

constexpr std::string_view FocusStatusName(FocusStatus status) {
    switch (status) {
        case FocusStatus::Unknown:
            return "Unknown";
        case FocusStatus::WillGainFocus:
            return "WillGainFocus";
        case FocusStatus::DidGainFocus:
            return "DidGainFocus";
        case FocusStatus::WillLoseFocus:
            return "WillLoseFocus";
        case FocusStatus::DidLoseFocus:
            return "DidLoseFocus";
    }
    return "Unknown";
}

}  // namespace Corvane::Home::Popup
