// The endless riches row and cards on a small hand-built row of seven slots, and the entrance
// icon's data: the claim animation and its timing, the cards' looks, the reward cells, the icon's
// countdown and corner mark.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/platform/date_time_utils.h"
#include "core/routines/ruvel_coroutine.h"
#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/ui/rect_transform.h"
#include "shop/offers/endless_riches/ui/art_endless_riches_views.h"
#include "shop/offers/endless_riches/ui/endless_riches_home.h"

namespace {

using namespace ArtActivityEndlessRiches::View;
using ArtActivityEndlessRiches::Def::RewardData;
using Location = ArtTile::Outlet::ArtTileHomeActivityLocation;

// Builds the item behind one card. Id 1 alone is open and highlighted, as the head of a row is.
// The reward string splits on ';' and the number before each '_' becomes a reward id, so
// "100_10;502_1" gives two entries, 100 and 502, while the amounts stay only in the string.
ItemDataPtr Item(int id, const std::string& reward = "100_10") {
    auto item = std::make_shared<ArtActivityEndlessRiches::Def::ItemData>();
    item->Id = std::to_string(id);
    item->Reward = reward;
    item->BtnTitle = "t" + item->Id;
    item->IsLock = id != 1;
    item->IsHighlight = id == 1;
    std::size_t at = 0;
    for (;;) {
        const auto end = reward.find(';', at);
        const auto part = reward.substr(at, end == std::string::npos ? std::string::npos : end - at);
        // std::stoi throws on a part that does not start with a number, so a test's reward string
        // must have no empty part, such as a trailing ';' would leave.
        item->Rewards.push_back(
            {std::stoi(part.substr(0, part.find('_'))), std::make_shared<ArtCurrency::Def::CurrencyInfo>()});
        if (end == std::string::npos) break;
        at = end + 1;
    }
    return item;
}

class EndlessRichesViewsTest : public ::testing::Test {
protected:
    // The coroutine reset runs on both sides of a test, here before the row is built and again in
    // the destructor.
    EndlessRichesViewsTest() {
        RuvelCoroutine::ResetForTests();
        auto* root = engine::ui::RectTransform::Create("Row")->GetGameObject();
        auto* slots = engine::ui::RectTransform::Create("Slots", root)->GetGameObject();
        // The slots stand 200 apart, so slot 3 is at x = 600 and no two share a place. Row() needs
        // that to tell a card in its own slot from one in a neighbour's.
        for (int i = 0; i < 7; ++i) {
            auto* slot = engine::ui::RectTransform::Create("Slot" + std::to_string(i), slots);
            slot->SetSizeDelta({150, 200});
            slot->SetAnchoredPosition({static_cast<float>(i) * 200, 0});
        }
        list = root->AddComponent<ArtEndlessRichesListView>();
        list->positionParent = engine::Ref<engine::GameObject>(slots);
        list->itemParent = engine::Ref<engine::GameObject>(
            engine::ui::RectTransform::Create("Items", root)->GetGameObject());
        auto* mask = engine::ui::RectTransform::Create("Mask", root)->GetGameObject();
        // The mask starts hidden, so finding it active during a claim shows that the claim
        // switched it on.
        mask->SetActive(false);
        list->fullScreenMask = engine::Ref<engine::GameObject>(mask);
        // Taps are kept in order as item ids, with "-" standing for a tap that came without an
        // item.
        list->onItemClick = [this](const ItemDataPtr& item) { tapped.push_back(item ? item->Id : "-"); };
    }
    ~EndlessRichesViewsTest() override { RuvelCoroutine::ResetForTests(); }

    // Card ids in slot order, each at its slot's place ("?" where it is not).
    std::string Row() const {
        std::string row;
        const auto cards = list->Cards();
        for (std::size_t i = 0; i < cards.size(); ++i) {
            auto* rect = dynamic_cast<engine::ui::RectTransform*>(cards[i]->GetTransform());
            const bool placed = rect->AnchoredPosition() == list->SlotPosition(i);
            row += (row.empty() ? "" : " ") + cards[i]->GetItemData()->Id + (placed ? "" : "?");
        }
        return row;
    }
    // Frames until the claim animation has ended.
    int FramesToClaim(const ItemDataPtr& item) {
        // A claim the list turns down leaves Animating() false, so the loop is skipped and the
        // result is 0 frames.
        list->ClaimRichItem(item);
        int frames = 0;
        // The cap ends the loop if the animation never finishes. The tests count 60 frames to a
        // second, so 1000 frames are about 16.7 s, well past the longest claim expected here.
        while (list->Animating() && frames < 1000) {
            engine.RunFrames(1);
            ++frames;
        }
        return frames;
    }

