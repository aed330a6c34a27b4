/*
 * Moves small rects in and out of a trigger box and checks which of them it reports as entered.
 * The fixture builds a canvas with one 100 x 100 box, whose handler appends the name of each body
 * it is told of to a shared list. Nothing is reported until a test calls Check, and the box
 * remembers between calls who was inside, so the order of moves and checks decides the result.
 */
#include <string>
#include <vector>

#include "engine/tests/test_support.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/trigger_box.h"

namespace engine::testing {
namespace {

using ui::RectTransform;
using ui::Vector2;

class UiTriggerBox : public EngineTest {
protected:
    UiTriggerBox() {
        auto* canvas = GameObject::Create("Canvas");
        canvas->AddComponent<ui::Canvas>();
        root = RectTransform::Ensure(canvas);
        root->SetSizeDelta({1000, 1000});
        auto* area = Rect("Area", {0, 0}, {100, 100});
        box = area->GetGameObject()->AddComponent<ui::TriggerBox2D>();
        box->onEnter = [this](GameObject& body) { entered.push_back(body.Name()); };
    }
    RectTransform* Rect(const std::string& name, Vector2 at, Vector2 size) {
        auto* rt = RectTransform::Create(name, root->GetGameObject());
        rt->SetSizeDelta(size);
        rt->SetAnchoredPosition(at);
        return rt;
    }
    RectTransform* Body(const std::string& name, Vector2 at) {
        auto* rt = Rect(name, at, {20, 20});
        rt->GetGameObject()->AddComponent<ui::TriggerBody2D>();
        return rt;
    }

    RectTransform* root = nullptr;
    ui::TriggerBox2D* box = nullptr;
    std::vector<std::string> entered;
};

TEST_F(UiTriggerBox, OneEnterPerEntryForActiveBodiesOnly) {
    auto* a = Body("a", {300, 0});
    auto* b = Body("b", {0, 0});
    // Same place and size as b but without a TriggerBody2D, so its name in the list would mean
    // that plain rects count too.
    auto* plain = Rect("plain", {0, 0}, {20, 20});
    (void)plain;
    struct Step {
        const char* what;
        Vector2 aAt;
        bool bActive;
        std::vector<std::string> entered;
    };
    // The steps build on each other. At 55 with centred pivots, a spans 45 to 65 and the box ends
    // at 50, so an overlap of 5 is enough.
    const std::vector<Step> steps{
        {"b inside from the start; a outside", {300, 0}, true, {"b"}},
        {"both stay: no second enter", {300, 0}, true, {}},
        {"a touches the edge", {55, 0}, true, {"a"}},
        {"a leaves", {300, 0}, true, {}},
        {"a comes back: a new entry", {0, 0}, true, {"a"}},
        {"b turned off takes no part", {0, 0}, false, {}},
        {"b back on enters again", {0, 0}, true, {"b"}},
    };
    for (const auto& s : steps) {
        a->SetAnchoredPosition(s.aAt);
        b->GetGameObject()->SetActive(s.bActive);
        // Drops the names of the step before; what the box remembers stays.
        entered.clear();
        box->Check();
        EXPECT_EQ(entered, s.entered) << s.what;
    }
}

TEST_F(UiTriggerBox, AHandlerMayTurnOffTheBodiesItIsTold) {
    Body("a", {0, 0});
    Body("b", {10, 10});
    box->onEnter = [this](GameObject& body) {
        entered.push_back(body.Name());
        // This also turns off b, still waiting for its turn in the same pass, so activity has to
        // be tested just before each report.
        for (auto* other : ui::TriggerBody2D::All()) other->GetGameObject()->SetActive(false);
    };
    box->Check();
    EXPECT_EQ(entered, std::vector<std::string>{"a"}) << "b went before its turn";
    box->GetGameObject()->SetActive(false);
    box->Check();
    EXPECT_EQ(entered.size(), 1u);
}

}  // namespace
}  // namespace engine::testing
