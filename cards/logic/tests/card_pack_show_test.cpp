/*
 * Checks that opened card packs are shown one view at a time, first through the show script alone
 * and then through the pack service that loads the script from its own asset. For each pack the
 * script opens a view filled with that pack's data and goes on once the view reports its cards
 * flown or is gone. The tests take the player's part by emitting that action, destroying the view,
 * or both, and pump frames until the next view or the end arrives. The rewards are made by hand,
 * so the fake world needs no card tables.
 */
#include <gtest/gtest.h>

#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "cards/logic/card_pack_service.h"
#include "cards/logic/card_pack_show_logic_script.h"
#include "cards/logic/card_pack_view_prefab.h"
#include "cards/logic/tests/card_support.h"
#include "ui_binding/views/tests/views_fixture.h"

namespace {

using ArtCardCollection::Def::CardPackUiData;
using ArtCardCollection::Def::ICardPackViewPrefab;
using ZurCard::LogicSystem::CardPackShowLogicScript;
using ZurCard::LogicSystem::CardPackShowLogicScriptConfig;
using ZurCard::Meta::OtherMeta::CardPackReward;

// The pack-opening view of the tests: it only holds its keys.
class TestCardPackView final : public ArtCore::ArtPrefab, public ICardPackViewPrefab {};

class CardPackShowTest : public viewstest::ViewsTest {
protected:
    void SetUp() override {
        cardtest::World::Current() = &world;
        // Both component types are named in the layouts of MoreAssets, so both must be registered
        // under those names before the layouts are loaded.
        engine::view::ComponentRegistry::Register<TestCardPackView>("TestCardPackView", {});
        CardPackShowLogicScript::Register();
        ViewsTest::SetUp();
        module = engine::GameObject::Create("ZurCard");
        auto* config = engine::GameObject::Create("Config", module);
        auto* dependence = engine::GameObject::Create("Dependence", module);
        auto* data = engine::GameObject::Create("DataLogic", module);
        config->AddComponent<cardtest::TableConfig>();
        dependence->AddComponent<cardtest::FakeDurnel>();
        dependence->AddComponent<cardtest::FakeReward>();
        // The saver is initialised before the entry is built from the three child objects.
        data->AddComponent<ZurCard::DataSystem::CardDataSaver>()->Init({}, {});
        entry = std::make_unique<ZurCard::DataSystem::DataSystemEntry>(*config, *dependence, *data);
    }
    // The first asset is the view opened for each pack. The second carries the show script itself
    // and is what the service loads; the tests that add the script to the module by hand don't
    // need it.
    std::vector<corvane::testing::ContentServer::LocalAsset> MoreAssets() override {
        return {
            {ICardPackViewPrefab::Address, engine::catalog::AssetType::View,
             R"({"format": 1, "root": {"name": "CardPackView", "rect": {},
                     "components": [{"type": "UiLogic"}, {"type": "TestCardPackView"}]}})",
             ""},
            // As packaged.
            {ZurCard::LogicSystem::CardPackService::ShowCardPackOpenPath, engine::catalog::AssetType::View,
             R"({"format": 1, "root": {"name": "ShowCardPackOpen",
                     "components": [{"type": "CardPackShowLogicScript"}]}})",
             ""}};
    }
    // The views shown now, oldest first.
    std::vector<TestCardPackView*> Shown() {
        // Views destroyed or waiting for it are left out, so the list shrinks as soon as a view is
        // closed, before its object has really gone.
        std::vector<TestCardPackView*> views;
        // Views open under the boot's object.
        for (auto* view : boot->HostObject()->GetComponentsInChildren<TestCardPackView>(true))
            if (!view->IsDestroyed() && !view->GetGameObject()->DestroyPending()) views.push_back(view);
        return views;
    }
    // Runs the script's open inside an outer routine that can note its end. The packs and the flag
    // are taken by value because the routine lives on across frames; the shared flag stays valid
    // even if the test body has already returned.
    engine::Routine Show(std::deque<CardPackReward> packs, std::shared_ptr<bool> ended) {
        auto* script = module->AddComponent<CardPackShowLogicScript>();
        auto config = std::make_shared<CardPackShowLogicScriptConfig>(entry.get(), std::move(packs));
        // The config is wrapped as a shared pointer to the interface, not to the concrete class,
        // since an Object made for a type is looked up by that type.
        engine::Routine showing = script->Open(
            nullptr, Logic::Object::Make<std::shared_ptr<ZurCard::ICardPackShowLogicScriptConfig>>(config));
        // Yielding the inner routine holds this one until the inner one has finished, so the flag
        // turns true only after the last pack.
        co_yield std::move(showing);
        *ended = true;
    }

    cardtest::World world;
    engine::GameObject* module = nullptr;
    std::unique_ptr<ZurCard::DataSystem::DataSystemEntry> entry;
};

