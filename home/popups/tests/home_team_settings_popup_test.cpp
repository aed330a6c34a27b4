// The team settings popup's music, sound and vibration buttons on its shipped view asset,
// pressed through the canvas.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <typeinfo>

#include "core/pattern/type_name.h"
#include "engine/app_paths.h"
#include "engine/game_object.h"
#include "engine/ui/event_system.h"
#include "engine/ui/tween/tween.h"
#include "engine/ui/view/component_registry.h"
#include "engine/ui/view/view_asset.h"
#include "home/popup_stack/popup/popup_manager.h"
#include "home/popups/home_popup_components.h"
#include "home/popups/small_home_popups.h"
#include "launch/framework/switches/application_switch.h"
#include "launch/framework/switches/application_switch_manager.h"
#include "level/progress/mgr/tests/level_mgr_support.h"
#include "teams/views/team_setting_top_btn.h"
#include "testing/files.h"
#include "ui_kit/components/ui_kit_components.h"
#include "ui_kit/views/art_view_components.h"
#include "ui_kit/widgets/world_space.h"

namespace {

using namespace Corvane::Home::Popup;
using Basic::Switches::ApplicationSwitchManager;
namespace SwitchConst = Basic::Switches::ApplicationSwitchConst;

// Knows the view path of the one popup under test and answers nullopt for any other type.
class TeamSettingsViews final : public IPrefabPathProvider {
public:
    std::optional<std::string> GetPrefabPath(const std::type_info& type) override {
        if (core::ShortTypeName(type) == "HomeTeamSettingsPopup")
            return std::string("Home/Popup/HomeTeamSettingsPopup.view");
        return std::nullopt;
    }
    bool IsAddressable(const std::type_info&) override { return true; }
};

// Starts all three switches as on, so the first tap in a test is expected to turn one off.
class AllOn final : public Basic::Switches::IApplicationSwitchsProvider {
public:
    Basic::Switches::ApplicationSwitchMap ProvideSwitches() override {
        Basic::Switches::ApplicationSwitchMap map;
        for (const char* key : {SwitchConst::MusicKey, SwitchConst::SoundKey, SwitchConst::VibrationKey})
            map.emplace(key, Basic::Switches::ApplicationSwitch(key, true));
        return map;
    }
};

// Opens the real popup for each test. The switches are set up and the component types registered
// before the push, because the buttons show switch states and the view asset is instantiated from
// those types. The 40 frames after the push give the popup time to open before a test looks for
// its buttons.
class TeamSettingsPopupTest : public levelmgrtest::LevelMgrTest {
protected:
    TeamSettingsPopupTest() {
        AllOn provider;
        ApplicationSwitchManager::Instance().Init(provider);
        events = engine::GameObject::Create("EventSystem")->AddComponent<engine::ui::EventSystem>();
        Infrastructure::Component::RegisterUiKitComponents();
        ArtCore::RegisterArtViewComponents();
        RegisterHomePopupComponents();
        PopupManager::Instance().Init({std::make_shared<TeamSettingsViews>()});
        // Reads the shipped view file from the content folder and builds it under the given
        // parent, so a renamed object or a missing component in the asset makes these tests fail.
        PopupManager::Instance().SetTemplateLoader(
            [](const std::string& path, bool, engine::GameObject* parent) -> engine::GameObject* {
                const auto file = engine::AppPaths::ContentPath() /
                                  "Catalog/Packages/art.addressable.image/Assets/Prefab" / path;
                return engine::view::ViewAsset::Parse(corvane::testing::ReadFile(file), path)
                    ->Instantiate(parent);
            });
        PopupManager::Instance().Push<HomeTeamSettingsPopup>();
        engine.RunFrames(40);
    }
    ~TeamSettingsPopupTest() override {
        // The popup is popped first and given frames to close; the tweens are cleared last, so
        // none is left running for the next test.
        PopupManager::Instance().PopAll();
        engine.RunFrames(40);
        engine::tween::Tweens::Clear();
    }
    // Returns the first object with the name across the open popups, or null, so callers assert on
    // the result before using it.
    engine::GameObject* Find(const std::string& name) const {
        for (auto* popup : PopupManager::Instance().Stack()) {
            auto* root = dynamic_cast<IPopupInternal*>(popup)->GetGameObject();
            for (auto* t : root->GetComponentsInChildren<engine::Transform>(false))
                if (t->GetGameObject()->Name() == name) return t->GetGameObject();
        }
        return nullptr;
    }
    Teams::TeamSettingTopBtn* Button(const std::string& name) const {
        auto* object = Find(name);
        return object ? object->GetComponent<Teams::TeamSettingTopBtn>() : nullptr;
    }
    // The placeholder turns a missing button or label into a readable text mismatch instead of a
    // null access.
    static std::string Label(Teams::TeamSettingTopBtn* button) {
        return button && button->text && button->text->_textMeshPro ? button->text->_textMeshPro->GetText()
                                                                    : "<none>";
    }
    // Presses and releases at the object's world position through the event system rather than
    // calling the button's handler, so hit testing is covered too. Each pointer event gets its own
    // tick, and the 30 frames afterwards let the button's reaction play out. A failed assertion
    // here leaves only Tap, not the test that called it.
    void Tap(const std::string& name) {
        auto* object = Find(name);
        ASSERT_TRUE(object) << name;
        const auto at = ArtCore::WorldSpace::Position(object->GetTransform());
        events->InjectPointerDown({at.x, at.y});
        engine.Tick(0.02);
        events->InjectPointerUp({at.x, at.y});
        engine.Tick(0.02);
        engine.RunFrames(30);
    }

