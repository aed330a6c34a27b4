/*
 * Opens the start and rank popups of the Space Race and of its shopping look, writes the race's
 * texts and numbers into their views, and settles an ended race. The home flow picks a popup by
 * the race's state; each popup is a coroutine that opens its view, fills the keys, then waits for
 * the player's action. A finish callback travels along the whole chain, from the start popup to
 * the rank popup that follows a join, and from settling to the next race's start popup. No race
 * pointer is kept across a wait: the race is looked up again each time, and every step copes with
 * its absence.
 */
#include "activities/races/space_race/space_race_popups.h"

#include <exception>
#include <memory>
#include <stdexcept>
#include <type_traits>
#include <utility>

#include "activities/entrance/activity_helpers.h"
#include "activities/races/space_race/art/art_shopping_race.h"
#include "activities/races/space_race/art/art_space_race.h"
#include "activities/races/space_race/space_race_bg_layout.h"
#include "activities/races/space_race/space_race_system.h"
#include "core/log/log_manager.h"
#include "core/logic/pb/boot.h"
#include "core/platform/coroutine_util.h"
#include "engine/exception_text.h"
#include "engine/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "engine/ui/view/component_registry.h"
#include "home/popup_stack/popup/popup_manager.h"
#include "home/reward/assets_popup_helper.h"
#include "launch/language/language_manager.h"
#include "launch/loading/load_asset_path.h"
#include "state/rules/reward_helper.h"
#include "state/store/asset_enum.h"
#include "ui_binding/assets/art_addressable_res_path.h"
#include "ui_binding/views/art_view_steps.h"
#include "ui_kit/widgets/bubble/bubble_displayers.h"
#include "ui_kit/widgets/countdown/art_countdown_tick_view.h"

