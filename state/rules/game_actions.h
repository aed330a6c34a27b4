#pragma once
// The game's named actions: every change of the player state that game code asks for by name.
// They are reached only through the store's dispatch:
//
//   Durnel::DoAction("level_pass_with_coin", Logic::List{Logic::Object::Make<LevelPassUpdateModel>(model)});
//   if (!ActionCollection::TryDoAction("life_refill")) ShowNotEnoughCoins();
//
// An action that would take a count below zero (coins, lives, boosters), or past the int32
// range, is refused: it throws, so the store logs it and sets back everything the action
// changed. TryDoAction runs an action through the same dispatch and tells whether it ran, so
// that a flow grants nothing that was not paid for. Main thread only.
#include <cstdint>
#include <map>
#include <stdexcept>
#include <string>

#include "core/logic/object.h"
#include "state/config/user_group.h"
#include "state/rules/rules_activities.h"
#include "state/store/action_collection.h"
#include "state/store/asset_enum.h"

namespace Corvane::ServerData::Actions {

// A change the player cannot afford, or one that would leave the int32 range.
class ActionRefusedException : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class ActionCollection : public Infrastructure::Durnel::Action::Actions::ActionCollection {
public:
    using ActivityType = Requests::ActivityRelated::ActivityType;
    using UserGroupEnum = Actions::UserGroupEnum;

    static constexpr std::int32_t KSecondInMinute = 60;

    // Booster -> the cost action that measures what using it costs.
    static const std::map<AssetEnum, std::string>& ActionCostMap();

    // The store's action table when it is this one; null before the store started.
    static ActionCollection* Instance();

    // Registers every action.
    void Init() override;

    // Runs the action through the store's dispatch, exactly as Durnel::DoAction does; false when
    // it failed (unknown, refused or thrown) and was set back.
    static bool TryDoAction(const std::string& actionName, const Logic::List& actionParams = {});

    // --- activities (forwarded) ---
    void back_to_home();
    void try_join_activity(ActivityType type);
    void claim_reward(ActivityType type, std::int32_t taskId, std::int32_t index);
    void open_activity(ActivityType activityType);
    void story_scene_finished(std::int32_t finishedStorySceneCount);
    void user_survey_download_finished(std::int32_t surveyId);
    void user_survey_question_finished(std::int32_t surveyId, std::int32_t finishedQuestionCount,
                                       std::int32_t totalQuestionCount);
    void user_survey_error(std::int32_t surveyId);
    void user_survey_auto_pop_guide_show();
    void add_item_number(ActivityType type, std::int32_t number);

    // --- level ---
    void increase_tile_strong_guide();
    void increase_prop_strong_guide();
    void level_enter();
    void level_jump(std::int32_t jumpToLevel);
    // `model`: a boxed LevelPassUpdateModel, or none.
    void level_pass_with_coin(Logic::Object model);
    void level_fail();
    void level_recover(AssetEnum assetEnum);
    void level_pass_premium_reward();
    void reward_ad_try_again_extra_space();

    // --- lives ---
    void life_start_recover();
    void life_sync();
    void life_refill();
    void life_refill_without_cost();
    void life_add_without_cost(std::int32_t life, std::string reason);
    void iap_banner_buy_life();
    void reward_ad_buy_life();
    void super_life_end();
    void use_asset(std::int32_t assetId, std::int32_t value);

    // --- assets, purchases, story, user group ---
    void gain_assets(std::string assetStr, std::string reason);
    void gain_reward_and_report(std::string rewardStr, std::string source);
    void record_boosters(std::string boosterStr);
    void change_asset_by_count(AssetEnum assetEnum, std::int32_t count, std::string reason);
    void expense_coin(std::int32_t coin, std::string reason);
    void use_prop(AssetEnum type, std::string source);
    // `actionName`: the cost action, or empty for none.
    void use_prop_3(std::int32_t assetId, std::string source, std::string actionName);
    void product_iap_purchased(std::string productId, std::string transactionId);
    void buy_product_with_coin(std::string productId, std::string source);
    void save_story_progress(std::string progress);
    void update_user_group(std::string campain, std::int32_t lt);

    // The user group of a group name ("u1_0"); u0_0 (logged) for a name that is none.
    static UserGroupEnum GetUserGroupEnum(const std::string& name);
    // The campaign tag of an attribution campaign name ("promo_u1_0" -> "u1_0", else "all").
    static std::string ModifyCampain(const std::string& campain);

private:
    void RegisterLevelActions();
    void RegisterLifeActions();
    void RegisterAssetActions();

    // The cost action: every "config_server_action_cost" row of that name adds its cost to the
    // current level.
    static void trigger_action_(const std::string& name);
    static void SetPerLevelRevive();
    static void SetPerLevelPropUse();
    static void SetPerLevelLifeCostTimes();
    static void AddRewardAdBuyTimes(AssetEnum assetEnum);

    static void add_reward_and_report_(const std::string& text, const std::string& source);
};

}  // namespace Corvane::ServerData::Actions
