/*
 * Checks the app service through its routes: opening, replacing and closing pages, failing opens,
 * catalog addresses, the App routines and the shared app data. Tests send a route, run frames
 * where scene work comes after the answer, then compare the loaded scene names, the active scene
 * and the registered pages. The start scene, Untitled, is loaded in each fixture test but is no
 * page, which is why it shows up in the lists until something unloads it.
 */
#include "ui_binding/app_service.h"

#include <gtest/gtest.h>

#include <exception>
#include <filesystem>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "core/logic/context.h"
#include "ui_binding/tests/app_pages_fixture.h"

namespace {

using namespace ui_binding_testing;

TEST_F(AppPages, OpenLoadsAdditivelyMakesTheSceneActiveAndAnswersThePageId) {
    Answer answer = Send("app:///open/Home", Object(Dictionary{{"level", Object(3)}}));
    ASSERT_TRUE(answer.done);
    ASSERT_FALSE(answer.error);
    EXPECT_EQ(LoadedNames(), (std::vector<std::string>{"Untitled", "Home"}));
    engine::Scene* home = Scenes().ActiveScene();
    ASSERT_EQ(home->Name(), "Home");
    auto page = UiPage::GetPage(home);
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->Id(), answer.PageId());
    // The page id is the handle of its scene, so the answer, the page and the scene can be matched
    // without names.
    EXPECT_EQ(page->Id(), home->Handle());
    EXPECT_EQ(answer.Json(), R"({"id":)" + std::to_string(home->Handle()) + "}");
    EXPECT_EQ(page->Name(), "Home");
    EXPECT_EQ(page->GetScene(), home);
    EXPECT_TRUE(page->IsLoad());
    ASSERT_TRUE(page->Data().Is<Dictionary>());
    EXPECT_EQ(Logic::Value::ToJson(page->Data()), R"({"level":3})");
    EXPECT_EQ(UiPage::GetPage(Scenes().GetSceneAt(0)), nullptr) << "a scene loaded otherwise is no page";

    Answer second = Send("app:///open/Game", Object("not a dictionary"));
    EXPECT_TRUE(UiPage::GetPage(second.PageId())->Data().IsNull()) << "only a dictionary is opening data";
    EXPECT_NE(second.PageId(), answer.PageId());
    EXPECT_EQ(LoadedNames(), (std::vector<std::string>{"Untitled", "Home", "Game"}));
    EXPECT_EQ(Scenes().ActiveScene()->Name(), "Game");
}

TEST_F(AppPages, ReplaceUnloadsThePreviousSceneOrClosesThePreviousPage) {
    // The start scene is no page: it is unloaded.
    Answer home = Send("app:///replace/Home");
    ASSERT_FALSE(home.error);
    // The answer comes first; the start scene goes after it.
    engine.RunFrames(2);
    EXPECT_EQ(LoadedNames(), (std::vector<std::string>{"Home"}));
    // The home page is closed in turn.
    Answer game = Send("app:///replace/Game");
    ASSERT_FALSE(game.error);
    engine.RunFrames(2);
    EXPECT_EQ(LoadedNames(), (std::vector<std::string>{"Game"}));
    EXPECT_EQ(Scenes().ActiveScene()->Name(), "Game");
    ASSERT_NE(UiPage::GetPage(Scenes().ActiveScene()), nullptr);
    EXPECT_EQ(UiPage::GetPage(Scenes().ActiveScene())->Id(), game.PageId());
}

TEST_F(AppPages, ReplaceOfTheSameNameUnloadsTheOldSceneAndKeepsTheNewPage) {
    Send("app:///open/Home");
    // With the start scene gone, the old Home is the only scene. The replacement then shares its
    // name for a while, so the ids below tell which of the two survived.
    Scenes().UnloadScene("Untitled");
    engine.RunFrames(1);
    Answer again = Send("app:///replace/Home");
    engine.RunFrames(2);
    ASSERT_EQ(LoadedNames(), (std::vector<std::string>{"Home"}));
    auto page = UiPage::GetPage(Scenes().ActiveScene());
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->Id(), again.PageId());
}

TEST_F(AppPages, ClosingTheActivePageHandsTheActiveRoleDownAndUnregistersIt) {
    Send("app:///open/Home");
    Send("app:///open/Game");
    engine::Scene* home = Scenes().GetScene("Home");
    auto game = UiPage::GetPage(Scenes().ActiveScene());
    ASSERT_NE(game, nullptr);
    engine::Ref<engine::GameObject> board = Scenes().ActiveScene()->FindRoot("board");

    // Posted directly, since the Close helper also runs frames and would hide the moment between
    // the active scene changing and the unload.
    boot->Post(game->Close(Context("close")));
    // Before the unload has happened the scene below is active already.
    EXPECT_EQ(Scenes().ActiveScene(), home);
    engine.RunFrames(2);
    EXPECT_EQ(LoadedNames(), (std::vector<std::string>{"Untitled", "Home"}));
    EXPECT_EQ(game->GetScene(), nullptr);
    // The weak reference turns false once the scene's objects are destroyed with it.
    EXPECT_FALSE(board);
    EXPECT_NE(UiPage::GetPage(home), nullptr);

    // A second close of the same page does nothing.
    Close(game);
    EXPECT_EQ(LoadedNames(), (std::vector<std::string>{"Untitled", "Home"}));
}

