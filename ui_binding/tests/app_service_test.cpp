#include "ui_binding/app_service.h"

#include <gtest/gtest.h>

#include <exception>
#include <filesystem>
#include <memory>
#include <optional>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/logic/boot.h"
#include "core/logic/context.h"
#include "core/logic/logic_exception.h"
#include "core/logic/pb/boot.h"
#include "core/logic/pb/route_context.h"
#include "engine/content/catalog_format.h"
#include "engine/content/content_catalogs.h"
#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/scene.h"
#include "launch/assets/snap_addressable.h"
#include "testing/files.h"
#include "testing/log_capture.h"
#include "testing/temp_dir.h"
#include "ui_binding/app.h"
#include "ui_binding/ui_logic.h"
#include "ui_binding/ui_page.h"

namespace {

using Logic::LogicException;
using Logic::Object;
using Logic::Ui::App;
using Logic::Ui::AppService;
using Logic::Ui::IUiPage;
using Logic::Ui::UiLogic;
using Logic::Ui::UiPage;

struct Answer {
    bool done = false;
    Object result;
    std::exception_ptr error;

    std::string PageId() const { return result.Is<std::string>() ? *result.As<std::string>() : ""; }
    int Errno() const { return LogicException::GetErrno(error, 0); }
};

// Records what the view logic is told, and answers as it is set to.
class Recorder : public Logic::Ui::IUiLogicInterceptor {
public:
    bool allowOpen = true;
    bool takeOverClose = false;
    std::vector<std::string> calls;

    bool OnPrefabWillOpen(const std::shared_ptr<Logic::Pb::IContext>&, engine::GameObject& view) override {
        calls.push_back("will-open " + view.Name());
        return allowOpen;
    }
    void OnPrefabDidOpen(const std::shared_ptr<Logic::Pb::IContext>&, engine::GameObject& view) override {
        calls.push_back("did-open " + view.Name());
    }
    void OnPrefabDidLoad(const std::shared_ptr<Logic::Pb::IContext>&, engine::GameObject& view) override {
        calls.push_back("did-load " + view.Name());
    }
    bool OnPrefabWillClose(const std::shared_ptr<Logic::Pb::IContext>&, engine::GameObject& view) override {
        calls.push_back("will-close " + view.Name());
        return takeOverClose;
    }
    bool OnWillAction(const std::shared_ptr<Logic::Pb::IContext>&, const std::string&,
                      const Object&) override {
        return true;
    }
    void OnDidAction(const std::shared_ptr<Logic::Pb::IContext>&, const std::string&,
                     const Object&) override {}
};

class Throwing : public Recorder {
public:
    bool OnPrefabWillOpen(const std::shared_ptr<Logic::Pb::IContext>&, engine::GameObject&) override {
        throw std::runtime_error("interceptor fault");
    }
};

// A booted engine with the app service on the root router and three build scenes.
class AppPages : public ::testing::Test {
protected:
    void SetUp() override {
        Logic::Boot::ResetForTests();
        Logic::Boot::OnInit();
        boot = Logic::Pb::IBoot::GetInstance();
        AppService::Mount();
        auto& scenes = engine.Scenes();
        scenes.Register("Home", [](engine::Scene&) { engine::GameObject::Create("home-root"); });
        scenes.Register("Game", [](engine::Scene&) {
            engine::GameObject::Create("Main Camera");
            engine::GameObject::Create("board");
        });
        scenes.Register("Sync", [](engine::Scene&) { engine::GameObject::Create("sync-root"); });
    }
    void TearDown() override {
        UiLogic::ResetForTests();
        App::ResetForTests();
        Corvane::Assets::SnapAddressable::ResetForTests();
        engine::catalog::ContentCatalogs::ResetForTests();
        engine::catalog::ContentCatalogs::SetShippedCatalogPath({});
        Logic::Boot::ResetForTests();
    }

    std::shared_ptr<Logic::Pb::IContext> Context(const std::string& name = "test") {
        return boot->NewContext(name);
    }

    // Posts the routine and runs frames until `answer` is done (a few frames at most).
    void RunUntilAnswered(engine::Routine routine, const std::shared_ptr<Answer>& answer) {
        boot->Post(std::move(routine));
        engine.RunUntil([&] { return answer->done; }, 30);
    }
    Answer Send(const std::string& uri, Object data = {}) {
        auto answer = std::make_shared<Answer>();
        RunUntilAnswered(boot->Send(Context(), uri, std::move(data),
                                    [answer](const Object& r, std::exception_ptr e) {
                                        answer->done = true;
                                        answer->result = r;
                                        answer->error = e;
                                    }),
                         answer);
        return *answer;
    }
    // Closes the page and runs frames until its scene has gone.
    void Close(const std::shared_ptr<IUiPage>& page) {
        boot->Post(page->Close(Context("close")));
        engine.RunFrames(3);
    }

