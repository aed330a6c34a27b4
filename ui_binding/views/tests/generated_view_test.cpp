/*
 * Opens popups whose view classes come from a view definition, and checks their bindings, hooks
 * and button event. Each test first registers the class that is to serve a view name, then opens
 * the asset by address and gets an object of that class. Values are written through the view's
 * Scheme, which updates the bindings, and the results are read from the text and active state of
 * the child objects. Button input is tested with a pointer tap through the event system and not by
 * calling the action.
 */
#include <gtest/gtest.h>

#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/ui/event_system.h"
#include "engine/ui/raycaster.h"
#include "testing/child_process.h"
#include "testing/files.h"
#include "ui_binding/views/art_view_subclass.h"
#include "ui_binding/views/tests/test_level_popup_prefab.h"
#include "ui_binding/views/tests/views_fixture.h"

namespace {

using Logic::Object;
using viewstest::ITestLevelPopupPrefab;
using viewstest::TestLevelPopupPrefab;

constexpr const char* kLevelPopup = "Packages/art.test/Assets/Art/TestLevelPopup.view";
constexpr const char* kBadgedPopup = "Packages/art.test/Assets/Art/TestBadgedLevelPopup.view";

// The level popup's definition under a view name of its own, with one target more.
std::string BadgedDefinition() {
    auto view = nlohmann::json::parse(
        corvane::testing::ReadFile(corvane::testing::BesideThisProgram("TestLevelPopup.view")));
    // The reference is needed so that the edits land in the parsed document and not in a copy.
    // Only the ArtView component is changed, so the level popup's other targets stay as they are.
    for (auto& component : view["root"]["components"])
        if (component["type"] == "ArtView") {
            component["fields"]["name"] = "TestBadgedLevelPopup";
            // The ref points at an id already in the definition; the test below finds the object
            // called "Done" behind it.
            component["fields"]["badge"] = {{"ref", "done"}};
        }
    return view.dump();
}

// Takes over the level text: a will-hook that refuses keeps the label, the did-hook sees it all.
class HandWrittenLevelPopup : public TestLevelPopupPrefab {
public:
    std::vector<std::string> levels;

protected:
    bool OnWillMaxLevelSetText(const ArtCore::ContextPtr&, const std::string&) override { return false; }
    void OnDidMaxLevelSetText(const ArtCore::ContextPtr&, const std::string& value) override {
        levels.push_back(value);
    }
};

// A subclass with a target the generated view does not have.
class BadgedLevelPopup : public TestLevelPopupPrefab {
public:
    // Filled by the function passed to RegisterViewSubclass, from the extra "badge" field of the
    // definition.
    engine::Ref<engine::GameObject> badge;
};

class GeneratedViewTest : public viewstest::ViewsTest {
protected:
    // SetUp calls this while it writes the catalog, so both assets are in place before a test body
    // runs.
    std::vector<corvane::testing::ContentServer::LocalAsset> MoreAssets() override {
        // The definition the view classes were generated from is the asset itself.
        return {{kLevelPopup, engine::catalog::AssetType::View,
                 corvane::testing::ReadFile(corvane::testing::BesideThisProgram("TestLevelPopup.view")), ""},
                {kBadgedPopup, engine::catalog::AssetType::View, BadgedDefinition(), ""}};
    }

    // T has to fit the class registered for the view name inside the asset. A failed opening is
    // reported with the exception's text and returns nullptr, so callers assert on the result
    // before they use it.
    template <class T>
    T* OpenLevelPopup(const std::shared_ptr<ArtCore::ArtOpenContext>& ctx, const char* asset = kLevelPopup) {
        T* view = nullptr;
        std::string error;
        bool answered = false;
        boot->Post(ArtCore::IArtPrefab::Open<T>(ctx, asset, {}, [&](T* opened, std::exception_ptr e) {
            view = opened;
            error = engine::ExceptionMessage(e);
            answered = true;
        }));
        EXPECT_TRUE(Pump([&] { return answered; }));
        EXPECT_NE(view, nullptr) << error;
        Frame();
        Frame();
        return view;
    }

    // A tap through the canvas, as a player's.
    void Click(ArtCore::IArtPrefab* view, engine::ui::Vector2 at) {
        // The tap needs a raycaster on the view and an event system to feed it, so both are
        // created here. Down and up at the same point make one click, which is handled in the
        // Frame that follows.
        view->ViewObject()->AddComponent<engine::ui::GraphicRaycaster>();
        auto* events = engine::GameObject::Create("EventSystem")->AddComponent<engine::ui::EventSystem>();
        events->InjectPointerDown(at);
        events->InjectPointerUp(at);
        Frame();
    }

