#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "cards/card_pack_service.h"
#include "cards/card_unread_controller.h"
#include "cards/i_card_list_controller.h"
#include "cards/logic/card_logic_script.h"
#include "cards/logic/logic_const.h"
#include "cards/logic/logic_system_entry.h"
#include "cards/logic/tests/card_support.h"
#include "core/logic/boot.h"
#include "modules/app/launch/zur_component_type.h"

namespace {

using cardtest::CardTest;
using cardtest::FakeDurnel;
using cardtest::FakeReward;
using cardtest::TableConfig;
using ZurCard::LogicSystem::ICardListController;
using ZurCard::LogicSystem::LogicConst;
using ZurCard::LogicSystem::LogicSystemEntry;

// Hands over component types, not instances: the module adds the components to its own child
// objects, where the first test looks for them. The script's open throws when the dictionary lacks
// them.
Logic::Object OpenData() {
    return Logic::Object(Logic::Dictionary{
        {"tile_durnel_type",
         Logic::Object::Make<Zur::ZurComponentType>(Zur::ZurComponentType::Of<FakeDurnel>())},
        {"tile_reward_type",
         Logic::Object::Make<Zur::ZurComponentType>(Zur::ZurComponentType::Of<FakeReward>())},
        {"config_type",
         Logic::Object::Make<Zur::ZurComponentType>(Zur::ZurComponentType::Of<TableConfig>())}});
}

// A function's static, because the logic entry makes the RecordingList itself and the test never
// gets hold of the instance. It lasts beyond one test, so the fixture's constructor clears it.
std::vector<std::string>& Lists() {
    static std::vector<std::string> lists;
    return lists;
}

class RecordingList final : public ICardListController {
public:
    // Mapping names only the controller's type, so the entry has to construct it, passing the data
    // entry that this fake ignores.
    explicit RecordingList(ZurCard::IDataSystemEntry&) {}
    void OpenCardListPopup(std::int32_t cardBookId, std::function<void()> openFinish,
                           std::function<void()> closeFinish) override {
        // A callback adds its word only if it is set: book 2 with just a close callback gives
        // "book 2 close".
        Lists().push_back("book " + std::to_string(cardBookId) + (openFinish ? " open" : "") +
                          (closeFinish ? " close" : ""));
    }
};

class CardModuleTest : public CardTest {
public:
    CardModuleTest() {
        Logic::Boot::OnInit();
        Lists().clear();
        // The second number is the unlock level. 45 and 52 lie on either side of 51, the reach of
        // level 41, so one further level brings in book 3 alone.
        Book(1, 1);
        Book(2, 45);
        Book(3, 52);
        Card(11, 1);
        Card(21, 2);
        Card(22, 2);
        Card(31, 3);
        // Card 11 is the only card with a weight in pack 1001 and one card is drawn, so the result
        // of opening that pack is fixed.
        Weight(1001, 11, 10);
        world.targetCounts[1001] = 1;
    }
    ~CardModuleTest() override {
        Corvane::Cards::ICardPackService::SetInstance(nullptr);
        Corvane::Cards::ICardUnreadController::SetInstance(nullptr);
        Corvane::Cards::CardUnreadObservers::ResetForTests();
        Logic::Boot::ResetForTests();
    }
    // Reuses the script already on the object, so calling this twice on one object is a second
    // open of the same script, not a second module.
    ZurCard::CardLogicScript* Script(engine::GameObject* object) {
        auto* script = object->GetComponent<ZurCard::CardLogicScript>();
        if (!script) script = object->AddComponent<ZurCard::CardLogicScript>();
        auto opening = script->Open(nullptr, OpenData());
        // The open is a routine and does nothing until stepped. It is run to its end here without
        // engine frames, so a step that waited for a frame could keep this loop turning forever.
        while (opening.MoveNext()) {
        }
        return script;
    }
    void Emit(Logic::Dictionary payload) {
        auto boot = Logic::Pb::IBoot::GetInstance();
        boot->Emit(boot->NewContext("test", ""), LogicConst::EventShowCardListPopup,
                   Logic::Object(std::move(payload)));
    }
};

TEST_F(CardModuleTest, TheOpenModuleTakesThePackServiceAndASecondOpenReusesItsSystems) {
    auto* object = engine::GameObject::Create("ZurCard");
    auto* script = Script(object);
    ASSERT_TRUE(script->DataSystemEntry());
    ASSERT_TRUE(script->LogicSystemEntry());
    // Kept only to compare addresses after the second open.
    auto* systems = script->DataSystemEntry()->DataManageSystem();

    world.assets[1001] = 1;
    const auto reward = Corvane::Cards::ICardPackService::Instance().OpenCardPack(1001, "box");
    EXPECT_EQ(reward.OpenIndex, 1);
    ASSERT_EQ(reward.Items.size(), 1u);
    EXPECT_EQ(reward.Items[0].CardId, 11);

    // The record now says book 2 is whole; a repair on the second open would complete it.
    auto& record =
        object->FindChild("DataLogic")->GetComponent<ZurCard::DataSystem::CardDataSaver>()->Record();
    // Counts written straight to the record go round the manage system, so both cards of book 2
    // are held while the book is still not marked complete.
    record.CardBook(2).Card(21).SetCount(1);
    record.CardBook(2).Card(22).SetCount(1);
    Script(object);
    EXPECT_EQ(script->DataSystemEntry()->DataManageSystem(), systems) << "the same systems";
    EXPECT_FALSE(record.GetCardBook(2).IsCompleted()) << "not initialised again: no second repair";
    // One component of each kind shows that the second open found the existing ones and added no
    // more.
    EXPECT_EQ(object->FindChild("Dependence")->GetComponents<FakeDurnel>().size(), 1u);
    EXPECT_EQ(object->FindChild("DataLogic")->GetComponents<ZurCard::DataSystem::CardDataSaver>().size(), 1u);

    // Gone, the module gives the slot back.
    engine::Object::Destroy(object);
    // The destroyed module lets go of the slot in the course of a frame, so one is run before the
    // slot is asked again.
    engine.RunFrames(1);
    world.assets[1001] = 1;
    EXPECT_EQ(Corvane::Cards::ICardPackService::Instance().OpenCardPack(1001, "box").OpenIndex, 0);
    EXPECT_EQ(world.Held(1001), 1) << "the stand-in opens nothing";
}

TEST_F(CardModuleTest, AnOpenWithoutItsComponentTypesFails) {
    auto* script = engine::GameObject::Create("ZurCard")->AddComponent<ZurCard::CardLogicScript>();
    // Open is called outside EXPECT_THROW on purpose: it only creates the routine, and the missing
    // types come out as an exception at the first step.
    auto opening = script->Open(nullptr, Logic::Object(Logic::Dictionary{}));
    EXPECT_THROW(opening.MoveNext(), std::invalid_argument);
    EXPECT_EQ(script->DataSystemEntry(), nullptr);
}

TEST_F(CardModuleTest, LevelChangesRequestTheBooksWithinTenLevelsOnce) {
    Open();
    std::vector<std::string> requested;
    // The third argument receives the image paths, so the test collects them in a vector.
    LogicSystemEntry logic(*entry, durnel,
                           [&requested](const std::string& path) { requested.push_back(path); });
    // 41 + 10 = 51 takes in the books at 1 and 45 and leaves out the one at 52.
    world.level = 41;
    world.levelActions.Invoke("level");
    const std::string items = "Packages/art.card.collection/Assets/ArtRes/Image/CardItem/";
    EXPECT_EQ(requested,
              (std::vector<std::string>{items + "card_11.png", items + "card_21.png", items + "card_22.png"}))
        << "up to 51: books at 1 and 45";
    requested.clear();
    // 42 + 10 = 52 now reaches book 3. Its card is the only path asked for, as books already
    // requested are not repeated.
    world.level = 42;
    world.levelActions.Invoke("level");
    EXPECT_EQ(requested, std::vector<std::string>{items + "card_31.png"}) << "only the book newly in range";
    logic.Release();
    world.level = 60;
    world.levelActions.Invoke("level");
    EXPECT_EQ(requested.size(), 1u) << "released, it asks no more";
}

TEST_F(CardModuleTest, TheListEventOpensABooksListOnlyForABookId) {
    Open();
    // Held by pointer so that it can be destroyed in mid-test, before the last event.
    auto logic = std::make_unique<LogicSystemEntry>(*entry, durnel);
    logic->MapController<ICardListController, RecordingList>();
    // The first payload has book id 0 and the second has no id at all; both must be ignored, even
    // with a callback present.
    Emit({{"cardBookId", Logic::Object(0)}});
    Emit({{"openFinish", Logic::Object::Make<std::function<void()>>([] {})}});
    EXPECT_TRUE(Lists().empty()) << "book 0 or none opens nothing";
    Emit({{"cardBookId", Logic::Object(2)},
          {"closeFinish", Logic::Object::Make<std::function<void()>>([] {})}});
    EXPECT_EQ(Lists(), std::vector<std::string>{"book 2 close"});
    logic.reset();
    Emit({{"cardBookId", Logic::Object(2)}});
    EXPECT_EQ(Lists().size(), 1u) << "the handler went with the entry";
}

TEST_F(CardModuleTest, TheTabMarkIsToldOnceAFrameAcrossARelaunch) {
    Corvane::Cards::CardUnreadObservers::ResetForTests();
    // Looks the instance up on each call, because the object behind the slot changes when a module
    // opens or goes; a kept reference would still point at the old one.
    auto slot = []() -> Corvane::Cards::ICardUnreadController& {
        return Corvane::Cards::ICardUnreadController::Instance();
    };
    std::vector<bool> heard;
    // The tab asks before any module runs.
    slot().AddObserver([&] { heard.push_back(slot().IsTabUnread()); });

    auto* first = engine::GameObject::Create("ZurCard");
    auto* script = Script(first);
    EXPECT_EQ(heard, std::vector<bool>{false}) << "told once when the module takes the slot";
    // Two changes within one frame: the observer must stay silent until the frame runs and then be
    // called once for both.
    script->DataSystemEntry()->DataManageSystem()->AddCard(11, "test");
    script->DataSystemEntry()->DataManageSystem()->AddCard(21, "test");
    EXPECT_EQ(heard.size(), 1u) << "never from inside a change";
    engine.RunFrames(1);
    EXPECT_EQ(heard, (std::vector<bool>{false, true})) << "one call for the frame's changes";

    // An account sync tears the module down and opens a new one.
    engine::Object::Destroy(first);
    engine.RunFrames(1);
    EXPECT_FALSE(slot().IsTabUnread()) << "the stand-in is back";
    auto* second = engine::GameObject::Create("ZurCard");
    script = Script(second);
    // If a reopen hooked the module up to the observers again, the count below would show two
    // calls.
    Script(second);  // a second open of the same objects
    // Drops what was heard during the relaunch, so only the marks below are counted.
    heard.clear();
    script->DataSystemEntry()->DataManageSystem()->MarkCardBookUnread(1);
    script->DataSystemEntry()->DataManageSystem()->MarkCardBookUnread(2);
    // The first frame tells of both marks at once; the second has nothing new and must add no
    // call.
    engine.RunFrames(2);
    EXPECT_EQ(heard, std::vector<bool>{false}) << "the earlier observer still hears, once a frame";
}

}  // namespace