    engine::SceneManager& Scenes() { return engine.Scenes(); }
    std::vector<std::string> LoadedNames() {
        std::vector<std::string> names;
        for (std::size_t i = 0; i < Scenes().SceneCount(); ++i)
            names.push_back(Scenes().GetSceneAt(i)->Name());
        return names;
    }

    corvane::testing::LogCapture log;
    engine::Engine engine;
    std::shared_ptr<Logic::Pb::IBoot> boot;
};

TEST_F(AppPages, OpenLoadsAdditivelyMakesTheSceneActiveAndAnswersThePageId) {
    Answer answer = Send("app:///open/Home", Object("payload"));
    ASSERT_TRUE(answer.done);
    ASSERT_FALSE(answer.error);
    EXPECT_EQ(LoadedNames(), (std::vector<std::string>{"Untitled", "Home"}));
    engine::Scene* home = Scenes().ActiveScene();
    ASSERT_EQ(home->Name(), "Home");
    auto page = UiPage::GetPage(home);
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->Id(), answer.PageId());
    EXPECT_EQ(page->Id().size(), 32u);
    EXPECT_EQ(page->SceneName(), "Home");
    EXPECT_EQ(page->GetScene(), home);
    ASSERT_TRUE(page->Data().Is<std::string>());
    EXPECT_EQ(*page->Data().As<std::string>(), "payload");
    EXPECT_EQ(UiPage::GetPage(Scenes().GetSceneAt(0)), nullptr) << "a scene loaded otherwise is no page";

    Answer second = Send("app:///open/Game");
    EXPECT_NE(second.PageId(), answer.PageId());
    EXPECT_EQ(LoadedNames(), (std::vector<std::string>{"Untitled", "Home", "Game"}));
    EXPECT_EQ(Scenes().ActiveScene()->Name(), "Game");
}

TEST_F(AppPages, ReplaceUnloadsThePreviousSceneOrClosesThePreviousPage) {
    // The start scene is no page: it is unloaded.
    Answer home = Send("app:///replace/Home");
    ASSERT_FALSE(home.error);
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

    boot->Post(game->Close(Context("close")));
    // Before the unload has happened the scene below is active already.
    EXPECT_EQ(Scenes().ActiveScene(), home);
    EXPECT_FALSE(board->ActiveSelf()) << "the page's roots close at once";
    engine.RunFrames(2);
    EXPECT_EQ(LoadedNames(), (std::vector<std::string>{"Untitled", "Home"}));
    EXPECT_EQ(game->GetScene(), nullptr);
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
    Scenes().UnloadScene("Home");
    engine.RunFrames(1);
    EXPECT_EQ(page->GetScene(), nullptr);
    EXPECT_EQ(UiPage::GetPage(Scenes().ActiveScene()), nullptr);
    Close(page);
    EXPECT_EQ(LoadedNames(), (std::vector<std::string>{"Untitled"}));
}

TEST_F(AppPages, TheLastLoadedSceneIsNeverClosed) {
    Send("app:///replace/Home");
    auto page = UiPage::GetPage(Scenes().ActiveScene());
    Close(page);
    EXPECT_EQ(LoadedNames(), (std::vector<std::string>{"Home"}));
    EXPECT_EQ(UiPage::GetPage(Scenes().ActiveScene()), page);
    EXPECT_TRUE(Scenes().ActiveScene()->FindRoot("home-root")->ActiveSelf());
}

struct BadOpen {
    std::string name;
    std::string uri;
    int errorCode;
};

void PrintTo(const BadOpen& c, std::ostream* os) {
    *os << c.name;
}

class AppPagesBadOpen : public AppPages, public ::testing::WithParamInterface<BadOpen> {};

TEST_P(AppPagesBadOpen, FailsWithItsCodeAndLeavesTheScenesAsTheyWere) {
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
    corvane::testing::WriteFile(dir.Path() / key,
                                R"({"format": 1, "roots": [{"name": "menu-root"}, {"name": "menu-side"}]})");
    engine::catalog::CatalogFile catalog;
    engine::catalog::CatalogEntry entry;
    entry.key = key;
    entry.type = engine::catalog::AssetType::Scene;
    entry.path = key;
    catalog.entries.push_back(entry);
    corvane::testing::WriteFile(dir.Path() / "catalog.json", engine::catalog::WriteCatalog(catalog));
    engine::catalog::ContentCatalogs::SetShippedCatalogPath(dir.Path() / "catalog.json");
    auto initialised = std::make_shared<Answer>();
    RunUntilAnswered(Corvane::Assets::SnapAddressable::InitializeAsync([initialised](std::exception_ptr e) {
                         initialised->done = true;
                         initialised->error = e;
                     }),
                     initialised);
    ASSERT_TRUE(initialised->done);
    ASSERT_FALSE(initialised->error);

    Answer answer = Send("app:///open/" + key);
    ASSERT_FALSE(answer.error) << LogicException::GetErrno(answer.error, 0);
    engine::Scene* menu = Scenes().ActiveScene();
    EXPECT_EQ(menu->Name(), key);
    EXPECT_NE(menu->FindRoot("menu-root"), nullptr);
    auto page = UiPage::GetPage(menu);
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->Id(), answer.PageId());
    Close(page);
    EXPECT_EQ(LoadedNames(), (std::vector<std::string>{"Untitled"}));
}

