// Logic components on pages: registration, opening data, tree parents, child views and their
// close, actions through the interceptors, page events, opening pages, storage bindings and the
// objects shown while the page is active.
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/logic/object.h"
#include "core/logic/pb/route_context.h"
#include "core/logic/storage/storage.h"
#include "core/logic/value.h"
#include "core/regex.h"
#include "engine/game_object.h"
#include "engine/ref.h"
#include "engine/scene.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/view/component_registry.h"
#include "engine/ui/view/view_asset.h"
#include "ui_binding/logic/ui_logic.h"
#include "ui_binding/logic/ui_logic_components.h"
#include "ui_binding/logic/ui_logic_interceptor.h"
#include "ui_binding/tests/app_pages_fixture.h"

namespace ui_binding_testing {
namespace {

using engine::ui::RectTransform;
using engine::ui::Text;
using engine::view::ViewAsset;
using Logic::List;
using Logic::Value;
using Logic::Ui::Event;
using Logic::Ui::LogicDataBind;
using Logic::Ui::LogicPrefab;
using Logic::Ui::LogicStorage;

// Gives a value without a text form a visible marker, so a failed comparison prints it instead of
// reading an empty optional.
std::string TextOf(const Object& value) {
    return Value::StringValue(value).value_or("<null>");
}

// Records what the view logic is told, and answers as it is set to.
class Recorder : public Logic::Ui::IUiLogicInterceptor {
public:
    // By default the recorder lets everything through and leaves closing to the logic, so a test
    // sets only the answer it is about.
    bool allowOpen = true;
    bool allowAction = true;
    bool takeOverClose = false;
    bool throwOnAction = false;
    // One list for all hooks, so comparing it checks the order of the calls as well as their
    // number.
    std::vector<std::string> calls;

    bool OnPrefabWillOpen(UiLogic*, const std::shared_ptr<Logic::Pb::IContext>&,
                          const Event& event) override {
        // Recorded before answering, so a refused opening appears in the list too.
        calls.push_back("will-open " + event.name);
        return allowOpen;
    }
    void OnPrefabDidOpen(UiLogic*, const std::shared_ptr<Logic::Pb::IContext>&,
                         engine::GameObject& view) override {
        calls.push_back("did-open " + view.Name());
    }
    void OnPrefabDidLoad(UiLogic*, const std::shared_ptr<Logic::Pb::IContext>&,
                         engine::GameObject& view) override {
        calls.push_back("did-load " + view.Name());
    }
    bool OnPrefabWillClose(UiLogic*, const std::shared_ptr<Logic::Pb::IContext>&,
                           engine::GameObject& view) override {
        calls.push_back("will-close " + view.Name());
        // True means the interceptor takes charge of the close, and the logic then leaves the view
        // alive.
        return takeOverClose;
    }
    bool OnWillAction(UiLogic&, const std::shared_ptr<Logic::Pb::IContext>& context,
                      const Event& event) override {
        // Throws before recording, so a call that fails this way leaves no entry.
        if (throwOnAction) throw std::runtime_error("interceptor fault");
        // The context name holds the method and the raw action text, for example
        // "UiLogic.OnAction.select?id=7".
        calls.push_back("will-action " + event.name + " " + context->Name());
        return allowAction;
    }
    void OnDidAction(UiLogic&, const std::shared_ptr<Logic::Pb::IContext>&, const Event& event) override {
        // Records the evaluated data, whereas will-action shows only the name and the context.
        calls.push_back("did-action " + event.name + " " + Value::ToJson(Object(event.data)));
    }
};

// A card view: a logic whose label shows "{data.title}", placed away from the origin and scaled.
const char* kCard = R"({"format": 1, "root": {"name": "Card", "rect": {}, "position": [30, 10, 0],
  "scale": [2, 2, 1], "components": [{"type": "UiLogic", "fields": {"dataBind": [
    {"format": "{data.title}", "property": "text", "targets": [{"ref": "title"}]}]}}],
  "children": [{"name": "Title", "rect": {}, "components": [{"type": "Text", "id": "title"}]}]}})";