    static engine::GameObject* Child(ArtCore::IArtPrefab* view, const std::string& name) {
        return view->ViewObject()->FindChild(name);
    }
    // The child must exist and carry a Text, because neither lookup is checked.
    static std::string TextOf(ArtCore::IArtPrefab* view, const std::string& name) {
        return Child(view, name)->GetComponent<engine::ui::Text>()->GetText();
    }
};

TEST_F(GeneratedViewTest, OpensFromItsDefinitionBindsItsKeysAndRaisesTheButtonEvent) {
    // The registration has to come before the opening, because the asset names its view class only
    // by a string.
    TestLevelPopupPrefab::Register();
    auto ctx = NewOpenContext();
    TestLevelPopupPrefab* view = OpenLevelPopup<TestLevelPopupPrefab>(ctx);
    ASSERT_NE(view, nullptr);
    ASSERT_EQ(view->maxLevelSetText.size(), 1u);
    ASSERT_EQ(view->stateSetUnActive.size(), 2u);
    ASSERT_TRUE(view->closeBtnClickButton);
    EXPECT_EQ(TextOf(view, "Level"), "Level ") << "bound in the wake step, before the key has a value";

    // The scheme gives typed access to key paths: basicData.coinNum stands for {"basicData",
    // "coinNum"}. Its Set writes the value and updates the bound targets in the same call, so no
    // Frame is needed before the checks.
    const auto& scheme = view->Scheme();
    EXPECT_EQ(scheme.basicData.coinNum.Keys(), (Logic::Data::KeyPath{"basicData", "coinNum"}));
    auto& data = *view->Data();
    scheme.maxLevel.Set(ctx, data, Object(12));
    scheme.basicData.coinNum.Set(ctx, data, Object(30));
    scheme.state.Set(ctx, data, Object(true));
    EXPECT_EQ(TextOf(view, "Level"), "Level 12");
    EXPECT_EQ(TextOf(view, "Coins"), "30");
    EXPECT_EQ(view->MaxLevel(), 12);
    // A state of true shows Done and hides Pending and Spinner, which are bound the opposite way.
    // Setting it to false hides Done and brings Spinner back.
    EXPECT_TRUE(Child(view, "Done")->ActiveSelf());
    EXPECT_FALSE(Child(view, "Pending")->ActiveSelf());
    EXPECT_FALSE(Child(view, "Spinner")->ActiveSelf());
    scheme.state.Set(ctx, data, Object(false));
    EXPECT_FALSE(Child(view, "Done")->ActiveSelf());
    EXPECT_TRUE(Child(view, "Spinner")->ActiveSelf());

    // The lock is bound inverted to the button's enabled flag: true disables it and false enables
    // it. The button is left enabled because the click further down depends on it.
    scheme.locked.Set(ctx, data, Object(true));
    EXPECT_FALSE(view->closeBtnClickButton->Enabled());
    scheme.locked.Set(ctx, data, Object(false));
    EXPECT_TRUE(view->closeBtnClickButton->Enabled());

    // A click writes the action key; the flow waiting on it and the button's event both hear it.
    ITestLevelPopupPrefab* def = view;
    std::vector<std::shared_ptr<Logic::Pb::IRouteContext>> clicks;
    def->OnCloseBtnClick().Add([&](const std::shared_ptr<Logic::Pb::IRouteContext>& context, const Object&) {
        clicks.push_back(context);
    });
    auto observer = ctx->On({&ITestLevelPopupPrefab::actionOnCloseBtnClick});
    const ArtCore::IArtKey<>* woke = nullptr;
    // Posted before the click, so the flow is already waiting when the action key is written.
    boot->Post(observer->Next([&](const ArtCore::IArtKey<>* key) { woke = key; }));
    // The point has to lie on the close button as the definition places it, so moving the button
    // there means changing it here.
    Click(view, {540, 1500});
    ASSERT_EQ(clicks.size(), 1u);
    EXPECT_EQ(clicks.front(), ctx) << "the open context, as a route context";
    EXPECT_EQ(woke, &ITestLevelPopupPrefab::actionOnCloseBtnClick);
}

TEST_F(GeneratedViewTest, AHandWrittenSubclassTakesTheViewsPlaceAndOverridesItsHooks) {
    // The template argument puts the hand-written class behind the same view name, so the asset is
    // opened unchanged.
    TestLevelPopupPrefab::Register<HandWrittenLevelPopup>();
    auto ctx = NewOpenContext();
    auto* view = OpenLevelPopup<HandWrittenLevelPopup>(ctx);
    ASSERT_NE(view, nullptr);
    view->Scheme().maxLevel.Set(ctx, *view->Data(), Object(7));
    EXPECT_EQ(TextOf(view, "Level"), "") << "the label keeps its authored text";
    // The first entry comes from the wake step, when the level has no value yet and the format
    // yields only "Level ". Setting 7 adds "Level 7". The will-hook refuses both, so the label
    // shows neither.
    EXPECT_EQ(view->levels, (std::vector<std::string>{"Level ", "Level 7"}));
}

// A subclass under its own view name takes the base view's targets and then its own; the base
// view may be registered after it.
TEST_F(GeneratedViewTest, ASubclassUnderItsOwnNameReadsTheBaseTargetsAndItsOwn) {
    ArtCore::RegisterViewSubclass<BadgedLevelPopup>(
        "TestBadgedLevelPopup", TestLevelPopupPrefab::ViewName,
        [](ArtCore::ArtPrefab& view, const engine::view::ComponentFields& fields) {
            // Only the subclass's own field is read here; the base targets come from what is
            // registered under the base view's name. The cast relies on this function being given
            // views of the registered subclass.
            dynamic_cast<BadgedLevelPopup&>(view).badge =
                engine::Ref<engine::GameObject>(fields.RefObject("badge"));
        });
    TestLevelPopupPrefab::Register();
    auto ctx = NewOpenContext();
    auto* view = OpenLevelPopup<BadgedLevelPopup>(ctx, kBadgedPopup);
    ASSERT_NE(view, nullptr);
    ASSERT_TRUE(view->badge);
    EXPECT_EQ(view->badge->Name(), "Done");
    // The extra class reads no level target itself, so a changed label shows that the base view's
    // targets were filled too.
    view->Scheme().maxLevel.Set(ctx, *view->Data(), Object(7));
    EXPECT_EQ(TextOf(view, "Level"), "Level 7") << "the base view's bindings";
}

}  // namespace
