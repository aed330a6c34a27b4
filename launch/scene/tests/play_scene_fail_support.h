/*
 * Runs the play scene against the real popups and session while recording what passes between
 * them. PlayFailTest installs the services on top of PlaySceneHarness before a test opens a level,
 * and its destructor closes the popups and takes its replacements out again. A button press
 * travels from the popup through RecordingSession, which notes the call and forwards it, to the
 * real session, whose requests to the home screen end in RefillLog. ViewShelf loads the popups'
 * views from the packaged catalog, and EventLog keeps the analytics events for the tests to query.
 * Several of these services are process-wide, so the order of setting up and taking down matters.
 */
#pragma once
// The play scene with the real level popups, the real level session and the real popup stack,
// for the tests of the road out of a level that was not won: a session that records what it was
// asked, a home that records the refill popup, and view loading that serves the packaged views.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "activities/balloon_rise/balloon_rise_level_view.h"
#include "ads/tile_ad_qx_sdk_util.h"
#include "content/Catalog/Packages/art.lead.ui/Assets/Art/level_failed_by_lead_popup_prefab.h"
#include "core/event_bus/event_bus.h"
#include "core/logic/boot.h"
#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/scene.h"
#include "engine/ui/button.h"
#include "engine/ui/screen.h"
#include "engine/ui/text.h"
#include "home/popup_stack/home_services.h"
#include "home/popup_stack/popup/popup_manager.h"
#include "launch/language/language_manager.h"
#include "launch/scene/tests/play_scene_support.h"
#include "level/popups/fail_popup_by_protagonist_helper.h"
#include "level/popups/level_end_popups.h"
#include "level/popups/level_popups.h"
#include "level/session/in_game_service.h"
#include "level/session/level_end_popups.h"
#include "remote_config/server_logs/server_log.h"
#include "state/config/client_tables.h"
#include "state/rules/game_actions.h"
#include "state/store/corvane_durnel.h"
#include "state/store/durnel.h"
#include "ui_binding/assets/i_art_assets_service.h"

namespace playscene {

// The view assets of the catalog by address, instantiated where asked; everything else from the
// sprite shelf.
class ViewShelf final : public ArtCore::IArtAssetsService {
public:
    // Wraps the service that was installed before, so sprites keep coming from where the harness
    // put them.
    explicit ViewShelf(std::shared_ptr<ArtCore::IArtAssetsService> sprites) : sprites_(std::move(sprites)) {}
    bool IsSupport(const ArtCore::ArtAssetType&, const std::string&) override { return true; }
    bool Has(const ArtCore::ArtAssetType&, const std::string&) override { return false; }
    engine::Routine Get(const ArtCore::ArtAssetType& type, Context ctx, std::string key, Progress progress,
                        AssetResult result, engine::GameObject* parent) override {
        // Routes by suffix: a key such as "a.view" is served from the catalog, any other key goes
        // to the sprite service. The length test leaves out a bare ".view", which has no file
        // name. The arguments are moved in either branch, which is fine because each branch
        // returns.
        if (key.size() > 5 && key.ends_with(".view")) return Serve(std::move(key), std::move(result), parent);
        return sprites_->Get(type, std::move(ctx), std::move(key), std::move(progress), std::move(result),
                             parent);
    }
    engine::Routine Load(const ArtCore::ArtAssetType& type, Context ctx, std::string key, Progress progress,
                         LoadResult result) override {
        return sprites_->Load(type, std::move(ctx), std::move(key), std::move(progress), std::move(result));
    }
    // Addresses that fail to load.
    std::vector<std::string> missing;

private:
    // A coroutine, so key and result are taken by value and live across the wait below; parent is
    // a plain pointer and has to outlive that frame.
    engine::Routine Serve(std::string key, AssetResult result, engine::GameObject* parent) {
        // The answer comes a frame later and not during the request, so callers are tested with a
        // view that is not there at once.
        co_yield engine::NextFrame;
        if (std::find(missing.begin(), missing.end(), key) != missing.end()) {
            // A failed load is reported through the result callback as a null asset with an
            // exception, not thrown out of the routine.
            result(nullptr, std::make_exception_ptr(std::runtime_error("no view " + key)));
            co_return;
        }
        auto asset = engine::view::ViewAsset::Load(engine::AppPaths::ContentPath() / "Catalog" / key);
        result(ArtCore::ArtAsset(asset->Instantiate(parent)), nullptr);
    }
    std::shared_ptr<ArtCore::IArtAssetsService> sprites_;
};

// The real session, with what it was asked recorded.
class RecordingSession final : public Corvane::Home::Level::IInGameService {
public:
    using InGameService = Corvane::Home::Level::InGameService;