    engine::ui::EventSystem* events = nullptr;
};

// One row per button: its object name, the switch it must drive, and the sprite numbers its label
// shows for on and off. For music, on reads "<sprite index= 0>ON" and off "<sprite index= 1>OFF".
struct SwitchCase {
    const char* button;
    const char* key;
    int onIndex;
    int offIndex;
};

// Taps each button twice, off and on again, so every switch is back at its start before the next
// row. The label is checked together with the switch after each tap, which catches a button that
// flips the state but keeps its old text.
TEST_F(TeamSettingsPopupTest, EachButtonFlipsItsOwnSwitchAndShowsItsState) {
    for (const SwitchCase& c : {SwitchCase{"MusicButton", SwitchConst::MusicKey, 0, 1},
                                SwitchCase{"SoundButton", SwitchConst::SoundKey, 2, 3},
                                SwitchCase{"VibrationButton", SwitchConst::VibrationKey, 4, 5}}) {
        SCOPED_TRACE(c.button);
        auto* button = Button(c.button);
        ASSERT_TRUE(button);
        EXPECT_EQ(button->SwitchKey(), c.key);
        EXPECT_EQ(Label(button), "<sprite index= " + std::to_string(c.onIndex) + ">ON");
        Tap(c.button);
        EXPECT_FALSE(ApplicationSwitchManager::Instance().IsSwitchOn(c.key));
        EXPECT_EQ(Label(button), "<sprite index= " + std::to_string(c.offIndex) + ">OFF");
        EXPECT_EQ(button->text->Content(), Label(button));
        engine.RunFrames(20);  // past the common button's click interval
        Tap(c.button);
        EXPECT_TRUE(ApplicationSwitchManager::Instance().IsSwitchOn(c.key));
        EXPECT_EQ(Label(button), "<sprite index= " + std::to_string(c.onIndex) + ">ON");
    }
    EXPECT_EQ(PopupManager::Instance().PopupCount(), 1) << "the buttons leave the popup open";
}

// A held button shows its art at 0.95 of its size while its touch area keeps its size on the
// screen, and springs back on release; a second tap within the click interval is ignored.
TEST_F(TeamSettingsPopupTest, AHeldButtonShrinksKeepsItsTouchAreaAndTakesOneTapPerInterval) {
    auto* button = Button("MusicButton");
    ASSERT_TRUE(button);
    auto* art = button->GetGameObject()->FindChild("Art");
    ASSERT_TRUE(art);
    // The touch area is a child of the art and would shrink along with it unless its own size is
    // adjusted. That is why the checks compare its world rectangle and not its local size.
    auto* area = dynamic_cast<engine::ui::RectTransform*>(art->FindChild("Effect")->GetTransform());
    ASSERT_TRUE(area);
    const auto areaSize = area->WorldRect().Size();
    // Taken before the press, so the later pointer events hit the same point whatever the art's
    // scale is by then.
    const auto at = ArtCore::WorldSpace::Position(area);
    events->InjectPointerDown({at.x, at.y});
    // Held without a release for 15 frames, so the shrink has time to reach its end value before
    // it is measured.
    engine.RunFrames(15);
    EXPECT_NEAR(art->GetTransform()->localScale.x, 0.95f, 1e-3) << "the art shrinks while held";
    EXPECT_NEAR(area->WorldRect().Size().x, areaSize.x, 0.5f) << "the touch area keeps its size";
    EXPECT_NEAR(area->WorldRect().Size().y, areaSize.y, 0.5f);
    events->InjectPointerUp({at.x, at.y});
    engine.Tick(0.02);
    EXPECT_FALSE(ApplicationSwitchManager::Instance().IsSwitchOn(SwitchConst::MusicKey));
    // Again at once: inside the click interval, so the switch stays off.
    events->InjectPointerDown({at.x, at.y});
    engine.Tick(0.02);
    events->InjectPointerUp({at.x, at.y});
    engine.Tick(0.02);
    // The switch was already off, so a second tap that counted would have turned it on again;
    // still off means it was ignored.
    EXPECT_FALSE(ApplicationSwitchManager::Instance().IsSwitchOn(SwitchConst::MusicKey));
    // These frames serve twice: the art gets time to spring back, and the click interval runs out
    // so that the tap below is accepted.
    engine.RunFrames(20);
    EXPECT_NEAR(art->GetTransform()->localScale.x, 1, 1e-3) << "the art springs back";
    EXPECT_NEAR(area->WorldRect().Size().x, areaSize.x, 0.5f) << "and the touch area is as it was";
    Tap("MusicButton");
    EXPECT_TRUE(ApplicationSwitchManager::Instance().IsSwitchOn(SwitchConst::MusicKey))
        << "after it, a tap counts";
}

// Changes the switch through the manager, with no tap, and reads the label without running a
// frame, so the button must react to the change itself.
TEST_F(TeamSettingsPopupTest, AButtonFollowsItsSwitchWhenItChangesElsewhere) {
    ApplicationSwitchManager::Instance().SetSwitch(SwitchConst::SoundKey, false);
    EXPECT_EQ(Label(Button("SoundButton")), "<sprite index= 3>OFF");
    EXPECT_EQ(Label(Button("MusicButton")), "<sprite index= 0>ON") << "only its own switch";
    auto* row = Find("Sound");
    ASSERT_TRUE(row);
    // With the row hidden, the switch changes again. The label has to be right as soon as the row
    // is back, whether the button updates while inactive or catches up when it is shown.
    row->SetActive(false);
    ApplicationSwitchManager::Instance().SetSwitch(SwitchConst::SoundKey, true);
    row->SetActive(true);
    EXPECT_EQ(Label(Button("SoundButton")), "<sprite index= 2>ON");
}

}  // namespace
