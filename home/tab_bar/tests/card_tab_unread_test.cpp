// The card tab's "!" marks follow what the card collection reports, on its own tab only.
#include "home/tab_bar/card_tab_unread.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include "cards/card_unread_controller.h"
#include "engine/tests/test_support.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "ui_kit/components/ui_label_point.h"

namespace Corvane::Card {
namespace {

using engine::ui::RectTransform;

// A card source that the tests steer by hand. Setting `unread` alone tells nobody; Changed() has
// to follow to run the stored observers.
class FakeUnread final : public Cards::ICardUnreadController {
public:
    bool unread = false;
    std::vector<std::function<void()>> observers;
    bool IsTabUnread() override { return unread; }
    void AddObserver(std::function<void()> observer) override { observers.push_back(std::move(observer)); }
    void Changed() {
        for (auto& o : observers) o();
    }
};

class CardTabUnreadTest : public engine::testing::EngineTest {
protected:
    // `cards` is declared last, but members are initialised before the constructor body runs, so
    // the pointer passed on here is not null. The destructor clears the instance, so the fake does
    // not stay set for a later test.
    CardTabUnreadTest() { Cards::ICardUnreadController::SetInstance(cards); }
    ~CardTabUnreadTest() override { Cards::ICardUnreadController::SetInstance(nullptr); }

    Infrastructure::Component::UiLabelPoint* Point(engine::GameObject* parent) {
        auto* point = RectTransform::Create("point", parent)
                          ->GetGameObject()
                          ->AddComponent<Infrastructure::Component::UiLabelPoint>();
        point->redGo = RectTransform::Create("red", point->GetGameObject())->GetGameObject();
        point->redText = point->redGo->AddComponent<engine::ui::Text>();
        // Starts hidden, so a point found active later was switched on by the code under test.
        point->GetGameObject()->SetActive(false);
        return point;
    }
    // A tab button of `tag` with its marks and the badge.
    UI::UiSectionButton* Button(const std::string& tag) {
        auto* object = RectTransform::Create("button")->GetGameObject();
        auto* button = object->AddComponent<UI::UiSectionButton>();
        auto* mark = object->AddComponent<UI::UiSectionButtonMark>();
        mark->selectedPoint = Point(object);
        mark->unSelectPoint = Point(object);
        button->buttonMark = mark;
        object->AddComponent<CardTabUnread>();
        UI::UiSectionViewData data;
        data.sectionTag = tag;
        // The tag reaches the button only here, after CardTabUnread has been added. The tick then
        // runs one frame before a test reads the marks.
        button->Init(0, data, [](int) {});
        engine.Tick(1.0 / 60);
        return button;
    }
    static bool Marked(UI::UiSectionButton* button) {
        auto* mark = button->buttonMark;
        return mark->selectedPoint->GetGameObject()->ActiveSelf() &&
               mark->unSelectPoint->GetGameObject()->ActiveSelf() &&
               mark->selectedPoint->redText->GetText() == "!";
    }

    std::shared_ptr<FakeUnread> cards = std::make_shared<FakeUnread>();
};

TEST_F(CardTabUnreadTest, TheMarksFollowTheCardDataChanges) {
    cards->unread = true;
    auto* button = Button("card");
    EXPECT_TRUE(Marked(button));
    // Without an observer the Changed() calls below would do nothing, so the test stops here and
    // does not fail further down for a less clear reason.
    ASSERT_EQ(cards->observers.size(), 1u);
    cards->unread = false;
    cards->Changed();
    // The points are checked one by one, since Marked is already false when just one of them is
    // hidden.
    EXPECT_FALSE(button->buttonMark->selectedPoint->GetGameObject()->ActiveSelf());
    EXPECT_FALSE(button->buttonMark->unSelectPoint->GetGameObject()->ActiveSelf());
    cards->unread = true;
    cards->Changed();
    EXPECT_TRUE(Marked(button));
}

TEST_F(CardTabUnreadTest, AnotherTabAndTheStandInShowNoMarks) {
    cards->unread = true;
    auto* other = Button("home");
    EXPECT_FALSE(other->buttonMark->selectedPoint->GetGameObject()->ActiveSelf());
    // A tab other than the card's must not even listen to the card data.
    EXPECT_TRUE(cards->observers.empty());
    // The fake still reports unread, so a card tab that went on using it would show its mark.
    Cards::ICardUnreadController::SetInstance(nullptr);
    auto* card = Button("card");
    EXPECT_FALSE(card->buttonMark->selectedPoint->GetGameObject()->ActiveSelf())
        << "nothing new without cards";
}

}  // namespace
}  // namespace Corvane::Card
