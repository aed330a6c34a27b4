/*
 * Lets popup tests run without asset files by linking everything through the class name. The
 * provider turns a popup class into a path, the fixture's template loader cuts the name back out
 * of that path, and the view text built for that name creates the component registered under it.
 * These three spellings have to agree. Once a popup lives, its hooks append to the running test's
 * trace through a global pointer, and tests drain that trace between actions. SetUp must have run
 * before a test touches the manager.
 */
#pragma once
// Popups that write down every lifecycle step and focus notice, made from a small view asset
// whose root carries the popup, a canvas with a hit-tester, a cover and a content panel.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <typeindex>
#include <vector>

#include "core/log/log_manager.h"
#include "core/pattern/singleton_registry.h"
#include "core/pattern/type_name.h"
#include "core/platform/coroutine_util.h"
#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/ui/raycaster.h"
#include "engine/ui/tween/tween.h"
#include "engine/ui/view/component_registry.h"
#include "engine/ui/view/view_asset.h"
#include "home/popup_stack/popup/popup_base.h"
#include "home/popup_stack/popup/popup_manager.h"
#include "testing/log/log_recorder.h"

namespace popuptest {

using Corvane::Home::Popup::IPopup;
using Corvane::Home::Popup::PopupManager;
using Corvane::Home::Popup::PopupNoneParam;
using Trace = std::vector<std::string>;

// Set to the fixture's trace in SetUp and back to null in TearDown; while it is null, steps are
// dropped.
inline Trace* gTrace = nullptr;

class Recorder : public Corvane::Home::Popup::PopupBaseV2<PopupNoneParam> {
public:
    // Answers to the manager's questions, kept as plain fields so that a test can change them
    // after the push, as long as it does so before the manager asks.
    bool onTop = true, autoDeactive = true, reusable = true;
    std::function<void()> onInit, onDidAppear;