TEST_F(CardPackShowTest, ThreePacksShowOneAfterAnotherEachUntilItsCardsFlewOrItIsGone) {
    auto ended = std::make_shared<bool>(false);
    boot->Post(
        Show({CardPackReward(1001, 5, 1), CardPackReward(1002, 5, 1), CardPackReward(1003, 5, 1)}, ended));
    ASSERT_TRUE(Pump([&] { return Shown().size() == 1; }));
    TestCardPackView* first = Shown()[0];
    EXPECT_EQ(ICardPackViewPrefab::Item.As(*first->Data()).CardPackId, 1001);
    EXPECT_EQ(ICardPackViewPrefab::CardFlyEndType.As(*first->Data()), 5) << "the cards fly to the card tab";
    EXPECT_EQ(ICardPackViewPrefab::TapText.As(*first->Data()), "Tap to Collect");
    // Left untouched, the first view must stay alone and the routine must stay open.
    for (int i = 0; i < 5; ++i) Frame();
    EXPECT_FALSE(*ended);
    ASSERT_EQ(Shown().size(), 1u) << "the next waits for this one";

    // The usual close: the cards have flown and then the view goes away.
    first->OpenContext()->Emit(ICardPackViewPrefab::ActionOnFlyCardItemEnd);
    engine::Object::Destroy(first->GetGameObject());
    // Waits for a view other than the first. The old pointer is only compared, never followed, as
    // its object may be gone by now.
    ASSERT_TRUE(Pump([&] { return !Shown().empty() && Shown()[0] != first; }));
    TestCardPackView* second = Shown()[0];
    EXPECT_EQ(ICardPackViewPrefab::Item.As(*second->Data()).CardPackId, 1002);

    // Closed before its cards flew: the queue still moves on.
    engine::Object::Destroy(second->GetGameObject());
    ASSERT_TRUE(Pump([&] { return !Shown().empty() && Shown()[0] != second; }));
    TestCardPackView* third = Shown()[0];
    EXPECT_EQ(ICardPackViewPrefab::Item.As(*third->Data()).CardPackId, 1003);
    // This view is not destroyed; the report that its cards flew is enough to end the routine.
    third->OpenContext()->Emit(ICardPackViewPrefab::ActionOnFlyCardItemEnd);
    ASSERT_TRUE(Pump([&] { return *ended; })) << "ends after the last";
}

TEST_F(CardPackShowTest, WrongOpenDataEndsAtOnceShowingNothing) {
    auto* script = module->AddComponent<CardPackShowLogicScript>();
    // An Object holding the number 3 is no config, so the first step already ends the routine,
    // without an exception.
    engine::Routine showing = script->Open(nullptr, Logic::Object(3));
    EXPECT_FALSE(showing.MoveNext());
    for (int i = 0; i < 3; ++i) Frame();
    EXPECT_TRUE(Shown().empty());
}

TEST_F(CardPackShowTest, TheServiceShowsPacksThroughThePackShowScriptThenFinishes) {
    // The service gets the module's config component as its second argument; the last part of the
    // test passes null there instead.
    ZurCard::LogicSystem::CardPackService service(
        *entry, module->FindChild("Config")->GetComponent<cardtest::TableConfig>());
    int finished = 0;
    service.ShowCardPackOpen({CardPackReward(1001, 5, 1), CardPackReward(1002, 5, 2)}, [&] { ++finished; });
    ASSERT_TRUE(Pump([&] { return Shown().size() == 1; }));
    EXPECT_EQ(ICardPackViewPrefab::Item.As(*Shown()[0]->Data()).CardPackId, 1001);
    Shown()[0]->OpenContext()->Emit(ICardPackViewPrefab::ActionOnFlyCardItemEnd);
    engine::Object::Destroy(Shown()[0]->GetGameObject());
    // The size is tested first, so the item is read only when a view exists. The id check keeps
    // the first pack's view from passing for the second.
    ASSERT_TRUE(Pump([&] {
        return Shown().size() == 1 && ICardPackViewPrefab::Item.As(*Shown()[0]->Data()).CardPackId == 1002;
    }));
    EXPECT_EQ(finished, 0) << "not before the last pack";
    Shown()[0]->OpenContext()->Emit(ICardPackViewPrefab::ActionOnFlyCardItemEnd);
    engine::Object::Destroy(Shown()[0]->GetGameObject());
    ASSERT_TRUE(Pump([&] { return finished == 1; }));
    // Further frames would bring out a second call of the callback.
    for (int i = 0; i < 3; ++i) Frame();
    EXPECT_EQ(finished, 1);
    // The object may be gone already or still waiting for its destruction; both count as released.
    // The index is reached only if the list is not empty.
    EXPECT_TRUE(boot->HostObject()->GetComponentsInChildren<CardPackShowLogicScript>(true).empty() ||
                boot->HostObject()
                    ->GetComponentsInChildren<CardPackShowLogicScript>(true)[0]
                    ->GetGameObject()
                    ->DestroyPending())
        << "the script's instance is released";

    // Nothing to show, or the module gone: finished at once.
    service.ShowCardPackOpen({}, [&] { ++finished; });
    // No frame has run since the call, so the callback came from inside it.
    EXPECT_EQ(finished, 2);
    // With a null config the service finishes at once even though it has a pack to show, and the
    // frames below confirm that no view comes up later.
    ZurCard::LogicSystem::CardPackService orphan(*entry, nullptr);
    orphan.ShowCardPackOpen({CardPackReward(1001, 5, 3)}, [&] { ++finished; });
    EXPECT_EQ(finished, 3);
    for (int i = 0; i < 3; ++i) Frame();
    EXPECT_TRUE(Shown().empty());
}

}  // namespace