    // The second booking callback counts into fails. So fails counts the losses the real session
    // booked, whereas ends lists what the scene asked for, and a test can tell one from the other.
    RecordingSession()
        : real_(std::make_shared<InGameService>(InGameService::Booking{{}, [this] { ++fails; }})) {}

    void GameStart() override { real_->GameStart(); }
    void LevelEnd(Corvane::Home::Level::PartStatus status, std::int32_t coin) override {
        // Noted before forwarding, so the entry is there even if the real session calls back into
        // the scene at once. The other recorded calls keep the same order.
        ends.push_back(status);
        real_->LevelEnd(status, coin);
    }
    void ShowLevelFailedPopup(Callback continueCallback, Callback exitCallback,
                              const std::string& source) override {
        failedSources.push_back(source);
        real_->ShowLevelFailedPopup(std::move(continueCallback), std::move(exitCallback), source);
    }
    // Records which button was pressed, not what came of it: with no life left the answer is still
    // true, though the real session asks for a refill and does not restart.
    void TryAgainOrExit(bool isAgain, Callback continueCallback, Callback exitCallback) override {
        answers.push_back(isAgain);
        real_->TryAgainOrExit(isAgain, std::move(continueCallback), std::move(exitCallback));
    }
    void ShowBumperDuelArtGameMainTips(engine::Transform* transform) override {
        real_->ShowBumperDuelArtGameMainTips(transform);
    }
    void ShowFinishPop(std::int32_t collectCoin, const CollectItems& items, Callback continueCallback,
                       Callback exitCallback) override {
        real_->ShowFinishPop(collectCoin, items, std::move(continueCallback), std::move(exitCallback));
    }
    void ShowQuitLevelPopup(Callback continueCallback, Callback exitCallback, Callback confirm) override {
        ++quitPopups;
        real_->ShowQuitLevelPopup(std::move(continueCallback), std::move(exitCallback), std::move(confirm));
    }
    void ClickExitLevelGameCalculate() override { real_->ClickExitLevelGameCalculate(); }

