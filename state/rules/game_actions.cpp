/*
 * Registers the game's named actions with the store's action table and carries out the activity
 * ones by handing them to the activity updates object. A call by name goes through the store's
 * interceptor to the registered method; TryDoAction takes that path too and learns from a callback
 * whether the action went through. Small counting steps are defined here as well: they add to
 * player state entries keyed by the current level or by an asset's number.
 */
#include "state/rules/game_actions.h"

#include <optional>
#include <vector>

#include "state/config/server_config.h"
#include "state/rules/actions_steps.h"
#include "state/store/attr_setters.h"
#include "state/store/durnel.h"

namespace Corvane::ServerData::Actions {

namespace {

using Requests::ActivityRelated::IActivityUpdates;

// Looked up anew at each use, so no reference is held from one action to the next.
IActivityUpdates& Activities() {
    return IActivityUpdates::Instance();
}

}  // namespace

// The names cannot be derived from the enum: extra_space maps to "use_ingame_extraspace", while
// extra_space_booster maps to "use_extraspace". trigger_action_ compares names exactly, so a
// changed text here no longer matches its cost rows. The map is const, so look a booster up with
// find and handle a missing one.
const std::map<AssetEnum, std::string>& ActionCollection::ActionCostMap() {
    static const std::map<AssetEnum, std::string> map = {
        {AssetEnum::add_skill, "use_addskill"},
        {AssetEnum::undo, "use_undo"},
        {AssetEnum::magneto, "use_magnet"},
        {AssetEnum::storm, "use_storm"},
        {AssetEnum::spring, "use_spring"},
        {AssetEnum::propeller, "use_propeller"},
        {AssetEnum::bag_spring, "use_bag_spring"},
        {AssetEnum::extra_space, "use_ingame_extraspace"},
        {AssetEnum::bag_spring_ad, "use_bag_spring_ad"},
        {AssetEnum::bag_spring_iap, "use_bag_spring_iap"},
        {AssetEnum::bag_spring_1, "use_bag_spring_1"},
        {AssetEnum::bag_spring_2, "use_bag_spring_2"},
        {AssetEnum::bag_spring_3, "use_bag_spring_3"},
        {AssetEnum::bag_spring_4, "use_bag_spring_4"},
        {AssetEnum::shuffle, "use_shuffle"},
        {AssetEnum::new_undo, "use_new_undo"},
        {AssetEnum::new_crane, "use_new_crane"},
        {AssetEnum::new_magnet, "use_new_magnet"},
        {AssetEnum::new_shuffle, "use_new_shuffle"},
        {AssetEnum::extra_space_booster, "use_extraspace"},
        {AssetEnum::magic_hat, "use_magic_hat"},
        {AssetEnum::super_magneto, "use_super_magneto"},
        {AssetEnum::unlimited_extra_space, "use_ingame_extraspace_when_unlimited"},
        {AssetEnum::unlimited_magic_hat, "use_unlimited_magic_hat"},
        {AssetEnum::unlimited_super_magneto, "use_unlimited_super_magneto"},
    };
    return map;
}

// The dynamic cast gives null both when no table is set and when the table is of another type, so
// callers have to check the result.
ActionCollection* ActionCollection::Instance() {
    auto& table = Infrastructure::Durnel::DurnelInner::Instance().ActionInterceptor().ActionCollection;
    return dynamic_cast<ActionCollection*>(table.get());
}

void ActionCollection::Init() {
    Infrastructure::Durnel::Action::Actions::ActionCollection::Init();
    // Leaves bounded by a server game value (the win streak) read it from the server tables.
    Infrastructure::Durnel::Attr::RangeHelper::SetGameIntValueSource(
        [](const std::string& key, std::int32_t defaultValue) {
            // Captures nothing, so it does not depend on this table staying alive, and it reads
            // the value when asked rather than at registration.
            return Config::ServerConfig::GameIntValue(key, defaultValue);
        });

    // The quoted names are what callers of DoAction pass. A method can be renamed freely, but
    // changing its text breaks those callers.
    Steps::RegisterAction(*this, "back_to_home", &ActionCollection::back_to_home);
    Steps::RegisterAction(*this, "try_join_activity", &ActionCollection::try_join_activity);
    Steps::RegisterAction(*this, "claim_reward", &ActionCollection::claim_reward);
    Steps::RegisterAction(*this, "open_activity", &ActionCollection::open_activity);
    Steps::RegisterAction(*this, "story_scene_finished", &ActionCollection::story_scene_finished);
    Steps::RegisterAction(*this, "user_survey_download_finished",
                          &ActionCollection::user_survey_download_finished);
    Steps::RegisterAction(*this, "user_survey_question_finished",
                          &ActionCollection::user_survey_question_finished);
    Steps::RegisterAction(*this, "user_survey_error", &ActionCollection::user_survey_error);
    Steps::RegisterAction(*this, "user_survey_auto_pop_guide_show",
                          &ActionCollection::user_survey_auto_pop_guide_show);
    Steps::RegisterAction(*this, "add_item_number", &ActionCollection::add_item_number);
    RegisterLevelActions();
    RegisterLifeActions();
    RegisterAssetActions();
}

// The flag lives in this call's frame and is read as soon as DoAction returns, so the callback has
// to run before that. If it is not called, the result stays false.
bool ActionCollection::TryDoAction(const std::string& actionName, const Logic::List& actionParams) {
    bool ran = false;
    Infrastructure::Durnel::DurnelInner::Instance().ActionInterceptor().DoAction(
        actionName, &actionParams,
        [&ran](const std::vector<Infrastructure::Durnel::Attr::AttrChangeRecordItem>&,
               const std::optional<std::string>&) { ran = true; });
    return ran;
}

// --- shared steps ---

void ActionCollection::trigger_action_(const std::string& name) {
    // The scan does not stop at the first match, since several rows may carry the same action: two
    // rows costing 5 and 10 add 15 to the current level and log two "user_cost" events. Without
    // the table nothing is added.
    auto rows = Config::ServerConfig::GetRawMetas<Config::ConfigServerActionCostRawMeta>();
    if (!rows) return;
    auto& level = *Steps::Root().mutable_level();
    for (const auto& row : *rows) {
        if (!row || row->Action != name) continue;
        Steps::AddToEntry(level, "per_level_cost", *level.mutable_per_level_cost(), level.current_level(),
                          row->Cost);
        Steps::LogABAppAction("user_cost", row->Cost);
    }
}

// Adds one rather than setting a value, so a second revive in the same level makes its entry 2.
// The quoted field name and the map passed beside it must stay a pair.
void ActionCollection::SetPerLevelRevive() {
    auto& level = *Steps::Root().mutable_level();
    Steps::AddToEntry(level, "per_level_revive", *level.mutable_per_level_revive(), level.current_level(), 1);
}

// Takes no booster, so uses of different boosters in one level add up in a single entry.
void ActionCollection::SetPerLevelPropUse() {
    auto& level = *Steps::Root().mutable_level();
    Steps::AddToEntry(level, "per_level_prop_use", *level.mutable_per_level_prop_use(), level.current_level(),
                      1);
}

// Counts the times lives were spent, not how many: one call adds 1 whatever the amount.
void ActionCollection::SetPerLevelLifeCostTimes() {
    auto& level = *Steps::Root().mutable_level();
    Steps::AddToEntry(level, "per_level_life_cost_times", *level.mutable_per_level_life_cost_times(),
                      level.current_level(), 1);
}

// Keyed by the asset's number and not by level, so the count runs on across levels.
// Request::GetRewardAdBuyTimes reads the same entry.
void ActionCollection::AddRewardAdBuyTimes(AssetEnum assetEnum) {
    auto& asset = *Steps::Root().mutable_asset();
    Steps::AddToEntry(asset, "reward_ad_buy_times_dict", *asset.mutable_reward_ad_buy_times_dict(),
                      ToInt(assetEnum), 1);
}

// --- activities ---

void ActionCollection::back_to_home() {
    // The update runs before the home step, so that step works on refreshed activity information.
    Activities().TryUpdateInfo();
    Activities().UpdateByBackToHome();
}

void ActionCollection::try_join_activity(ActivityType type) {
    Activities().TryJoinActivity(type);
}

// The order is the reverse of back_to_home: the claim comes first, so the update after it sees
// what the claim changed.
void ActionCollection::claim_reward(ActivityType type, std::int32_t taskId, std::int32_t index) {
    Activities().ClaimReward(type, taskId, index);
    Activities().TryUpdateInfo();
}

void ActionCollection::open_activity(ActivityType activityType) {
    Activities().UpdateByOpenActivityPopup(activityType);
}

void ActionCollection::story_scene_finished(std::int32_t finishedStorySceneCount) {
    Activities().UpdateByStorySceneFinished(finishedStorySceneCount);
}

void ActionCollection::user_survey_download_finished(std::int32_t surveyId) {
    Activities().UpdateBySurveyDownloadFinished(surveyId);
}

// The three arguments share one type, so the compiler would not notice a swap; keep their order
// the same here, in the header and at the callers.
void ActionCollection::user_survey_question_finished(std::int32_t surveyId,
                                                     std::int32_t finishedQuestionCount,
                                                     std::int32_t totalQuestionCount) {
    Activities().UpdateBySurveyQuestionFinished(surveyId, finishedQuestionCount, totalQuestionCount);
}

void ActionCollection::user_survey_error(std::int32_t surveyId) {
    Activities().UpdateBySurveyError(surveyId);
}

void ActionCollection::user_survey_auto_pop_guide_show() {
    Activities().UpdateByUserSurveyAutoPopGuideShow();
}

void ActionCollection::add_item_number(ActivityType type, std::int32_t number) {
    Activities().AddItemNumber(type, number);
}

}  // namespace Corvane::ServerData::Actions