TEST_F(AppPages, ClosingAPageBelowTheActiveOneLeavesTheActiveScene) {
    Send("app:///open/Home");
    Send("app:///open/Sync");
    engine::Scene* sync = Scenes().ActiveScene();
    Close(UiPage::GetPage(Scenes().GetScene("Home")));
    EXPECT_EQ(LoadedNames(), (std::vector<std::string>{"Untitled", "Sync"}));
    EXPECT_EQ(Scenes().ActiveScene(), sync);
}

TEST_F(AppPages, TwoPagesOfOneSceneCloseEachTheirOwn) {
    Send("app:///open/Sync");
    Answer top = Send("app:///open/Sync");
    // Untitled is at 0 and the two Sync scenes at 1 and 2. They share a name, so the test picks
    // them by index and page id.
    ASSERT_EQ(Scenes().SceneCount(), 3u);
    engine::Scene* first = Scenes().GetSceneAt(1);
    auto firstPage = UiPage::GetPage(first);
    auto topPage = UiPage::GetPage(Scenes().GetSceneAt(2));
    ASSERT_NE(topPage, nullptr);
    ASSERT_EQ(topPage->Id(), top.PageId());
    Close(topPage);
    ASSERT_EQ(Scenes().SceneCount(), 2u);
    EXPECT_EQ(Scenes().GetSceneAt(1), first);
    EXPECT_EQ(UiPage::GetPage(first), firstPage);
}

TEST_F(AppPages, APageWhoseSceneIsUnloadedOtherwiseIsForgotten) {
    Send("app:///open/Home");
    auto page = UiPage::GetPage(Scenes().ActiveScene());
    // Unloads past the page, which the test still holds through its shared pointer. The page must
    // drop its scene, and the later Close must leave Untitled loaded.
    Scenes().UnloadScene("Home");
    engine.RunFrames(1);
    EXPECT_EQ(page->GetScene(), nullptr);
    EXPECT_EQ(UiPage::GetPage(Scenes().ActiveScene()), nullptr);
    Close(page);
    EXPECT_EQ(LoadedNames(), (std::vector<std::string>{"Untitled"}));
}

TEST_F(AppPages, TheLastLoadedSceneIsNeverClosed) {
    Send("app:///replace/Home");
    engine.RunFrames(2);
    auto page = UiPage::GetPage(Scenes().ActiveScene());
    // Home is the sole scene left, so this close must change nothing: the scene, its page
    // registration and its root object's active flag all stay.
    Close(page);
    EXPECT_EQ(LoadedNames(), (std::vector<std::string>{"Home"}));
    EXPECT_EQ(UiPage::GetPage(Scenes().ActiveScene()), page);
    EXPECT_TRUE(Scenes().ActiveScene()->FindRoot("home-root")->ActiveSelf());
}

// One failing route. name becomes the test's suffix, so it must be unique in the suite and hold
// only letters, digits or underscores.
struct BadOpen {
    std::string name;
    std::string uri;
    int errorCode;
};

// Found by GoogleTest through argument-dependent lookup, so a failure prints the case name and not
// the raw bytes of the struct.
void PrintTo(const BadOpen& c, std::ostream* os) {
    *os << c.name;
}

class AppPagesBadOpen : public AppPages, public ::testing::WithParamInterface<BadOpen> {};

TEST_P(AppPagesBadOpen, FailsWithItsCodeAndLeavesTheScenesAsTheyWere) {
    // A good page comes first, so a failed route has an active page it could wrongly close or
    // replace.
    Send("app:///open/Home");
    const auto before = LoadedNames();
    Answer answer = Send(GetParam().uri);
    ASSERT_TRUE(answer.done) << "a failed open still answers";
    ASSERT_TRUE(answer.error);
    EXPECT_TRUE(answer.result.IsNull());
    EXPECT_EQ(answer.Errno(), GetParam().errorCode);
    engine.RunFrames(2);
    EXPECT_EQ(LoadedNames(), before);
    EXPECT_EQ(Scenes().ActiveScene()->Name(), "Home");
    EXPECT_NE(UiPage::GetPage(Scenes().ActiveScene()), nullptr);
}

// An empty target is a bad request, while a target that names nothing is not found, be it a build
// name or a catalog address; open and replace share both codes.
INSTANTIATE_TEST_SUITE_P(
    Cases, AppPagesBadOpen,
    ::testing::Values(BadOpen{"EmptyOpen", "app:///open/", LogicException::ErrnoBadRequest},
                      BadOpen{"EmptyReplace", "app:///replace/", LogicException::ErrnoBadRequest},
                      BadOpen{"UnknownBuildName", "app:///open/Nowhere", LogicException::ErrnoNotFound},
                      BadOpen{"UnknownReplace", "app:///replace/Nowhere", LogicException::ErrnoNotFound},
                      BadOpen{"AddressInNoCatalog", "app:///open/Packages/art.none/Assets/Nowhere.scene",
                              LogicException::ErrnoNotFound}),
    [](const ::testing::TestParamInfo<BadOpen>& info) { return info.param.name; });

