/*
 * Checks the life of a page from the request to open it until its unload: the order of events and
 * hooks, which scene and page are active, and what remains after a failed open. A journal added as
 * an interceptor subscribes to a page as it is about to open and writes events and hooks into one
 * list, so their relative order can be compared. The same journal can throw from a chosen hook,
 * which makes an open fail at that step. Some tests go through the uri routes, others post the
 * routines of a page object themselves and must run frames before they read the outcome.
 */
#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/logic/value.h"
#include "ui_binding/tests/app_pages_fixture.h"
#include "ui_binding/tests/page_stubs.h"

namespace {

using namespace ui_binding_testing;

// Follows every page from its open: its events, and the page hooks, as "scene event" lines.
class PageJournal : public Logic::Ui::IUiPageInterceptor {
public:
    std::vector<std::string> lines;
    std::vector<float> progress;
    std::string throwAt;

    void OnPageWillOpen(IUiPage& page, const std::shared_ptr<Logic::Pb::IContext>&, const std::string& event,
                        const Object&) override {
        const std::string name = Short(event);
        // Subscribing in this first hook catches page.loading as well. The name is copied into the
        // callback, which runs after this method has returned, while this is captured as a plain
        // pointer, so the journal has to outlive the events of the page.
        page.On("page.*",
                Logic::Pb::EventCallback([this, name](const std::shared_ptr<Logic::Pb::IContext>&,
                                                      const std::string& event, const Object& data) {
                    // Progress is kept out of lines because the number of reports may vary with
                    // the load, and the tests compare lines exactly.
                    if (event == UiPage::EventPageProgress) {
                        progress.push_back(*data.As<float>());
                        return;
                    }
                    lines.push_back(name + " " + event);
                }));
        Hook("will-open", name);
    }
    void OnPageDidOpen(IUiPage& page, const std::shared_ptr<Logic::Pb::IContext>&, engine::Scene&) override {
        Hook("did-open", Short(page.Name()));
    }
    void OnPageDidLoad(IUiPage& page, const std::shared_ptr<Logic::Pb::IContext>&, engine::Scene&) override {
        Hook("did-load", Short(page.Name()));
    }
    void OnPageWillClose(IUiPage& page, const std::shared_ptr<Logic::Pb::IContext>&,
                         engine::Scene&) override {
        Hook("will-close", Short(page.Name()));
    }

private:
    static std::string Short(const std::string& name) {
        const auto slash = name.find_last_of('/');
        return slash == std::string::npos ? name : name.substr(slash + 1);
    }
    void Hook(const std::string& hook, const std::string& name) {
        // The line is written before the throw, so a refused hook still shows in the list.
        lines.push_back(name + " " + hook);
        if (hook == throwAt) throw std::runtime_error("journal refuses " + hook);
    }
};

class PageOpen : public AppPages {
protected:
    void SetUp() override {
        AppPages::SetUp();
        UiPage::AddInterceptor(journal);
        Scenes().Register("Panel", [](engine::Scene&) {
            engine::GameObject::Create("panel")->AddComponent<LogicStub>(7);
            engine::GameObject::Create("plain");
        });
    }