    std::vector<Corvane::Home::Level::PartStatus> ends;
    std::vector<std::string> failedSources;
    std::vector<bool> answers;
    int quitPopups = 0;
    int fails = 0;

private:
    std::shared_ptr<InGameService> real_;
};

// The home screen's refill popup, recorded; it grants no life.
class RefillLog final : public Corvane::Home::IHomeServices {
public:
    // Completion callbacks run inside the call, so a flow that waits for a home popup goes on
    // without extra frames.
    void GotoNextLevel() override {}
    void PlayHomeCoinAnim(std::int32_t, std::function<void()> done) override {
        if (done) done();
    }
    void ShowTips(const std::string&, float) override {}
    void ShowRefillLivesPopup(Corvane::Home::PopupTitleType, std::int32_t fromScene,
                              std::function<void()> callback) override {
        refills.push_back(fromScene);
        // Calling back without adding a life plays a player who closes the refill popup
        // empty-handed.
        if (callback) callback();
    }
    void PushBuyPropPopup(std::int32_t, std::function<void(bool)> onClose) override {
        // False reports that nothing was bought.
        if (onClose) onClose(false);
    }
    void PushPurchaseSuccessPopup(const std::string&, std::function<void()> onClose) override {
        if (onClose) onClose();
    }
    void PushAssetsPopup(const Corvane::Home::AssetPopupData&, std::function<void()> finishCb,
                         std::function<void()> loadFinished) override {
        // Loaded is reported before finished, the order a popup on screen would give.
        if (loadFinished) loadFinished();
        if (finishCb) finishCb();
    }
    std::vector<std::int32_t> refills;
};

// The analytics events sent, by name with their fields.
class EventLog final : public Infrastructure::ServerLogs::IServerLog {
public:
    struct Event {
        std::string name;
        Logic::Dictionary fields;
    };
    // Both overloads feed one list, so events keep their order whichever one they came through;
    // the float of the second is not kept.
    void DoLog(int, const std::string& eventName, Logic::Dictionary& param) override {
        events.push_back({eventName, param});
    }
    void DoLog(int, const std::string& eventName, float, Logic::Dictionary& param) override {
        events.push_back({eventName, param});
    }
    // Matches by the start of the name: "quit_popup" finds both quit_popup_show and
    // quit_popup_click. An empty prefix returns the names of all events, oldest first.
    std::vector<std::string> Named(const std::string& prefix) const {
        std::vector<std::string> out;
        for (const auto& e : events)
            if (e.name.rfind(prefix, 0) == 0) out.push_back(e.name);
        return out;
    }
    std::vector<Event> events;
};

// A base class listed before the harness, so that the engine is built first and destroyed last.
struct FailHeadlessEngine {
    FailHeadlessEngine() { engine::ui::Screen::SetSize(800, 1200); }
    engine::Engine ownEngine;
};

class PlayFailTest : public ::testing::Test, protected FailHeadlessEngine, public PlaySceneHarness {
protected:
    using FailPopupByProtagonistHelper = Corvane::GamePlayer::Service::FailPopupByProtagonistHelper;

    // The members below are already set when this body runs, and the harness before them. The
    // services go in first and the player last, before a test opens the scene.
    PlayFailTest() : PlaySceneHarness(ownEngine) {
        FailPopupByProtagonistHelper::ResetForTests();
        // The root router the protagonist popup's view opens through.
        Logic::Boot::ResetForTests();
        Logic::Boot::OnInit();
        playscene::UseGamePopupViews();
        Corvane::GamePlayer::View::IPlayPopups::SetInstance(
            std::make_shared<Corvane::GamePlayer::Popup::LevelPopups>());
        Corvane::Home::Level::ILevelEndPopups::SetInstance(
            std::make_shared<Corvane::GamePlayer::Popup::LevelEndPopups>());
        Corvane::Home::Level::IInGameService::SetInstance(session);
        Corvane::Home::IHomeServices::SetInstance(home);
        // Kept for the destructor. views already wraps this same service, because its initializer
        // ran before the next line replaces the instance.
        oldViews_ = ArtCore::IArtAssetsService::Instance();
        ArtCore::IArtAssetsService::Instance(views);
        Basic::Language::LanguageManager::Instance().SetCmsProvider(
            [] { return Corvane::Config::ClientConfig::GetRawMetas<Corvane::Config::CmsLanguageRawMeta>(); });
        auto& actions = Infrastructure::Durnel::DurnelInner::Instance().ActionInterceptor();
        actions.ActionCollection = std::make_unique<Corvane::ServerData::Actions::ActionCollection>();
        actions.Init();
        auto log = std::make_unique<EventLog>();
        // ServerLog takes ownership in the next line, so analytics is a borrowed pointer and is
        // good until the destructor resets the loggers.
        analytics = log.get();
        Infrastructure::ServerLogs::ServerLog::AddLogger(std::move(log));
        Basic::EventBus::EventBus::AddListener(Corvane::Home::HomeViewShowNextLevelEvent,
                                               [this](Basic::EventBus::EventParam*) { ++retries; });
        UsePlayer(1);
    }
    ~PlayFailTest() override {
        // Popups are closed and given a few frames while their services are still installed;
        // taking the services away first would leave closing popups calling into nothing. Members
        // of derived fixtures are already destroyed at this point.
        Corvane::Home::Popup::PopupManager::Instance().PopAll();
        RunFor(0.1);
        Basic::EventBus::EventBus::ResetForTests();
        Corvane::Home::Level::ILevelEndPopups::SetInstance(nullptr);
        Corvane::Home::IHomeServices::SetInstance(nullptr);
        Corvane::Ads::TileAdQxSDKUtil::SetService(nullptr);
        // The maker installed by a derived fixture captures that fixture, so it must not stay
        // behind for the next test.
        Corvane::Activity::BalloonRise::BalloonRiseLevelView::SetMaker({});
        Infrastructure::ServerLogs::ServerLog::ResetForTests();
        ArtCore::IArtAssetsService::Instance(oldViews_);
        FailPopupByProtagonistHelper::ResetForTests();
        Logic::Boot::ResetForTests();
    }

