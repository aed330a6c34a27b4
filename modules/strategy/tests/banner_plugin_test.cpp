// The offer-banner plug-in of module popups: which slots get a banner, and what the banner is
// given.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/logic/object.h"
#include "engine/engine.h"
#include "engine/game_object.h"
#include "modules/strategy/art_tile_placeholder_shop_banner_plugin.h"
#include "shop/iap_banner.h"
#include "testing/log_capture.h"

namespace bannerplugintest {
namespace {

using Corvane::AppBootstrap::ArtTilePlaceholderShopBannerPlugin;
using Corvane::Shop::IAPBannerMetas;
using Corvane::Shop::IAPBannerViewData;
using Logic::Dictionary;
using Logic::Object;

// Notes each question as chance and asset id, such as "no_more_space 510", and answers with one
// meta, or with an empty list when `offer` is off.
class Banners final : public Corvane::Shop::IAPBannerManager {
public:
    std::vector<std::string> asked;
    bool offer = true;
    IAPBannerMetas GetBannerMetasByChance(const std::string& chance, const IAPBannerViewData& data) override {
        asked.push_back(chance + " " + std::to_string(data.ViewAssetEnum));
        if (!offer) return {};
        return {std::make_shared<Corvane::Shop::IAPBannerMeta>()};
    }
};

// Keeps the chance and the claim action it is given, so a test can check the one and fire the
// other by hand.
class BannerView final : public Corvane::Shop::IAPBannerView {
public:
    std::string chance;
    std::function<void()> claim;
    bool initialised = false;
    void Init(bool) override { initialised = true; }
    void UpdateUi(const std::string&, const std::string& c, const IAPBannerMetas&, const IAPBannerViewData&,
                  std::function<void()> onClaim, engine::GameObject*) override {
        chance = c;
        claim = std::move(onClaim);
    }
    void Display() override {}
    void Close() override {}
};

class BannerPluginTest : public ::testing::Test {
protected:
    BannerPluginTest() {
        Corvane::Shop::IAPBannerManager::SetInstance(banners);
        Corvane::Shop::IAPBannerView::SetLoader(
            [this](engine::GameObject* parent) -> Corvane::Shop::IAPBannerView* {
                // Read at each call through `this`, so a test can make loading fail between two
                // slots.
                if (!loads) return nullptr;
                return engine::GameObject::Create("banner", parent)->AddComponent<BannerView>();
            });
    }
    // Both hooks are static and outlive the fixture. The loader captured `this`, which would
    // dangle in the next test.
    ~BannerPluginTest() override {
        Corvane::Shop::IAPBannerManager::SetInstance(nullptr);
        Corvane::Shop::IAPBannerView::SetLoader({});
    }

    // Runs the plug-in for a slot and answers the view it placed (null for none).
    BannerView* Ask(std::int32_t type, Dictionary env) {
        int answers = 0;
        engine::GameObject* placed = nullptr;
        auto routine = plugin.GetZurTilePlaceholder(
            [&](engine::GameObject* view, ArtTile::Outlet::IPluginView* pluginView) {
                ++answers;
                placed = view;
                // View and plug-in view come as a pair: both set or both null.
                EXPECT_EQ(view == nullptr, pluginView == nullptr);
            },
            nullptr, type, parent, std::move(env));
        // Runs the routine to its end here, while the locals captured by reference still exist.
        while (routine.MoveNext()) {
        }
        EXPECT_EQ(answers, 1) << "the slot is answered exactly once";
        return placed ? placed->GetComponent<BannerView>() : nullptr;
    }

    corvane::testing::LogCapture log;
    // Members are built from top to bottom, so the engine stands before `parent`, whose
    // initialiser already creates a game object.
    engine::Engine engine;
    std::shared_ptr<Banners> banners = std::make_shared<Banners>();
    bool loads = true;
    engine::GameObject* parent = engine::GameObject::Create("slot");
    ArtTilePlaceholderShopBannerPlugin plugin;
};

// Type 1 asks for the chance "no_more_space" and type 2 for "time_out"; the asset id travels along
// in the view data.
TEST_F(BannerPluginTest, SlotsOfTheTwoBannerTypesAboutAnAssetGetTheBannerOfTheirChance) {
    int claimed = 0;
    Dictionary env{
        {"env_key_asset_id", Object(510)},
        {"env_key_user_action_claim", Object::Make<std::function<void()>>([&claimed] { ++claimed; })}};
    BannerView* view = Ask(1, env);
    ASSERT_NE(view, nullptr);
    EXPECT_TRUE(view->initialised);
    EXPECT_EQ(view->chance, "no_more_space");
    EXPECT_EQ(view->GetGameObject()->Parent(), parent);
    view->claim();
    EXPECT_EQ(claimed, 1);
    // This slot has no claim action in its env and still gets a banner.
    ASSERT_NE(Ask(2, Dictionary{{"env_key_asset_id", Object(200)}}), nullptr);
    EXPECT_EQ(banners->asked, (std::vector<std::string>{"no_more_space 510", "time_out 200"}));
}

// Walks through the stages at which a slot can end up empty: a type without a banner, an env
// without the asset id, no offer, and a view that fails to load.
TEST_F(BannerPluginTest, EveryOtherSlotGetsNothing) {
    EXPECT_EQ(Ask(3, Dictionary{{"env_key_asset_id", Object(510)}}), nullptr);
    EXPECT_EQ(Ask(1, Dictionary{}), nullptr);
    EXPECT_EQ(Ask(1, Dictionary{{"other", Object(1)}}), nullptr);
    // The three slots above are turned away before the manager is asked at all, so its list stays
    // empty.
    EXPECT_TRUE(banners->asked.empty());
    // From here on the slot itself qualifies. First the manager has no banner to give, then it has
    // one but the loader returns null.
    banners->offer = false;
    EXPECT_EQ(Ask(1, Dictionary{{"env_key_asset_id", Object(510)}}), nullptr);
    banners->offer = true;
    loads = false;
    EXPECT_EQ(Ask(1, Dictionary{{"env_key_asset_id", Object(510)}}), nullptr);
    // A claim without an event in env does nothing.
    loads = true;
    // The view must still receive a callable claim, since calling an empty std::function would
    // throw.
    BannerView* view = Ask(2, Dictionary{{"env_key_asset_id", Object(510)}});
    ASSERT_NE(view, nullptr);
    view->claim();
}

}  // namespace
}  // namespace bannerplugintest