// The "Panel" page: a root logic with a label bound to "{data.count:add(1)}" and a banner shown
// while the page is active.
class LogicPages : public AppPages {
protected:
    void SetUp() override {
        // The base goes first because it sets up what Scenes() returns. Component types must be
        // registered before a page opens, since the scene builder parses a view asset that names
        // UiLogic.
        AppPages::SetUp();
        Logic::Ui::RegisterUiLogicComponents();
        // The builder runs when the page is opened, so the objects are created then and not during
        // set-up. The page is "Panel" while its root object is "panel", the name OpenPanel
        // searches for.
        Scenes().Register("Panel", [](engine::Scene&) {
            auto* root = RectTransform::Create("panel")->GetGameObject();
            auto* label = RectTransform::Create("count", root)->GetGameObject();
            label->AddComponent<Text>();
            auto* banner = engine::GameObject::Create("banner", root);
            // Starts hidden, so a visible banner can only be the work of sceneActiveObjects.
            banner->SetActive(false);
            auto* logic = root->AddComponent<UiLogic>();
            logic->dataBind.push_back({"{data.count:add(1)}", "text", {label}});
            logic->sceneActiveObjects.push_back(banner);
            // "Card" is the name that OnPrefab looks up, taken from the part of its text before
            // the question mark.
            logic->prefab.push_back({"Card", ViewAsset::Parse(kCard, "Card.view")});
        });
    }
    void TearDown() override {
        // The registry is static and would otherwise carry its component types over into other
        // tests.
        engine::view::ComponentRegistry::ResetForTests();
        AppPages::TearDown();
    }

    // Opens "Panel" and runs the frames its logic needs to load.
    UiLogic* OpenPanel(Object data = {}) {
        Answer opened = Send("app:///open/Panel", std::move(data));
        EXPECT_FALSE(opened.error);
        // Loading happens in frames, so opening data and bindings can be checked only after these
        // two. The result is null if the active scene has no "panel" root.
        engine.RunFrames(2);
        engine::GameObject* root = Scenes().ActiveScene()->FindRoot("panel");
        return root ? root->GetComponent<UiLogic>() : nullptr;
    }
    static std::string Label(UiLogic* logic, const std::string& name) {
        auto* object = logic->GetGameObject()->FindChild(name);
        return object ? object->GetComponent<Text>()->GetText() : "<none>";
    }
};

TEST_F(LogicPages, APageLogicRegistersShowsItsOpeningDataAndGoesWithItsScene) {
    // Opening data lands under "data" in the logic's tree, which is why the binding reads
    // data.count. The label shows 4 + 1 = 5, while the route below returns the stored 4, because
    // the converter affects only what the setter receives.
    UiLogic* logic = OpenPanel(Object(Dictionary{{"count", Object(4)}}));
    ASSERT_NE(logic, nullptr);
    auto page = UiPage::GetPage(Scenes().ActiveScene());
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(logic->Page(), page);
    EXPECT_EQ(page->GetLogic(logic->Id()), logic);
    EXPECT_EQ(logic->Data()->Parent(), App::Data());
    EXPECT_EQ(Label(logic, "count"), "5") << "the logic announces the opening data once it has loaded";
    EXPECT_EQ(Send("app:///page/" + std::to_string(page->Id()) + "/" + std::to_string(logic->Id()) +
                   "/get/data.count")
                  .Json(),
              "4");

    // The id is read while the logic still exists, as closing destroys it with its scene. The page
    // handle held here keeps the page available for the last question.
    const int id = logic->Id();
    Close(page);
    EXPECT_EQ(page->GetLogic(id), nullptr);
}

TEST_F(LogicPages, ATreeHangsUnderItsEditorParentElseItsOpenerElseTheApp) {
    // Four placements are compared: opened by a logic, opened but detached, opened with an editor
    // parent, and merely placed below another logic.
    UiLogic* opener = OpenPanel();
    auto make = [](const std::string& name) {
        return engine::GameObject::Create(name)->AddComponent<UiLogic>();
    };
    UiLogic* opened = make("opened");
    UiLogic* detached = make("detached");
    // This and the parent below are set before any frame runs, because trees are linked when a
    // logic loads.
    detached->disabledAutoParent = true;
    UiLogic* outer = make("outer");
    UiLogic* withParent = make("with-parent");
    withParent->parent = outer;
    // Below the opener's object without being opened by it.
    UiLogic* below = engine::GameObject::Create("below", opener->GetGameObject())->AddComponent<UiLogic>();
    auto context = Context();
    // OpenPrefab accepts objects that already exist, so the opener relation can be tested without
    // a view asset.
    for (UiLogic* logic : {opened, detached, withParent})
        opener->OpenPrefab(context, *logic->GetGameObject(), Object());
    engine.RunFrames(2);

    EXPECT_EQ(opened->Data()->Parent(), opener->Data());
    EXPECT_EQ(opened->PrefabParent(), opener);
    // The detached logic was opened like the first one, but its flag rules the opener out and its
    // tree falls back to the app's.
    EXPECT_EQ(detached->Data()->Parent(), App::Data());
    // The editor parent wins even though this logic has an opener.
    EXPECT_EQ(withParent->Data()->Parent(), outer->Data());
    // Position in the hierarchy alone does not link trees. It does decide the page, as the last
    // check shows.
    EXPECT_EQ(below->Data()->Parent(), App::Data());
    EXPECT_EQ(opened->Page(), opener->Page()) << "a child view joins its opener's page";
    EXPECT_EQ(below->Page(), opener->Page());
}

