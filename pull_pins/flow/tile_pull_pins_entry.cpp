/*
 * Runs one mini-game visit as a single coroutine. Open asks whether the scene is on the device,
 * builds a context and opens either the entry popup or the play page. It then loops: it waits for
 * an action, picks a branch by the view and key it came from, and logs, saves, opens or closes
 * accordingly. The views share the context, so a branch can reach another view through First.
 * VisitEnd lives in the coroutine's frame and releases the observer, the scene hook and the
 * manager on whichever path the visit leaves by.
 */
#include "pull_pins/flow/tile_pull_pins_entry.h"

#include <exception>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "core/event_bus/event_bus.h"
#include "core/logic/pb/boot.h"
#include "core/platform/resources_util.h"
#include "engine/engine.h"
#include "engine/exception_text.h"
#include "engine/log.h"
#include "engine/scene.h"
#include "pull_pins/flow/mini_game_log.h"
#include "pull_pins/views/art_open.h"
#include "pull_pins/views/art_pp_scene_prefab.h"
#include "pull_pins/views/art_pull_pins_app.h"
#include "pull_pins/views/local_asset_helper.h"
#include "pull_pins/views/mini_game_popups.h"
#include "pull_pins/views/pull_pins_views.h"
#include "ui_binding/views/art_open_context.h"

