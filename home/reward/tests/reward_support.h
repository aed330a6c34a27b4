/*
 * Gives each reward test fresh singletons, tables, catalog and popup loading, with the card pack
 * and home services replaced by recorders. Both recorders and the callbacks made by Note append to
 * one trace, so a test can check the order of pack openings, coin flights and its own callbacks in
 * a single list. Log lines go to a separate list that Logged searches. The order inside SetUp
 * matters, as later steps use what earlier ones installed, and TearDown clears the process-wide
 * state that would otherwise reach the next test.
 */
#pragma once
// What the reward presentation tests share: the packaged tables, the popup stack loading the
// game's reward popup view assets, and fakes of the card packs and the home coin fly-in that
// write down what they were asked.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "cards/card_pack_service.h"
#include "core/log/log_manager.h"
#include "core/pattern/singleton_registry.h"
#include "core/pattern/type_name.h"
#include "core/platform/coroutine_util.h"
#include "engine/app_paths.h"
#include "engine/content/content_catalogs.h"
#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/ui/event_system.h"
#include "engine/ui/raycaster.h"
#include "engine/ui/screen.h"
#include "engine/ui/tween/tween.h"
#include "engine/ui/view/component_registry.h"
#include "engine/ui/view/view_asset.h"
#include "home/popup_stack/home_services.h"
#include "home/popup_stack/popup/popup_manager.h"
#include "home/reward/assets_art_popup.h"
#include "home/reward/assets_presentations.h"
#include "home/reward/common_reward_data.h"
#include "launch/framework/assets/snap_addressable.h"
#include "launch/framework/assets/snap_error.h"
#include "state/config/client_config.h"
#include "state/config/csv_table_source.h"
#include "state/config/game_value.h"
#include "state/rules/reward_helper.h"
#include "testing/log/log_recorder.h"
#include "ui_kit/animation/animation_script_components.h"
#include "ui_kit/views/art_anchor_view.h"
#include "ui_kit/widgets/world_space.h"

