/*
 * Sends uris to the page and app routes and checks the answers, the error codes and messages, and
 * the effects on the data. The fixture opens one page and attaches a logic and a script stub with
 * known ids, so a path such as page id, 7, get, box.kind has a known result. A table covers single
 * requests, with the page id filled in while the test runs. Separate tests cover what one answer
 * cannot show: announcements to observers, calls and closes that have ended by the time they
 * answer, and paths that get no answer.
 */
#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "core/logic/value.h"
#include "ui_binding/tests/app_pages_fixture.h"
#include "ui_binding/tests/page_stubs.h"

namespace {

using namespace ui_binding_testing;

// An open "Panel" page with logic 7 ({"coins": 5, "box": {"kind": "gold"}} in its tree, under
// the app's {"gs": {"network": "open"}}) and script 3.
class PageRoutes : public AppPages {
protected:
    void SetUp() override {
        AppPages::SetUp();
        Scenes().Register(
            "Panel", [](engine::Scene&) { engine::GameObject::Create("panel")->AddComponent<LogicStub>(7); });
        Answer opened = Send("app:///open/Panel");
        ASSERT_FALSE(opened.error);
        page = UiPage::GetPage(opened.PageId());
        logic = Scenes().ActiveScene()->FindRoot("panel")->GetComponent<LogicStub>();
        // The app's tree becomes the parent, so a path missing in the logic is looked up there:
        // gs.network answers "open" through logic 7, although the logic's own dictionary does not
        // contain it.
        logic->Data()->Parent(App::Data());
        logic->Data()->Set({"coins"}, Object(5));
        logic->Data()->Set({"box", "kind"}, Object("gold"));
        page->AddLogic(*logic);
        page->AddLogicScript(script);
        App::SetAndChange(Context(), {"gs", "network"}, Object("open"));
    }
    void TearDown() override {
        // The logic and the script were added to the page by hand, so they are taken off again
        // before the base tears down. A test that destroyed the logic sets the pointer to null,
        // and the lookup by id covers a page that is already closed.
        if (logic && UiPage::GetPage(pageId())) {
            page->RemoveLogic(*logic);
            page->RemoveLogicScript(script);
        }
        AppPages::TearDown();
    }
    int pageId() const { return page ? page->Id() : 0; }
    // The uri with "{page}" replaced by the page's id.
    std::string Uri(std::string uri) const {
        // Replaces all occurrences, 6 being the length of "{page}". The search restarts from the
        // beginning after a replacement and comes to an end because a number brings in no new
        // placeholder.
        for (auto at = uri.find("{page}"); at != std::string::npos; at = uri.find("{page}"))
            uri.replace(at, 6, std::to_string(pageId()));
        return uri;
    }

