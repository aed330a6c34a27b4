// The purchase feedback shown once the premium pass has been bought: three benefits, one per
// tap, then the icons fly to the pass's icon and the life button (or the home tab) and it closes.
#include <exception>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "activities/streaks/duze_vezu/duze_vezu_art_helper.h"
#include "activities/streaks/duze_vezu/duze_vezu_feedback_view.h"
#include "activities/streaks/duze_vezu/duze_vezu_view_routine.h"
#include "core/log/log_manager.h"
#include "core/logic/context.h"
#include "core/logic/pb/boot.h"
#include "engine/exception_text.h"
#include "engine/waits.h"
#include "home/popup_stack/tab_bar_config.h"
#include "launch/language/language_manager.h"
#include "state/config/client_config.h"
#include "ui_binding/views/art_open_context.h"

namespace Corvane::Activity::Systems::DuzeVezu {

namespace {

using FeedbackView = ::ArtActivityDuzeVezu::Art::ArtDuzeVezuFeedbackPrefab;
using IFeedbackView = ::ArtActivityDuzeVezu::Gen::IDuzeVezuFeedbackPrefab;
using ArtConst::ArtAnchorType;
// Used as both the context's name and the prefix of the fatal log lines, so a failed open can be
// matched to its context.
constexpr const char* Route = "ArtDuzeVezuFeedbackPrefab.Open";

// The fallback is handed to the lookup with the id; the texts below all go through here.
std::string Text(std::int32_t id, const char* fallback) {
    return Basic::Language::LanguageManager::Instance().GetTextWithId(id, fallback);
}

// Takes the context from the boot object when there is one. Without it, a standalone context with
// a new id and an empty last argument is built, so the popup does not depend on the boot object
// being there.
std::shared_ptr<Logic::Pb::IContext> RootContext(const std::string& name) {
    if (auto boot = Logic::Pb::IBoot::GetInstance()) return boot->NewContext(name);
    return std::make_shared<Logic::Context>(name, Logic::Context::NewID(), "");
}

// Writes both lines through the view's scheme under one context, so the title and the tap hint
// always change together.
void SetTexts(FeedbackView& view, const std::shared_ptr<ArtCore::ArtOpenContext>& context,
              const std::string& reward, const std::string& next) {
    view.Scheme().rewardText.Set(context, *view.Data(), Logic::Object(reward));
    view.Scheme().nextText.Set(context, *view.Data(), Logic::Object(next));
}

}  // namespace

// Runs as a routine that gives up control at each co_yield: for the open, for each key and for the
// last delay. The callback moves into `closing` at once, and each way out of the routine goes
// through closing.Run(), including the switch being off and a failed open. A new early exit has to
// do the same, or the caller waits for a callback that is not run.
engine::Routine DuzeVezuArtHelper::OpenDuzeVezuRewardPopup(bool isInHome, std::function<void()> callback) {
    ViewRoutine::Closing closing{std::move(callback), nullptr};
    // A missing switch reads as false, so the popup is skipped unless the config turns it on. The
    // caller still gets its callback.
    if (!Config::ClientConfig::GameBoolValue(FeedbackSwitch, false)) {
        closing.Run();
        co_return;
    }
    std::shared_ptr<ArtCore::ArtOpenContext> context;
    // Only the making of the context is guarded here. A failure of the open itself arrives through
    // the open's callback as an exception pointer and is handled after the wait.
    try {
        context = ArtCore::ArtOpenContext::Make(RootContext(Route));
    } catch (...) {
        Basic::Log::LogManager::LogFatal(
            std::string(Route) + ": " + engine::ExceptionMessage(std::current_exception()), nullptr,
            "Activity", "P1");
        closing.Run();
        co_return;
    }
    ::ArtActivityDuzeVezu::Art::RegisterDuzeVezuFeedbackView();
    // Shared between this routine and the open's callback, which holds its own reference, so the
    // result has a place to go whichever of the two ends first.
    auto opened = std::make_shared<ViewRoutine::Opened<FeedbackView>>();
    auto open =
        ArtCore::IArtPrefab::Open<FeedbackView>(context, FeedbackView::Address, Logic::Object{},
                                                [opened](FeedbackView* view, std::exception_ptr error) {
                                                    opened->view = view;
                                                    opened->alive = view;
                                                    opened->error = std::move(error);
                                                });
    co_yield std::move(open);
    // Covers an open that gave no view and a view that was already gone when the routine resumed.
    if (!opened->view || !opened->alive) {
        Basic::Log::LogManager::LogFatal(std::string(Route) + ": " + engine::ExceptionMessage(opened->error),
                                         nullptr, "Activity", "P1");
        closing.Run();
        co_return;
    }
    FeedbackView* view = opened->view;
    ViewRoutine::RaiseAbovePopups(view->GetGameObject());
    // These texts stand until the first tap; the loop below replaces them after taps one and two.
    SetTexts(*view, context, Text(151116, "Unlock Special Rewards!"), Text(103059, "Tap to claim"));
    // Off the home screen with the tab bar on, every icon flies to the home tab.
    const std::vector<ArtAnchorType> anchors =
        !Home::TabBarConfig::IsTabBar() || isInHome
            ? std::vector<ArtAnchorType>{ArtAnchorType::ActivityIconDuzeVezu,
                                         ArtAnchorType::HomeTopLifeButtonIcon,
                                         ArtAnchorType::ActivityIconDuzeVezu}
            : std::vector<ArtAnchorType>(3, ArtAnchorType::HomeTabView);
    // The list is in icon order, matching RewardAssets: on the home screen the extra slot and the
    // box go to the pass's icon and the life goes to the life button.
    view->Scheme().rewardsAnchor.Set(context, *view->Data(),
                                     Logic::Object::Make<std::vector<ArtAnchorType>>(anchors));

    // Keys are told apart by address, so the loop compares pointers with these two.
    const ArtCore::IArtKey<>* tapKey = &IFeedbackView::actionOnClickTapToSkip;
    const ArtCore::IArtKey<>* finishKey = &IFeedbackView::actionOnCloseFinish;
    closing.observer = view->On({tapKey, finishKey});
    std::int32_t page = 0;
    for (;;) {
        // A new holder for each turn starts without a key, so a key left from the turn before
        // cannot be taken for a new one.
        auto arrived = std::make_shared<ViewRoutine::Arrived>();
        auto next = closing.observer->Next([arrived](const ArtCore::IArtKey<>* key) { arrived->key = key; });
        co_yield std::move(next);
        // No key, or a view destroyed during the wait, ends the loop before the view is touched
        // again.
        if (!arrived->key || !opened->alive) break;
        if (arrived->key == tapKey) {
            // The index is written before it is raised: the first tap sends 0, the second 1 and
            // the third 2, which starts the end animation. Later taps send 3 and up, which the
            // view ignores once its end has begun.
            view->Scheme().rewardIndex.Set(context, *view->Data(), Logic::Object(page));
            ++page;
            if (page == 1)
                SetTexts(*view, context, Text(151115, "Premium Pass exclusive rewards!"),
                         Text(103059, "Tap to claim"));
            else if (page == 2)
                SetTexts(*view, context, Text(151139, "The maximun amount of lives is increased to 8 !"),
                         Text(104005, "Tap to claim"));
            continue;
        }
        // The view sets this key itself once all three icons have landed.
        if (arrived->key == finishKey) {
            auto wait = engine::WaitSeconds(0.4);
            co_yield std::move(wait);
            // The view may be destroyed during the 0.4 seconds, so it is checked again before it
            // is closed.
            if (opened->alive) view->OnClose();
            break;
        }
    }
    closing.Run();
}

}  // namespace Corvane::Activity::Systems::DuzeVezu
