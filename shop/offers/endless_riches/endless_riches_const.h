#pragma once
// The endless riches event's fixed names and the keys of its record in the module's data
// subtree ("zur.activity.endless.riches.interface").
namespace ZurActivityEndlessRiches {

struct Const {
    static constexpr const char* IapMedia = "endless_fortune";
    static constexpr const char* IapSourceAuto = "endless_fortune_auto";
    static constexpr const char* IapSourceClick = "endless_fortune_click";
    static constexpr const char* AssetGetAction = "activity_endless_fortune";
};

// The record: the chain position that can be taken now (never wrapped), the adopted loop in the
// loop service's text form, and whether the popup opened in this loop.
struct RecordKeys {
    static constexpr const char* TaskIndex = "taskIndex";
    static constexpr const char* CurrentLoop = "currentLoop";
    static constexpr const char* PopupHasShown = "popupHasShown";
};

}  // namespace ZurActivityEndlessRiches