    std::shared_ptr<UiPage> page;
    LogicStub* logic = nullptr;
    ScriptStub script{3, "PanelScript"};
};

struct RouteCase {
    std::string name;
    std::string uri;
    Object data;
    // The answer as JSON ("{page}" is the page id), when there is no error.
    std::string answer;
    int errorCode = 0;
    std::string message;
};

void PrintTo(const RouteCase& c, std::ostream* os) {
    *os << c.name;
}

class PageRoutesTable : public PageRoutes, public ::testing::WithParamInterface<RouteCase> {};

TEST_P(PageRoutesTable, AnswersAsListed) {
    const RouteCase& c = GetParam();
    Answer answer = Send(Uri(c.uri), c.data);
    ASSERT_TRUE(answer.done);
    if (c.errorCode == 0) {
        ASSERT_FALSE(answer.error) << LogicException::GetErrno(answer.error, 0);
        EXPECT_EQ(answer.Json(), Uri(c.answer));
        return;
    }
    ASSERT_TRUE(answer.error);
    EXPECT_EQ(answer.Errno(), c.errorCode);
    try {
        std::rethrow_exception(answer.error);
    } catch (const std::exception& e) {
        // what() gives a C string, but the other side is a std::string, so the texts are compared
        // and not the pointers.
        EXPECT_EQ(e.what(), Uri(c.message));
    }
}

// The placeholder stays in this text because the cases are built before a page is open and has an
// id; the test fills it in with Uri.
const std::string kPanel = R"({"id":{page},"name":"Panel","items":[{"id":7,"name":"panel"}],)"
                           R"("scripts":[{"id":3,"name":"PanelScript"}]})";

// A page part like "1-2" still reaches the route and gives 404, with the text as written in the
// message. The id after the page is looked up among the logics for get and set, and among the
// scripts for call. An empty path answers the own dictionary, so the logic's leaves out gs, which
// comes from its parent. "getter/more" is answered like get. The data listing carries the logic's
// values and leaves out scripts. A missing app value is null, not an error.
INSTANTIATE_TEST_SUITE_P(
    Cases, PageRoutesTable,
    ::testing::Values(
        RouteCase{"LogicGet", "app:///page/{page}/7/get/box.kind", {}, R"("gold")", 0, ""},
        RouteCase{"LogicGetFallsBackToTheApp", "app:///page/{page}/7/get/gs.network", {}, R"("open")", 0, ""},
        RouteCase{"LogicGetEmptyPathIsItsOwnDictionary",
                  "app:///page/{page}/7/get/",
                  {},
                  R"({"coins":5,"box":{"kind":"gold"}})",
                  0,
                  ""},
        RouteCase{"LogicGetUnknownPage", "app:///page/-5/7/get/coins", {}, "", 404, "not found page -5"},
        RouteCase{
            "LogicGetNotAnIdReadsZero", "app:///page/1-2/7/get/coins", {}, "", 404, "not found page 1-2"},
        RouteCase{"LogicGetUnknownLogic",
                  "app:///page/{page}/8/get/coins",
                  {},
                  "",
                  404,
                  "not found page Panel({page}) logic 8"},
        RouteCase{"LogicSet", "app:///page/{page}/7/set/box.kind", Object("wood"), "null", 0, ""},
        RouteCase{"LogicSetUnknownLogic", "app:///page/{page}/-7/set/coins", Object(1), "", 404,
                  "not found page Panel({page}) logic -7"},
        RouteCase{"LogicSetUnknownPage", "app:///page/0/7/set/coins", Object(1), "", 404, "not found page 0"},
        RouteCase{"ScriptCall", "app:///page/{page}/3/call/OnShow?x=1", {}, "null", 0, ""},
        RouteCase{"ScriptCallUnknownScript",
                  "app:///page/{page}/4/call/OnShow",
                  {},
                  "",
                  404,
                  "not found page Panel({page}) script 4"},
        RouteCase{
            "ScriptCallUnknownPage", "app:///page/99999/3/call/OnShow", {}, "", 404, "not found page 99999"},
        RouteCase{"Describe", "app:///page/{page}/get", {}, kPanel, 0, ""},
        RouteCase{"DescribeMatchesALongerPath", "app:///page/{page}/getter/more", {}, kPanel, 0, ""},
        RouteCase{"DescribeUnknownPage", "app:///page/77777/get", {}, "", 404, "not found page 77777"},
        RouteCase{"CloseUnknownPage", "app:///page/77777/close", {}, "", 404, "not found page 77777"},
        RouteCase{"List",
                  "app:///page/list",
                  {},
                  R"({"items":[)" + kPanel + R"(],"app":{"gs":{"network":"open"}}})",
                  0,
                  ""},
        RouteCase{"PagesWithData",
                  "app:///page/data",
                  {},
                  R"({"items":[{"id":{page},"name":"Panel","items":[{"id":7,"name":"panel",)"
                  R"("data":{"coins":5,"box":{"kind":"gold"}}}]}],"app":{"gs":{"network":"open"}}})",
                  0,
                  ""},
        RouteCase{"AppGet", "app:///get/gs.network", {}, R"("open")", 0, ""},
        RouteCase{
            "AppGetEmptyPathIsItsOwnDictionary", "app:///get/", {}, R"({"gs":{"network":"open"}})", 0, ""},
        RouteCase{"AppGetMissing", "app:///get/gs.nothing", {}, "null", 0, ""},
        RouteCase{"AppSet", "app:///set/audioSource.local", Object(4), "null", 0, ""}),
    [](const ::testing::TestParamInfo<RouteCase>& info) { return info.param.name; });

TEST_F(PageRoutes, SetsAreStoredAndAnnouncedWithTheRouteContext) {
    std::vector<std::string> heard;
    struct Listener {
        std::vector<std::string>* heard;
        void On(const Logic::Data::ContextPtr& ctx, Logic::Data::IDataObserver&,
                const Logic::Data::KeyPath& keys) {
            // The last key tells the two paths apart, and the suffix shows that a context came
            // along; a change made without one would leave the bare key.
            heard->push_back(keys.back() + (ctx ? " from a route" : ""));
        }
    } listener{&heard};
    logic->Data()->On({"box", "kind"}, Logic::Data::OnDataObserver(&listener, &Listener::On));
    App::Data()->On({"audioSource", "local"}, Logic::Data::OnDataObserver(&listener, &Listener::On));

    ASSERT_FALSE(Send(Uri("app:///page/{page}/7/set/box.kind"), Object("wood")).error);
    ASSERT_FALSE(Send("app:///set/audioSource.local", Object(4)).error);
    EXPECT_EQ(heard, (std::vector<std::string>{"kind from a route", "local from a route"}));
    EXPECT_EQ(Send(Uri("app:///page/{page}/7/get/box.kind")).Json(), R"("wood")");
    EXPECT_EQ(Send("app:///get/audioSource.local").Json(), "4");
}

TEST_F(PageRoutes, ACallAndACloseAnswerOnlyOnceTheyHaveEnded) {
    Answer called = Send(Uri("app:///page/{page}/3/call/OnShow?x=1"));
    ASSERT_FALSE(called.error);
    EXPECT_EQ(script.calls, (std::vector<std::string>{"OnShow?x=1"}));
    EXPECT_EQ(script.ended, script.calls);

    Send("app:///open/Home");
    const int id = pageId();
    page->RemoveLogic(*logic);
    Answer closed = Send(Uri("app:///page/{page}/close"));
    ASSERT_FALSE(closed.error);
    EXPECT_EQ(closed.Json(), "null");
    EXPECT_EQ(UiPage::GetPage(id), nullptr) << "closed by the time it answers";
    EXPECT_EQ(LoadedNames(), (std::vector<std::string>{"Untitled", "Home"}));
    // The close took the scene and the logic's object with it, so the pointer is cleared to keep
    // TearDown from using it.
    logic = nullptr;
}

TEST_F(PageRoutes, ListsFollowTheScenesAndUnmatchedPathsGoUnanswered) {
    Answer home = Send("app:///open/Home");
    Answer list = Send("app:///page/list");
    EXPECT_EQ(list.Json(),
              R"({"items":[)" + Uri(kPanel) + R"(,{"id":)" + std::to_string(home.PageId()) +
                  R"(,"name":"Home","items":[],"scripts":[]}],"app":{"gs":{"network":"open"}}})");

    // A path that matches no route gets no answer at all, not even an error, so the callback is
    // expected not to run. Here "x" is not accepted as a page id, unlike "1-2" in the table, and
    // list takes no further part.
    for (const std::string uri : {"app:///page/list/more", "app:///nothing", "app:///page/x/get"}) {
        // Shared with the callback, so it stays valid even if the callback is kept beyond this
        // round of the loop.
        auto answer = std::make_shared<Answer>();
        boot->Post(boot->Send(Context(), uri, {},
                              [answer](const Object&, std::exception_ptr) { answer->done = true; }));
        engine.RunFrames(3);
        EXPECT_FALSE(answer->done) << uri;
    }
}

}  // namespace
