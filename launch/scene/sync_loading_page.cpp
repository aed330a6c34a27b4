/*
 * Builds the loading scene in code and runs the account sync behind it. Registration stores a
 * builder for the scene and installs two hooks: one opens the scene for the home page, the other
 * shows a toast when the connection is lost. Once the scene is built, its page starts a routine
 * whose steps run strictly in sequence, each relying on the tree the first one merged. A count of
 * started pages, shared by the page and the opening hook, keeps the hook from opening another
 * scene while one is counted.
 */
#include "launch/scene/sync_loading_page.h"

#include <memory>

#include "engine/game_object.h"
#include "engine/routine.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/image.h"
#include "engine/ui/raycaster.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "home/popup_stack/popup/tips_manager.h"
#include "home/view/home_view_helper.h"
#include "launch/language/language_manager.h"
#include "launch/scene/product_scenes.h"
#include "launch/scene/scene_actions.h"
#include "modules/app/launch/zur_launch_module.h"
#include "remote_config/account/acc_sys.h"
#include "remote_config/server_logs/i_server_log.h"
#include "remote_config/server_logs/server_log.h"
#include "story/story_data_manager.h"

namespace Corvane::Account {

namespace {

constexpr float ToastSeconds = 3;
// Above the home and play screens and their popups.
constexpr int SortingOrder = 5000;

int& OpenPages() {
    static int open = 0;
    return open;
}

std::string Text(std::int32_t id, const char* fallback) {
    return Basic::Language::LanguageManager::Instance().GetTextWithId(id, fallback);
}

engine::ui::RectTransform* FullScreen(const std::string& name, engine::GameObject* parent) {
    auto* rect = engine::ui::RectTransform::Create(name, parent);
    rect->SetAnchorMin({0, 0});
    rect->SetAnchorMax({1, 1});
    rect->SetSizeDelta({0, 0});
    return rect;
}

}  // namespace

bool SyncLoadingPage::IsOpen() {
    return OpenPages() > 0;
}

void SyncLoadingPage::Start() {
    ++OpenPages();
    counted_ = true;
    StartRoutine(Run(this));
}

void SyncLoadingPage::OnDestroy() {
    // counted_ is set only in Start, so a page destroyed before it started leaves the count alone
    // and the count cannot drop below zero.
    if (counted_) --OpenPages();
    counted_ = false;
}

// Static and handed a Ref instead of using this, because the page can be destroyed while the
// routine waits. self is tested before done_ is written, and nothing else here touches the page.
engine::Routine SyncLoadingPage::Run(engine::Ref<SyncLoadingPage> self) {
    ::AccSys::AccSys::Instance().DoSyncAction();
    // The feature modules hold state of their own: they start again from the new tree.
    auto relaunch = Zur::ZurLaunchModule::ReLaunchZur();
    co_yield std::move(relaunch);
    // The story's start resources come from the new tree too; the story calls back once, at the
    // latest when the time-out has passed.
    auto ready = std::make_shared<bool>(false);
    // The flag is shared with the callback, so it stays valid even if the routine's frame goes
    // first. A callback that fires at once also works: the loop below then ends without waiting a
    // frame.
    TileStory::StoryDataManager::Instance().PrepareResOnColdStartWithTimeout(StoryPrepareTimeout,
                                                                             [ready] { *ready = true; });
    while (!*ready) co_yield engine::NextFrame;
    ::AccSys::AccSys::Instance().SendUiChange();
    Infrastructure::ServerLogs::ServerLog::Log(Infrastructure::ServerLogs::ES, "user_data_rewrite_by_server");
    if (self) self->done_ = true;
    Launch::SceneActions::CloseSyncLoadingScene();
}

void RegisterSyncLoadingScene(engine::SceneManager& scenes) {
    scenes.Register(Launch::SyncLoadingSceneBuildName, [](engine::Scene&) {
        auto* canvasRect = FullScreen(Launch::SyncLoadingSceneBuildName, nullptr);
        auto* canvasObject = canvasRect->GetGameObject();
        auto* canvas = canvasObject->AddComponent<engine::ui::Canvas>();
        canvas->SetOverrideSorting(true);
        canvas->SetSortingOrder(SortingOrder);
        canvasObject->AddComponent<engine::ui::GraphicRaycaster>();
        // The backdrop takes every touch, so the home below stays untouched while it syncs.
        auto* backdrop =
            FullScreen("Backdrop", canvasObject)->GetGameObject()->AddComponent<engine::ui::Image>();
        backdrop->SetColor({0.08f, 0.1f, 0.16f, 1});
        auto* labelRect = engine::ui::RectTransform::Create("LoadingText", canvasObject);
        labelRect->SetAnchorMin({0, 0.5f});
        labelRect->SetAnchorMax({1, 0.5f});
        // The anchors stretch the label across the canvas, so the width is relative and the height
        // absolute: on a canvas 800 wide it is 720 wide and 160 high.
        labelRect->SetSizeDelta({-80, 160});
        auto* label = labelRect->GetGameObject()->AddComponent<engine::ui::Text>();
        label->SetFontSize(48);
        label->SetColor(engine::ui::Color::White());
        label->SetAlignment(engine::ui::TextAnchor::MiddleCenter);
        label->SetText(Text(SyncLoadingPage::LoadingTextId, SyncLoadingPage::LoadingText));
        canvasObject->AddComponent<SyncLoadingPage>();
    });
    Home::View::HomeViewHelper::GotoSyncLoadingScene() = [] {
        if (!SyncLoadingPage::IsOpen()) Launch::SceneActions::GotoSycLoadingScene();
    };
    ::AccSys::AccSys::SetNoConnectionNotice([] {
        // Without a tips manager the notice is dropped.
        if (auto* tips = Home::Popup::TipsManager::Instance())
            tips->ShowTips(Text(SyncLoadingPage::ConnectionLostTextId, SyncLoadingPage::ConnectionLostText),
                           ToastSeconds);
    });
}

}  // namespace Corvane::Account
