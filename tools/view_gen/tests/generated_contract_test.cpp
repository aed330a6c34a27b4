// The classes generated from tests/ContractView.view, compiled into this test and driven on the
// view runtime: the asset is both their definition and what is instantiated.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/logic/object.h"
#include "core/logic/value.h"
#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/ui/event_system.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/view/component_registry.h"
#include "engine/ui/view/view_asset.h"
#include "testing/child_process.h"
#include "testing/files.h"
#include "testing/log_capture.h"
#include "tools/view_gen/tests/contract_view_prefab.h"
#include "ui_binding/logic/ui_logic.h"
#include "ui_binding/logic/ui_logic_components.h"

namespace viewgentest {

LOGIC_REGISTER(Badge);

namespace {

using Logic::Object;

// Refuses the level text and records what it saw, as hand-written views take over a value.
class HandWritten : public Gen::ContractPrefab {
public:
    // Filled by the did-hook, so it also holds texts that OnWillMaxLevelSetText kept from the
    // label.
    std::vector<std::string> levels;
    std::vector<std::string> collected;
    std::vector<Logic::List> rows;
    void PlayCollect(const std::string& value) override { collected.push_back(value); }
    void ShowRows(const Logic::Object& value) override {
        // A value that is no list leaves no entry, so the later check for one entry also proves
        // that the loose value arrived as a Logic::List.
        if (const auto* list = value.As<Logic::List>()) rows.push_back(*list);
    }

protected:
    // Returning false keeps the text out of the target. The did-hook still runs, which is why
    // levels fills while the label stays empty.
    bool OnWillMaxLevelSetText(const ArtCore::ContextPtr&, const std::string&) override { return false; }
    void OnDidMaxLevelSetText(const ArtCore::ContextPtr&, const std::string& value) override {
        levels.push_back(value);
    }
};

// A test first registers its view class and then calls Open(); the order matters, because
// instantiating the asset makes the class registered for it by then.
class GeneratedContract : public ::testing::Test {
protected:
    GeneratedContract() {
        Logic::Ui::RegisterUiLogicComponents();
        engine::view::ComponentRegistry::Register<Countdown>("Countdown",
                                                             [](engine::Component&, const auto&) {});
        engine::view::ComponentRegistry::Register<BadgeShelf>("BadgeShelf",
                                                              [](engine::Component&, const auto&) {});
        engine::view::ComponentRegistry::Register<PressPad>("PressPad",
                                                            [](engine::Component&, const auto&) {});
        // Made in the constructor body, when the engine member already exists. Click() sends its
        // pointer input through this object.
        events = engine::GameObject::Create("EventSystem")->AddComponent<engine::ui::EventSystem>();
    }
    // The registry is reached through static calls and outlasts one fixture, so the reset keeps
    // one test's registrations from the next. It runs in the destructor body, before the engine
    // member is destroyed.
    ~GeneratedContract() override { engine::view::ComponentRegistry::ResetForTests(); }

    // Callers check the result for null before they use it: the root holds a T only if a matching
    // class was registered first.
    template <class T>
    T* Open() {
        auto asset = engine::view::ViewAsset::Parse(
            corvane::testing::ReadFile(corvane::testing::BesideThisProgram("ContractView.view")),
            "ContractView.view");
        engine::GameObject* root = asset->Instantiate(nullptr);
        engine.RunFrames(2);
        return root->GetComponent<T>();
    }

    // Press and release share one point, and a frame runs before the caller looks at the outcome.
    void Click(engine::ui::Vector2 at) {
        events->InjectPointerDown(at);
        events->InjectPointerUp(at);
        engine.RunFrames(1);
    }

    static engine::GameObject* Child(ArtCore::IArtPrefab* view, const std::string& name) {
        return view->ViewObject()->FindChild(name);
    }
    // Dereferences the child and its Text without a check, so the name must be that of a child
    // carrying one.
    static std::string TextOf(ArtCore::IArtPrefab* view, const std::string& name) {
        return Child(view, name)->GetComponent<engine::ui::Text>()->GetText();
    }

