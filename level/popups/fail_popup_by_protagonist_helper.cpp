/*
 * Runs the protagonist's failed popup as one coroutine over a state shared by the whole process.
 * OpenFailedPopup fills that state and starts the routine, which opens the view, runs the finish
 * action, shows the banner if asked and then waits for a click. A click is reported and goes
 * through Close, which resets the opening and passes the answer on. The close action is looked up
 * only when the answer is due, so SetCloseAction may still replace it while the popup is open.
 */
#include "level/popups/fail_popup_by_protagonist_helper.h"

#include <exception>
#include <utility>

#include "activities/balloon_rise/balloon_rise_level_view.h"
#include "content/Catalog/Packages/art.lead.ui/Assets/Art/level_failed_by_lead_popup_prefab.h"
#include "core/log/log_manager.h"
#include "core/logic/context.h"
#include "core/logic/pb/boot.h"
#include "core/platform/coroutine_util.h"
#include "engine/exception_text.h"
#include "level/popups/level_failed_popup.h"
#include "level/pregame/pre_game_config.h"
#include "level/session/level_end_popups.h"
#include "level/session/level_manager.h"
#include "remote_config/server_logs/server_log.h"
#include "state/config/client_config.h"
#include "ui_binding/views/art_open_context.h"

namespace Corvane::GamePlayer::Service {

namespace {

using Activity::BalloonRise::BalloonRiseLevelView;
using Activity::BalloonRise::LevelPopupEnum;
using Infrastructure::ServerLogs::ServerLog;

// usingChange and hasInit cache the client value and outlast the openings; the other fields
// describe the current opening, and there is room for only one.
struct State {
    std::string source;
    FailPopupByProtagonistHelper::CloseAction closeAction;
    FailPopupByProtagonistHelper::Action openFinishAction;
    std::unique_ptr<BalloonRiseLevelView> balloonView;
    engine::Ref<engine::Component> view;
    bool isOpened = false;
    bool usingChange = false;
    bool hasInit = false;
};

State& S() {
    static State state;
    return state;
}

struct Opened {
    LevelFailedByLeadPopupPrefab* view = nullptr;
    engine::Ref<engine::Component> alive;
    std::exception_ptr error;
};

struct Arrived {
    const ArtCore::IArtKey<>* key = nullptr;
};

// Whatever ends the routine early (a view that did not open, an exception, a view destroyed
// under it) leaves the popup closed, so the next loss can open it again.
struct OpenGuard {
    std::shared_ptr<ArtCore::IArtPrefabObserver> observer;
    bool closed = false;
    ~OpenGuard() {
        if (observer) observer->Dispose();
        if (closed) return;
        S().isOpened = false;
        S().openFinishAction = nullptr;
        S().view = nullptr;
    }
};

std::shared_ptr<Logic::Pb::IContext> RootContext(const std::string& name) {
    if (auto boot = Logic::Pb::IBoot::GetInstance()) return boot->NewContext(name);
    return std::make_shared<Logic::Context>(name, Logic::Context::NewID(), "");
}

void Log(const std::string& what) {
    Basic::Log::LogManager::LogFatal("FailPopupByProtagonistHelper: " + what, nullptr, "Level", "P2");
}

// Closes the popup: the banner, the view, then the answer.
void Close(bool value) {
    auto& s = S();
    if (s.balloonView) s.balloonView->CloseView();
    s.balloonView.reset();
    if (auto* view = dynamic_cast<LevelFailedByLeadPopupPrefab*>(s.view.Get())) view->OnClose();
    s.view = nullptr;
    s.isOpened = false;
    // A finish action belongs to one opening; a stale one would close its popup again.
    s.openFinishAction = nullptr;
    // The action runs last and from a copy: it finds the popup already closed, so it may open it
    // again, and installing a new close action meanwhile does not destroy the one being run.
    if (auto action = s.closeAction) action(value);
}

}  // namespace

bool& FailPopupByProtagonistHelper::IsClickedTryAgain() {
    return Home::Level::ILevelEndPopups::FailPopupByProtagonistIsClickedTryAgain();
}

bool FailPopupByProtagonistHelper::UsingChange() {
    auto& s = S();
    // Only the first read asks the configuration. A value set through the other overload
    // beforehand also sets hasInit, so the configuration is then not read at all.
    if (!s.hasInit) UsingChange(Config::ClientConfig::GameIntValue("failed_ui_type", 1) == 2);
    return s.usingChange;
}

void FailPopupByProtagonistHelper::UsingChange(bool value) {
    S().usingChange = value;
    S().hasInit = true;
}

bool FailPopupByProtagonistHelper::IsOpened() {
    return S().isOpened;
}

bool FailPopupByProtagonistHelper::PreGameSwitch() {
    return Home::PreGame::Data::PreGameConfig::Switch();
}

void FailPopupByProtagonistHelper::OpenFailedPopup(const std::string& source, bool needBanner,
                                                   CloseAction closeAction) {
    auto& s = S();
    s.source = source;
    // Set before the view exists, so IsOpened is already true while it loads, when View still
    // returns null.
    s.isOpened = true;
    s.closeAction = std::move(closeAction);
    QxFramework::CoroutineUtil::StartCoroutine(OpenPopup(needBanner));
}

void FailPopupByProtagonistHelper::SetCloseAction(CloseAction action) {
    S().closeAction = std::move(action);
}

void FailPopupByProtagonistHelper::SetOpenFinishAction(Action action) {
    S().openFinishAction = std::move(action);
}

void FailPopupByProtagonistHelper::ReportESPopupShow() {
    ServerLog::Log(Infrastructure::ServerLogs::ES, "level_failed_popup_show",
                   {{"source", Logic::Object(S().source)}});
}

void FailPopupByProtagonistHelper::ReportESPopupClick(int clickType) {
    ServerLog::Log(Infrastructure::ServerLogs::ES, "level_failed_popup_click",
                   {{"source", Logic::Object(S().source)}, {"click_type", Logic::Object(clickType)}});
}

LevelFailedByLeadPopupPrefab* FailPopupByProtagonistHelper::View() {
    return dynamic_cast<LevelFailedByLeadPopupPrefab*>(S().view.Get());
}

void FailPopupByProtagonistHelper::RegisterView() {
    LevelFailedByLeadPopupPrefab::Register();
}

void FailPopupByProtagonistHelper::ResetForTests() {
    S() = State{};
}

engine::Routine FailPopupByProtagonistHelper::OpenPopup(bool needBanner) {
    // Declared first and thus destroyed last, also when the routine is dropped while it waits.
    OpenGuard guard;
    auto ctx = RootContext("ArtLevelFailedByLeadPopupPrefab.Open");
    std::shared_ptr<ArtCore::ArtOpenContext> openContext;
    try {
        openContext = ArtCore::ArtOpenContext::Make(ctx);
    } catch (...) {
        // Only logged here: openContext stays null, the open is skipped and the check for a
        // missing view below gives the answer.
        Log("no open context: " + engine::ExceptionMessage(std::current_exception()));
    }
    // Shared with the callback, which may then run even after this routine's frame is gone.
    auto opened = std::make_shared<Opened>();
    if (openContext) {
        auto open = ArtCore::IArtPrefab::Open<LevelFailedByLeadPopupPrefab>(
            openContext, ViewAddress, Logic::Object{},
            [opened](LevelFailedByLeadPopupPrefab* view, std::exception_ptr error) {
                opened->view = view;
                opened->alive = view;
                opened->error = std::move(error);
            });
        co_yield std::move(open);
    }
    // view is the raw pointer from the callback; alive also turns empty if the view is destroyed
    // before the routine resumes, and then view must not be touched.
    if (!opened->view || !opened->alive) {
        Log("the view did not open: " + engine::ExceptionMessage(opened->error));
        // Answered as a close, so the opener's popup closes and the level ends.
        auto finish = std::exchange(S().openFinishAction, nullptr);
        S().isOpened = false;
        // Set before the actions run: either may open the popup again, and the guard would
        // otherwise reset that new opening when this routine ends.
        guard.closed = true;
        if (finish) finish();
        if (auto action = S().closeAction) action(false);
        co_return;
    }
    LevelFailedByLeadPopupPrefab* view = opened->view;
    S().view = opened->alive;
    if (auto* transform = view->ViewObject()->GetTransform()) transform->localPosition = {0, 0, 0};
    view->Scheme().levelIndex.Set(
        openContext, *view->Data(),
        Logic::Object(Home::Level::LevelManager::Instance().GetCurrentLevelIndex()));

    if (auto finish = S().openFinishAction) finish();
    ReportESPopupShow();

    if (needBanner) {
        S().balloonView = BalloonRiseLevelView::Create(view->ViewObject());
        auto& levels = Home::Level::LevelManager::Instance();
        // The type lookup takes the zero-based index, while the view above gets the one-based
        // number: level 12 is shown as 12 and looked up as 11.
        S().balloonView->InitView(levels.GetLevelTypeByIndex(levels.GetCurrentLevelIndexFromZero()));
        S().balloonView->ShowView(true);
        S().balloonView->SetShowAniDelay(0);
        S().balloonView->PlayShowAnimation(LevelPopupEnum::Fail);
    }

    const ArtCore::IArtKey<>* closeKey = &ILevelFailedByLeadPopupPrefab::actionOnClickCloseBtn;
    const ArtCore::IArtKey<>* tryAgainKey = &ILevelFailedByLeadPopupPrefab::actionOnClickTryAgainButton;
    guard.observer = view->On({closeKey, tryAgainKey});
    for (;;) {
        // A new holder for each wait starts with a null key, so a wait that ends without an event
        // cannot be mistaken for an earlier one.
        auto arrived = std::make_shared<Arrived>();
        auto next = guard.observer->Next([arrived](const ArtCore::IArtKey<>* key) { arrived->key = key; });
        co_yield std::move(next);
        if (!arrived->key) co_return;  // the view went away without an answer
        if (arrived->key == closeKey) {
            ReportESPopupClick(ClickClose);
            IsClickedTryAgain() = false;
            guard.closed = true;
            Close(false);
            co_return;
        }
        if (arrived->key == tryAgainKey) {
            ReportESPopupClick(ClickTryAgain);
            // The answer is true either way, but the flag also needs a life: with 0 lives it is
            // false, with 1 it is true. It is set before Close so that the close action can read
            // it.
            IsClickedTryAgain() = GamePlayer::Popup::LevelFailedPopup::CurrentLives() > 0;
            guard.closed = true;
            Close(true);
            co_return;
        }
    }
}

}  // namespace Corvane::GamePlayer::Service
