/*
 * Gives the scroll tests a common start and end by resetting the process-wide state they touch:
 * singletons, screen, drag flags, tweens, coroutines and the event bus. Its helpers call a view's
 * drag handlers directly, without an event system, so time passes only when a test ticks the
 * engine.
 */
#pragma once
// A headless engine with a 1170-pixel-wide screen (100 pixels per layout unit) and helpers that
// build scroll views and feed them pointer events.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/event_bus/event_bus.h"
#include "core/log/log_manager.h"
#include "core/pattern/singleton_registry.h"
#include "core/platform/coroutine_util.h"
#include "engine/engine.h"
#include "engine/tests/test_support.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/screen.h"
#include "engine/ui/tween/tween.h"
#include "testing/log/log_recorder.h"
#include "ui_kit/layout/layout_control.h"
#include "ui_kit/scroll/base_scroll_view.h"
#include "ui_kit/scroll/ui_drag_direction_controller.h"
#include "ui_kit/scroll/ui_scroll_view.h"

namespace Corvane::UI::testing {

using engine::ui::PointerEventData;
using engine::ui::RectTransform;
using engine::ui::Vector2;

class ScrollTest : public engine::testing::EngineTest {
protected:
    static constexpr double kFrame = 1 / 60.0;

    // The singletons are reset first, because a reset after AddLogger would discard the recorder
    // again.
    ScrollTest() {
        QxLib::Basic::Pattern::ResetAllSingletonsForTests();
        Basic::Log::LogManager::Instance().AddLogger(
            std::make_unique<corvane::testing::LogRecorder>(&logged));
        engine::ui::Screen::SetSize(1170, 2532);
        UiDragDirectionController::SetCurrentDragDirection(UiDragDirectionController::DragDirection::Unknown);
        BaseScrollView::SetIsDrag(false);
        UiScrollView::SetIsDrag(false);
    }
    // The last reset drops the log manager while the vector its recorder writes to still exists,
    // since members are destroyed after this body.
    ~ScrollTest() override {
        engine::tween::Tweens::Clear();
        QxFramework::CoroutineUtil::ResetForTests();
        Basic::EventBus::EventBus::ResetForTests();
        engine::ui::Screen::Reset();
        Infrastructure::Layout::LayoutControl::ResetForTests();
        QxLib::Basic::Pattern::ResetAllSingletonsForTests();
    }

    // Matches any part of a recorded message, so callers need not know the full text.
    bool Logged(const std::string& text) const {
        for (const auto& line : logged)
            if (line.msg.find(text) != std::string::npos) return true;
        return false;
    }

    static RectTransform* Rect(const char* name, engine::GameObject* parent, Vector2 size) {
        auto* r = RectTransform::Create(name, parent);
        r->SetSizeDelta(size);
        return r;
    }

    // The default press is the centre of the 1170 x 2532 screen.
    static PointerEventData At(Vector2 pixels, Vector2 press = {585, 1266}) {
        PointerEventData e;
        e.position = pixels;
        e.pressPosition = press;
        return e;
    }

    // Begin at `from`, then move to each point in turn (pixels), without ending.
    template <class View>
    static void Drag(View* view, Vector2 from, std::initializer_list<Vector2> to) {
        // The press position stays at the start point for the whole drag; only the current
        // position changes.
        auto e = At(from, from);
        view->OnBeginDrag(e);
        for (Vector2 p : to) {
            auto m = At(p, from);
            view->OnDrag(m);
        }
    }
    template <class View>
    static void EndAt(View* view, Vector2 at, Vector2 from) {
        auto e = At(at, from);
        view->OnEndDrag(e);
    }

    std::vector<corvane::testing::LoggedLine> logged;

    // Sixty frames make one second, which the decay tests count on.
    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine.Tick(kFrame);
    }
};

}  // namespace Corvane::UI::testing
