#pragma once
// Fits the scene to the screen: the standard portrait layout is 11.7 units wide and 25.32 high;
// the width always fills the screen, and each scene records its screen size in layout units and
// the factor by which vertical positions stretch. The records live for the whole process.
#include <map>

#include "engine/behaviour.h"
#include "engine/ui/rect_transform.h"
#include "ui_kit/layout/safe_area_meta.h"

namespace Infrastructure::Layout {

// What one scene recorded.
struct LayoutRecord {
    float screenRatio = 0;
    float viewRatio = 0;
    engine::ui::Vector2 screenSize{};
    float currentHeight = 0;
    float heightRatio = 0;
};

class LayoutControl : public engine::Behaviour {
public:
    static constexpr float StandardWidth = 11.7f;
    static constexpr float StandardHeight = 25.32f;
    static constexpr float PadRatio = 1.0f;
    static constexpr float PadWidth = 9.0f;
    static constexpr float PadHeight = 15.0f;

    // The aspect (width / height) of the view the scene is drawn in; 0 takes the screen's.
    float viewport = 0;

    // The record a screen of this aspect gives.
    static LayoutRecord Fit(float aspect);
    // Half the visible height for this aspect.
    static float OrthographicSizeFor(float aspect);

    static float GetStandardWidth() { return StandardWidth; }
    static float GetStandardHeight() { return StandardHeight; }
    static engine::ui::Vector2 GetScreenSize();
    static float GetCurrentHeight();
    static float GetLayoutY(float y);
    // A point of the layout's space (units, from the screen's centre) in screen pixels, which
    // are the canvas's world space: the screen's width holds GetScreenSize().x units.
    static engine::Vector3 LayoutToScreen(engine::Vector3 point);
    static float GetOrthographicSize();
    static bool IsPad();
    static bool IsShortScreen();
    static SafeAreaMeta GetSafeArea();
    static void SetData(float screenRatio, float viewRatio, engine::ui::Vector2 screenSize,
                        float currentHeight, float heightRatio);

    // The camera's half height: set when the component wakes, and by a screen component that
    // fits the scene itself.
    float OrthographicSize() const { return orthographicSize_; }
    void SetOrthographicSize(float size) { orthographicSize_ = size; }
    // The aspect (width / height) the camera draws at now: `viewport`, else the screen's.
    float Aspect() const;

    // Tests only: forgets every record.
    static void ResetForTests();

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    // The active scene's record, else the default scene's; an empty one before any scene
    // recorded (a full-width standard screen).
    static LayoutRecord Current();

    float orthographicSize_ = 0;
    bool subscribed_ = false;
    std::size_t sceneToken_ = 0;
};

}  // namespace Infrastructure::Layout