TEST_F(AppPages, InterceptorsSeeEachRootLoadOpenAndClose) {
    auto first = std::make_shared<Recorder>();
    auto second = std::make_shared<Recorder>();
    UiLogic::AddInterceptor(first);
    UiLogic::AddInterceptor(std::make_shared<Throwing>());
    UiLogic::AddInterceptor(second);
    UiLogic::AddInterceptor(nullptr);
    Send("app:///open/Game");
    const std::vector<std::string> opened{"did-load Main Camera", "did-load board",  "will-open Main Camera",
                                          "did-open Main Camera", "will-open board", "did-open board"};
    EXPECT_EQ(first->calls, opened);
    EXPECT_EQ(second->calls, opened) << "a throwing interceptor neither stops the others nor refuses";

    first->calls.clear();
    Close(UiPage::GetPage(Scenes().ActiveScene()));
    EXPECT_EQ(first->calls, (std::vector<std::string>{"will-close Main Camera", "will-close board"}));
}

TEST_F(AppPages, ARefusedOpenDeactivatesTheRootAndATakenOverCloseLeavesItToTheInterceptor) {
    auto recorder = std::make_shared<Recorder>();
    recorder->allowOpen = false;
    UiLogic::AddInterceptor(recorder);
    Send("app:///open/Home");
    engine::Ref<engine::GameObject> refused = Scenes().ActiveScene()->FindRoot("home-root");
    EXPECT_FALSE(refused->ActiveSelf());
    EXPECT_EQ(recorder->calls, (std::vector<std::string>{"did-load home-root", "will-open home-root"}));

    recorder->allowOpen = true;
    recorder->takeOverClose = true;
    Send("app:///open/Sync");
    engine::Ref<engine::GameObject> kept = Scenes().ActiveScene()->FindRoot("sync-root");
    boot->Post(UiPage::GetPage(Scenes().ActiveScene())->Close(Context()));
    EXPECT_TRUE(kept->ActiveSelf()) << "a taken-over root is not closed by the page";
    engine.RunFrames(2);
    EXPECT_FALSE(kept) << "it still goes with its scene";
}

TEST_F(AppPages, AppRoutinesSendThroughTheRootRouter) {
    auto answer = std::make_shared<Answer>();
    auto keep = [answer](const Object& r, std::exception_ptr e) {
        answer->done = true;
        answer->result = r;
        answer->error = e;
    };
    RunUntilAnswered(App::Open(Context(), "Home", Object(7), keep), answer);
    ASSERT_FALSE(answer->error);
    auto page = UiPage::GetPage(Scenes().ActiveScene());
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->Id(), answer->PageId());
    EXPECT_EQ(*page->Data().As<std::int32_t>(), 7);

    *answer = {};
    RunUntilAnswered(App::Replace(Context(), "Game", {}, keep), answer);
    engine.RunFrames(2);
    EXPECT_EQ(LoadedNames(), (std::vector<std::string>{"Untitled", "Game"}));

    // Without a result callback nothing is answered, and the page opens all the same.
    boot->Post(App::Open(Context(), "Sync", {}));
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
    while (open.MoveNext()) {
    }
    EXPECT_TRUE(answer->done);
    EXPECT_TRUE(answer->error);
    engine.RunFrames(1);
    EXPECT_EQ(LoadedNames(), (std::vector<std::string>{"Untitled"}));
    EXPECT_THROW(AppService::Mount(), std::logic_error);
}

TEST(AppData, SetAndChangeStoresAndNotifiesWithTheRouteContext) {
    App::ResetForTests();
    auto context = std::make_shared<Logic::Context>("changer", "trace", "session");
    std::vector<std::string> seen;
    struct Listener {
        std::vector<std::string>* seen;
        void On(const RuvelData::DataContextPtr& ctx, RuvelData::IDataObserver& observer,
                const RuvelData::KeyPath& keys) {
            auto* ui = dynamic_cast<Logic::Ui::UiDataContext*>(ctx.get());
            Object value = observer.Get(keys);
            seen->push_back((ui && ui->Context() ? ui->Context()->Name() : "?") + " " + keys.back() + "=" +
                            (value.Is<std::string>() ? *value.As<std::string>() : "?"));
        }
    } listener{&seen};
    App::Data()->On({"gs", "network"}, RuvelData::OnDataObserver(&listener, &Listener::On));
    App::SetAndChange(context, {"gs", "network"}, "open");
    EXPECT_EQ(seen, (std::vector<std::string>{"changer network=open"}));
    EXPECT_EQ(*App::Data()->Get({"gs", "network"}).As<std::string>(), "open");
    App::ResetForTests();
    EXPECT_TRUE(App::Data()->Get({"gs", "network"}).IsNull());
}

}  // namespace