    std::shared_ptr<PageJournal> journal = std::make_shared<PageJournal>();
};

TEST_F(PageOpen, ACatalogPageOpensAboveABuildPageAndClosesWithItsEventsInOrder) {
    corvane::testing::TempDir dir{"page-events"};
    const std::string key = "Packages/art.test/Assets/Menu.scene";
    ShipOneSceneCatalog(*this, dir.Path(), key, R"([{"name": "menu-root"}])");

    ASSERT_FALSE(Send("app:///open/Home").error);
    EXPECT_EQ(journal->lines,
              (std::vector<std::string>{"Home will-open", "Home page.loading", "Home did-open",
                                        "Home page.load", "Home page.active", "Home did-load"}));
    ASSERT_FALSE(journal->progress.empty());
    EXPECT_EQ(journal->progress.back(), 1.0f) << "a build scene's load ends at 1";

    journal->lines.clear();
    journal->progress.clear();
    Answer menu = Send("app:///open/" + key);
    ASSERT_FALSE(menu.error);
    // Home stops being active after the new page has loaded and directly before Menu takes over,
    // so a load does not leave the app without an active page while it runs.
    EXPECT_EQ(journal->lines,
              (std::vector<std::string>{"Menu.scene will-open", "Menu.scene page.loading",
                                        "Menu.scene did-open", "Menu.scene page.load", "Home page.unactive",
                                        "Menu.scene page.active", "Menu.scene did-load"}));
    for (float p : journal->progress) EXPECT_LT(p, 1.0f) << "no made-up final progress for a catalog scene";
    EXPECT_EQ(UiPage::GetActivePage()->Id(), menu.PageId());
    EXPECT_EQ(UiPage::GetLoadingPage(), nullptr);

    journal->lines.clear();
    Close(UiPage::GetPage(menu.PageId()));
    // Home becomes active again before the unload of Menu is reported, and the unload is the last
    // thing heard from the closed page.
    EXPECT_EQ(journal->lines, (std::vector<std::string>{"Menu.scene will-close", "Menu.scene page.unactive",
                                                        "Home page.active", "Menu.scene page.unload"}));
    EXPECT_EQ(UiPage::GetPage(menu.PageId()), nullptr);
    EXPECT_EQ(Scenes().ActiveScene()->Name(), "Home");
}

TEST_F(PageOpen, ClosingAPageThatIsNotActiveOnlyUnloadsIt) {
    Answer home = Send("app:///open/Home");
    Send("app:///open/Sync");
    journal->lines.clear();
    // Sync is the active page, so this close moves no activity and sends neither page.unactive nor
    // page.active.
    Close(UiPage::GetPage(home.PageId()));
    EXPECT_EQ(journal->lines, (std::vector<std::string>{"Home will-close", "Home page.unload"}));
    EXPECT_EQ(Scenes().ActiveScene()->Name(), "Sync");
}

TEST_F(PageOpen, TheRootLogicGetsTheOpeningDataAndFollowsTheActiveScene) {
    Answer panel = Send("app:///open/Panel", Object(Dictionary{{"level", Object(12)}}));
    ASSERT_FALSE(panel.error);
    auto page = UiPage::GetPage(panel.PageId());
    auto* logic = Scenes().ActiveScene()->FindRoot("panel")->GetComponent<LogicStub>();
    EXPECT_EQ(Logic::Value::ToJson(logic->Data()->Get({"data"})), R"({"level":12})");
    EXPECT_EQ(logic->shown, (std::vector<bool>{true}));

    Send("app:///open/Home");
    EXPECT_EQ(logic->shown, (std::vector<bool>{true, false}));
    // Activating the scene directly, without opening anything, must still reach both the logic and
    // the page: shown gets a third entry, true, and GetActivePage returns this page again.
    UiPage::SetActiveScene(Context(), page->GetScene());
    EXPECT_EQ(logic->shown, (std::vector<bool>{true, false, true}));
    EXPECT_EQ(UiPage::GetActivePage(), page);

    auto context = page->NewContext("panel.test");
    EXPECT_EQ(context->GetTag("page"), std::to_string(panel.PageId()));
    EXPECT_EQ(context->GetTag("scene"), "Panel");
}

TEST_F(PageOpen, APageObjectOpensOnce) {
    auto page = std::make_shared<UiPage>();
    std::exception_ptr first;
    // The callback receives a null exception pointer on success, so first has to stay empty. It
    // captures a local by reference, so the frames must be run before the test leaves this scope.
    boot->Post(page->Open(Context(), "Home", {}, [&first](std::exception_ptr e) { first = e; }));
    engine.RunFrames(3);
    ASSERT_FALSE(first);
    ASSERT_TRUE(page->IsLoad());

    std::exception_ptr again;
    boot->Post(page->Open(Context(), "Sync", {}, [&again](std::exception_ptr e) { again = e; }));
    engine.RunFrames(3);
    ASSERT_TRUE(again);
    EXPECT_EQ(Scenes().GetScene("Sync"), nullptr);
    try {
        std::rethrow_exception(again);
    } catch (const LogicException& e) {
        EXPECT_STREQ(e.what(), "The current page is already open");
    }
}

TEST_F(PageOpen, ACloseAskedWhileThePageLoadsWaitsForTheLoad) {
    auto page = std::make_shared<UiPage>();
    boot->Post(page->Open(Context(), "Sync", {}, nullptr));
    // Posting runs the open far enough to mark the page as loading, before a frame has run. The
    // close posted next therefore meets a load in progress. IsLoad is true afterwards because the
    // load is completed first, and the scene is gone because the close follows it.
    EXPECT_EQ(UiPage::GetLoadingPage(), page);
    boot->Post(page->Close(Context()));
    engine.RunFrames(4);
    EXPECT_TRUE(page->IsLoad());
    EXPECT_EQ(Scenes().GetScene("Sync"), nullptr);
    EXPECT_EQ(UiPage::GetLoadingPage(), nullptr);
}

struct FailedOpen {
    std::string name;
    std::string scene;
    std::string throwAt;
};

void PrintTo(const FailedOpen& c, std::ostream* os) {
    *os << c.name;
}

class PageOpenFails : public PageOpen, public ::testing::WithParamInterface<FailedOpen> {};

TEST_P(PageOpenFails, ReportsTheFailureAndLeavesNothingBehind) {
    Answer home = Send("app:///open/Home");
    const auto before = LoadedNames();
    // Set after Home has opened, so the failure hits the second open alone and Home is the state
    // to return to.
    journal->throwAt = GetParam().throwAt;
    Answer failed = Send("app:///open/" + GetParam().scene);
    ASSERT_TRUE(failed.done);
    ASSERT_TRUE(failed.error);
    EXPECT_NE(failed.Errno(), 0) << "a LogicException, whatever the step threw";
    EXPECT_TRUE(failed.result.IsNull());
    engine.RunFrames(2);

    EXPECT_EQ(UiPage::GetLoadingPage(), nullptr) << "no loading mark";
    EXPECT_EQ(LoadedNames(), before) << "none of its scene";
    EXPECT_EQ(Scenes().ActiveScene()->Name(), "Home");
    EXPECT_EQ(UiPage::GetActivePage()->Id(), home.PageId());
    for (std::size_t i = 0; i < Scenes().SceneCount(); ++i) {
        auto page = UiPage::GetPage(Scenes().GetSceneAt(i));
        // A loaded scene may belong to no page and then gives null here; where there is a page, it
        // must be Home.
        if (page) {
            EXPECT_EQ(page->Id(), home.PageId()) << "no page but the one opened before";
        }
    }
    Answer list = Send("app:///page/list");
    EXPECT_EQ(list.Json(), R"({"items":[{"id":)" + std::to_string(home.PageId()) +
                               R"(,"name":"Home","items":[],"scripts":[]}],"app":{}})");

    // Nothing of the failed open is in the way of the next one.
    journal->throwAt.clear();
    Answer next = Send("app:///open/Sync");
    ASSERT_FALSE(next.error);
    EXPECT_EQ(UiPage::GetActivePage()->Id(), next.PageId());
}

// The cases fail at different depths. The two missing scenes have nothing to load; will-open
// throws before the load, did-open once the page is registered, and did-load when Panel is already
// active. The last has the most to undo, since Home must become the active page again.
INSTANTIATE_TEST_SUITE_P(Cases, PageOpenFails,
                         ::testing::Values(FailedOpen{"MissingBuildScene", "Nowhere", ""},
                                           FailedOpen{"MissingCatalogScene",
                                                      "Packages/art.none/Assets/No.scene", ""},
                                           FailedOpen{"ThrowBeforeTheLoad", "Panel", "will-open"},
                                           FailedOpen{"ThrowOnceRegistered", "Panel", "did-open"},
                                           FailedOpen{"ThrowOnceActive", "Panel", "did-load"}),
                         [](const ::testing::TestParamInfo<FailedOpen>& info) { return info.param.name; });

}  // namespace