TEST_F(AppPages, ACatalogAddressLoadsThroughTheCatalogs) {
    corvane::testing::TempDir dir{"app-catalog"};
    const std::string key = "Packages/art.test/Assets/Menu.scene";
    ShipOneSceneCatalog(*this, dir.Path(), key, R"([{"name": "menu-root"}, {"name": "menu-side"}])");

    Answer answer = Send("app:///open/" + key);
    ASSERT_FALSE(answer.error) << LogicException::GetErrno(answer.error, 0);
    engine::Scene* menu = Scenes().ActiveScene();
    // A scene from a catalog is named by its full address, slashes included, not by the last part.
    EXPECT_EQ(menu->Name(), key);
    EXPECT_NE(menu->FindRoot("menu-root"), nullptr);
    auto page = UiPage::GetPage(menu);
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->Id(), answer.PageId());
    Close(page);
    EXPECT_EQ(LoadedNames(), (std::vector<std::string>{"Untitled"}));
}

TEST_F(AppPages, AppRoutinesSendThroughTheRootRouter) {
    auto answer = std::make_shared<Answer>();
    auto keep = [answer](const Object& r, std::exception_ptr e) {
        answer->done = true;
        answer->result = r;
        answer->error = e;
    };
    RunUntilAnswered(App::Open(Context(), "Home", Object(Dictionary{{"n", Object(7)}}), keep), answer);
    ASSERT_FALSE(answer->error);
    auto page = UiPage::GetPage(Scenes().ActiveScene());
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->Id(), answer->PageId());
    EXPECT_EQ(Logic::Value::ToJson(page->Data()), R"({"n":7})");

    *answer = {};
    // The answer was reset in place because keep still points at it; a done left true from the
    // first call would end the wait at once. Replace then closes only the active Home page, so
    // Untitled stays.
    RunUntilAnswered(App::Replace(Context(), "Game", {}, keep), answer);
    engine.RunFrames(2);
    EXPECT_EQ(LoadedNames(), (std::vector<std::string>{"Untitled", "Game"}));

    // Without a result callback nothing is answered, and the page opens all the same.
    boot->Post(App::Open(Context(), "Sync", {}));
    // No callback means no answer to wait for, so a fixed number of frames is run.
    engine.RunFrames(2);
    EXPECT_EQ(Scenes().ActiveScene()->Name(), "Sync");
}

TEST_F(AppPages, AppRoutinesWithoutABootFailInsteadOfSending) {
    Logic::Boot::ResetForTests();
    auto answer = std::make_shared<Answer>();
    engine::Routine open = App::Open(nullptr, "Home", {}, [answer](const Object&, std::exception_ptr e) {
        answer->done = true;
        answer->error = e;
    });
    // With no boot to post to, the routine is stepped by hand until it ends; the error must arrive
    // through the callback.
    while (open.MoveNext()) {
    }
    EXPECT_TRUE(answer->done);
    EXPECT_TRUE(answer->error);
    engine.RunFrames(1);
    EXPECT_EQ(LoadedNames(), (std::vector<std::string>{"Untitled"}));
    EXPECT_THROW(AppService::Mount(), std::logic_error);
}

TEST(AppData, SetAndChangeStoresAndNotifiesWithTheRouteContext) {
    // No fixture here, so the test clears the app data itself at both ends.
    App::ResetForTests();
    auto context = std::make_shared<Logic::Context>("changer", "trace", "session");
    std::vector<std::string> seen;
    struct Listener {
        std::vector<std::string>* seen;
        void On(const Logic::Data::ContextPtr& ctx, Logic::Data::IDataObserver& observer,
                const Logic::Data::KeyPath& keys) {
            Object value = observer.Get(keys);
            // Records context name, last key and value, so a change of gs, network made by changer
            // gives "changer network=open"; a null context or a value that is no string shows as a
            // question mark.
            seen->push_back((ctx ? ctx->Name() : "?") + " " + keys.back() + "=" +
                            (value.Is<std::string>() ? *value.As<std::string>() : "?"));
        }
    } listener{&seen};
    App::Data()->On({"gs", "network"}, Logic::Data::OnDataObserver(&listener, &Listener::On));
    App::SetAndChange(context, {"gs", "network"}, "open");
    // One entry means one notification, and the listener read the new value from the observer, so
    // the store comes before the notice.
    EXPECT_EQ(seen, (std::vector<std::string>{"changer network=open"}));
    EXPECT_EQ(*App::Data()->Get({"gs", "network"}).As<std::string>(), "open");
    App::ResetForTests();
    EXPECT_TRUE(App::Data()->Get({"gs", "network"}).IsNull());
}

}  // namespace