TEST_F(LogicPages, AChildViewOpensUnderTheLogicWithItsDataAndClosesItself) {
    auto recorder = std::make_shared<Recorder>();
    UiLogic::AddInterceptor(recorder);
    UiLogic* logic = OpenPanel();
    // The query becomes the child's opening data, so its binding to data.title shows "Hello there"
    // with %20 decoded.
    logic->OnPrefab("Card?title=Hello%20there");
    engine::GameObject* card = logic->GetGameObject()->FindChild("Card");
    ASSERT_NE(card, nullptr);
    // The asset places the card at {30, 10, 0} with scale 2. Opening it under a logic resets both,
    // so the view sits on its parent unscaled.
    EXPECT_EQ(card->GetTransform()->localPosition, (engine::Vector3{0, 0, 0}));
    EXPECT_EQ(card->GetTransform()->localScale, (engine::Vector3{1, 1, 1}));
    // No frame has run since OnPrefab, so all three hooks are called before it returns.
    EXPECT_EQ(recorder->calls,
              (std::vector<std::string>{"will-open Card", "did-open Card", "did-load Card"}));
    engine.RunFrames(2);
    UiLogic* child = card->GetComponent<UiLogic>();
    EXPECT_EQ(child->PrefabParent(), logic);
    EXPECT_EQ(child->Data()->Parent(), logic->Data());
    EXPECT_EQ(child->Page(), logic->Page());
    EXPECT_EQ(card->FindChild("Title")->GetComponent<Text>()->GetText(), "Hello there");

    recorder->calls.clear();
    // A Ref turns false once its object is destroyed, which the raw pointer could not tell.
    engine::Ref<engine::GameObject> closing(card);
    child->OnClose();
    engine.RunFrames(1);
    EXPECT_EQ(recorder->calls, (std::vector<std::string>{"will-close Card"}));
    EXPECT_FALSE(closing) << "a child view nobody takes over is destroyed";
    EXPECT_NE(UiPage::GetPage(Scenes().ActiveScene()), nullptr) << "its page stays";
}

TEST_F(LogicPages, ChildViewsThatAreRefusedTakenOverOrUnknown) {
    auto recorder = std::make_shared<Recorder>();
    UiLogic::AddInterceptor(recorder);
    UiLogic* logic = OpenPanel();
    recorder->allowOpen = false;
    // The refusal comes before anything is created, so there is no object to clean up.
    logic->OnPrefab("Card");
    EXPECT_EQ(logic->GetGameObject()->FindChild("Card"), nullptr);

    recorder->allowOpen = true;
    recorder->takeOverClose = true;
    logic->OnPrefab("Card");
    engine::Ref<engine::GameObject> card(logic->GetGameObject()->FindChild("Card"));
    engine.RunFrames(2);
    // The two frames before this let the card load. The two after it would be enough for a
    // destruction to show.
    card->GetComponent<UiLogic>()->OnClose();
    engine.RunFrames(2);
    EXPECT_TRUE(card) << "a close taken over is left to the interceptor";

    // A plain try block is used because the message is checked as well as the type. The recorder
    // allows openings at this point, so the exception comes from the failed lookup.
    try {
        logic->OnPrefab("Missing");
        FAIL() << "an unknown view asset must throw";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "not found prefab panel");
    }
}

