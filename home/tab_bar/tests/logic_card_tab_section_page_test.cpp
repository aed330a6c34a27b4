// The card section's page runs the running card module's tab controller through the page's life,
// and stays empty, without failing, while no module is open.
#include "home/tab_bar/logic_card_tab_section_page.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <typeindex>
#include <vector>

#include "cards/i_card_logic_script.h"
#include "engine/game_object.h"
#include "engine/tests/test_support.h"
#include "engine/ui/rect_transform.h"
#include "modules/app/launch/zur_helper.h"
#include "remote_config/account/acc_sys.h"

namespace Corvane::Card {
namespace {

using engine::ui::RectTransform;

// Records each life-cycle call by name in one ordered list, so a test compares the whole life at
// once and a missing, doubled or misplaced call shows up as a difference.
class FakeTab final : public ZurCard::LogicSystem::ICardTabController {
public:
    std::vector<std::string> calls;
    engine::GameObject* parent = nullptr;
    void InitCardTabView(engine::GameObject* p) override {
        parent = p;
        calls.push_back("init");
    }
    void WillAppear() override { calls.push_back("willAppear"); }
    void DidAppear() override { calls.push_back("didAppear"); }
    void WillDisappear() override { calls.push_back("willDisappear"); }
    void DidDisappear() override { calls.push_back("didDisappear"); }
    void Close() override { calls.push_back("close"); }
};

// Keeps a shared pointer to each tab it makes, so a test can still read a tab's calls after the
// page that used it has been destroyed.
class FakeEntry final : public ZurCard::ILogicSystemEntry {
public:
    std::vector<std::shared_ptr<FakeTab>> tabs;
    ZurCard::IConfig* Config() override { return nullptr; }
    ZurTile::ITileDurnel* TileDurnel() override { return nullptr; }
    ZurTile::ITileReward* TileReward() override { return nullptr; }

protected:
    std::shared_ptr<void> MakeController(std::type_index type) override {
        // Only a request for the tab controller type makes a tab. Any other type gets null and
        // leaves `tabs` as it was, so its size counts the controllers asked for.
        if (type != std::type_index(typeid(ZurCard::LogicSystem::ICardTabController))) return nullptr;
        tabs.push_back(std::make_shared<FakeTab>());
        // The cast to the interface comes before the pointer loses its type: a void pointer can
        // only be turned back into the type it was made from.
        return std::static_pointer_cast<ZurCard::LogicSystem::ICardTabController>(tabs.back());
    }
};

class FakeCardLogic final : public engine::Behaviour, public Cards::ICardLogicScript {
public:
    FakeEntry* entry = nullptr;
    engine::Routine Open(std::shared_ptr<Zur::IZurLogicContext>, Logic::Object) override { co_return; }
    ZurCard::IDataSystemEntry* DataSystemEntry() override { return nullptr; }
    ZurCard::ILogicSystemEntry* LogicSystemEntry() override { return entry; }
};

class LogicCardTabSectionPageTest : public engine::testing::EngineTest {
protected:
    FakeEntry entry;

    // Puts the fake module under the parent from ZurHelper, where the page can find it. The module
    // only borrows `entry`; the fixture owns it.
    void OpenModule() {
        auto* go = RectTransform::Create("cardModule", Zur::ZurHelper::GetParent())->GetGameObject();
        go->AddComponent<FakeCardLogic>()->entry = &entry;
    }
    LogicCardTabSectionPage* MakePage() {
        return RectTransform::Create("cardPage", nullptr)
            ->GetGameObject()
            ->AddComponent<LogicCardTabSectionPage>();
    }
};

// The expected list has one "init" for two OnInit calls, while the second WillAppear still reaches
// the same controller. The page goes while it is showing, so "close" follows "willAppear"
// directly, with no disappear calls between.
TEST_F(LogicCardTabSectionPageTest, RunsTheModulesTabThroughThePagesLifeAndClosesItWithThePage) {
    OpenModule();
    auto* page = MakePage();
    auto* pageObject = page->GetGameObject();
    page->OnInit();
    page->WillAppear();
    page->DidAppear();
    page->WillDisappear();
    page->DidDisappear();
    // Set up again (the section shown a second time): still the one controller.
    page->OnInit();
    page->WillAppear();
    EXPECT_EQ(entry.tabs.size(), 1u);
    EXPECT_EQ(entry.tabs.at(0)->parent, pageObject);

    engine::Object::Destroy(pageObject);
    // One frame after Destroy lets the engine carry out the destruction before the calls are read.
    engine.Tick(0.02);
    EXPECT_EQ(entry.tabs.at(0)->calls,
              (std::vector<std::string>{"init", "willAppear", "didAppear", "willDisappear", "didDisappear",
                                        "willAppear", "close"}));
}

// The page looks for the module again in WillAppear, so a module opened late is picked up. The tab
// then gets "init" and "willAppear" only; the earlier appearances are not replayed.
TEST_F(LogicCardTabSectionPageTest, StaysEmptyWithoutTheModuleAndOpensTheTabOnceTheModuleIsThere) {
    auto* page = MakePage();
    page->OnInit();
    page->WillAppear();
    page->DidAppear();
    EXPECT_FALSE(page->HasController());

    OpenModule();
    page->WillAppear();
    EXPECT_TRUE(page->HasController());
    EXPECT_EQ(entry.tabs.at(0)->calls, (std::vector<std::string>{"init", "willAppear"}));
}

TEST_F(LogicCardTabSectionPageTest, AnAccountSyncRebuildsTheTabAndNeverReachesAPageThatIsGone) {
    OpenModule();
    auto* page = MakePage();
    page->OnInit();
    page->OnInit();  // set up again: still one sync action

    ::AccSys::AccSys::Instance().SendUiChange();
    // One sync gives one new tab beside the first. A second sync action left over from the
    // repeated OnInit would have made a third.
    ASSERT_EQ(entry.tabs.size(), 2u);
    EXPECT_EQ(entry.tabs[0]->calls, (std::vector<std::string>{"init", "close"}));
    // The page was never shown in this test, so the rebuilt tab is set up but gets no
    // "willAppear".
    EXPECT_EQ(entry.tabs[1]->calls, (std::vector<std::string>{"init"}));
    EXPECT_EQ(entry.tabs[1]->parent, page->GetGameObject());

    engine::Object::Destroy(page->GetGameObject());
    engine.Tick(0.02);
    ::AccSys::AccSys::Instance().SendUiChange();
    // The sync after the page is gone must make no further tab, so the count stays at two.
    EXPECT_EQ(entry.tabs.size(), 2u);
    EXPECT_EQ(entry.tabs[1]->calls, (std::vector<std::string>{"init", "close"}));
}

}  // namespace
}  // namespace Corvane::Card
