/*
 * Prepares all that a view test needs and offers two ways to get a view. SetUp clears static
 * state, registers the components by name, writes a local catalog, waits for its initialisation
 * and installs the assets service last. Open then loads a popup from that catalog and waits for
 * the callback, while Make builds a similar view directly from game objects. In both cases the
 * target lists must be filled before the view wakes, because the bindings are made from them in
 * Awake.
 */
#pragma once
// Views opened from a test catalog: a popup view asset whose view class binds a title, a badge
// and a hidden mark to its data and its close button to "actionOnCloseBtnClick", as a generated
// view class does in its wake step.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/content/catalog_types.h"
#include "engine/content/content_catalogs.h"
#include "engine/testing/content_server.h"
#include "engine/ui/view/component_registry.h"
#include "launch/framework/assets/snap_addressable.h"
#include "launch/framework/assets/snap_error.h"
#include "ui_binding/app.h"
#include "ui_binding/assets/art_default_assets_service.h"
#include "ui_binding/assets/tests/assets_fixture.h"
#include "ui_binding/logic/ui_logic.h"
#include "ui_binding/logic/ui_logic_components.h"
#include "ui_binding/ui_page.h"
#include "ui_binding/views/art_act_service.h"
#include "ui_binding/views/art_app.h"
#include "ui_binding/views/art_open_context.h"
#include "ui_binding/views/art_prefab.h"

namespace viewstest {

constexpr const char* kPopup = "Packages/art.test/Assets/Art/TestPopupPrefab.view";
constexpr const char* kPlain = "Packages/art.test/Assets/Art/Plain.view";

// The lists hold the objects that the bindings act on. The remaining fields are for tests:
// takeTitle decides what the will-hook answers, while closeClicks and didTitles record what the
// view was told.
class TestPopupPrefab : public ArtCore::ArtPrefab {
public:
    // There is one object for the whole program. Observers hand out keys by address, so tests
    // compare with the address of this member.
    static inline const ArtCore::ArtKey<> actionOnCloseBtnClick{"actionOnCloseBtnClick"};

    std::vector<engine::Ref<engine::ui::Text>> titleSetText;
    std::vector<engine::Ref<engine::GameObject>> badgeSetActive;
    std::vector<engine::Ref<engine::GameObject>> badgeSetUnActive;
    int closeClicks = 0;
    bool takeTitle = true;
    std::vector<std::string> didTitles;

    virtual bool OnWillTitleSetText(const ArtCore::ContextPtr&, const std::string&) { return takeTitle; }
    virtual void OnDidTitleSetText(const ArtCore::ContextPtr&, const std::string& value) {
        didTitles.push_back(value);
    }