TEST_F(LogicPages, ClosingThePagesOwnLogicClosesThePage) {
    // Home is opened first to leave a page underneath once the panel closes.
    Send("app:///open/Home");
    UiLogic* logic = OpenPanel();
    auto page = logic->Page();
    // This logic was not opened as a child view, so the close applies to its whole page. The page
    // is fetched beforehand because the logic goes away with it.
    logic->OnClose();
    engine.RunFrames(3);
    EXPECT_EQ(LoadedNames(), (std::vector<std::string>{"Untitled", "Home"}));
    EXPECT_EQ(page->GetScene(), nullptr);
}

TEST_F(LogicPages, ActionsAreAskedForToldOfAndStoppedByAThrowingInterceptor) {
    auto recorder = std::make_shared<Recorder>();
    UiLogic::AddInterceptor(recorder);
    UiLogic* logic = OpenPanel();
    // The id is written without a template, so it arrives as the text "7" in both the hook and the
    // tree.
    logic->OnAction("select?id=7");
    EXPECT_EQ(recorder->calls, (std::vector<std::string>{"will-action select UiLogic.OnAction.select?id=7",
                                                         R"(did-action select {"id":"7"})"}));
    EXPECT_EQ(TextOf(logic->Data()->Get({"select", "id"})), "7");

    recorder->calls.clear();
    recorder->allowAction = false;
    logic->OnAction("close");
    // A refusal also skips the did-action hook, so will-action stands alone.
    EXPECT_EQ(recorder->calls, (std::vector<std::string>{"will-action close UiLogic.OnAction.close"}));
    EXPECT_TRUE(logic->Data()->Get({"close"}).IsNull()) << "a refused action writes nothing";

    recorder->throwOnAction = true;
    // The exception passes through OnAction to its caller, and the action is abandoned before
    // anything is written.
    EXPECT_THROW(logic->OnAction("close"), std::runtime_error);
    EXPECT_TRUE(logic->Data()->Get({"close"}).IsNull());
}

TEST_F(LogicPages, ClicksAreEmittedOnThePageAndOpensAndReplacesGoThroughTheAppRoute) {
    UiLogic* logic = OpenPanel();
    auto panel = UiPage::GetPage(Scenes().ActiveScene());
    std::vector<std::string> heard;
    panel->On("select", Logic::Pb::EventCallback([&heard](const std::shared_ptr<Logic::Pb::IContext>& ctx,
                                                          const std::string& name, const Object& data) {
                  heard.push_back(name + " " + Value::ToJson(data) + " " + ctx->Name());
              }));
    logic->Data()->Set({"item", "id"}, Object(7));
    // The listener hears the click with no frame in between. Its data holds the evaluated number
    // 7, while the context name keeps the action text with its template unevaluated.
    logic->OnClick("select?id={item.id}");
    EXPECT_EQ(heard, (std::vector<std::string>{R"(select {"id":7} UiLogic.OnClick.select?id={item.id})"}));

    // As with actions, the part before the question mark is the name, here of a page, and the
    // query becomes that page's data.
    logic->OnOpen("Home?from=panel");
    engine.RunFrames(3);
    auto home = UiPage::GetPage(Scenes().ActiveScene());
    ASSERT_NE(home, nullptr);
    EXPECT_EQ(home->Name(), "Home");
    EXPECT_EQ(Value::ToJson(home->Data()), R"({"from":"panel"})");

    // The replace comes from the panel below: the active page (Home) is the one replaced.
    logic->OnReplace("Sync");
    engine.RunFrames(4);
    // Home is gone and Sync stands in its place. The panel stays loaded throughout, so its logic
    // can still be used.
    EXPECT_EQ(LoadedNames(), (std::vector<std::string>{"Untitled", "Panel", "Sync"}));
}

TEST_F(LogicPages, ObjectsShownWhileThePageIsActive) {
    UiLogic* logic = OpenPanel();
    engine::GameObject* banner = logic->GetGameObject()->FindChild("banner");
    EXPECT_TRUE(banner->ActiveSelf());
    Send("app:///open/Home");
    // Opening another page on top makes the panel inactive though it stays loaded, and closing
    // that page brings the banner back.
    EXPECT_FALSE(banner->ActiveSelf());
    Close(UiPage::GetPage(Scenes().ActiveScene()));
    EXPECT_TRUE(banner->ActiveSelf());
}

