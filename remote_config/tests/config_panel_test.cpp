// The developer's config panel, driven by taps and typing on its canvas: a table and key are
// chosen, the cell shows its live value, a mock made from the panel reaches memory or the file,
// and the listing shows every mock.
#include "remote_config/ab/config_panel.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/event_system.h"
#include "engine/ui/input_field.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "remote_config/ab/debug_brindex_mock.h"
#include "remote_config/brindex/qx_brindex.h"
#include "remote_config/tests/brindex_support.h"

namespace config_panel_test {

using namespace brindextest;
using B::ConfigDetail;
using B::ConfigDropdown;
using B::ConfigPanel;
using B::DebugBrindexMock;
using B::QxBrindex;

// One row of the test table. The column names registered below must match the CSV header, and Id
// is the key by which the panel lists rows.
struct ItemRow : Corvane::Config::RawMeta<ItemRow> {
    std::int32_t Id = 0;
    std::string Name;
    std::int32_t Price = 0;
};
RAW_META_COLUMNS(ItemRow, RawMetaKey("Id", &Row::Id), {"Name", &Row::Name}, {"Price", &Row::Price});
LOGIC_REGISTER(ItemRow);

class ConfigPanelTest : public BrindexTest {
protected:
    // The base set-up comes first because it creates the content folder that receives the
    // settings. The "debug" type matters: with "release" the panel scene stays empty, as the last
    // test shows.
    void SetUp() override {
        BrindexTest::SetUp();
        WriteFile(content / "BasicModuleConfig" / "InfrastructureConfig.json", R"({"ConfigType": "debug"})");
        DebugBrindexMock::ResetForTests();
        ConfigPanel::ResetForTests();
    }
    // Panel and mock state outlive a single test, so they are cleared before the base class takes
    // the engine down.
    void TearDown() override {
        ConfigPanel::ResetForTests();
        DebugBrindexMock::ResetForTests();
        BrindexTest::TearDown();
    }
    // Brings the app to the point where the panel can be tapped: package written, start-up
    // finished, scene loaded, event system present. The panel is loaded last because it fills its
    // lists from the known tables.
    void Open() {
        // The three lines before the data are column names, types and a filler row. Keys 7, 8 and
        // 71 are chosen so that the filter "7" keeps two of them and drops one.
        WritePackage(1, {{"config_items.csv",
                          "Id,Name,Price\nint,string,int\n-,-,-\n7,seven,70\n8,eight,80\n71,"
                          "seventy-one,710\n"}});
        QxBrindex::Initialize({{"config_items", &Corvane::Config::RawMetaTypeOf<ItemRow>()}}, {}, [] {});
        ASSERT_TRUE(RunUntil([] { return QxBrindex::IsInitializeFinished(); }));
        DebugBrindexMock::ResetForTests();  // the tables are known once start-up has run
        B::RegisterConfigPanelScene(engine->Scenes());
        engine->Scenes().LoadScene(B::ConfigPanelSceneName);
        engine->RunFrames(2);
        // Tap and Type go through EventSystem::Current(), so one must exist before either is used.
        engine::GameObject::Create("EventSystem")->AddComponent<engine::ui::EventSystem>();
        engine->RunFrames(2);
    }
    engine::GameObject* Panel() const {
        return engine->Scenes().ActiveScene()->FindRoot(B::ConfigPanelSceneName);
    }
    // Passing true also searches inactive objects, such as parts of the panel that are hidden. A
    // miss is recorded as a test failure and gives null.
    template <class T>
    T* Find(engine::GameObject* root, const std::string& name) const {
        for (auto* c : root->GetComponentsInChildren<T>(true))
            if (c->GetGameObject()->Name() == name) return c;
        ADD_FAILURE() << name;
        return nullptr;
    }
    // Aims at the centre of the object's rectangle, so the object needs a RectTransform. Press and
    // release get a frame each, so that the UI sees them as two separate steps.
    void Tap(engine::GameObject* object) {
        const auto at =
            dynamic_cast<engine::ui::RectTransform*>(object->GetTransform())->WorldRect().Center();
        auto* events = engine::ui::EventSystem::Current();
        ASSERT_TRUE(events);
        events->InjectPointerDown(at);
        engine->RunFrames(1);
        events->InjectPointerUp(at);
        engine->RunFrames(1);
    }
    void TapNamed(const std::string& name) {
        for (auto* button : Panel()->GetComponentsInChildren<engine::ui::Button>(true))
            if (button->GetGameObject()->Name() == name) return Tap(button->GetGameObject());
        ADD_FAILURE() << name;
    }
    // Opens the drop-down and taps its option.
    void Choose(const std::string& dropdown, const std::string& option) {
        auto* list = Find<ConfigDropdown>(Panel(), dropdown);
        if (!list->IsShown()) Tap(list->GetGameObject());  // ending an edit of the key filter opens it
        ASSERT_TRUE(list->IsShown()) << dropdown;
        // Options are found by their label, so a test does not depend on their position in the
        // list.
        for (auto* button :
             list->GetGameObject()->FindChild("List")->GetComponentsInChildren<engine::ui::Button>())
            if (button->GetGameObject()->GetComponentInChildren<engine::ui::Text>()->GetText() == option)
                return Tap(button->GetGameObject());
        ADD_FAILURE() << option;
    }
    // The tap gives the field focus and Return ends the edit. Text is added to what the field
    // already holds: typing 5 into "710" leaves "7105".
    void Type(const std::string& field, const std::string& text) {
        auto* input = Find<engine::ui::InputField>(Panel(), field);
        Tap(input->GetGameObject());
        engine::ui::EventSystem::Current()->InjectText(text);
        engine->RunFrames(1);
        engine::ui::EventSystem::Current()->InjectKey(engine::ui::Key::Return);
        engine->RunFrames(1);
    }
    std::string ContentText() { return Find<engine::ui::InputField>(Panel(), "Content")->GetText(); }
};

TEST_F(ConfigPanelTest, ACellIsShownAndMockedFromThePanel) {
    Open();
    auto* item = Find<ConfigDropdown>(Panel(), "Item");
    // The only table is already chosen when the panel opens, so its keys and columns are listed
    // without a tap.
    EXPECT_EQ(Find<ConfigDropdown>(Panel(), "Config")->Chosen(), "config_items");
    EXPECT_EQ(item->Options(), (std::vector<std::string>{"7", "8", "71"}));
    EXPECT_EQ(Find<ConfigDropdown>(Panel(), "Value")->Options(),
              (std::vector<std::string>{"Id", "Name", "Price"}));

    // Typing filters the keys by their beginning.
    Type("ItemInput", "7");
    // Both 7 and 71 begin with "7"; 8 does not.
    EXPECT_EQ(item->Options(), (std::vector<std::string>{"7", "71"}));
    EXPECT_TRUE(item->IsShown()) << "ending the edit opens the keys";
    Choose("Item", "71");
    Choose("Value", "Price");
    // Choosing key and column is enough to show the cell: row 71 has the price 710.
    EXPECT_EQ(ContentText(), "710");

    Type("Content", "5");
    EXPECT_EQ(ContentText(), "7105");
    // This button changes memory only; the file appears after Serialize. The order of the two taps
    // lets the test tell them apart.
    TapNamed("EffectiveOnRunning");
    EXPECT_EQ(DebugBrindexMock::GetAllMemoryContentInfo(),
              "configs:\ntable:config_items\n  item:71\n  title:Price,value:7105\n\n\n");
    EXPECT_FALSE(fs::exists(fs::path(QxFramework::FileUtils::RootPersistentDataPath()) / "config_mock.json"))
        << "memory only";
    TapNamed("Serialize");
    EXPECT_TRUE(fs::exists(fs::path(QxFramework::FileUtils::RootPersistentDataPath()) / "config_mock.json"));

    TapNamed("Check");
    ASSERT_TRUE(ConfigDetail::Instance().IsShown());
    EXPECT_EQ(ConfigDetail::Instance().ShownText(), DebugBrindexMock::GetAllMemoryContentInfo());

    // Clearing the key leaves nothing to mock.
    ConfigDetail::Instance().Hide();
    // Taps are aimed at positions, so the detail view is put away before the panel's own buttons
    // are used again.
    engine->RunFrames(1);
    TapNamed("ItemClearBtn");
    EXPECT_EQ(ContentText(), "");
    // With the key cleared, the drop-down holds no option, which it reports as index -1.
    EXPECT_EQ(item->Value(), -1);
    TapNamed("EffectiveOnRunning");
    // ClearAll has to remove the 7105 mock made earlier, so the empty list proves that it works on
    // memory.
    TapNamed("ClearAll");
    EXPECT_TRUE(DebugBrindexMock::MemoryData().configs.empty());
    int debuggers = 0;
    ConfigPanel::SetMediationDebugger([&debuggers] { ++debuggers; });
    TapNamed("MediationDebugger");
    EXPECT_EQ(debuggers, 1) << "the panel opens the ads debugger";
    TapNamed("CloseButton");
    // Closing only deactivates the panel: its root object is still found in the scene.
    EXPECT_FALSE(Panel()->ActiveSelf());
}

TEST_F(ConfigPanelTest, OutsideDebugBuildsThePanelIsEmpty) {
    // Replaces the "debug" settings from SetUp. NewProcess then drops the singletons, so that the
    // new type is read as on a fresh start.
    WriteFile(content / "BasicModuleConfig" / "InfrastructureConfig.json", R"({"ConfigType": "release"})");
    NewProcess();
    DebugBrindexMock::ResetForTests();
    // NewProcess made a new engine, so the scene is registered with that engine's scene list.
    B::RegisterConfigPanelScene(engine->Scenes());
    engine->Scenes().LoadScene(B::ConfigPanelSceneName);
    engine->RunFrames(2);
    // The scene still loads by name, but nothing is built in it.
    EXPECT_EQ(engine->Scenes().ActiveScene()->RootCount(), 0u);
}

}  // namespace config_panel_test
