// The golden treasure's icon picture swapped for its currency art by the client game value.
#include "activities/entrance/activity_icon_replace.h"

#include <gtest/gtest.h>

#include "engine/game_object.h"
#include "entrance_test_support.h"
#include "home/currency/art_currency_view.h"

namespace entrancetest {
namespace {

using Corvane::Activity::Icons::ActivityIconReplace;

// Feeds the client game value that decides on the swap through the config table, so the component
// reads it the way it reads any row.
class ActivityIconReplaceTest : public EntranceTest {
protected:
    void SetIconType(const std::string& value) {
        std::string text =
            "Key,Value,U0_0,U1_0,U2_0,U0_2\n-,-,-,-,-,-\n-,-,-,-,-,-\ngolden_treasure_icon_type";
        // The five copies fill Value and the four U columns, so the result is the same whichever
        // column is read.
        for (int i = 0; i < 5; ++i) text += "," + value;
        tables->SetTableText("config_client_game", text + "\n");
    }
};

TEST_F(ActivityIconReplaceTest, OnlyIconTypeOneShowsCurrency400013AFrameAfterTheIconIsMade) {
    // ownView says whether the icon object already carries a currency view; replaced says whether
    // the currency must change.
    struct Case {
        const char* value;
        bool ownView;
        bool replaced;
    };
    for (const auto& c :
         {Case{"0", false, false}, Case{"2", true, false}, Case{"1", false, true}, Case{"1", true, true}}) {
        SCOPED_TRACE(std::string(c.value) + (c.ownView ? " with its own view" : ""));
        SetIconType(c.value);
        auto* object = engine::GameObject::Create("GoldenTreasureIcon");
        ArtCurrency::View::ArtCurrencyView* own = nullptr;
        if (c.ownView) own = object->AddComponent<ArtCurrency::View::ArtCurrencyView>();
        auto* replace = object->AddComponent<ActivityIconReplace>();
        // Assigned before a frame runs, since the swap looks at it later; it holds null in the
        // cases without an own view.
        replace->artCurrencyView = engine::Ref<ArtCurrency::View::ArtCurrencyView>(own);
        EXPECT_EQ(object->GetComponent<ArtCurrency::View::ArtCurrencyView>(), own)
            << "nothing before the step";
        // The swap is deferred, so frames have to pass before the outcome can be read.
        engine.RunFrames(2);
        auto* shown = object->GetComponent<ArtCurrency::View::ArtCurrencyView>();
        if (c.replaced) {
            ASSERT_TRUE(shown);
            EXPECT_EQ(shown->CurrencyType(), ActivityIconReplace::ReplacedCurrency);
            if (own) {
                EXPECT_EQ(shown, own) << "its own view is used, none added";
            }
        } else {
            // Without an own view this also proves that none was added, as both sides are null.
            EXPECT_EQ(shown, own) << "left alone";
            if (own) {
                EXPECT_NE(own->CurrencyType(), ActivityIconReplace::ReplacedCurrency);
            }
        }
        // The extra frame lets the destruction finish before the next case creates an object of
        // the same name.
        engine::Object::Destroy(object);
        engine.RunFrames(1);
    }
}

}  // namespace
}  // namespace entrancetest