    static void Register() {
        // The name must equal the component type used in PopupAsset, as that string is the only
        // link between the asset and this class.
        engine::view::ComponentRegistry::Register<TestPopupPrefab>(
            "TestPopupPrefab", [](engine::Component& component, const engine::view::ComponentFields& fields) {
                // A reference cast throws if the component is of another type, whereas the pointer
                // cast below gives null for a ref that is not a Text.
                auto& view = dynamic_cast<TestPopupPrefab&>(component);
                for (auto* c : fields.Refs("titleSetText"))
                    view.titleSetText.emplace_back(dynamic_cast<engine::ui::Text*>(c));
                // Refs name components, but showing and hiding works on whole objects, so the
                // owner of each component is stored.
                for (auto* c : fields.Refs("badgeSetActive"))
                    view.badgeSetActive.emplace_back(c->GetGameObject());
                for (auto* c : fields.Refs("badgeSetUnActive"))
                    view.badgeSetUnActive.emplace_back(c->GetGameObject());
                for (auto* c : fields.Refs("startUnActiveObjects"))
                    view.startUnActiveObjects.emplace_back(c->GetGameObject());
            });
    }

protected:
    void Awake() override {
        // The hooks are called through lambdas on this, so an override in a subclass takes effect.
        UseStateSetText(
            "{data.title}", titleSetText,
            [this](const ArtCore::ContextPtr& c, const std::string& v) { return OnWillTitleSetText(c, v); },
            [this](const ArtCore::ContextPtr& c, const std::string& v) { OnDidTitleSetText(c, v); });
        // Accepts each change; the empty last argument below means that nothing runs after it.
        auto yes = [](const ArtCore::ContextPtr&, const bool&) { return true; };
        UseStateSetActive("{data.badge}", badgeSetActive, yes, {});
        UseStateSetUnActive("{data.badge}", badgeSetUnActive, yes, {});
        // Runs when the action key changes, which is how OnAction with that name is counted.
        UseState([this](const ArtCore::ContextPtr&, ArtCore::IDataObserver&) { ++closeClicks; },
                 std::vector<std::string>{"actionOnCloseBtnClick"});
        // The base wake step runs once the bindings are declared. Nothing above touches
        // startUnActiveObjects, so hiding them is left to the base class.
        ArtPrefab::Awake();
    }
};

// A view asset: the popup's root logic and view, a title, a badge, a badge-off mark and a
// "Spinner" that the wake step hides.
inline const char* PopupAsset() {
    // Each ref in the fields names the id of a component further down, so the two must be changed
    // together. The child names matter as well, since TextOf and ActiveOf look objects up by them.
    return R"({"format": 1, "root": {"name": "TestPopup", "rect": {}, "components": [
      {"type": "UiLogic"},
      {"type": "TestPopupPrefab", "fields": {"titleSetText": [{"ref": "title"}],
        "badgeSetActive": [{"ref": "badge"}], "badgeSetUnActive": [{"ref": "off"}],
        "startUnActiveObjects": [{"ref": "spinner"}]}}],
      "children": [
        {"name": "Title", "rect": {}, "components": [{"type": "Text", "id": "title"}]},
        {"name": "Badge", "rect": {}, "components": [{"type": "Text", "id": "badge"}]},
        {"name": "Off", "rect": {}, "components": [{"type": "Text", "id": "off"}]},
        {"name": "Spinner", "rect": {}, "components": [{"type": "Text", "id": "spinner"}]}]}})";
}

class ViewsTest : public assetstest::AssetsTest {
protected:
    void SetUp() override {
        // The base comes first because temp and boot, both used below, belong to it.
        AssetsTest::SetUp();
        // These classes keep static state, so whatever an earlier test left is cleared before
        // anything new is registered.
        Logic::Ui::UiLogic::ResetForTests();
        ArtCore::ArtApp::ResetForTests();
        Logic::Ui::App::ResetForTests();
        ArtCore::IArtActService::Instance(std::make_shared<ArtCore::ArtActService>());
        // The asset names UiLogic by string beside the view class, so both have to be registered
        // before an opening.
        Logic::Ui::RegisterUiLogicComponents();
        TestPopupPrefab::Register();
        namespace fs = std::filesystem;
        const fs::path shipped = temp.Path() / "shipped";
        fs::create_directories(shipped);
        // Called once, before the catalog is written, so an override has to return all its assets
        // here; adding one later in a test has no effect on the catalog.
        std::vector<corvane::testing::ContentServer::LocalAsset> assets = MoreAssets();
        assets.push_back({kPopup, engine::catalog::AssetType::View, PopupAsset(), ""});
        // An object without any components, used to see how an opening fails when the asset holds
        // no view.
        assets.push_back(
            {kPlain, engine::catalog::AssetType::View, R"({"format": 1, "root": {"name": "Plain"}})", ""});
        engine::catalog::ContentCatalogs::SetShippedCatalogPath(
            corvane::testing::ContentServer::WriteLocalCatalog(shipped, "catalog", assets));
        bool initialised = false;
        // Initialisation answers through the callback, with a null error on success. The Pump
        // below runs frames until then, and its ASSERT ends SetUp early if no answer comes.
        boot->Post(
            Corvane::Assets::SnapAddressable::InitializeAsync([&initialised](std::exception_ptr error) {
                EXPECT_EQ(error, nullptr) << Corvane::Assets::ErrorMessage(error);
                initialised = true;
            }));
        ASSERT_TRUE(Pump([&] { return initialised; }));
        ArtCore::IArtAssetsService::Instance(std::make_shared<ArtCore::ArtDefaultAssetsService>());
    }
    void TearDown() override {
        // A fresh service replaces the one the test used, so nothing left in it carries over.
        ArtCore::IArtActService::Instance(std::make_shared<ArtCore::ArtActService>());
        Logic::Ui::UiLogic::ResetForTests();
        Logic::Ui::UiPage::ResetForTests();
        engine::view::ComponentRegistry::ResetForTests();
        AssetsTest::TearDown();
    }

