/*
 * Runs one visit to the mini-game as a single coroutine, from the entry popup to the action that
 * ends it. Open makes a context from the boot, stores the coin reward in the app's data, opens the
 * entry popup and then waits in a loop for the next action of the views in that context. A retry
 * reloads the level and keeps the loop going; skip, close and quit unload unused assets and end
 * the visit. The observer is disposed on the way out, whichever exit is taken.
 */
#include "pull_pins/views/default_pull_pins_entry.h"

#include <exception>
#include <memory>
#include <stdexcept>
#include <utility>

#include "core/event_bus/event_bus.h"
#include "core/logic/pb/boot.h"
#include "core/platform/resources_util.h"
#include "engine/exception_text.h"
#include "engine/log.h"
#include "pull_pins/views/art_open.h"
#include "pull_pins/views/art_pp_scene_prefab.h"
#include "pull_pins/views/art_pull_pins_app.h"
#include "pull_pins/views/mini_game_popups.h"
#include "ui_binding/views/art_open_context.h"

namespace ArtPullPins::Art {

namespace {

using ArtCore::IArtKey;
using EntryPopup = Def::IPpEntryPopupPrefab;
using FailedPopup = Def::IPpFailedPopupPrefab;
using ScenePage = Def::IPpScenePrefab;
using SuccessPopup = Def::IPpSuccessPopupPrefab;

// Disposes the observer when the coroutine's locals are destroyed, so the returns in the loop need
// no clean-up of their own. Returns before the observer is made find it null and do nothing.
struct Disposing {
    std::shared_ptr<ArtCore::IArtPrefabObserver> observer;
    ~Disposing() {
        if (observer) observer->Dispose();
    }
};

// Gives the first view of the type in the context's order, or null when there is none, so callers
// test the result.
template <class T>
T* First(const std::shared_ptr<ArtCore::ArtOpenContext>& ctx) {
    for (auto* view : ctx->GetPrefabs())
        if (auto* found = dynamic_cast<T*>(view)) return found;
    return nullptr;
}

void Reload(const std::shared_ptr<ArtCore::ArtOpenContext>& ctx) {
    // The scene view hosts the reload, so the visit's loop goes straight back to waiting for
    // actions while the level loads. Without a scene view the retry does nothing.
    if (auto* scene = First<ArtPpScenePrefab>(ctx)) scene->StartRoutine(scene->LoadGame());
}

}  // namespace

void DefaultPullPinsEntry::Init() {}

engine::Routine DefaultPullPinsEntry::Open(std::string sceneId, std::int32_t coin) {
    Disposing disposing;
    auto boot = Logic::Pb::IBoot::GetInstance();
    if (!boot) co_return;
    std::shared_ptr<ArtCore::ArtOpenContext> ctx;
    try {
        ctx = ArtCore::ArtOpenContext::Make(boot->NewContext("TilePullPinsEntry.Open"));
    } catch (const std::exception& error) {
        engine::Debug::LogError(std::string("TilePullPinsEntry.Open: ") + error.what());
        co_return;
    }
    const auto& app = Gen::App::Instance();
    // Done before the popup opens, so that the popup finds this visit's coin and not an earlier
    // one.
    if (app->Data())
        app->Scheme().Reward.Set(*app->Data(), Logic::Object::Make<Def::Reward>(Def::Reward{coin}));
    // Shared with the callback, which can then still write to it if it outlives this coroutine.
    auto e = std::make_shared<std::exception_ptr>();
    engine::Routine opening =
        Open::Entry(ctx, sceneId, true, false, [e](ArtPpEntryPopupPrefab* view, std::exception_ptr error) {
            *e = view ? nullptr
                      : (error ? error : std::make_exception_ptr(std::runtime_error("no entry popup")));
        });
    co_yield std::move(opening);
    if (*e) {
        ctx->Log("TilePullPinsEntry.Open: " + engine::ExceptionMessage(*e));
        co_return;
    }
    // Play, success and fail are listened to as well but match no branch below; they wake the
    // loop, which then waits for the next action.
    disposing.observer =
        ctx->On({&EntryPopup::actionOnPlay, &EntryPopup::actionOnSkip, &ArtPpEntryPopupPrefab::actionOnClose,
                 &ScenePage::actionOnSuccess, &ScenePage::actionOnFail, &ScenePage::actionOnQuit,
                 &ScenePage::actionOnRetry, &FailedPopup::actionOnRetry, &FailedPopup::actionOnQuit,
                 &SuccessPopup::actionOnQuit});
    auto& observer = disposing.observer;
    for (;;) {
        // Set to null anew in each round, so a wait that ends without an action is told from one
        // that brought a key, and ends the visit.
        const IArtKey<>* key = nullptr;
        engine::Routine next = observer->Next([&key](const IArtKey<>* k) { key = k; });
        co_yield std::move(next);
        if (!key) co_return;
        auto* view = observer->Prefab();
        // The view's type is tested before the key, and keys are compared by address, so the two
        // retries and the three quits stay apart.
        if (dynamic_cast<EntryPopup*>(view)) {
            if (key == &EntryPopup::actionOnSkip) {
                // Only a skip sends this event; closing the popup ends the visit without it.
                Basic::EventBus::EventBus::Trigger(MiniGameSkipped);
                QxFramework::ResourcesUtil::UnloadUnusedAsset();
                co_return;
            }
            if (key == &ArtPpEntryPopupPrefab::actionOnClose) {
                QxFramework::ResourcesUtil::UnloadUnusedAsset();
                co_return;
            }
        } else if (dynamic_cast<ScenePage*>(view)) {
            // The scene view's quit button calls OnClose itself, so the page is not closed again
            // here.
            if (key == &ScenePage::actionOnQuit) {
                QxFramework::ResourcesUtil::UnloadUnusedAsset();
                co_return;
            }
            if (key == &ScenePage::actionOnRetry) Reload(ctx);
        } else if (dynamic_cast<FailedPopup*>(view)) {
            if (key == &FailedPopup::actionOnQuit) {
                // Quitting from the failed popup does not close the play page by itself, so it is
                // closed here.
                if (auto* scene = First<ArtPpScenePrefab>(ctx)) scene->OnClose();
                QxFramework::ResourcesUtil::UnloadUnusedAsset();
                co_return;
            }
            if (key == &FailedPopup::actionOnRetry) Reload(ctx);
        } else if (dynamic_cast<SuccessPopup*>(view) && key == &SuccessPopup::actionOnQuit) {
            if (auto* success = First<ArtPpSuccessPopupPrefab>(ctx)) success->OnClose();
            if (auto* scene = First<ArtPpScenePrefab>(ctx)) {
                // Has to come before OnClose, so that the level is already drawn above the page's
                // interface when the page closes.
                scene->MoveLayerUp();
                scene->OnClose();
            }
            QxFramework::ResourcesUtil::UnloadUnusedAsset();
            co_return;
        }
    }
}

}  // namespace ArtPullPins::Art
