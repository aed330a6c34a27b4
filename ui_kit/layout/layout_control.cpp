/*
 * Works out how the standard portrait layout maps to the screen and keeps one record per scene.
 * Awake computes the record with Fit and stores it through SetData, and the static getters read it
 * back through Current. A subscription to scene changes moves currentSceneIndex, so the getters
 * follow the active scene. The recorded sizes stay as they were at Awake until SetData is called
 * again, whereas GetSafeArea and LayoutToScreen read the pixel size of the screen on each call.
 */
#include "ui_kit/layout/layout_control.h"

#include "engine/engine.h"
#include "engine/scene.h"
#include "engine/ui/screen.h"

namespace Infrastructure::Layout {

namespace {

struct Records {
    std::map<int, LayoutRecord> byScene;
    int currentSceneIndex = 0;
    // -1 means that no scene has recorded yet. The first SetData fills it in, and later ones leave
    // it alone.
    int defaultSceneIndex = -1;
};

Records& TheRecords() {
    static Records records;
    return records;
}

int ActiveSceneHandle() {
    auto* engine = engine::Engine::Current();
    // Handle 0 stands for no engine or no active scene, so a record can still be stored and found.
    if (!engine) return 0;
    auto* scene = engine->Scenes().ActiveScene();
    return scene ? scene->Handle() : 0;
}

// Landscape screens are laid out as a 0.6 portrait.
float ViewRatioFor(float aspect) {
    return aspect > 1 ? 0.6f : aspect;
}

}  // namespace

// At aspect 0.5 the visible height is 11.7 / 0.5 = 23.4, the size 11.7 x 23.4 and heightRatio
// about 0.924. From 0.625 up the height stays at 25.32 with ratio 1 and the width grows instead:
// 0.75 gives 18.99 x 25.32.
LayoutRecord LayoutControl::Fit(float aspect) {
    LayoutRecord r;
    r.screenRatio = aspect;
    r.viewRatio = ViewRatioFor(aspect);
    const float visibleHeight = StandardWidth / r.viewRatio;
    const bool pad = aspect >= 0.625f;
    r.currentHeight = pad ? StandardHeight : visibleHeight;
    r.screenSize = {aspect * r.currentHeight, r.currentHeight};
    r.heightRatio = pad ? 1.0f : visibleHeight / StandardHeight;
    return r;
}

float LayoutControl::OrthographicSizeFor(float aspect) {
    // Follows the view ratio even on a pad: 0.75 gives 7.8, which is not half of the 25.32 that
    // Fit records there.
    return StandardWidth / ViewRatioFor(aspect) * 0.5f;
}

LayoutRecord LayoutControl::Current() {
    auto& records = TheRecords();
    if (auto it = records.byScene.find(records.currentSceneIndex); it != records.byScene.end())
        return it->second;
    if (auto it = records.byScene.find(records.defaultSceneIndex); it != records.byScene.end())
        return it->second;
    // The standard aspect gives a heightRatio of about 1, so positions stay practically as
    // designed until something is recorded.
    return Fit(StandardWidth / StandardHeight);
}

engine::ui::Vector2 LayoutControl::GetScreenSize() {
    return Current().screenSize;
}
float LayoutControl::GetCurrentHeight() {
    return Current().currentHeight;
}
float LayoutControl::GetLayoutY(float y) {
    return Current().heightRatio * y;
}
engine::Vector3 LayoutControl::LayoutToScreen(engine::Vector3 point) {
    const float width = static_cast<float>(engine::ui::Screen::Width());
    const float height = static_cast<float>(engine::ui::Screen::Height());
    // A recorded width of zero would divide by zero below. With 1170 pixels for 11.7 units, one
    // unit is 100 pixels and x 1 lands at 585 + 100 = 685.
    const float units = GetScreenSize().x > 0 ? GetScreenSize().x : StandardWidth;
    const float pixelsPerUnit = width / units;
    return {width / 2 + point.x * pixelsPerUnit, height / 2 + point.y * pixelsPerUnit, point.z};
}

float LayoutControl::GetOrthographicSize() {
    return StandardWidth / Current().viewRatio * 0.5f;
}
bool LayoutControl::IsPad() {
    return Current().screenRatio >= 0.625f;
}

bool LayoutControl::IsShortScreen() {
    if (IsPad()) return false;
    const auto size = GetScreenSize();
    // A 9:16 screen has about 1.78 and is short; 9:19.5 has about 2.17 and is not.
    return size.y / size.x < 2.0f;
}

SafeAreaMeta LayoutControl::GetSafeArea() {
    const auto area = engine::ui::Screen::SafeArea();
    const float width = static_cast<float>(engine::ui::Screen::Width());
    const float height = static_cast<float>(engine::ui::Screen::Height());
    // The screen measures from the bottom-left; the insets are named from the top-left.
    const float top = height - area.height - area.y;
    // Insets are pixels divided by 100. On a 2400 pixel high screen, a safe area 2250 high
    // starting at y 50 leaves 100 pixels at the top, which gives 1.
    return {top / 100.0f, area.y / 100.0f, area.x / 100.0f, (width - area.width - area.x) / 100.0f};
}

void LayoutControl::SetData(float screenRatio, float viewRatio, engine::ui::Vector2 screenSize,
                            float currentHeight, float heightRatio) {
    auto& records = TheRecords();
    // Read afresh, so the record belongs to the scene active at this call even if no change event
    // has come yet.
    records.currentSceneIndex = ActiveSceneHandle();
    if (records.defaultSceneIndex == -1) records.defaultSceneIndex = records.currentSceneIndex;
    records.byScene[records.currentSceneIndex] = {screenRatio, viewRatio, screenSize, currentHeight,
                                                  heightRatio};
}

void LayoutControl::ResetForTests() {
    TheRecords() = {};
}

float LayoutControl::Aspect() const {
    if (viewport > 0) return viewport;
    return static_cast<float>(engine::ui::Screen::Width()) / static_cast<float>(engine::ui::Screen::Height());
}

void LayoutControl::Awake() {
    const float aspect = Aspect();
    orthographicSize_ = OrthographicSizeFor(aspect);
    if (auto* engine = engine::Engine::Current()) {
        // Touches only the process-wide records, not this component. A scene without a record of
        // its own then falls back to the default scene's.
        sceneToken_ = engine->Scenes().activeSceneChanged.Add([](engine::Scene*, engine::Scene* scene) {
            TheRecords().currentSceneIndex = scene ? scene->Handle() : 0;
        });
        // Tells OnDestroy that a token was really handed out; without an engine there is none to
        // remove.
        subscribed_ = true;
    }
    const auto r = Fit(aspect);
    SetData(r.screenRatio, r.viewRatio, r.screenSize, r.currentHeight, r.heightRatio);
}

void LayoutControl::OnDestroy() {
    if (!subscribed_) return;
    if (auto* engine = engine::Engine::Current()) engine->Scenes().activeSceneChanged.Remove(sceneToken_);
    subscribed_ = false;
}

}  // namespace Infrastructure::Layout