namespace ActivitySpaceRace {

using ArtCore::Steps::CloseView;
using ArtCore::Steps::DisposeObserver;
using ArtCore::Steps::NextAction;
using ArtCore::Steps::OpenContext;
using ArtCore::Steps::Opened;
using ArtCore::Steps::RunOnce;

namespace {

using Corvane::Activities::ActivityState;
using Corvane::Home::Popup::PopupManager;

std::string Text(std::int32_t id, const char* fallback) {
    return Basic::Language::LanguageManager::Instance().GetTextWithId(id, fallback);
}

// The text of the race's look: the shopping look's id is ten above, its default names its race.
std::string LookText(const SpaceRaceSystem& race, std::int32_t spaceId, const std::string& spaceDefault) {
    // The shopping text is found by arithmetic, so the two tables must stay ten ids apart: 152001
    // for the title becomes 152011. The default is rewritten to match, "Space Race has started!"
    // to "Shopping Race has started!", and a default that does not name the race stays as it is.
    // Only the first mention is replaced; the 10 in the replace call is the length of "Space
    // Race".
    if (!race.IsShoppingRace()) return Text(spaceId, spaceDefault.c_str());
    std::string shopping = spaceDefault;
    if (const auto at = shopping.find("Space Race"); at != std::string::npos)
        shopping.replace(at, 10, "Shopping Race");
    return Text(spaceId + 10, shopping.c_str());
}

// True only while the rank the player holds has a reward waiting to be claimed; without a rank
// task or a reward for that rank it is false. Desc and Settle both build on this, so the text in
// the popup and what settling does agree.
bool HeldRewardAvailable(SpaceRaceSystem& race) {
    auto* task = race.GetRankTask();
    auto* reward = task ? task->GetCurrentRankReward() : nullptr;
    return reward && reward->GetTaskRewardState() == ActivityCore::Enum::TaskRewardState::Available;
}

}  // namespace

std::string SpaceRaceTexts::Format(std::string text, const std::string& value) {
    // Only the first "{0}" is replaced, and a text without one comes back unchanged: "Beat {0}
    // grades" with "5" gives "Beat 5 grades".
    if (const auto at = text.find("{0}"); at != std::string::npos) text.replace(at, 3, value);
    return text;
}

std::int32_t SpaceRaceTexts::CountdownTime(SpaceRaceSystem& race) {
    const auto loop = race.GetInfo().GetLoopInfo();
    if (!loop) return 0;
    const auto left = loop->EndTime - QxFramework::DateTime::Now();
    // The cast and the division drop the fraction towards zero: 2.9 seconds left gives 2, and half
    // a second past the end gives 0, not -1.
    return static_cast<std::int32_t>(left.count() / QxFramework::DateTime::TicksPerSecond);
}

std::string SpaceRaceTexts::CountdownFinish() {
    return Text(151309, "Finished");
}

std::string SpaceRaceTexts::BoxReward(SpaceRaceSystem& race) {
    auto* task = race.GetRankTask();
    // front() needs at least one row, so the empty list is turned away first. A row without reward
    // text also gives an empty string.
    if (!task || task->GetRankRewards().empty()) return std::string();
    const auto& reward = task->GetRankRewards().front().TaskReward();
    return reward ? *reward : std::string();
}

Corvane::Home::AssetPopupData ShoppingRaceBox::Data(std::int32_t grade, const std::string& reward) {
    using Corvane::Home::Popup::AssetsPopupHelper;
    using Corvane::Home::Popup::Assets::BoxFlyType;
    using Corvane::ServerData::Actions::AssetEnum;
    // The highest grade wins the best box; any other grade the first race's.
    AssetEnum box = AssetEnum::water_race_3;
    BoxFlyType fly = BoxFlyType::WaterRaceBox3;
    // The box numbers run against the grades: grade 3 takes water_race_1, grade 2 takes
    // water_race_2, and 1 or any value outside 2 and 3 keeps water_race_3. Box and fly type must
    // change together, or the box would fly with another box's look.
    if (grade == 2) {
        box = AssetEnum::water_race_2;
        fly = BoxFlyType::WaterRaceBox2;
    } else if (grade == 3) {
        box = AssetEnum::water_race_1;
        fly = BoxFlyType::WaterRaceBox1;
    }
    // Copies `box` at this point, so it has to stay below the choice by grade; made earlier it
    // would name the sprites of the default box. The result is the common atlas path, "#", then
    // the sprite's name.
    auto picture = [box](const char* name) {
        return ArtAddressableImage::ArtAddressableResPath::Asset_AddressableResources_SpriteAtlas_Common +
               "#" + Corvane::Assets::LoadAssetPath::GetAssetSpriteName(box, name);
    };
    Corvane::Home::AssetPopupData data;
    data.Reward = Corvane::ServerData::Helper::RewardHelper::ParseReward(reward);
    data.FlyType = fly;
    data.StartPoint = {0, 9, 0};
    data.ControlPoint = {0, 15, 0};
    data.EndPoint = {0, -9, 0};
    data.IsBox = true;
    data.BoxBodyPath = picture(AssetsPopupHelper::BoxBodySpriteName);
    data.BoxOpenPath = picture(AssetsPopupHelper::BoxLidOpenSpriteName);
    data.BoxClosePath = picture(AssetsPopupHelper::BoxLidCloseSpriteName);
    return data;
}

std::string SpaceRaceTexts::Title(const SpaceRaceSystem& race) {
    // Grade 2 with the default text gives "Space Race  II", or "Shopping Race  II" in the shopping
    // look.
    return Format(LookText(race, 152001, "Space Race  {0}"), ConvertToRoman(race.GetGrade()));
}

std::string SpaceRaceTexts::JoinDesc(const SpaceRaceSystem& race) {
    return Format(LookText(race, 152002,
                           "Space Race has started! Beat {0} grades before others to win amazing rewards!"),
                  std::to_string(race.GetRequirement()));
}

std::string SpaceRaceTexts::LostProgress(const SpaceRaceSystem& race) {
    // The overload with a flag serves a caller that knows the look but has no race at hand.
    return LostProgress(race.IsShoppingRace());
}

std::string SpaceRaceTexts::LostProgress(bool shoppingRace) {
    return shoppingRace ? Text(152020, "You lost your progress") : Text(152010, "You lost your progress");
}

std::string SpaceRaceTexts::JoinButton() {
    return Text(152003, "Start");
}

std::string SpaceRaceTexts::Desc(SpaceRaceSystem& race) {
    const std::string requirement = std::to_string(race.GetRequirement());
    switch (race.GetState()) {
        case ActivityState::Completed:
            // The same two conditions under which Settle shows the reward popup: a reward is
            // available and its text is not empty. If one of them changes here, it must change
            // there, or the popup would promise a reward that is not shown.
            if (HeldRewardAvailable(race) && !race.CurrentRankRewardText().empty())
                return Format(
                    LookText(race, 152005, "Congratulations! You finished {0} grades and won a reward!"),
                    requirement);
            return LookText(race, 152006, "Unfortunately, you didn't win any awards in the competition.");
        case ActivityState::Expired:
            return LookText(race, 152007, "Space Race has finished! See you next time!");
        default:
            return Format(LookText(race, 152004, "Beat {0} grades before others to win amazing rewards!"),
                          requirement);
    }
}

// Null when the activity has no system or it is of another type. Callers ask again after every
// wait instead of keeping the pointer, because the race may have ended or been replaced while a
// popup was up.
static std::shared_ptr<SpaceRaceSystem> SpacePopupRace() {
    return std::dynamic_pointer_cast<SpaceRaceSystem>(
        Corvane::Activities::ActivityZurHelper::GetSystemBase(SpaceRaceConst::ActivityId));
}

namespace {

std::int32_t LoopId(SpaceRaceSystem& race) {
    const auto loop = race.GetInfo().GetLoopInfo();
    return loop ? loop->Id : 0;
}

Corvane::Activity::PageShowReporter::ServerState ReportState(SpaceRaceSystem& race) {
    return static_cast<Corvane::Activity::PageShowReporter::ServerState>(race.GetState());
}

}  // namespace

namespace {

// Opens a look's view in `ctx` and keeps the answer in `opened`; without a context it fails at once.
template <class View, class Opener>
engine::Routine OpenLook(Opener open, std::shared_ptr<ArtCore::IArtOpenContext> ctx,
                         std::shared_ptr<Opened<View>> opened) {
    if (!ctx) {
        // The failure goes into `opened` instead of being thrown, so the caller handles it at the
        // same place as a view that failed to open.
        opened->error = std::make_exception_ptr(std::runtime_error("no boot to open the view under"));
        co_return;
    }
    // The callback holds its own share of `opened`, so the answer has a place to go however late
    // it comes.
    engine::Routine opening = open(ctx, Logic::Object{}, [opened](View* view, std::exception_ptr error) {
        opened->view = view;
        if (view) opened->object = engine::Ref<engine::GameObject>(view->ViewObject());
        opened->error = std::move(error);
    });
    co_yield std::move(opening);
}

// A view that did not open, or opened without its data, is logged and not used.
template <class View>
bool Usable(const Opened<View>& opened, const char* logName) {
    // All three are needed: the keys are written into the data, and the object is what gets closed
    // later and is tested after each wait.
    if (opened.view && opened.object && opened.view->Data()) return true;
    Basic::Log::LogManager::LogFatal(std::string(logName) + ": " + engine::ExceptionMessage(opened.error),
                                     opened.error, "Activity", "P2");
    return false;
}

// Both looks' start popups have the same keys and actions; `open` is the look's opener.
template <class View, class Opener>
engine::Routine OpenStartOf(Opener open, bool isUserClick, std::function<void()> finishCb,
                            std::function<void()> openFinishCb) {
    // Callbacks and opener are taken by value, because the coroutine goes on running after its
    // caller has returned.
    constexpr const char* logName = "ArtSpaceRaceStartPopup.Open";
    auto ctx = OpenContext(logName);
    auto opened = std::make_shared<Opened<View>>();
    co_yield OpenLook<View>(open, ctx, opened);
    // Runs before the result is looked at, so whoever waits for the opening is released on success
    // and on failure alike.
    if (openFinishCb) openFinishCb();
    if (!Usable(*opened, logName)) {
        RunOnce(finishCb);
        co_return;
    }
    auto race = SpacePopupRace();
    if (!race) {
        // The race went away while the view was opening. There is nothing to fill in, so the view
        // is closed and the flow goes on.
        CloseView(opened->object);
        RunOnce(finishCb);
        co_return;
    }
    // Set only once the view is open and a race is there. CanShowJoinPopup tests this flag, so a
    // failed open leaves the popup free to be offered again.
    race->SetShowedJoinPopup(true);
    // Kept for the close report, which then names the loop the popup was opened for even if the
    // race has moved on by then.
    const std::int32_t loopId = LoopId(*race);
    Corvane::Activity::PageShowReporter::ReportPageShow(isUserClick, SpaceRaceConst::ActivityId,
                                                        ReportState(*race), loopId, race->GetUiType());
    auto* view = opened->view;
    const auto& s = view->Scheme();
    auto data = view->Data();
    s.titleText.Set(ctx, *data, Logic::Object(SpaceRaceTexts::Title(*race)));
    s.descText.Set(ctx, *data, Logic::Object(SpaceRaceTexts::JoinDesc(*race)));
    s.buttonText.Set(ctx, *data, Logic::Object(SpaceRaceTexts::JoinButton()));
    s.countdownTime.Set(ctx, *data, Logic::Object(SpaceRaceTexts::CountdownTime(*race)));
    s.countdownFinishText.Set(ctx, *data, Logic::Object(SpaceRaceTexts::CountdownFinish()));

    // Actions are told apart by the address of their key, so these pointers serve both for
    // listening and for the comparisons in the loop.
    const ArtCore::IArtKey<>* close = &View::actionOnClickCloseButton;
    const ArtCore::IArtKey<>* start = &View::actionOnClickStartButton;
    const engine::Ref<engine::GameObject> object = opened->object;
    // Bound to this scope so that listening ends on every way out of the coroutine, including the
    // early returns in the loop.
    DisposeObserver watch{view->On({close, start})};
    // The slot in which NextAction leaves the key that arrived. It is shared so that it lives as
    // long as either side needs it; null after a wait means that no action came.
    auto arrived = std::make_shared<const ArtCore::IArtKey<>*>(nullptr);
    for (;;) {
        engine::Routine next = NextAction(watch.observer, arrived);
        co_yield std::move(next);
        const ArtCore::IArtKey<>* key = *arrived;
        race = SpacePopupRace();
        // No key or no object means the view is gone without an answer. There is nothing left to
        // close, but the flow still has to go on.
        if (!key || !object) {
            RunOnce(finishCb);
            co_return;
        }
        if (key == close) {
            if (race)
                Corvane::Activity::PageShowReporter::ReportPageClickClose(
                    SpaceRaceConst::ActivityId, ReportState(*race), loopId, isUserClick, race->GetUiType());
            CloseView(object);
            RunOnce(finishCb);
            co_return;
        }
        if (key == start) {
            // Listening stops before the join is claimed, so a second tap on the button cannot
            // join or open the rank popup twice. The pointer is cleared so that the scope's guard
            // has nothing left to dispose.
            watch.observer->Dispose();
            watch.observer = nullptr;
            // False when the race is gone or refuses the join; the popup closes in either case,
            // and only a successful join leads on to the rank popup.
            const bool joined = race && race->ClaimJoinReward();
            CloseView(object);
            // The rank popup follows with the player at the start; the flow goes on when it closes.
            if (joined)
                SpaceRaceArtHelper::StartPopup(false, std::move(finishCb));
            else
                RunOnce(finishCb);
            co_return;
        }
    }
}

}  // namespace

namespace {

// The rank popup of a generated view: the race's texts, countdown, box reward and tracks go into
// its keys; its close button (reported) and the player's own rush end settle the race once.
template <class View, class Opener, class Fill>
engine::Routine OpenRankOf(Opener open, Fill fill, bool isUserClick, std::function<void()> finishCb,
                           std::function<void()> openFinishCb) {
    constexpr const char* logName = "ArtSpaceRaceRankPopup.Open";
    // Checked before anything is opened; without a race both callbacks still run, so neither the
    // opener's caller nor the flow is left waiting.
    auto race = SpacePopupRace();
    if (!race) {
        if (openFinishCb) openFinishCb();
        RunOnce(finishCb);
        co_return;
    }
    const std::int32_t loopId = LoopId(*race);
    // The look is remembered from here, so the show report and the close report name the same one.
    const std::string uiType = race->GetUiType();
    Corvane::Activity::PageShowReporter::ReportPageShow(isUserClick, SpaceRaceConst::ActivityId,
                                                        ReportState(*race), loopId, uiType);
    auto ctx = OpenContext(logName);
    auto opened = std::make_shared<Opened<View>>();
    co_yield OpenLook<View>(open, ctx, opened);
    if (openFinishCb) openFinishCb();
    if (!Usable(*opened, logName)) {
        RunOnce(finishCb);
        co_return;
    }
    // Looked up a second time because the opening may have taken many frames.
    race = SpacePopupRace();
    if (!race) {
        CloseView(opened->object);
        RunOnce(finishCb);
        co_return;
    }
    auto* view = opened->view;
    // Fixed when the popup is filled and handed to Settle later, so the reward box matches the
    // grade the player saw in this popup.
    const std::int32_t grade = race->GetGrade();
    fill(ctx, *view, *race);

    const ArtCore::IArtKey<>* close = &View::actionOnClickCloseButton;
    const ArtCore::IArtKey<>* rushEnd = &View::actionOnRushEnd;
    const engine::Ref<engine::GameObject> object = opened->object;
    DisposeObserver watch{view->On({close, rushEnd})};
    auto arrived = std::make_shared<const ArtCore::IArtKey<>*>(nullptr);
    // Goes round again only for an action that settles nothing; every other action ends the
    // coroutine.
    for (;;) {
        engine::Routine next = NextAction(watch.observer, arrived);
        co_yield std::move(next);
        const ArtCore::IArtKey<>* key = *arrived;
        race = SpacePopupRace();
        if (!key || !object) {
            RunOnce(finishCb);
            co_return;
        }
        if (key == rushEnd) {
            // Another player's rocket reaching its goal settles nothing.
            const Logic::Object value = ArtCore::ReadKey(View::actionOnRushEnd, view->Data());
            // The action's value must be a dictionary whose "isSelf" is the string "1". A missing
            // entry, another text such as "0", or a value that is not a string leaves the popup
            // open and waits for the next action.
            const auto* map = value.template As<Logic::Dictionary>();
            const Logic::Object isSelf = map ? map->Get("isSelf") : Logic::Object{};
            const auto* text = isSelf.template As<std::string>();
            if (!text || *text != "1") continue;
        } else if (key == close) {
            if (race)
                Corvane::Activity::PageShowReporter::ReportPageClickClose(
                    SpaceRaceConst::ActivityId, ReportState(*race), loopId, isUserClick, uiType);
        } else {
            continue;
        }
        // Listening stops before settling, so a close tap and the player's rush end arriving
        // together settle the race once.
        watch.observer->Dispose();
        watch.observer = nullptr;
        // The rank view is not closed here but handed over as a callback, because Settle decides
        // when it closes: at once in the space look, with the claim under the shopping look's box.
        SpaceRaceArtHelper::Settle(
            race && race->IsShoppingRace(), grade, [object] { CloseView(object); }, std::move(finishCb));
        co_return;
    }
}

}  // namespace

engine::Routine SpaceRaceArtHelper::OpenSpaceRacePopup(bool isUserClick, std::function<void()> finishCb,
                                                       std::function<void()> openFinishCb) {
    using View = ArtSpaceRace::Def::ISpacePopupPrefab;
    auto fill = [](const std::shared_ptr<ArtCore::IArtOpenContext>& ctx, View& view, SpaceRaceSystem& race) {
        race.SetShowedRankPopup(true);
        // The record is optional, so a race without one still fills its popup.
        if (race.RaceRecord()) race.RaceRecord()->RecordIsFirstShowInRace(false);
        const auto& s = view.Scheme();
        auto data = view.Data();
        s.title.Set(ctx, *data, Logic::Object(SpaceRaceTexts::Title(race)));
        s.desc.Set(ctx, *data, Logic::Object(SpaceRaceTexts::Desc(race)));
        s.countdownTime.Set(ctx, *data, Logic::Object(SpaceRaceTexts::CountdownTime(race)));
        s.countdownFinishText.Set(ctx, *data, Logic::Object(SpaceRaceTexts::CountdownFinish()));
        s.boxReward.Set(ctx, *data, Logic::Object(SpaceRaceTexts::BoxReward(race)));
        s.items.Set(ctx, *data,
                    Logic::Object::Make<std::vector<SpaceItem>>(SpaceRaceTrackCounts::Items(race)));
    };
    return OpenRankOf<View>(&ArtSpaceRace::Art::Open::SpaceRaceRankPopup, fill, isUserClick,
                            std::move(finishCb), std::move(openFinishCb));
}

engine::Routine SpaceRaceArtHelper::OpenShoppingRacePopup(bool isUserClick, std::function<void()> finishCb,
                                                          std::function<void()> openFinishCb) {
    using View = ArtShoppingRace::Def::IShoppingRacePopupPrefab;
    auto fill = [](const std::shared_ptr<ArtCore::IArtOpenContext>& ctx, View& view, SpaceRaceSystem& race) {
        const auto& s = view.Scheme();
        auto data = view.Data();
        // The tracks read whether this is the race's first showing when they are bound.
        const bool firstShow = race.RaceRecord() && race.RaceRecord()->GetIsFirstShowInRace();
        const std::int32_t grade = race.GetGrade();
        s.isFirstShowInRace.Set(ctx, *data, Logic::Object(firstShow));
        // At most one marker is on: grade 2 gives false, true, false, and a grade outside 1 to 3
        // leaves all three off.
        s.isGrade1.Set(ctx, *data, Logic::Object(grade == 1));
        s.isGrade2.Set(ctx, *data, Logic::Object(grade == 2));
        s.isGrade3.Set(ctx, *data, Logic::Object(grade == 3));
        s.title.Set(ctx, *data, Logic::Object(SpaceRaceTexts::Title(race)));
        s.desc.Set(ctx, *data, Logic::Object(SpaceRaceTexts::Desc(race)));
        s.countdownTime.Set(ctx, *data, Logic::Object(SpaceRaceTexts::CountdownTime(race)));
        s.countdownFinishText.Set(ctx, *data, Logic::Object(SpaceRaceTexts::CountdownFinish()));
        s.boxReward.Set(ctx, *data, Logic::Object(SpaceRaceTexts::BoxReward(race)));
        s.items.Set(ctx, *data,
                    Logic::Object::Make<std::vector<SpaceItem>>(SpaceRaceTrackCounts::Items(race)));
        // Must come after firstShow was read above. Cleared earlier, the flag would be false on
        // the very first showing, and the tracks would never be told of it.
        race.SetShowedRankPopup(true);
        if (race.RaceRecord()) race.RaceRecord()->RecordIsFirstShowInRace(false);
    };
    return OpenRankOf<View>(&ArtShoppingRace::Art::Open::ShoppingRaceRankPopup, fill, isUserClick,
                            std::move(finishCb), std::move(openFinishCb));
}

engine::Routine SpaceRaceArtHelper::OpenPopup(bool isUserClick, std::function<void()> finishCb,
                                              std::function<void()> openFinishCb) {
    auto race = SpacePopupRace();
    // Without a race this falls to the space look, where OpenRankOf runs both callbacks and opens
    // nothing.
    if (race && race->IsShoppingRace())
        return OpenShoppingRacePopup(isUserClick, std::move(finishCb), std::move(openFinishCb));
    return OpenSpaceRacePopup(isUserClick, std::move(finishCb), std::move(openFinishCb));
}

void SpaceRaceArtHelper::StartPopup(bool isUserClick, std::function<void()> finishCb) {
    // The caller gets no routine to wait on, so `finishCb` is the only sign that the popup is
    // over.
    QxFramework::CoroutineUtil::StartCoroutine(OpenPopup(isUserClick, std::move(finishCb), {}));
}

engine::Routine SpaceRaceArtHelper::OpenSpaceRaceStart(bool isUserClick, std::function<void()> finishCb,
                                                       std::function<void()> openFinishCb) {
    return OpenStartOf<ArtSpaceRace::Def::ISpaceRaceStartPopupPrefab>(
        &ArtSpaceRace::Art::Open::SpaceRaceStartPopup, isUserClick, std::move(finishCb),
        std::move(openFinishCb));
}

engine::Routine SpaceRaceArtHelper::OpenSoppingRaceStart(bool isUserClick, std::function<void()> finishCb,
                                                         std::function<void()> openFinishCb) {
    return OpenStartOf<ArtShoppingRace::Def::IShoppingRaceStartPopupPrefab>(
        &ArtShoppingRace::Art::Open::ShoppingRaceStartPopup, isUserClick, std::move(finishCb),
        std::move(openFinishCb));
}

engine::Routine SpaceRaceArtHelper::OpenStart(bool isUserClick, std::function<void()> finishCb,
                                              std::function<void()> openFinishCb) {
    auto race = SpacePopupRace();
    // The look is chosen once, here; OpenStartOf then looks the race up again after the view has
    // opened.
    if (race && race->IsShoppingRace())
        return OpenSoppingRaceStart(isUserClick, std::move(finishCb), std::move(openFinishCb));
    return OpenSpaceRaceStart(isUserClick, std::move(finishCb), std::move(openFinishCb));
}

void SpaceRaceArtHelper::StartStart(bool isUserClick, std::function<void()> finishCb) {
    QxFramework::CoroutineUtil::StartCoroutine(OpenStart(isUserClick, std::move(finishCb), {}));
}

void SpaceRaceArtHelper::Settle(bool shopping, std::int32_t grade, std::function<void()> closeRank,
                                std::function<void()> finishCb) {
    auto race = SpacePopupRace();
    // The callback sits behind a shared pointer, so all copies of `close` share one run. It is
    // called from several branches and from the reward popup's callbacks, and the rank popup must
    // close once.
    auto close = [closeRank = std::make_shared<std::function<void()>>(std::move(closeRank))] {
        RunOnce(*closeRank);
    };
    // Does not depend on the state: an expired race whose held reward is still available goes on
    // to be paid.
    const bool claimable = race && HeldRewardAvailable(*race);
    if (!claimable && !(race && race->GetState() == ActivityState::Completed)) {
        // A race that still runs, or expired with nobody at the requirement: only the close.
        close();
        RunOnce(finishCb);
        return;
    }
    // Takes the callback out as it runs, so a second call finds it empty and does nothing. The
    // next start popup and the rest of the flow therefore start once.
    auto goOn = [next = std::make_shared<std::function<void()>>(std::move(finishCb))] {
        if (*next) SpaceRacePopupFlow::TryAutoShowStartPopup(std::exchange(*next, {}));
    };
    if (claimable && !race->CurrentRankRewardText().empty()) {
        // The reward popup pays at its tap; one that cannot show or is closed pays at its end, so
        // the held reward is never lost. A refused grant keeps it to claim later.
        auto grant = std::make_shared<bool>(false);
        std::function<void()> grantOnce = [grant] {
            // The flag is set before the grant is made, so a tap followed by the popup's end pays
            // once. The race is looked up at that moment, as the popup may have been up for a
            // while.
            if (std::exchange(*grant, true)) return;
            if (auto held = SpacePopupRace()) held->GrantAndClaimRankReward();
        };
        Corvane::Home::AssetPopupData data;
        if (shopping) {
            // The shopping look's box opens over the rank popup, which closes with the claim.
            data = ShoppingRaceBox::Data(grade, race->CurrentRankRewardText());
            // The capture copies the present grantOnce before the assignment replaces it, so the
            // inner call is the plain grant and not this wrapper calling itself.
            grantOnce = [grantOnce, close] {
                grantOnce();
                close();
            };
        } else {
            data.Reward =
                Corvane::ServerData::Helper::RewardHelper::ParseReward(race->CurrentRankRewardText());
            // In the space look the rank popup goes before the reward popup comes up; `close` is
            // then spent, and the grant has nothing to close.
            close();
        }
        // The tap and the end of the popup both lead to the same one-time grant: tapped first, the
        // end only goes on with the flow; closed without a tap, the end pays.
        data.OnClick = grantOnce;
        try {
            Corvane::Home::Popup::AssetsPopupHelper::Push(data, [grantOnce, goOn] {
                grantOnce();
                goOn();
            });
        } catch (...) {
            Basic::Log::LogManager::LogFatal("space race reward popup did not open", std::current_exception(),
                                             "Activity", "P2");
            // Does what the popup's end would have done, so a popup that fails to open neither
            // loses the reward nor stops the flow.
            grantOnce();
            goOn();
        }
        return;
    }
    // Reached by a completed race with no available reward, or by a reward whose text is empty:
    // there is nothing to show, so the race is claimed without a popup and the next one can
    // follow. `race` is not null here, because both ways past the early return require it.
    race->ClaimRankReward();
    close();
    goOn();
}

std::vector<Corvane::Activity::ActivityFlowItem> SpaceRacePopupFlow::GetFlowItems() {
    return {{SpaceRacePopupConst::FlowName, &SpaceRacePopupFlow::DoShow, &SpaceRacePopupFlow::CanShow, true}};
}

bool SpaceRacePopupFlow::CanShowJoinPopup() {
    auto race = SpacePopupRace();
    // A requirement below 1 would make the popup ask for zero grades, so such a race is not
    // offered.
    return race && race->GetState() == ActivityState::CanJoin && race->GetRequirement() >= 1 &&
           !race->GetShowedJoinPopup();
}

bool SpaceRacePopupFlow::CanShowRankPopup() {
    auto race = SpacePopupRace();
    if (!race) return false;
    const auto state = race->GetState();
    // An ended race with nothing unclaimed is already settled and is not shown again.
    return (state == ActivityState::Completed || state == ActivityState::Expired) &&
           race->GetUnclaimedRewardCount() > 0;
}

void SpaceRacePopupFlow::TryAutoShowStartPopup(std::function<void()> finishCb) {
    // `finishCb` is moved only in the branch that opens the popup, so the other branch can still
    // test and call it.
    if (CanShowJoinPopup())
        SpaceRaceArtHelper::StartStart(false, std::move(finishCb));
    else if (finishCb)
        finishCb();
}

void SpaceRacePopupFlow::DoShow(std::function<void()> finishCb) {
    // The wrapper is a callable even when `finishCb` is empty. Settle goes on to the next start
    // popup only when it was handed a callback, so this keeps that step alive for a caller that
    // passed none.
    auto finish = [finishCb = std::move(finishCb)] {
        if (finishCb) finishCb();
    };
    // The flow goes on whether or not a popup opened.
    if (CanShowRankPopup()) {
        // The ended race comes first: its rewards are settled before a new race is offered, and
        // Settle itself leads on to the start popup.
        SpaceRaceArtHelper::StartPopup(false, std::move(finish));
    } else if (CanShowJoinPopup()) {
        SpaceRaceArtHelper::StartStart(false, std::move(finish));
    } else {
        finish();
    }
}

// Has to run before the first popup is opened, since it registers both looks' views and the parts
// they are built with, as well as the flow that home asks for.
void RegisterSpaceRacePopups() {
    RegisterSpaceRaceTracks();
    RegisterSpaceRaceBgLayout();
    ArtSpaceRace::Art::RegisterArtSpaceRace();
    ArtShoppingRace::Art::RegisterArtShoppingRace();
    // The flow object is made on demand and holds no state; its checks and DoShow are static and
    // read the race afresh at each call.
    Corvane::Activity::ActivityViewFlowHelper::RegisterPopupFlow(
        SpaceRaceConst::ActivityId, [] { return std::make_unique<SpaceRacePopupFlow>(); });
}

}  // namespace ActivitySpaceRace