    bool CanBeOnTopOfOtherPopup() override { return onTop; }
    bool CanBeAutoDeactive() override { return autoDeactive; }
    bool CanBeReusable() override { return reusable; }

protected:
    // An entry is the object's name, a space and the step, such as "PopB OnInit". The name comes
    // from the root of the view asset, which is named after the class.
    void Note(const char* step) {
        if (gTrace) gTrace->push_back(GetGameObject()->Name() + " " + step);
    }
    void OnInit() override {
        Note("OnInit");
        // Runs after the note, so the step is in the trace even if the callback throws or closes
        // the popup.
        if (onInit) onInit();
    }
    void WillAppear() override { Note("WillAppear"); }
    void DidAppear() override {
        Note("DidAppear");
        if (onDidAppear) onDidAppear();
    }
    void WillDisappear() override { Note("WillDisappear"); }
    void DidDisappear() override { Note("DidDisAppear"); }
    void OnFinish() override { Note("OnFinish"); }
    void OnWillGainFocus() override { Note("WillGainFocus"); }
    void OnDidGainFocus() override { Note("DidGainFocus"); }
    void OnWillLoseFocus() override { Note("WillLoseFocus"); }
    void OnDidLoseFocus() override { Note("DidLoseFocus"); }
};
// Empty, but separate types are needed: paths, pooling and closing by type all go by the exact
// class.
class PopA : public Recorder {};
class PopB : public Recorder {};
class PopC : public Recorder {};
class PopSub : public PopA {};  // pooled apart from PopA
class Unregistered : public Recorder {};

struct NumberParam : PopupNoneParam {
    int value = 0;
};
// Not a Recorder: it leaves no trace and has none of the switches above. It serves the tests of
// parameter passing.
class PopNumber : public Corvane::Home::Popup::PopupBaseV2<NumberParam> {};

// The popup's view: a full-screen root with the popup, its canvas and hit-tester, a cover image
// and a content panel with a canvas of its own.
inline std::string PopupAsset(const std::string& type, const std::string& coverColor = "[0, 0, 0, 1]",
                              const std::string& panelColor = "[1, 0, 0, 1]",
                              const std::string& panelAt = "[0, 0]") {
    // The type is written twice: as the root's name, which the trace shows, and as the component
    // to create. The refs "cover" and "panel" must match the ids of the two images further down,
    // or the popup has no backdrop or content to animate.
    return R"({"format": 1, "root": {"name": ")" + type + R"(",
      "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
      "components": [{"type": "Canvas"}, {"type": "GraphicRaycaster"},
                     {"type": ")" +
           type + R"(", "fields": {"cover": {"ref": "cover"}, "content": {"ref": "panel"}}}],
      "children": [
        {"name": "Cover", "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
         "components": [{"type": "Image", "id": "cover", "fields": {"color": )" +
           coverColor + R"(}}]},
        {"name": "Content", "rect": {"anchorMin": [0.5, 0.5], "anchorMax": [0.5, 0.5], "sizeDelta": [100, 100],
                                      "anchoredPosition": )" +
           panelAt + R"(},
         "components": [{"type": "Image", "id": "panel", "fields": {"color": )" +
           panelColor + R"(}}],
         "children": [{"name": "Badge", "rect": {"sizeDelta": [10, 10]}, "components": [{"type": "Canvas"}]}]}
      ]}})";
}

// The name has to equal the "type" in the view text. The downcast holds because the component
// handed to the function is the one registered here as T.
template <class T>
void RegisterPopupType(const std::string& name) {
    engine::view::ComponentRegistry::Register<T>(
        name, [](engine::Component& c, const engine::view::ComponentFields& f) {
            static_cast<T&>(c).ApplyTemplateFields(f);
        });
}

// The view text names this component, so it must be registered too; it has no fields there, hence
// the empty function.
inline void RegisterRaycaster() {
    engine::view::ComponentRegistry::Register<engine::ui::GraphicRaycaster>(
        "GraphicRaycaster", [](engine::Component&, const engine::view::ComponentFields&) {});
}

// Paths by class name, for every class but Unregistered.
class TestProvider : public Corvane::Home::Popup::IPrefabPathProvider {
public:
    // PopA gives "Popups/PopA.view". The loader in SetUp depends on this exact prefix and suffix.
    // No path makes the push throw.
    std::optional<std::string> GetPrefabPath(const std::type_info& type) override {
        std::string name = core::ShortTypeName(type);
        if (name == "Unregistered") return std::nullopt;
        return "Popups/" + name + ".view";
    }
    bool IsAddressable(const std::type_info&) override { return true; }
};

class PopupTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Comes before the calls below, since they configure the singletons this test is going to
        // use.
        QxLib::Basic::Pattern::ResetAllSingletonsForTests();
        Basic::Log::LogManager::Instance().AddLogger(
            std::make_unique<corvane::testing::LogRecorder>(&logged));
        gTrace = &trace;
        RegisterRaycaster();
        RegisterPopupType<PopA>("PopA");
        RegisterPopupType<PopB>("PopB");
        RegisterPopupType<PopC>("PopC");
        RegisterPopupType<PopSub>("PopSub");
        RegisterPopupType<PopNumber>("PopNumber");
        popups().Init({std::make_shared<TestProvider>()});
        popups().SetTemplateLoader([this](const std::string& path, bool, engine::GameObject* parent) {
            // Counted before the failure check, so failed loads count as well. Tests read it to
            // tell a pooled popup from a newly made one.
            ++loads;
            // Drops "Popups/" (7 characters) and ".view" (5), 12 together: the 16 characters of
            // "Popups/PopA.view" leave 4, "PopA".
            const std::string name = path.substr(7, path.size() - 12);
            // Plays a missing template. The cast gives both returns of the lambda the same type,
            // which its deduced return type requires.
            if (name == "PopC" && !hasC) return static_cast<engine::GameObject*>(nullptr);
            return engine::view::ViewAsset::Parse(PopupAsset(name), path)->Instantiate(parent);
        });
    }
    void TearDown() override {
        // Has to happen before the trace dies. Members are destroyed in reverse order, so the
        // engine and any popups it still holds outlive the trace, and a late hook would write into
        // a destroyed vector.
        gTrace = nullptr;
        engine::tween::Tweens::Clear();
        QxFramework::CoroutineUtil::ResetForTests();
        engine::view::ComponentRegistry::ResetForTests();
        QxLib::Basic::Pattern::ResetAllSingletonsForTests();
    }

    static PopupManager& popups() { return PopupManager::Instance(); }
    // Long enough for the content pop (0.22 s) and the cover fade.
    void Settle() { engine.RunFrames(40); }
    // Empties the trace as it returns it, so each check sees just the steps since the previous
    // call.
    std::vector<std::string> Take() { return std::exchange(trace, {}); }

    engine::Engine engine;
    Trace trace;
    std::vector<corvane::testing::LoggedLine> logged;
    int loads = 0;
    bool hasC = true;
};

}  // namespace popuptest