    // Declared before the engine, so it is constructed first and destroyed last and spans the
    // engine's whole life.
    corvane::testing::LogCapture log;
    engine::Engine engine;
    engine::ui::EventSystem* events = nullptr;
};

TEST_F(GeneratedContract, BindingsPushEveryKindOfValueIntoTheirTargets) {
    Gen::ContractPrefab::Register();
    auto* view = Open<Gen::ContractPrefab>();
    ASSERT_NE(view, nullptr);
    const Def::ContractScheme& scheme = view->Scheme();
    auto& data = *view->Data();

    // The first argument of Set is the context, null here because the write comes from the test
    // and not from an action.
    scheme.maxLevel.Set(nullptr, data, Object(12));
    scheme.basicData.coinNum.Set(nullptr, data, Object(30));
    scheme.quote.Set(nullptr, data, Object(std::string("hi")));
    EXPECT_EQ(TextOf(view, "Level"), "Level 12");
    EXPECT_EQ(TextOf(view, "Coins"), "30/9") << "a format around a record's key";
    EXPECT_EQ(TextOf(view, "Quote"), "\"hi\"\\") << "quotes and backslashes stay literal text";
    EXPECT_EQ(view->MaxLevel(), 12);
    EXPECT_EQ(scheme.basicData.coinNum.Keys(), (Logic::Data::KeyPath{"basicData", "coinNum"}));

    // Both directions are tried because a binding that ran just once would pass with true alone:
    // true shows Done and hides Pending, false swaps them.
    for (bool state : {true, false}) {
        scheme.state.Set(nullptr, data, Object(state));
        EXPECT_EQ(Child(view, "Done")->ActiveSelf(), state);
        EXPECT_EQ(Child(view, "Pending")->ActiveSelf(), !state) << "the un-active kind negates";
    }
    scheme.locked.Set(nullptr, data, Object(true));
    EXPECT_FALSE(view->closeBtnClickButton->Enabled());

    // A method kind calls the package component's method with the typed value.
    scheme.seconds.Set(nullptr, data, Object(90));
    // An ASSERT, because the next line indexes the list.
    ASSERT_EQ(view->secondsPlayCountdown.size(), 1u);
    EXPECT_EQ(view->secondsPlayCountdown[0]->played, (std::vector<std::int32_t>{90}));

    // A record of the package's C++ type: its own scheme's keys, read back whole.
    scheme.badge.Set(nullptr, data, Object::Make<Badge>(Badge{"red", 3}));
    EXPECT_TRUE(Child(view, "Red")->ActiveSelf()) << "a list named apart from its key";
    // Writes one key under the record: the label goes from red to blue while Count stays 3, so the
    // method gets blue3 on its second call.
    scheme.badge.label.Set(nullptr, data, Object(std::string("blue")));
    EXPECT_FALSE(Child(view, "Red")->ActiveSelf());
    EXPECT_EQ(view->GetBadge().Count, 3);
    EXPECT_EQ(view->badgeShowBadge[0]->shown, (std::vector<std::string>{"red3", "blue3"}))
        << "a method of a record value gets the whole record, again when a key under it changes";

    EXPECT_EQ(view->title.Get(), Child(view, "Level")->GetComponent<engine::ui::Text>()) << "a typed ref";
    // A key named like a C++ keyword keeps its name in the data; its member takes a trailing "_".
    scheme.continue_.Set(nullptr, data, Object(4));
    EXPECT_EQ(view->Continue(), 4);
    EXPECT_EQ(scheme.continue_.Keys(), (Logic::Data::KeyPath{"continue"}));
}

TEST_F(GeneratedContract, ButtonsWriteTheirActionKeysAndRaiseTheirEvents) {
    Gen::ContractPrefab::Register();
    auto* view = Open<Gen::ContractPrefab>();
    ASSERT_NE(view, nullptr);
    Def::IContractPrefab* def = view;
    std::vector<std::string> heard;
    def->OnCloseBtnClick().Add(
        [&](const auto&, const Object& value) { heard.push_back("close " + Logic::Value::ToJson(value)); });
    def->OnClickBadge().Add([&](const auto&, const Object& value) {
        // As gives null for a value of another type; "none" would then show up in the list.
        const Badge* badge = value.As<Badge>();
        heard.push_back("badge " + (badge ? badge->Label : std::string("none")));
    });
    def->OnFlyEnd().Add([&](const auto&, const Object&) { heard.push_back("fly end"); });
    def->OnPadPress().Add(
        [&](const auto&, const Object& value) { heard.push_back("pad " + Logic::Value::ToJson(value)); });
    // Set before the click, because the generated press method reads the value at its key at that
    // moment and passes it on.
    view->Scheme().badge.Set(nullptr, *view->Data(), Object::Make<Badge>(Badge{"gold", 1}));

    // The first point lies on the close button and the second on the badge button, as the order of
    // the expected list shows.
    Click({200, 200});
    Click({600, 200});
    Click({900, 900});  // on nothing
    // A pressable of the package's own type: its ClickEvent is the press.
    ASSERT_TRUE(view->padPressButton);
    EXPECT_EQ(view->padPressButton.Get(), Child(view, "Pad")->GetComponent<PressPad>());
    view->padPressButton->ClickEvent();
    view->OnAction("actionOnFlyEnd");  // a button without a target: code writes its key
    // An exact comparison: it checks the order of the events and that the click on nothing added
    // no entry. A button without a value sends the empty map, seen here as {}.
    EXPECT_EQ(heard, (std::vector<std::string>{"close {}", "badge gold", "pad {}", "fly end"}));
    EXPECT_EQ(Def::IContractPrefab::actionOnCloseBtnClick.Key(), "actionOnCloseBtnClick");
}

TEST_F(GeneratedContract, TheViewRunsOnItsPackagesAppAndASubclassTakesItsPlace) {
    // The asset's root now gets a HandWritten, whose overrides the bindings reach through virtual
    // calls.
    Gen::ContractPrefab::Register<HandWritten>();
    auto* view = Open<HandWritten>();
    ASSERT_NE(view, nullptr);
    // No app is passed in this test: the generated constructor takes App::Instance() as its
    // default argument.
    EXPECT_EQ(view->App(), Gen::App::Instance());
    EXPECT_EQ(Gen::App::Instance()->Name(), "contract");
    EXPECT_STREQ(Gen::ContractPrefab::ViewName, "Contract");

    view->Scheme().maxLevel.Set(nullptr, *view->Data(), Object(7));
    EXPECT_EQ(TextOf(view, "Level"), "") << "a will-hook that refuses keeps the label";
    // The first entry is the text from before a level was set, the second the one for 7. Both were
    // refused, so the label stayed empty.
    EXPECT_EQ(view->levels, (std::vector<std::string>{"Level ", "Level 7"})) << "the did-hook sees it all";
    view->Scheme().collect.Set(nullptr, *view->Data(), Object(std::string("fly")));
    EXPECT_EQ(view->collected, (std::vector<std::string>{"fly"})) << "a binding on the view calls its method";
    view->Scheme().rows.Set(nullptr, *view->Data(), Object(Logic::List{Object(1), Object(2)}));
    ASSERT_EQ(view->rows.size(), 1u) << "a loose value reaches the method as it is";
    EXPECT_EQ(view->rows[0].size(), 2u);
}

}  // namespace
}  // namespace viewgentest
