#pragma once
// Tables and containers on the headless scroll test screen (100 pixels per layout unit), with
// items that are dictionaries carrying an "id", and item views whose own data trees receive
// "index" and "item".
#include <string>
#include <vector>

#include "core/logic/object.h"
#include "core/logic/value.h"
#include "engine/game_object.h"
#include "ui_binding/logic/ui_logic.h"
#include "ui_kit/tests/scroll_fixture.h"

namespace ArtCore::testing {

using Corvane::UI::testing::ScrollTest;
using engine::ui::RectTransform;
using engine::ui::Vector2;
using Logic::Dictionary;
using Logic::List;
using Logic::Object;
using Logic::Value;

class ArtListTest : public ScrollTest {
public:
    ~ArtListTest() override { Logic::Ui::UiLogic::ResetForTests(); }

    static Object Item(const std::string& id, Dictionary more = {}) {
        more.Set("id", Object(id));
        return Object(std::move(more));
    }
    static List Items(int count, const std::string& prefix = "r") {
        List items;
        for (int i = 0; i < count; ++i) items.push_back(Item(prefix + std::to_string(i)));
        return items;
    }
    // An item view with its own data tree.
    static engine::GameObject* ItemView(engine::GameObject* parent, Vector2 size,
                                        const std::string& name = "item") {
        auto* rect = RectTransform::Create(name, parent);
        rect->SetSizeDelta(size);
        rect->GetGameObject()->AddComponent<Logic::Ui::UiLogic>();
        return rect->GetGameObject();
    }
    static Object Bound(engine::GameObject* view, const std::string& key) {
        return Logic::Ui::UiLogic::GetData(view)->Get({key});
    }
    static std::string BoundId(engine::GameObject* view) {
        return Value::StringValue(Value::Get(Bound(view, "item"), "id")).value_or("<none>");
    }
};

}  // namespace ArtCore::testing