// A "storage://" store of one dictionary that counts its reads.
class StorageBindings : public LogicPages {
protected:
    void SetUp() override {
        LogicPages::SetUp();
        // Held by shared pointer so that the route and the tests work on the same dictionary: what
        // a test writes here, the next read returns.
        store = std::make_shared<Dictionary>(
            Dictionary{{"user", Object(Dictionary{{"coins", Object(5)}, {"name", Object("ada")}})},
                       {"team", Object(Dictionary{{"id", Object(9)}})}});
        reads = std::make_shared<std::vector<std::string>>();
        boot->Use(core::Regex("^storage:///get/"),
                  [store = store, reads = reads](std::shared_ptr<Logic::Pb::IContext>, const std::string& uri,
                                                 const Object&, Logic::Pb::ResultCallback onResult) {
                      return Answer(uri.substr(std::string("storage:///get/").size()), store, reads,
                                    std::move(onResult));
                  });
    }
    // A coroutine that suspends, so it takes its arguments by value: a reference to the caller's
    // uri could be dead on resuming. Inside this class the name Answer means this function, not
    // the result type used in OpenPanel.
    static engine::Routine Answer(std::string path, std::shared_ptr<Dictionary> store,
                                  std::shared_ptr<std::vector<std::string>> reads,
                                  Logic::Pb::ResultCallback onResult) {
        // Noted before the yield, so the list follows the order of the requests and not of the
        // replies.
        reads->push_back(path);
        // The reply comes a frame later, so callers have to cope with a value that is not there at
        // once. The store is read after the wait and gives its content at that moment.
        co_yield engine::NextFrame;
        Object value(*store);
        // Walks down one key at a time: "user.coins" goes from the store to the user dictionary to
        // 5. A step into something that is not a dictionary gives null, and null then carries
        // through the remaining keys.
        for (const auto& key : Logic::Data::SplitKeys(path)) {
            const Dictionary* level = value.As<Dictionary>();
            value = level ? level->Get(key) : Object();
        }
        onResult(value, nullptr);
    }
    void Changed(const Object& data) {
        // The payload names the changed path as a list under "keys", one entry per segment.
        boot->Emit(Context(), Logic::Storage::Storage::EventDataChanged, data);
    }
    UiLogic* OpenWithStorage() {
        Scenes().Register("Wallet", [](engine::Scene&) {
            auto* logic = engine::GameObject::Create("wallet")->AddComponent<UiLogic>();
            logic->storage.push_back({"user.coins", "coins"});
            // Source and target are independent dotted paths: this value is stored two levels
            // deep, under who and then name.
            logic->storage.push_back({"user.name", "who.name"});
            logic->storage.push_back({"team.id", "team"});
            // A binding without a source must cause no read, which the exact list of reads
            // confirms.
            logic->storage.push_back({"", "ignored"});
        });
        Send("app:///open/Wallet");
        // Leaves room for the page to load and for the delayed replies to arrive.
        engine.RunFrames(6);
        return Scenes().ActiveScene()->FindRoot("wallet")->GetComponent<UiLogic>();
    }

    std::shared_ptr<Dictionary> store;
    std::shared_ptr<std::vector<std::string>> reads;
};

TEST_F(StorageBindings, ValuesAreReadAtLoadAndReadAgainWhenAPathAtOrAboveThemChanges) {
    UiLogic* logic = OpenWithStorage();
    EXPECT_EQ(*reads, (std::vector<std::string>{"user.coins", "user.name", "team.id"}));
    EXPECT_EQ(TextOf(logic->Data()->Get({"coins"})), "5");
    EXPECT_EQ(TextOf(logic->Data()->Get({"who", "name"})), "ada");
    EXPECT_EQ(TextOf(logic->Data()->Get({"team"})), "9");

    reads->clear();
    // Replaces the whole user entry and leaves the name out, so the second read below finds
    // nothing and must clear the old "ada".
    store->Set("user", Object(Dictionary{{"coins", Object(7)}}));
    // The path "user" lies above both user.coins and user.name, so both are read again while
    // team.id is left alone.
    Changed(Object(Dictionary{{"keys", Object(List{Object("user")})}, {"data", Object()}}));
    engine.RunFrames(3);
    EXPECT_EQ(*reads, (std::vector<std::string>{"user.coins", "user.name"}));
    EXPECT_EQ(TextOf(logic->Data()->Get({"coins"})), "7");
    EXPECT_TRUE(logic->Data()->Get({"who", "name"}).IsNull()) << "a value the store no longer has is null";

    reads->clear();
    // This path goes one level deeper than the binding on team.id and still triggers a read, since
    // a prefix in either direction counts.
    Changed(Object(Dictionary{{"keys", Object(List{Object("team"), Object("id"), Object("x")})}}));
    // A payload of the wrong type is ignored: the only read noted is the one from the line above.
    Changed(Object("not a dictionary"));
    engine.RunFrames(3);
    EXPECT_EQ(*reads, (std::vector<std::string>{"team.id"}));

    // Gone with its page: later changes reach nobody.
    reads->clear();
    Close(UiPage::GetPage(Scenes().ActiveScene()));
    Changed(Object(Dictionary{{"keys", Object(List{Object("user")})}}));
    engine.RunFrames(2);
    EXPECT_TRUE(reads->empty());
}

