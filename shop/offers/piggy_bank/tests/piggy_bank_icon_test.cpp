/*
 * Plays the icon's coin count-up on a hand-built object and checks the sequence of texts and the
 * final full look. CountUp wires one label and two state objects into the prefab script, starts
 * the animation and ticks the engine, noting the label as it changes. The cases then compare that
 * list with the expected steps.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/routines/ruvel_coroutine.h"
#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "shop/offers/piggy_bank/art_activity_piggy_bank.h"

namespace {

using ArtActivityPiggyBank::Art::ArtPiggyBankIconPrefab;

class PiggyBankIconTest : public ::testing::Test {
protected:
    // Coroutine state outlives a single test, so it is reset on both sides.
    PiggyBankIconTest() { RuvelCoroutine::ResetForTests(); }
    ~PiggyBankIconTest() override { RuvelCoroutine::ResetForTests(); }

    // The texts the icon showed, with the frame's time in steps of 0.07 s.
    std::vector<std::string> CountUp(std::int32_t target, std::int32_t add, std::int32_t full,
                                     bool& fullLook) {
        auto* object = engine::ui::RectTransform::Create("Icon")->GetGameObject();
        auto* icon = object->AddComponent<ArtPiggyBankIconPrefab>();
        auto* label = engine::ui::RectTransform::Create("Coins", object)
                          ->GetGameObject()
                          ->AddComponent<engine::ui::Text>();
        auto* fullObject = engine::ui::RectTransform::Create("Full", object)->GetGameObject();
        auto* coinObject = engine::ui::RectTransform::Create("CoinLook", object)->GetGameObject();
        // Starts hidden, so the full look at the end must come from the animation.
        fullObject->SetActive(false);
        icon->coinStrSetText = {engine::Ref<engine::ui::Text>(label)};
        icon->fullStateSetActive = {engine::Ref<engine::GameObject>(fullObject)};
        icon->coinLookSetActive = {engine::Ref<engine::GameObject>(coinObject)};
        label->SetText("before");
        RuvelCoroutine::StartCoroutine(icon->AddCoinAnimation(target, add, full));
        std::vector<std::string> shown;
        // 120 frames of 1/60 s are 2 s, well over the 0.7 s that ten steps of 0.07 s take.
        for (int frame = 0; frame < 120; ++frame) {
            // Noted before the tick and only on a change, so frames between two steps add no
            // entry.
            if (shown.empty() || shown.back() != label->GetText()) shown.push_back(label->GetText());
            e.Tick(1 / 60.0);
        }
        fullLook = fullObject->ActiveSelf() && !coinObject->ActiveSelf();
        return shown;
    }

    engine::Engine e;
};

// For 125 coins the count starts from 1,000 and adds 12 a step; nine steps reach 1,108, and the
// last writes 1,125 instead of 1,120.
TEST_F(PiggyBankIconTest, TheCountUpStepsToTheNewTotalAndTurnsFullAtTheCapacity) {
    struct Case {
        const char* name;
        std::int32_t target, add, full;
        std::vector<std::string> shown;
        bool fullLook;
    } cases[] = {
        {"7 coins: 7 steps of 1", 500, 7, 1000, {"494", "495", "496", "497", "498", "499", "500"}, false},
        {"125 coins: 10 steps of 12, the last exact",
         1125,
         125,
         2000,
         {"1012", "1024", "1036", "1048", "1060", "1072", "1084", "1096", "1108", "1125"},
         false},
        {"reaching the capacity",
         1000,
         10,
         1000,
         {"991", "992", "993", "994", "995", "996", "997", "998", "999", "1000"},
         true},
        {"nothing added writes no text", 1000, 0, 1000, {"before"}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        bool fullLook = false;
        std::vector<std::string> shown = CountUp(c.target, c.add, c.full, fullLook);
        // The starting text is dropped where coins are added, but kept where none are, as there it
        // proves that no text was written.
        if (!shown.empty() && shown.front() == "before" && c.add > 0) shown.erase(shown.begin());
        EXPECT_EQ(shown, c.shown);
        EXPECT_EQ(fullLook, c.fullLook);
    }
}

}  // namespace