namespace TilePullPins {

namespace {

using ArtCore::IArtKey;
using ArtCore::IArtPrefab;
using ArtPullPins::Art::ArtPpEntryPopupPrefab;
using ArtPullPins::Art::ArtPpFailedPopupPrefab;
using ArtPullPins::Art::ArtPpScenePrefab;
using ArtPullPins::Art::ArtPpSuccessPopupPrefab;
using EntryPopup = ArtPullPins::Def::IPpEntryPopupPrefab;
using FailedPopup = ArtPullPins::Def::IPpFailedPopupPrefab;
using ScenePage = ArtPullPins::Def::IPpScenePrefab;
using SuccessPopup = ArtPullPins::Def::IPpSuccessPopupPrefab;

// What holds at the visit's end, however it ends: the observer goes, the manager takes the
// next visit.
struct VisitEnd {
    // Null until Open has subscribed, so the early returns have nothing to dispose.
    std::shared_ptr<ArtCore::IArtPrefabObserver> observer;
    // Zero means no hook was added, as when the visit opens through the entry popup.
    std::size_t sceneLoadedToken = 0;
    ~VisitEnd() {
        if (observer) observer->Dispose();
        if (sceneLoadedToken)
            if (auto* engine = engine::Engine::Current())
                engine->Scenes().sceneLoaded.Remove(sceneLoadedToken);
        // The cast gives null when no manager is installed as well as when the installed one is of
        // another type.
        if (auto* games = dynamic_cast<MiniGameManager*>(IMiniGameManager::Installed().get()))
            games->VisitEnded();
    }
};

// Searches in the order GetPrefabs gives and returns null when no view is a T, so callers test the
// result before using it.
template <class T>
T* First(const std::shared_ptr<ArtCore::ArtOpenContext>& ctx) {
    for (auto* view : ctx->GetPrefabs())
        if (auto* found = dynamic_cast<T*>(view)) return found;
    return nullptr;
}

// Open calls this after a branch's OnClose calls. The early returns before the loop, and the end
// without a key, do not come through here.
void FreeUnreferencedAssets() {
    QxFramework::ResourcesUtil::UnloadUnusedAsset();
}

// The pass is saved before the event goes out, so a listener that refreshes on it already finds
// the level passed. A skip pays no bonus.
void Skipped(MiniGameManager& games, const ConfigMinigameSceneMeta& meta) {
    games.SaveHasPassedLevel(meta.MiniGameLevel);
    Basic::EventBus::EventBus::Trigger(TilePullPinsEntry::MiniGameSkipped);
}

// The answer is shared with the callback, so the flag outlives whichever side ends first. The id
// is held by reference across the wait, so the caller's string must outlive this routine; Open
// passes one from its own frame.
engine::Routine HasDownloadLocal(const std::string& id, std::shared_ptr<bool> answer) {
    engine::Routine checking =
        ArtPullPins::Load::LocalAssetHelper::HasDownloadLocal(id, [answer](bool local) { *answer = local; });
    co_yield std::move(checking);
}

// The page opened without the entry popup is handed the visit's context when it has loaded.
std::size_t HookSceneLoaded(std::shared_ptr<ArtCore::ArtOpenContext> ctx) {
    auto* engine = engine::Engine::Current();
    if (!engine) return 0;
    // The handler needs its own token to remove itself, but Add returns it only after the handler
    // is built. The shared cell is filled afterwards and read when a scene loads.
    auto token = std::make_shared<std::size_t>(0);
    *token = engine->Scenes().sceneLoaded.Add([ctx, token](engine::Scene& scene, engine::LoadSceneMode mode) {
        // Removed before the scene is checked, so the hook is spent by the first load after it,
        // whichever scene that is.
        if (auto* e = engine::Engine::Current()) e->Scenes().sceneLoaded.Remove(*token);
        if (scene.Name() != ArtPullPins::kScenePage || mode != engine::LoadSceneMode::Additive) return;
        auto* scenes = engine::Engine::Current() ? &engine::Engine::Current()->Scenes() : nullptr;
        // The page is looked up as the second loaded scene, index 1, which needs a count of at
        // least 2.
        if (!scenes || scenes->SceneCount() < 2) return;
        engine::Scene* loaded = scenes->GetSceneAt(1);
        for (std::size_t i = 0; i < loaded->RootCount(); ++i)
            if (auto* view = IArtPrefab::Get(loaded->Root(i))) {
                // The first root that carries a view gets the context; later roots are left alone.
                view->OpenContext(ctx);
                return;
            }
    });
    return *token;
}

}  // namespace

void TilePullPinsEntry::Init() {}

// The row is taken by value because the coroutine reads it long after the caller's argument may be
// gone.
engine::Routine TilePullPinsEntry::Open(ConfigMinigameSceneMeta meta) {
    // Declared first, so it is destroyed last and also covers the early returns: the manager hears
    // of the end even when no view opened.
    VisitEnd end;
    auto& games = MiniGameManager::Instance();
    const std::string id = meta.MiniGameLevelID;
    const bool vt = meta.IsValueTestLevel;
    MiniGameLog::ClearPlayCountIfNeeded(meta);
    auto alreadyDownload = std::make_shared<bool>(false);
    engine::Routine checking = HasDownloadLocal(id, alreadyDownload);
    co_yield std::move(checking);

    // Logged after the check because the click record carries its answer.
    MiniGameLog::LogMiniGameLevelClick(id, *alreadyDownload, vt);
    auto boot = Logic::Pb::IBoot::GetInstance();
    if (!boot) co_return;
    std::shared_ptr<ArtCore::ArtOpenContext> ctx;
    try {
        ctx = ArtCore::ArtOpenContext::Make(boot->NewContext("TilePullPinsEntry.Open"));
    } catch (const std::exception& error) {
        engine::Debug::LogError(std::string("TilePullPinsEntry.Open: ") + error.what());
        co_return;
    }
    const auto& app = ArtPullPins::Gen::App::Instance();
    // The reward is set before a view opens, so the views opened below can find it there.
    if (app->Data())
        app->Scheme().Reward.Set(
            ctx, *app->Data(),
            Logic::Object::Make<ArtPullPins::Def::Reward>(ArtPullPins::Def::Reward{meta.CoinReward}));

    // Stays null on the direct path, which reports no error; the popup path fills it through the
    // callback.
    auto e = std::make_shared<std::exception_ptr>();
    // The page opens directly only when the scene is local and the popup switch is off. Local with
    // the switch on, or not local with the switch off, both go through the popup.
    if (*alreadyDownload && !games.MiniGamePreGamePopupSwitch()) {
        end.sceneLoadedToken = HookSceneLoaded(ctx);
        engine::Routine opening = ArtPullPins::Art::Open::EntryScene(ctx, id);
        co_yield std::move(opening);
    } else {
        const bool downloaded = *alreadyDownload;
        engine::Routine opening = ArtPullPins::Art::Open::Entry(
            ctx, id, games.PopupNewStyle(), downloaded,
            [e, id, downloaded, vt](ArtPpEntryPopupPrefab* view, std::exception_ptr error) {
                *e = view ? nullptr
                          : (error ? error : std::make_exception_ptr(std::runtime_error("no entry popup")));
                MiniGameLog::LogMiniGamePopupShow(id, downloaded, vt);
            });
        co_yield std::move(opening);
    }
    if (*e) {
        ctx->Log("TilePullPinsEntry.Open: " + engine::ExceptionMessage(*e));
        co_return;
    }

    // The early return above keeps a failed opening from subscribing. The observer is stored in
    // the guard, so it is disposed however the loop ends.
    end.observer =
        ctx->On({&EntryPopup::actionOnPlay, &EntryPopup::actionOnSkip, &ArtPpEntryPopupPrefab::actionOnClose,
                 &ArtPpScenePrefab::actionOnStart, &ScenePage::actionOnSuccess, &ScenePage::actionOnFail,
                 &ScenePage::actionOnQuit, &ScenePage::actionOnRetry, &ScenePage::actionOnPullOnePin,
                 &FailedPopup::actionOnRetry, &FailedPopup::actionOnQuit, &SuccessPopup::actionOnQuit});
    auto& observer = end.observer;
    for (;;) {
        // Reset on each pass: if Next finishes without handing over a key, it is still null and
        // the visit ends. The callback may hold it by reference because this frame waits for Next.
        const IArtKey<>* key = nullptr;
        engine::Routine next = observer->Next([&key](const IArtKey<>* k) { key = k; });
        co_yield std::move(next);
        if (!key) co_return;
        IArtPrefab* view = observer->Prefab();
        // Branches test the view's type together with the key, as the page and the popups have
        // actions of the same name, such as actionOnQuit.
        const bool onEntry = dynamic_cast<EntryPopup*>(view) != nullptr;
        const bool onScene = dynamic_cast<ScenePage*>(view) != nullptr;
        const bool onFailed = dynamic_cast<FailedPopup*>(view) != nullptr;
        const bool onSuccess = dynamic_cast<SuccessPopup*>(view) != nullptr;
        const std::string text = key->Key();

        if (onEntry && (key == &EntryPopup::actionOnPlay || key == &EntryPopup::actionOnSkip ||
                        key == &ArtPpEntryPopupPrefab::actionOnClose)) {
            // Asked again rather than reusing the first answer, since a download may have finished
            // while the popup was up.
            auto local = std::make_shared<bool>(false);
            engine::Routine again = HasDownloadLocal(id, local);
            co_yield std::move(again);
            const char* button = key == &EntryPopup::actionOnPlay   ? "play"
                                 : key == &EntryPopup::actionOnSkip ? "skip"
                                                                    : "close";
            MiniGameLog::LogMiniGamePopupClick(id, *local, button, vt);
            // Play keeps the visit going, and the page's actions arrive through this same loop.
            // Skip and close both end it, but only skip marks the level passed.
            if (key == &EntryPopup::actionOnPlay) continue;
            if (key == &EntryPopup::actionOnSkip) Skipped(games, meta);
            FreeUnreferencedAssets();
            co_return;
        }
        if (onScene && key == &ArtPpScenePrefab::actionOnStart) {
            MiniGameLog::LogMiniGameLevelEnter(id, vt);
            MiniGameLog::SetPlayCount();
            // Cleared at the start of a play so the pins added below belong to this attempt.
            MiniGameLog::ClearPullOrder();
            MiniGameLog::StartStopWatch();
        } else if (onScene && key == &ScenePage::actionOnSuccess) {
            MiniGameLog::LogMiniGameLevelEnd(id, "pass", vt);
            if (games.ShouldShowCustomFinishPage()) {
                auto finished = std::make_shared<bool>(false);
                // Weak, so a finish page that keeps the callback does not keep the context alive;
                // if the context is gone, closing the scene is passed over.
                std::weak_ptr<ArtCore::ArtOpenContext> weak = ctx;
                // A play count of 3 is handed over as 2, which leaves the first play out.
                games.ShowCustomFinishPage(meta.CoinReward, MiniGameLog::GetPlayCount() - 1,
                                           [weak, finished] {
                                               if (auto c = weak.lock())
                                                   if (auto* scene = First<ArtPpScenePrefab>(c)) {
                                                       scene->MoveLayerUp();
                                                       scene->OnClose();
                                                   }
                                               FreeUnreferencedAssets();
                                               *finished = true;
                                           });
                // Stored before the reward in one turn: no crash in between pays twice.
                games.SaveHasPassedLevel(meta.MiniGameLevel);
                games.SaveGetLevelBonus(meta);
                while (!*finished) co_yield engine::NextFrame;
                co_return;
            }
            engine::Routine opening = ArtPullPins::Art::Open::EntrySuccessPopup(ctx, nullptr);
            co_yield std::move(opening);
            // Reached once the popup's opening routine has finished. The loop then goes on, and
            // the popup's quit action ends the visit.
            games.SaveHasPassedLevel(meta.MiniGameLevel);
            games.SaveGetLevelBonus(meta);
        } else if (onScene && key == &ScenePage::actionOnFail) {
            MiniGameLog::LogMiniGameLevelEnd(id, "fail", vt);
            engine::Routine opening = ArtPullPins::Art::Open::EntryFailPopup(ctx, nullptr);
            co_yield std::move(opening);
        } else if (onScene && key == &ScenePage::actionOnQuit) {
            MiniGameLog::LogMiniGameLevelEnd(id, "exit", vt);
            FreeUnreferencedAssets();
            co_return;
        } else if (onScene && key == &ScenePage::actionOnRetry) {
            MiniGameLog::LogMiniGameLevelEnd(id, "replay", vt);
            // The scene stays open and the loop continues, so a replay belongs to the same visit.
            if (auto* scene = First<ArtPpScenePrefab>(ctx)) scene->ReloadGame();
        } else if (onScene && key == &ScenePage::actionOnPullOnePin) {
            MiniGameLog::AddPullOrder(ArtPullPins::Def::PullOnePinInfo::From(observer->GetValue()).Id);
        } else if (onFailed && text == "actionOnStart") {
            // The failed popup's start and skip are told apart by key text, its quit and retry by
            // key address.
            MiniGameLog::LogMiniGameFailPopupShow(id, vt);
            auto* failed = dynamic_cast<ArtPpFailedPopupPrefab*>(view);
            if (failed && failed->Data()) {
                // Exactly one mode is on: with the pre-game popup switch on, quitMode is true and
                // skipMode false; with it off, the reverse.
                const bool preGame = games.MiniGamePreGamePopupSwitch();
                failed->Scheme().skipMode.Set(ctx, *failed->Data(), Logic::Object(!preGame));
                failed->Scheme().quitMode.Set(ctx, *failed->Data(), Logic::Object(preGame));
            }
        } else if (onFailed && key == &FailedPopup::actionOnQuit) {
            MiniGameLog::LogMiniGameFailPopupClick(id, "quit", vt);
            if (auto* scene = First<ArtPpScenePrefab>(ctx)) scene->OnClose();
            FreeUnreferencedAssets();
            co_return;
        } else if (onFailed && key == &FailedPopup::actionOnRetry) {
            MiniGameLog::LogMiniGameFailPopupClick(id, "retry", vt);
            if (auto* scene = First<ArtPpScenePrefab>(ctx)) scene->ReloadGame();
        } else if (onFailed && text == "actionOnSkip") {
            MiniGameLog::LogMiniGameFailPopupClick(id, "skip", vt);
            if (auto* scene = First<ArtPpScenePrefab>(ctx)) scene->OnClose();
            // The scene is closed before the skip event goes out to its listeners.
            Skipped(games, meta);
            FreeUnreferencedAssets();
        } else if (onSuccess && key == &SuccessPopup::actionOnQuit) {
            if (auto* success = First<ArtPpSuccessPopupPrefab>(ctx)) success->OnClose();
            if (auto* scene = First<ArtPpScenePrefab>(ctx)) {
                // The scene is raised before it closes, the same order as after the custom finish
                // page.
                scene->MoveLayerUp();
                scene->OnClose();
            }
            FreeUnreferencedAssets();
            co_return;
        }
    }
}

}  // namespace TilePullPins
