/*
 * Plain data records for story acts, raised and received through the act bus. A record with
 * TypeName gets its name from the type-name rule, while one with ActName is used exactly as
 * written. The rule reads the constant and not the struct's real name, so renaming a struct alone
 * leaves its act name as it was, and editing the string changes it. Several records carry no
 * fields and only signal that something happened.
 */
#pragma once
// The acts of the story, the story event and the smaller event modules. Most are named by
// their type names; story scenes travel as loose values.
#include <cstdint>
#include <string>
#include <vector>

#include "core/logic/object.h"

namespace Zur {

// Its act name comes out as "act.story.activity.show.scene".
struct ActStoryActivityShowScene {
    static constexpr const char* TypeName = "ActStoryActivityShowScene";
    Logic::Object SceneData;
};
struct ActStoryUnlockScene {
    static constexpr const char* TypeName = "ActStoryUnlockScene";
    Logic::Object SceneData;
};
struct ActStoryOnSceneEntered {
    static constexpr const char* TypeName = "ActStoryOnSceneEntered";
    std::int32_t SceneId = 0;
};
struct ActStoryOnSceneCompleted {
    static constexpr const char* TypeName = "ActStoryOnSceneCompleted";
    std::int32_t SceneId = 0;
};
// Named "act.story.on.action.finished", and the next one "act.story.on.action.build.finished". An
// exact subscription gets one of them; a Logic::Object handler on "^act\.story\.on\.action\." gets
// both.
struct ActStoryOnActionFinished {
    static constexpr const char* TypeName = "ActStoryOnActionFinished";
    std::int32_t SceneId = 0;
    std::int32_t FinishedCount = 0;
    std::int32_t TotalCount = 0;
};
struct ActStoryOnActionBuildFinished {
    static constexpr const char* TypeName = "ActStoryOnActionBuildFinished";
    std::int32_t SceneId = 0;
    std::int32_t FinishedCount = 0;
    std::int32_t TotalCount = 0;
};
struct ActStoryOnRewardClaimed {
    static constexpr const char* TypeName = "ActStoryOnRewardClaimed";
    std::int32_t SceneId = 0;
    std::int32_t RewardIndex = 0;
};
// Tells only that a count changed; the handler has to read the new value itself.
struct ActStoryOnCurrencyCountChanged {
    static constexpr const char* TypeName = "ActStoryOnCurrencyCountChanged";
};

// The scene field is spelled `ScenedId` here, unlike `SceneId` in the other records.
struct ActActivityStoryOnOpenScene {
    static constexpr const char* TypeName = "ActActivityStoryOnOpenScene";
    std::int32_t ScenedId = 0;
    std::int32_t CurrencyType = 0;
    std::vector<std::string> RewardStrList;
    std::int32_t ShowReason = 0;  // ActivityShowReason
};
struct ActActivityStoryDataChanged {
    static constexpr const char* TypeName = "ActActivityStoryDataChanged";
    std::int32_t ActivityId = 0;
    std::int32_t State = 0;
    std::string Reason;
};
struct ActActivityStoryInnerTimeout {
    static constexpr const char* TypeName = "ActActivityStoryInnerTimeout";
    std::int32_t ActivityId = 0;
};
struct ActActivityStoryCheckoutPopupShown {
    static constexpr const char* TypeName = "ActActivityStoryCheckoutPopupShown";
    std::int32_t ActivityId = 0;
};
struct ActActivityStoryCollectAnimEnd {
    static constexpr const char* TypeName = "ActActivityStoryCollectAnimEnd";
};
// Keeps its underscores because ActName is taken as written; the type-name rule would have given
// "act.activity.story.enter.scene".
struct ActActivityStoryEnterScene {
    static constexpr const char* ActName = "act_activity_story_enter_scene";
    std::int32_t SceneId = 0;
};
struct ActActivityStoryTimeout {
    static constexpr const char* ActName = "act_activity_story_timeout";
    std::int32_t ActivityId = 0;
    std::int32_t CurrencyId = 0;
    std::int32_t SceneId = 0;
};
// Same field as ActActivityStoryEnterScene, but another type and name: raising one does not reach
// typed handlers of the other.
struct ZurActivityStoryEnterScene {
    static constexpr const char* ActName = "zur_activity_story_enter_scene";
    std::int32_t SceneId = 0;
};
// The field order equals that of ActActivityStoryTimeout; all three are integers, so swapped
// values would compile.
struct ZurActivityStoryTimeout {
    static constexpr const char* ActName = "zur_activity_story_timeout";
    std::int32_t ActivityId = 0;
    std::int32_t CurrencyId = 0;
    std::int32_t SceneId = 0;
};

// Scripts subscribe to these three by the names below, which their type names would not give.
struct ActDivozAdudozOnRewardClaimed {
    static constexpr const char* ActName = "act.vivud.oredaz.on.reward.claimed";
    std::int32_t TaskId = 0;
};
struct ActDivozAdudozCollectAnimEnd {
    static constexpr const char* ActName = "act.vivud.oredaz.collect.anim.end";
};
struct ActZodidAzodadevCollectAnimEnd {
    static constexpr const char* ActName = "act.props.carnival.collect.anim.end";
};

struct ActPiggyBankBuySuccess {
    static constexpr const char* TypeName = "ActPiggyBankBuySuccess";
};
struct ActPiggyBankCollectAnimStart {
    static constexpr const char* TypeName = "ActPiggyBankCollectAnimStart";
};
// The pattern "collect\.anim\.end$" finds this act and the three other collect animation ends
// above, but only a Logic::Object handler receives them all.
struct ActPiggyBankCollectAnimEnd {
    static constexpr const char* TypeName = "ActPiggyBankCollectAnimEnd";
};
// Gives "piggy.bank.param", without the "act." start of its neighbours, so a pattern on "^act\."
// misses it.
struct PiggyBankParam {
    static constexpr const char* TypeName = "PiggyBankParam";
    std::string ShowRule;
};

}  // namespace Zur
