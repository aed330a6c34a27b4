/*
 * Tests the tab-bar switch of the home screen and the stack of PopupManager. The first group
 * overrides a single config value through an interceptor and reads the switch again. The second
 * puts bare popup views on the stack and checks its content and order after showing, popping and
 * destroying them. Each test ends by resetting the singletons, so no stack carries over.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <stdexcept>
#include <string_view>
#include <vector>

#include "core/pattern/singleton_registry.h"
#include "engine/behaviour.h"
#include "engine/engine.h"
#include "engine/game_object.h"
#include "home/popup_stack/popup/popup_base.h"
#include "home/popup_stack/popup/popup_manager.h"
#include "home/popup_stack/tab_bar_config.h"
#include "state/config/client_config.h"
#include "state/config/csv_table_source.h"

namespace {

using Corvane::Config::ClientConfig;
using Corvane::Config::GameValue;
using Corvane::Home::TabBarConfig;
using Corvane::Home::Popup::IPopup;
using Corvane::Home::Popup::PopupManager;

// Answers one key with a fixed number and leaves every other key to the normal lookup.
class HomeUiStyle : public Corvane::Config::IGameConfigInterceptor {
public:
    explicit HomeUiStyle(std::int32_t style) : style_(style) {}
    std::int32_t GetPriority() override { return 0; }
    std::optional<GameValue> GetConfigValue(std::string_view key) override {
        // An empty optional means no override, which is different from answering 0.
        if (key != TabBarConfig::HomeUiStyleKey) return std::nullopt;
        return GameValue(style_);
    }

private:
    std::int32_t style_;
};

class TabBar : public ::testing::Test {
protected:
    void SetUp() override { Corvane::Config::CsvTableSource::Install(); }
    void TearDown() override { QxLib::Basic::Pattern::ResetAllSingletonsForTests(); }
};

TEST_F(TabBar, IsOnByDefaultAndOnlyForStyleOne) {
    EXPECT_TRUE(TabBarConfig::IsTabBar()) << "home_ui_style defaults to 1";
    for (std::int32_t style : {0, 2, -1}) {
        auto interceptor = std::make_shared<HomeUiStyle>(style);
        ClientConfig::RegisterGameConfigInterceptor(interceptor);
        EXPECT_FALSE(TabBarConfig::IsTabBar()) << style;
        // Taken out before the next round, so each style is tested alone and not behind an earlier
        // interceptor.
        ClientConfig::UnRegisterGameConfigInterceptor(interceptor);
    }
    auto one = std::make_shared<HomeUiStyle>(1);
    ClientConfig::RegisterGameConfigInterceptor(one);
    EXPECT_TRUE(TabBarConfig::IsTabBar());
}

// The smallest popup that can be shown; it takes no parameter and adds nothing to its base.
struct PopupView : Corvane::Home::Popup::PopupBaseV2<Corvane::Home::Popup::PopupNoneParam> {};

class Popups : public ::testing::Test {
protected:
    void TearDown() override { QxLib::Basic::Pattern::ResetAllSingletonsForTests(); }

    PopupView* Make(const char* name) { return engine::GameObject::Create(name)->AddComponent<PopupView>(); }

    engine::Engine engine;
    // Bound anew for each test, because the fixture object is new each time and TearDown resets
    // the manager.
    PopupManager& popups = PopupManager::Instance();
};

TEST_F(Popups, ShowAdoptsViewsUnderThePopupParentAndPopRemovesThem) {
    PopupView* a = Make("a");
    PopupView* b = Make("b");
    popups.Show(*a->GetGameObject());
    // The overload with a parameter and a callback stacks the view just as the short one does.
    popups.Show(*b->GetGameObject(), {}, [] {});
    EXPECT_EQ(popups.Stack(), (std::vector<IPopup*>{a, b}));
    EXPECT_EQ(a->GetGameObject()->Parent(), popups.PopupParent());
    // a lies below b, so this shows that Pop removes the given view and not simply the top one.
    popups.Pop(*a);
    EXPECT_EQ(popups.Stack(), (std::vector<IPopup*>{b}));
    popups.Pop(*a);  // not on the stack
    EXPECT_EQ(popups.Stack(), (std::vector<IPopup*>{b}));
}

TEST_F(Popups, DestroyedPopupsLeaveTheStackAndObjectsWithoutAPopupAreRefused) {
    PopupView* a = Make("a");
    PopupView* b = Make("b");
    popups.Show(*a->GetGameObject());
    popups.Show(*b->GetGameObject());
    engine::Object::Destroy(a->GetGameObject());
    // The check comes one frame after Destroy, without any call to Pop.
    engine.RunFrames(1);
    EXPECT_EQ(popups.Stack(), (std::vector<IPopup*>{b}));
    // This object has no popup component; the refusal must leave the stack as it was.
    EXPECT_THROW(popups.Show(*engine::GameObject::Create("plain")), std::invalid_argument);
    EXPECT_EQ(popups.Stack(), (std::vector<IPopup*>{b}));
}

}  // namespace