namespace rewardtest {

using Trace = std::vector<std::string>;

class RewardEffectValue final : public Corvane::Config::IGameConfigInterceptor {
public:
    std::int32_t GetPriority() override { return 0; }
    std::optional<Corvane::Config::GameValue> GetConfigValue(std::string_view key) override {
        // Other keys get no value from here, so the override touches this single setting.
        if (key != "ui_type_reward_effect") return std::nullopt;
        // The tag names the held type outright, so the number is stored as a 32-bit integer
        // whatever else a GameValue can hold.
        return Corvane::Config::GameValue(std::in_place_type<std::int32_t>, value);
    }
    // Read again at each lookup, so a change made after registration shows in the next one.
    std::int32_t value = 0;
};

inline Corvane::ServerData::Model::Reward2 Parse(const std::string& text) {
    return Corvane::ServerData::Helper::RewardHelper::ParseReward(text);
}

// Stands in for the card pack service and answers at once, so reward flows that open packs run
// through without a pack screen.
class RecordingPacks final : public Corvane::Cards::ICardPackService {
public:
    explicit RecordingPacks(Trace& trace) : trace_(trace) {}
    // Writes a line such as "open 1001 shop" for pack 1001 and source "shop", then returns a
    // reward carrying the same pack id.
    Corvane::Cards::CardPackReward OpenCardPack(std::int32_t packId, const std::string& source) override {
        std::string line = "open ";
        line += std::to_string(packId);
        line += " ";
        line += source;
        trace_.push_back(line);
        return Corvane::Cards::CardPackReward(packId, 0, 0);
    }
    void ShowCardPackOpen(Corvane::Cards::CardPackRewardQueue packs, std::function<void()> finish) override {
        trace_.push_back("pack screen " + std::to_string(packs.size()));
        // Finishing inside the call keeps the flow moving without ticks. The check is needed
        // because calling an empty std::function throws.
        if (finish) finish();
    }

private:
    // Refers to the fixture's trace, so the recorder must not be used once the fixture is gone;
    // TearDown takes it out of the service slot before that.
    Trace& trace_;
};

class RecordingHome final : public Corvane::Home::IHomeServices {
public:
    explicit RecordingHome(Trace& trace) : trace_(trace) {}
    void GotoNextLevel() override {}
    // The amount is noted before the callback runs, so whatever the callback records comes after
    // "coins 50" in the trace.
    void PlayHomeCoinAnim(std::int32_t count, std::function<void()> finishCb) override {
        trace_.push_back("coins " + std::to_string(count));
        if (finishCb) finishCb();
    }
    void ShowTips(const std::string&, float) override {}
    void ShowRefillLivesPopup(Corvane::Home::PopupTitleType, std::int32_t, std::function<void()>) override {}
    void PushBuyPropPopup(std::int32_t, std::function<void(bool)>) override {}
    void PushPurchaseSuccessPopup(const std::string&, std::function<void()>) override {}
    void PushAssetsPopup(const Corvane::Home::AssetPopupData&, std::function<void()>,
                         std::function<void()>) override {}

private:
    Trace& trace_;
};

// The reward popups' view assets, from the packaged content.
class ContentProvider final : public Corvane::Home::Popup::IPrefabPathProvider {
public:
    // The path is built from the popup's short type name, so a popup class and its view file must
    // share a name: a type Foo is looked up as Foo.view in the CommonReward folder.
    std::optional<std::string> GetPrefabPath(const std::type_info& type) override {
        return "Packages/art.addressable.image/Assets/Prefab/Home/CommonReward/" + core::ShortTypeName(type) +
               ".view";
    }
    bool IsAddressable(const std::type_info&) override { return true; }
};

class RewardTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Comes before anything is installed, since a reset further down would discard singletons
        // that this method has just set up.
        QxLib::Basic::Pattern::ResetAllSingletonsForTests();
        // The recorder writes through a pointer into the fixture's own list, which therefore has
        // to outlive the logger.
        Basic::Log::LogManager::Instance().AddLogger(
            std::make_unique<corvane::testing::LogRecorder>(&logged));
        tables = Corvane::Config::CsvTableSource::Install();
        // The number of tables loaded must match the number the source lists. A failed assertion
        // here skips the test body, though TearDown still runs.
        ASSERT_EQ(tables->LoadFolder(engine::AppPaths::ContentPath() / "config_tables"),
                  tables->Tables().size());
        Corvane::Config::CommonRewardManager::ResetForTests();
        // Registered with a setup function that ignores its fields, so view assets that name this
        // component can be built without configuring it.
        engine::view::ComponentRegistry::Register<engine::ui::GraphicRaycaster>(
            "GraphicRaycaster", [](engine::Component&, const engine::view::ComponentFields&) {});
        Corvane::AnimationScript::RegisterAnimationScriptComponents();
        Corvane::Home::Popup::Assets::RegisterRewardPresentationComponents();
        Corvane::Home::Popup::PopupManager::Instance().Init({std::make_shared<ContentProvider>()});
        // Receives the path made by ContentProvider, resolves it under the Catalog folder and
        // ignores the addressable flag. A view that fails to load gives null instead of an object.
        Corvane::Home::Popup::PopupManager::Instance().SetTemplateLoader(
            [](const std::string& path, bool, engine::GameObject* parent) -> engine::GameObject* {
                auto asset =
                    engine::view::ViewAsset::Load(engine::AppPaths::ContentPath() / "Catalog" / path);
                return asset ? asset->Instantiate(parent) : nullptr;
            });
        // The popups' item and box templates come from the shipped catalog.
        bool ready = false;
        // Initialization is a coroutine, so the engine has to be run until the callback sets the
        // flag. The limit on that wait turns a stuck load into a failed assertion instead of a
        // hang.
        QxFramework::CoroutineUtil::StartCoroutine(
            Corvane::Assets::SnapAddressable::InitializeAsync([&ready](std::exception_ptr error) {
                EXPECT_EQ(error, nullptr) << Corvane::Assets::ErrorMessage(error);
                // Set on failure as well, so a load error is reported by its message and does not
                // also wait for the limit.
                ready = true;
            }));
        ASSERT_TRUE(engine.RunUntil([&ready] { return ready; }, 600));
        Corvane::Cards::ICardPackService::SetInstance(std::make_shared<RecordingPacks>(trace));
        Corvane::Home::IHomeServices::SetInstance(std::make_shared<RecordingHome>(trace));
        events = engine::GameObject::Create("EventSystem")->AddComponent<engine::ui::EventSystem>();
        UseHomeTargets();
    }
    void TearDown() override {
        Corvane::Home::View::CommonReward::SceneCommonRewardProxy::HomeProxy1().reset();
        ArtCore::ArtAnchorViewLocateSystem::ResetForTests();
        Corvane::Home::Popup::AssetsArtPopup::SetViewOpener(nullptr);
        Corvane::Home::Popup::AssetsArtPopup::ResetForTests();
        Corvane::Cards::ICardPackService::SetInstance(nullptr);
        Corvane::Home::IHomeServices::SetInstance(nullptr);
        // Runs after every test, including those that never call SetRewardEffect, so it must
        // accept an interceptor that was not registered.
        Corvane::Config::ClientConfig::UnRegisterGameConfigInterceptor(effect);
        // Tweens and coroutines are dropped before the catalog and the component registry, so that
        // none left over from the test can go on working with cleared content.
        engine::tween::Tweens::Clear();
        QxFramework::CoroutineUtil::ResetForTests();
        Corvane::Assets::SnapAddressable::ResetForTests();
        engine::catalog::ContentCatalogs::ResetForTests();
        engine::view::ComponentRegistry::ResetForTests();
        Corvane::Config::CommonRewardManager::ResetForTests();
        QxLib::Basic::Pattern::ResetAllSingletonsForTests();
        Corvane::Config::ClientConfig::ResetForTests();
    }

    // The client game value "ui_type_reward_effect", as a remote override sets it.
    void SetRewardEffect(int value) {
        effect->value = value;
        Corvane::Config::ClientConfig::RegisterGameConfigInterceptor(effect);
    }
    // The home page's collect targets, as its scene registers them: its coin counter at the top
    // left, the booster target at the bottom; lives and the card star have none.
    void UseHomeTargets() {
        auto proxy = std::make_shared<Corvane::Home::View::CommonReward::CommonRewardProxy>();
        auto target = [](const char* name, engine::Vector3 at) {
            auto* object = engine::GameObject::Create(name);
            ArtCore::WorldSpace::SetPosition(object->GetTransform(), at);
            return engine::Ref<engine::GameObject>(object);
        };
        // Screen y grows upwards here: on a screen 1920 high the coin target sits at y 1880, near
        // the top, and the booster target at y 40, near the bottom.
        proxy->RewardCoinCollectGo =
            target("CoinTarget", {40, static_cast<float>(engine::ui::Screen::Height()) - 40, 0});
        proxy->RewardPropCollectGo =
            target("PropTarget", {static_cast<float>(engine::ui::Screen::Width()) / 2, 40, 0});
        // HomeProxy1 returns a reference to the shared slot, so this assignment installs the proxy
        // for the code under test and the slot keeps it alive until TearDown.
        Corvane::Home::View::CommonReward::SceneCommonRewardProxy::HomeProxy1() = std::move(proxy);
    }
    // A press and release through the event system on the popup's tap area, below the box and
    // its items.
    void Tap() {
        // On a screen of 1080 by 1920 this is the point (540, 576).
        const engine::ui::Vector2 at{static_cast<float>(engine::ui::Screen::Width()) * 0.5f,
                                     static_cast<float>(engine::ui::Screen::Height()) * 0.3f};
        events->InjectPointerDown(at);
        // Press and release each get a tick of their own, so the event system handles them as two
        // successive steps rather than in one frame.
        engine.Tick(0.02);
        events->InjectPointerUp(at);
        engine.Tick(0.02);
    }
    // Matches any part of a line, so callers can pass just the stable words of a message.
    bool Logged(const std::string& containing) const {
        for (const auto& line : logged)
            if (line.msg.find(containing) != std::string::npos) return true;
        return false;
    }
    std::function<void()> Note(const std::string& what) {
        // The text is copied, but the fixture is held by pointer, so the callback may run only
        // while the test object lives.
        return [this, what] { trace.push_back(what); };
    }

    // A member, so it exists before SetUp creates objects and is still there when TearDown has
    // finished.
    engine::Engine engine;
    std::shared_ptr<Corvane::Config::CsvTableSource> tables;
    std::shared_ptr<RewardEffectValue> effect = std::make_shared<RewardEffectValue>();
    std::vector<corvane::testing::LoggedLine> logged;
    Trace trace;
    // Belongs to the game object made in SetUp; the fixture only borrows it for Tap.
    engine::ui::EventSystem* events = nullptr;
};

}  // namespace rewardtest
