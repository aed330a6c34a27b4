// An entrance icon asset placed in its slot: whatever its root's anchors and offset, it ends up
// centred in the slot and scaled to fit inside it.
#include "home/popup_stack/outlet/icon_slot_fit.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/tests/test_support.h"
#include "engine/ui/rect_transform.h"

namespace {

using engine::ui::RectTransform;

// One icon to place. The first case has its anchors in the middle and no offset. In the other two
// the offset is half the size, so an icon that kept its own anchors or offset would miss the
// slot's centre.
struct Asset {
    std::string name;
    engine::ui::Vector2 size, anchor, offset;
};

class IconSlotFitTest : public engine::testing::EngineTest {};

TEST_F(IconSlotFitTest, AnIconIsCentredInItsSlotAndFitsInsideIt) {
    const std::vector<Asset> assets{
        {"centred", {140, 170}, {0.5f, 0.5f}, {0, 0}},
        {"anchored at the top with an offset", {80, 100}, {0.5f, 1}, {-40, -50}},
        {"anchored at a corner", {120, 60}, {0, 0}, {60, 30}},
    };
    for (const auto& asset : assets) {
        SCOPED_TRACE(asset.name);
        auto* column = RectTransform::Create("Column", nullptr);
        // The column's scale of 25 makes the 1.7 slot 42.5 units wide in the world, so a fit
        // worked out from local sizes alone would come out wrong.
        column->SetSizeDelta({1.7f, 12});
        column->localScale = {25, 25, 1};
        auto* slot = RectTransform::Create("Slot", column->GetGameObject());
        slot->SetSizeDelta({1.7f, 1.7f});
        slot->SetAnchoredPosition({0, 3.15f});
        auto* icon = RectTransform::Create("Icon", nullptr);
        icon->SetAnchorMin(asset.anchor);
        icon->SetAnchorMax(asset.anchor);
        icon->SetSizeDelta(asset.size);
        icon->SetAnchoredPosition(asset.offset);

        ArtTile::Outlet::PlaceIconInSlot(*icon->GetGameObject(), *slot->GetGameObject());

        const auto room = slot->WorldRect();
        const auto drawn = icon->WorldRect();
        EXPECT_NEAR(drawn.Center().x, room.Center().x, 0.01f);
        EXPECT_NEAR(drawn.Center().y, room.Center().y, 0.01f);
        EXPECT_LE(drawn.width, room.width + 0.01f);
        EXPECT_LE(drawn.height, room.height + 0.01f);
        // The two upper bounds would also pass for an icon shrunk to nothing, so one side has to
        // reach the slot's edge. For 140 x 170 it is the height: 42.5 / 170 = 0.25, which makes
        // the icon 35 x 42.5.
        EXPECT_TRUE(drawn.width > room.width - 0.01f || drawn.height > room.height - 0.01f)
            << "as large as the slot allows";
        engine::Object::Destroy(column->GetGameObject());
        engine::Object::Destroy(icon->GetGameObject());
    }
}

}  // namespace
