/*
 * Builds a scene of buttons for trying out the log manager by hand, and runs the check behind the
 * button pressed. RegisterLogTestsScene creates the buttons from ButtonNames and then adds the
 * LogTests component, whose Start finds them again by name and ties each to its check. The last
 * button runs all the checks in turn as a routine. ButtonNames and kChecks are matched by index,
 * so their order has to stay the same.
 */
#include "remote_config/drosk/log_tests.h"

#include <chrono>
#include <exception>
#include <random>
#include <stdexcept>
#include <thread>

#include "core/log/log_manager.h"
#include "engine/game_object.h"
#include "engine/thread_pool.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/waits.h"

namespace Basic::Log {
namespace {

using Check = void (*)();

// Entry i belongs to name i of ButtonNames. That list has one name more, "OneForAll", whose index
// 5 lies past this table and so selects the routine in Start.
constexpr Check kChecks[] = {&LogTests::Info, &LogTests::FatalError, &LogTests::Exception,
                             &LogTests::LongText, &LogTests::Thread};

engine::ui::Button* FindButton(engine::Scene& scene, const std::string& name) {
    for (std::size_t i = 0; i < scene.RootCount(); ++i)
        for (auto* button : scene.Root(i)->GetComponentsInChildren<engine::ui::Button>(true))
            if (button->GetGameObject()->Name() == name) return button;
    return nullptr;
}

}  // namespace

const std::vector<std::string>& LogTests::ButtonNames() {
    // Allocated once and not freed, so the returned reference stays good even while other static
    // objects are destroyed at exit.
    static const auto* names =
        new std::vector<std::string>{"Info", "FatalError", "Exception", "LongText", "Thread", "OneForAll"};
    return *names;
}

void LogTests::FatalError() {
    LogManager::LogFatal("Fatal Error", nullptr, "Log", "P3");
}

void LogTests::Exception() {
    // make_exception_ptr wraps the error without throwing it, so the logger gets an exception with
    // an empty message text.
    LogManager::LogFatal("", std::make_exception_ptr(std::runtime_error("Test Log - Unhandled Exception")),
                         "Log", "P3");
}

void LogTests::Thread() {
    std::mt19937 random(
        static_cast<std::mt19937::result_type>(std::chrono::system_clock::now().time_since_epoch().count()));
    const int ms = std::uniform_int_distribution<int>(0, 4999)(random);
    // The job sleeps 0 to 4999 ms on a pool thread and logs nothing itself. It takes ms by value
    // because this function has returned by the time it may run.
    engine::ThreadPool::Run([ms] { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); });
}

void LogTests::Start() {
    engine::Scene* scene = GetGameObject()->GetScene();
    if (!scene) return;
    const auto& names = ButtonNames();
    for (std::size_t i = 0; i < names.size(); ++i) {
        engine::ui::Button* button = FindButton(*scene, names[i]);
        // A missing button is skipped and left out of bound_, which counts the buttons tied to a
        // check.
        if (!button) continue;
        ++bound_;
        if (i < std::size(kChecks)) {
            button->onClick.Add(kChecks[i]);
        } else {
            button->onClick.Add([this] { StartRoutine(OneForAll()); });
        }
    }
}

// Waits before the first check and between checks, so the five start after waits of 3, 6, 9, 12
// and 15 seconds in total.
engine::Routine LogTests::OneForAll() {
    co_yield engine::WaitSeconds(3);
    for (std::size_t i = 0; i < std::size(kChecks); ++i) {
        if (i > 0) co_yield engine::WaitSeconds(3);
        kChecks[i]();
    }
}

void RegisterLogTestsScene(engine::SceneManager& scenes) {
    scenes.Register(LogTestsSceneName, [](engine::Scene&) {
        auto* canvasRect = engine::ui::RectTransform::Create(LogTestsSceneName);
        canvasRect->SetAnchorMin({0, 0});
        canvasRect->SetAnchorMax({1, 1});
        canvasRect->SetSizeDelta({0, 0});
        auto* canvas = canvasRect->GetGameObject();
        canvas->AddComponent<engine::ui::Canvas>();
        const auto& names = LogTests::ButtonNames();
        for (std::size_t i = 0; i < names.size(); ++i) {
            auto* rect = engine::ui::RectTransform::Create(names[i], canvas);
            rect->SetAnchorMin({0.5f, 1});
            rect->SetAnchorMax({0.5f, 1});
            rect->SetPivot({0.5f, 1});
            rect->SetSizeDelta({480, 120});
            // Offsets run down from the top edge: the first button is at -60 and the sixth at -60
            // - 160 * 5 = -860. A height of 120 in steps of 160 leaves gaps of 40.
            rect->SetAnchoredPosition({0, -60.0f - 160.0f * static_cast<float>(i)});
            auto* object = rect->GetGameObject();
            object->AddComponent<engine::ui::Image>();
            object->AddComponent<engine::ui::Button>();
            auto* labelRect = engine::ui::RectTransform::Create("Label", object);
            labelRect->SetAnchorMin({0, 0});
            labelRect->SetAnchorMax({1, 1});
            labelRect->SetSizeDelta({0, 0});
            auto* label = labelRect->GetGameObject()->AddComponent<engine::ui::Text>();
            label->SetFontSize(40);
            label->SetAlignment(engine::ui::TextAnchor::MiddleCenter);
            label->SetText(names[i]);
        }
        // Added last, so that the buttons exist whenever Start looks for them.
        canvas->AddComponent<LogTests>();
    });
}

}  // namespace Basic::Log
