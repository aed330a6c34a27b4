/*
 * Checks where popup view addresses come from and what the UI launch step sets up. The table tests
 * ask the two path providers directly, by class name or by std::type_info, outside the engine
 * fixture. The fixture tests run a UILaunchModule and observe it from outside: through the popup
 * manager's error texts, the logged fatals and the popup the banner manager currently holds. Those
 * managers are reached through static instances, so each fixture test hands the module a provider
 * of its own.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <stdexcept>
#include <string>

#include "engine/game_object.h"
#include "engine/scene.h"
#include "home/popup_stack/popup/hide_ad_banner_in_popup.h"
#include "home/popup_stack/popup/popup_base.h"
#include "home/popup_stack/popup/popup_manager.h"
#include "home/popup_stack/popup/tips_manager.h"
#include "launch/modules/popup_prefab_path_provider.h"
#include "launch/modules/popup_prefab_provider.h"
#include "launch/modules/tests/modules_support.h"
#include "launch/modules/ui_launch_module.h"
#include "launch/scene/popup_ad_banner_manager.h"

namespace modulestest {
namespace {

using Corvane::Home::Popup::PopupManager;
using Corvane::Home::Popup::PopupNoneParam;
using Corvane::Launch::PopupPrefabPathProvider;
using Corvane::Launch::UILaunchModule;

// Popup classes as their subsystems will name them.
class NoMoreSpacePopup final : public Corvane::Home::Popup::PopupBaseV2<PopupNoneParam> {};
// Has no row in either table: a lookup must give nullopt and a push must throw.
class NotInTheTable final : public Corvane::Home::Popup::PopupBaseV2<PopupNoneParam> {};
// Lives in this file's unnamed namespace, yet it resolves to the team table's address, because
// lookups go by the bare class name.
class FreeLivesPopup final : public Corvane::Home::Popup::PopupBaseV2<PopupNoneParam> {};
// An offer that keeps the banner ad hidden while it is open.
class BannerOfferPopup final : public Corvane::Home::Popup::PopupBaseV2<PopupNoneParam>,
                               public Corvane::Home::Popup::IHideAdBannerInPopup {
public:
    bool ShouldHideAdBanner() override { return true; }
    bool ShouldRecoverAdBanner() override { return true; }
};

struct PathCase {
    std::string className;
    // nullopt means that the provider must not know the class name.
    std::optional<std::string> path;
};

class PopupPaths : public ::testing::TestWithParam<PathCase> {};

// Compares whole optionals, so an unknown name has to give nullopt; an empty string would not
// pass.
TEST_P(PopupPaths, AnswerTheCatalogAddressOrNone) {
    PopupPrefabPathProvider provider;
    EXPECT_EQ(provider.PathOf(GetParam().className), GetParam().path);
}

constexpr const char* kRoot = "Packages/art.addressable.image/Assets/Prefab/";
// Several rows have an address that cannot be worked out from the class: DiskFullPopup loads
// NotEnoughSpacePopup.view, and HomeSettingPopup loads HomeSettingsPopup.view with an extra "s".
// The class name also becomes the test's suffix, so a new row needs a unique name made of letters,
// digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Table, PopupPaths,
    ::testing::Values(PathCase{"LevelPassPopupV3",
                               std::string(kRoot) + "CorvanePlayer/Popup/LevelPass/LevelPassPopupV3.view"},
                      PathCase{"HomeSettingPopup", std::string(kRoot) + "Home/Popup/HomeSettingsPopup.view"},
                      PathCase{"DiskFullPopup", std::string(kRoot) + "Home/NotEnoughSpacePopup.view"},
                      PathCase{"UserSurveyQuestionPopup",
                               std::string(kRoot) + "Survey/UserSurveyQuestionPopup.view"},
                      PathCase{"StrongGuidePopupMainStory",
                               std::string(kRoot) + "SmallTownHome/SmallTownGuide/TownStrongGuidePopup.view"},
                      PathCase{"NotInTheTable", std::nullopt}),
    [](const ::testing::TestParamInfo<PathCase>& info) { return info.param.className; });

// The count guards against rows added or lost without notice; a change to the table has to change
// the number here as well.
TEST(PopupPathTable, KnowsTheGamesFiftyThreePopupsByClassAndLoadsAllFromTheCatalogs) {
    PopupPrefabPathProvider provider;
    EXPECT_EQ(provider.Count(), 53u);
    EXPECT_EQ(provider.GetPrefabPath(typeid(NoMoreSpacePopup)),
              std::string(kRoot) + "Home/Popup/NoMoreSpacePopup.view");
    EXPECT_EQ(provider.GetPrefabPath(typeid(NotInTheTable)), std::nullopt);
    // True even for a class the table lacks, so this answer says nothing about membership; only
    // the path does.
    EXPECT_TRUE(provider.IsAddressable(typeid(NotInTheTable)));
}

TEST(TeamPopupPathTable, KnowsTheFourTeamPopupsOnly) {
    Corvane::Teams::PopupPrefabProvider provider;
    constexpr const char* kTeam = "Packages/art.team/Assets/UI/Addressable/Prefab/";
    EXPECT_EQ(provider.Count(), 4u);
    // Each team address is the folder, the class name and ".view", so the loop can build what it
    // expects. The streamed name tells which popup failed.
    for (const char* popup :
         {"TeamAppointPopup", "FreeLivesPopup", "TeamGuideHomePopup", "TeamGuideJoinPopup"})
        EXPECT_EQ(provider.PathOf(popup), std::string(kTeam) + popup + ".view") << popup;
    EXPECT_EQ(provider.GetPrefabPath(typeid(NoMoreSpacePopup)), std::nullopt);
    EXPECT_TRUE(provider.IsAddressable(typeid(FreeLivesPopup)));
}

// Answers for one class, before the game's table.
class AppProvider final : public Corvane::Home::Popup::IPrefabPathProvider {
public:
    std::optional<std::string> GetPrefabPath(const std::type_info& type) override {
        // Compares the type itself rather than its name, so only the class declared above matches.
        // For other types nullopt lets the popup manager go on to the next provider.
        if (type == typeid(NoMoreSpacePopup)) return "Packages/app/NoMoreSpace.view";
        return std::nullopt;
    }
    bool IsAddressable(const std::type_info&) override { return true; }
};

class BannerOfferProvider final : public Corvane::Home::Popup::IPrefabPathProvider {
public:
    std::optional<std::string> GetPrefabPath(const std::type_info& type) override {
        if (type == typeid(BannerOfferPopup)) return "Packages/app/BannerOffer.view";
        return std::nullopt;
    }
    bool IsAddressable(const std::type_info&) override { return true; }
};

class UIModuleTest : public ModulesTest {
protected:
    // One more frame runs before the base class tears down, so work left for the next frame still
    // gets its turn.
    void TearDown() override {
        engine.RunFrames(1);
        ModulesTest::TearDown();
    }
};

// No view assets exist in this test, so each push throws, and the address in the message reveals
// which provider answered.
TEST_F(UIModuleTest, GivesThePopupManagerItsProvidersInOrderAndStartsTheToast) {
    UILaunchModule module({std::make_shared<AppProvider>()});
    EXPECT_EQ(module.Uid(), "UI");
    EXPECT_TRUE(module.RunOnMainThread());
    Run(module);
    EXPECT_EQ(module.State(), LaunchState::Success);
    EXPECT_EQ(Calls(module), 1);

    // The application's provider first; a popup whose view asset is not there yet fails clearly.
    try {
        // This class is in the game's table too, under the Home/Popup folder. Getting the
        // Packages/app address instead proves that the application's provider was asked first.
        PopupManager::Instance().Push<NoMoreSpacePopup>();
        FAIL() << "pushed";
    } catch (const std::runtime_error& e) {
        EXPECT_EQ(std::string(e.what()),
                  "No view template for popup NoMoreSpacePopup at Packages/app/NoMoreSpace.view");
    }
    // The team popups come last, after the game's table.
    try {
        // AppProvider gives nullopt for this class, so the search has to go on past it to reach
        // the team address.
        PopupManager::Instance().Push<FreeLivesPopup>();
        FAIL() << "pushed";
    } catch (const std::runtime_error& e) {
        EXPECT_EQ(std::string(e.what()),
                  "No view template for popup FreeLivesPopup at "
                  "Packages/art.team/Assets/UI/Addressable/Prefab/FreeLivesPopup.view");
    }
    EXPECT_THROW(PopupManager::Instance().Push<NotInTheTable>(), std::runtime_error);
    // A push that throws must leave nothing behind on the stack.
    EXPECT_EQ(PopupManager::Instance().PopupCount(), 0);

    // No catalogs here: the toast's load fails once, logged, after its wait for them.
    const std::string toastFailed =
        std::string("LoadGoFailed: ") + Corvane::Home::Popup::TipsManager::TipsPath;
    // Two frames fall within the toast's wait, so nothing may be logged yet. The 660 frames that
    // follow outlast it, and exactly one entry shows that the failed load is not repeated in that
    // time.
    engine.RunFrames(2);
    EXPECT_TRUE(Fatals(toastFailed).empty());
    engine.RunFrames(11 * 60);
    EXPECT_EQ(Fatals(toastFailed).size(), 1u);
}

TEST_F(UIModuleTest, StartsTheBannerAdFollowingThePopupsThatHideItOnThePlayScreen) {
    // The configured playerScene and the scene loaded below carry the same name, which is what
    // makes this the play screen.
    Settings(R"({"AppsFlyerKey": "dev-key", "ProductConfig": {"playerScene": "GameScene"}})");
    engine.Scenes().Register("GameScene", [](engine::Scene&) {});
    engine.Scenes().LoadScene("GameScene");
    engine.RunFrames(1);
    // Must stop the test when it fails, since the next line dereferences the active scene.
    ASSERT_TRUE(engine.Scenes().ActiveScene());
    ASSERT_EQ(engine.Scenes().ActiveScene()->Name(), "GameScene");

    UILaunchModule module({std::make_shared<BannerOfferProvider>()});
    Run(module);
    // Builds the popup in code in place of a view asset and ignores the path. The object needs the
    // BannerOfferPopup component, because Push hands back a popup of that type.
    PopupManager::Instance().SetTemplateLoader([](const std::string&, bool, engine::GameObject* parent) {
        auto* object = engine::GameObject::Create("BannerOffer", parent);
        object->AddComponent<BannerOfferPopup>();
        return object;
    });
    auto& banner = Corvane::Launch::PopupAdBannerManager::Instance();
    auto* offer = PopupManager::Instance().Push<BannerOfferPopup>();
    ASSERT_TRUE(offer);
    EXPECT_EQ(banner.Current(), offer) << "the offer keeps the banner hidden";
    PopupManager::Instance().Pop<BannerOfferPopup>();
    // The banner is checked only after 60 frames, which leaves the popup time to finish closing.
    engine.RunFrames(60);
    EXPECT_EQ(banner.Current(), nullptr) << "and gives it back at its close";
}

}  // namespace
}  // namespace modulestest