    // Assets a test adds to the catalog.
    virtual std::vector<corvane::testing::ContentServer::LocalAsset> MoreAssets() { return {}; }

    std::shared_ptr<ArtCore::ArtOpenContext> NewOpenContext() {
        // The context gets a new boot context and no outer open context, so it is an outermost
        // one.
        return ArtCore::ArtOpenContext::Make(boot->NewContext("ViewsTest"));
    }

    struct Opened {
        int calls = 0;
        TestPopupPrefab* view = nullptr;
        std::string error;
    };
    // Opens the popup in the context and runs the frames its logic needs to start.
    Opened Open(const std::shared_ptr<ArtCore::ArtOpenContext>& ctx, Logic::Object data,
                const std::string& address = kPopup) {
        // The result is shared with the callback because Pump may give up before the opening
        // answers; a late callback then still writes to live memory and not to a local that is
        // gone.
        auto opened = std::make_shared<Opened>();
        boot->Post(ArtCore::IArtPrefab::Open<TestPopupPrefab>(
            ctx, address, std::move(data), [opened](TestPopupPrefab* view, std::exception_ptr error) {
                ++opened->calls;
                opened->view = view;
                opened->error = engine::ExceptionMessage(error);
            }));
        EXPECT_TRUE(Pump([&] { return opened->calls > 0; }));
        Frame();
        Frame();
        // After a failed opening the view is null and error holds the exception's text, so tests
        // check the view first and print the error.
        return *opened;
    }
    // A view made by hand under a logic of its own, made inactive so that the wake step finds its
    // targets, as an instantiated asset does.
    TestPopupPrefab* Make(const std::string& name, engine::GameObject* parent = nullptr) {
        auto* object = engine::GameObject::Create(name, parent);
        object->SetActive(false);
        object->AddComponent<Logic::Ui::UiLogic>();
        auto* view = object->AddComponent<TestPopupPrefab>();
        // Only a title target is made, so the badge lists stay empty and their bindings have
        // nothing to switch. The view also has no open context until the test attaches one.
        auto* label = engine::GameObject::Create("Title", object);
        view->titleSetText.emplace_back(label->AddComponent<engine::ui::Text>());
        object->SetActive(true);
        return view;
    }
    static std::string TextOf(TestPopupPrefab* view, const std::string& child) {
        auto* object = view->GetGameObject()->FindChild(child);
        // A missing child gives a placeholder text, so a mistyped name shows up as a failed
        // comparison. A child that exists must carry a Text.
        return object ? object->GetComponent<engine::ui::Text>()->GetText() : "<none>";
    }
    static bool ActiveOf(TestPopupPrefab* view, const std::string& child) {
        auto* object = view->GetGameObject()->FindChild(child);
        // This is the object's own flag, whatever the state of its parents. A missing child also
        // counts as inactive, so an EXPECT_FALSE does not prove that the child exists.
        return object && object->ActiveSelf();
    }
};

}  // namespace viewstest