    // Members are constructed before the constructor's body runs, so the engine already exists
    // when the body creates its first object.
    engine::Engine engine;
    ArtEndlessRichesListView* list = nullptr;
    std::vector<std::string> tapped;
};

// Follows one row through two claims: the first with a three-part reward and the second with a
// single part, so that the two durations can be compared. It also checks that the seventh card,
// hidden at first, is shown once the row has moved.
TEST_F(EndlessRichesViewsTest, AClaimSlidesTheRowOnAndTheNewcomerComesIn) {
    std::vector<ItemDataPtr> items;
    for (int id = 1; id <= 6; ++id) items.push_back(Item(id, id == 1 ? "100_10;502_1;503_1" : "100_10"));
    list->SetRichesItems(items);
    // Six items and this standby fill all seven slots; the standby's card is the last one in
    // Cards().
    list->SetStandbyRichesItem(Item(7));
    engine.RunFrames(1);
    EXPECT_EQ(Row(), "1 2 3 4 5 6 7");
    EXPECT_EQ(list->Cards().back()->effectTransform->localScale.x, 0) << "the newcomer waits unseen";

    // Card 2 is second in the row, so this claim must start nothing. The two frames give a wrongly
    // started animation time to show.
    list->ClaimRichItem(Item(2));
    engine.RunFrames(2);
    EXPECT_FALSE(list->Animating()) << "only the first card's offer is claimed";

    // Three reward parts: 2 x 0.5 s, 0.5 s after the hide, 5 slides of 0.3 s and 0.5 s at the end.
    list->ClaimRichItem(items[0]);
    engine.RunFrames(1);
    EXPECT_TRUE(list->fullScreenMask->ActiveSelf()) << "no taps while it plays";
    // Starts at 1 because the frame run for the mask check already belongs to the animation.
    int frames = 1;
    while (list->Animating() && frames < 1000) {
        engine.RunFrames(1);
        ++frames;
    }
    // The sum is 3.5 s, or 210 frames at 60 a second; the 0.1 s tolerance allows about 6 frames
    // either way.
    EXPECT_NEAR(frames / 60.0, 1.0 + 0.5 + 0.3 * 5 + 0.5, 0.1);
    EXPECT_FALSE(list->fullScreenMask->ActiveSelf());
    engine.RunFrames(1);
    EXPECT_EQ(Row(), "2 3 4 5 6 7");
    // Item(2) was built locked and without highlight, so an open, highlighted front card can only
    // come from the claim having moved it to the head.
    auto* next = list->Cards().front();
    EXPECT_TRUE(next->Highlighted());
    EXPECT_FALSE(next->Locked());
    EXPECT_EQ(list->Cards().back()->effectTransform->localScale.x, 1);

    // A single-part reward does not wait for its parts.
    list->SetStandbyRichesItem(Item(8));
    // The front card is now item 2 with the single part "100_10". Without the 1.0 s for parts the
    // expected time is 2.5 s, or 150 frames.
    EXPECT_NEAR(FramesToClaim(list->Cards().front()->GetItemData()) / 60.0, 0.5 + 0.3 * 5 + 0.5, 0.1);
}

TEST_F(EndlessRichesViewsTest, CardsShowTheirStateRewardsAndTaps) {
    // More items than slots: one card per slot.
    std::vector<ItemDataPtr> items;
    // Only item 2 has a single reward; the others have two. That gives neighbouring cards 0 and 1
    // the two cell sizes compared below.
    for (int id = 1; id <= 8; ++id) items.push_back(Item(id, id == 2 ? "905_1" : "100_10;502_1"));
    list->SetRichesItems(items);
    engine.RunFrames(1);
    ASSERT_EQ(list->Cards().size(), 7u);
    auto cards = list->Cards();
    EXPECT_EQ(cards[0]->Title(), "t1");
    EXPECT_FALSE(cards[0]->Locked());
    EXPECT_TRUE(cards[1]->Locked());
    EXPECT_EQ(cards[0]->GetRewardCount(), 2);

    // One reward shows at 0.7, two at full size.
    auto* single = cards[1]->rewardParent->Child(0);
    EXPECT_FLOAT_EQ(single->GetTransform()->localScale.x, 0.7f);
    EXPECT_FLOAT_EQ(cards[0]->rewardParent->Child(0)->GetTransform()->localScale.x, 1.0f);

    struct Cell {
        engine::GameObject* cell;
        bool bubble;
    };
    // The same check runs on both kinds of cell: the lone 905 reward must report BoxClick and the
    // 100 reward must not.
    for (const auto& c : {Cell{single, true}, Cell{cards[0]->rewardParent->Child(0), false}}) {
        auto* reward = c.cell->GetComponent<ArtRewardView>();
        ASSERT_TRUE(reward);
        EXPECT_EQ(reward->BoxClick(), c.bubble) << reward->Reward();
    }

    // A locked card plays its lock; the open one drops its lock. Both reach the popup.
    cards[1]->ItemClick();
    cards[0]->ItemClick();
    EXPECT_EQ(cards[1]->LockTaps(), 1);
    EXPECT_TRUE(cards[1]->Locked());
    EXPECT_EQ(cards[0]->LockTaps(), 0);
    EXPECT_FALSE(cards[0]->Locked());
    EXPECT_EQ(tapped, (std::vector<std::string>{"2", "1"}));
}

// IconDataOf is static and takes the loop as an argument, so the icon's data is checked without a
// plug-in object or a running event.
TEST(EndlessRichesIcon, CountsDownToTheLoopsLocalEndWithTheMarkTowardItsSide) {
    ZurActivityEndlessRiches::ActivityLoop loop;
    loop.RealEndTime = QxFramework::DateTime(2026, 3, 16);
    // The expected end is converted from the same date instead of being written as a literal.
    // Dividing by 1000 turns milliseconds into the seconds that CountdownTime holds.
    const std::int64_t end = QxFramework::DateTimeUtils::DateTimeToUnixMs(loop.RealEndTime) / 1000;
    struct Case {
        int location;
        const char* mark;
    };
    // Location values 1, 2 and 3 are cast straight to the enum, so renumbering it would break
    // these pairs.
    for (const auto& c : {Case{1, "Top"}, Case{2, "Left"}, Case{3, "Right"}}) {
        const auto data = ZurActivityEndlessRiches::ArtTileHomeActivityIconPlugin::IconDataOf(
            loop, 51, static_cast<Location>(c.location));
        EXPECT_EQ(data.AngleMaskDirection, c.mark) << c.location;
        EXPECT_EQ(data.Id, 51);
        EXPECT_EQ(data.StatusUiType, "Countdown");
        EXPECT_EQ(data.CountdownTime, end);
    }
}

}  // namespace