    // Writes straight into the stored player state, past the life rules, so any number can be set.
    // With unlimited the number is stored as well, but the state says Unlimited.
    void SetLives(int lives, bool unlimited = false) {
        auto* life = Corvane::ServerData::Durnel::RootAttr()->mutable_life();
        life->set_current_life(lives);
        life->set_state(static_cast<int>(unlimited ? Corvane::ServerData::Attributes::LifeState::Unlimited
                                                   : Corvane::ServerData::Attributes::LifeState::NotFull));
    }

    // Finds a popup under the popup manager's parent, or null when there is no parent or no such
    // popup; a null result also serves to check that a popup has closed.
    template <class T>
    static T* Shown() {
        auto* parent = Corvane::Home::Popup::PopupManager::Instance().PopupParent();
        return parent ? parent->GetComponentInChildren<T>() : nullptr;
    }
    // A press on the named button of the view, through the canvas.
    void Press(engine::GameObject* view, const std::string& name) {
        ASSERT_TRUE(view);
        for (auto* button : view->GetComponentsInChildren<engine::ui::Button>()) {
            // The first button with that name wins. The press goes to its position on screen and
            // not to its handler, so something lying over the button can take it.
            if (button->GetGameObject()->Name() != name) continue;
            const auto at = ArtCore::WorldSpace::Position(button->GetTransform());
            press({at.x, at.y});
            return;
        }
        // Like the ASSERT above, this marks the test as failed but returns from Press alone; the
        // calling test runs on.
        FAIL() << "no button " << name;
    }
    void Press(engine::Component* popup, const std::string& name) {
        // Checked before GetGameObject, so that the null of an unsuccessful Shown becomes a test
        // failure and not a crash.
        ASSERT_TRUE(popup);
        Press(popup->GetGameObject(), name);
    }
    // A missing label turns into a readable mismatch instead of a null access.
    static std::string TextOf(const engine::ui::Text* text) { return text ? text->GetText() : "no text"; }

    // The fields of the last event of that name, or none.
    std::optional<Logic::Dictionary> LastEvent(const std::string& name) const {
        // Searches from the newest event back, since a popup shown twice sends the same name
        // twice.
        for (auto it = analytics->events.rbegin(); it != analytics->events.rend(); ++it)
            if (it->name == name) return it->fields;
        return std::nullopt;
    }

    std::shared_ptr<RecordingSession> session = std::make_shared<RecordingSession>();
    std::shared_ptr<RefillLog> home = std::make_shared<RefillLog>();
    // Initialized after the harness base and before the constructor body, which is why Instance
    // still gives the harness's art service here.
    std::shared_ptr<ViewShelf> views = std::make_shared<ViewShelf>(ArtCore::IArtAssetsService::Instance());
    EventLog* analytics = nullptr;
    // Raised by the event that asks the home screen for the next level, which is how a retry
    // becomes visible to a test.
    int retries = 0;

private:
    std::shared_ptr<ArtCore::IArtAssetsService> oldViews_;
};

}  // namespace playscene