// The body does not run when the function is called, only when the routine is started, so a mark
// shows that the logic really started it. The text is taken by value because the call returns
// before then.
engine::Routine Mark(std::vector<std::string>* marks, std::string mark) {
    marks->push_back(std::move(mark));
    co_return;
}

TEST_F(LogicPages, RoutinesPostedOnAHiddenLogicStartOnceItIsShownAndNeverOnceItIsGone) {
    UiLogic* logic = OpenPanel();
    std::vector<std::string> marks;
    logic->GetGameObject()->SetActive(false);
    // Posted while the object is inactive, the routine is held back, not lost, and starts after
    // the object is shown again.
    logic->PostCoroutine(Mark(&marks, "shown"));
    engine.RunFrames(2);
    EXPECT_TRUE(marks.empty());
    logic->GetGameObject()->SetActive(true);
    engine.RunFrames(2);
    EXPECT_EQ(marks, (std::vector<std::string>{"shown"}));

    logic->GetGameObject()->SetActive(false);
    // This one is still waiting when its logic is destroyed, and must be dropped with it.
    logic->PostCoroutine(Mark(&marks, "gone"));
    engine::Object::Destroy(logic->GetGameObject());
    // Posted after Destroy but before the next frame, it must not start either.
    logic->PostCoroutine(Mark(&marks, "after"));
    engine.RunFrames(2);
    EXPECT_EQ(marks, (std::vector<std::string>{"shown"}));
}

TEST(UiLogicAsset, FieldsOfTheWrongShapeNameTheAssetAndTheField) {
    // There is no fixture here, so the test brings its own log and engine, with the log first so
    // that it outlives the engine.
    corvane::testing::LogCapture log;
    engine::Engine engine;
    Logic::Ui::RegisterUiLogicComponents();
    // Wraps the given fields in a view whose root carries a Text with id "t" and the logic.
    // Parsing and instantiation happen in one call, so an error from either step is caught by the
    // checks below.
    auto make = [](const std::string& fields) {
        return ViewAsset::Parse(R"({"format": 1, "root": {"name": "V", "components": [
            {"type": "Text", "id": "t"}, {"type": "UiLogic", "fields": )" +
                                    fields + "}]}}",
                                "V.view")
            ->Instantiate(nullptr);
    };
    // A binding must be an object, not a number.
    EXPECT_THROW(make(R"({"dataBind": [3]})"), engine::view::ViewAssetError);
    // The reference itself resolves, but to a Text, and a parent has to be a logic.
    EXPECT_THROW(make(R"({"parent": {"ref": "t"}})"), engine::view::ViewAssetError);
    // Storage takes a list, and a single binding outside a list is refused.
    EXPECT_THROW(make(R"({"storage": {"source": "a"}})"), engine::view::ViewAssetError);
    auto* view =
        make(R"({"storage": [{"source": "user.coins", "target": "coins"}], "disabledAutoParent": true,
                          "dataBind": [{"format": "{n}", "property": "text", "targets": [{"ref": "t"}]}]})");
    auto* logic = view->GetComponent<UiLogic>();
    ASSERT_EQ(logic->storage.size(), 1u);
    // The dotted source is split into the path user, coins.
    EXPECT_EQ(*logic->storage[0].SourceKeys(), (Logic::Data::KeyPath{"user", "coins"}));
    EXPECT_TRUE(logic->disabledAutoParent);
    ASSERT_EQ(logic->dataBind.size(), 1u);
    // The reference names the Text component, yet the target is the object that carries it, which
    // here is the root of the view.
    EXPECT_EQ(logic->dataBind[0].targets[0].Get(), view);
    // Done by hand because no fixture tears the registry down for this test.
    engine::view::ComponentRegistry::ResetForTests();
}

}  // namespace
}  // namespace ui_binding_testing
