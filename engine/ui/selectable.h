#pragma once
// The base of the interactive controls (button, toggle, slider, input field): interactable or
// not (its own flag and the canvas groups above it), and a look per state, shown by tinting the
// target graphic's colour.
#include "engine/behaviour.h"
#include "engine/ui/graphic.h"
#include "engine/ui/pointer_event.h"

namespace engine::ui {

struct ColorBlock {
    Color normalColor{1, 1, 1, 1};
    Color pressedColor{0.784f, 0.784f, 0.784f, 1};
    Color selectedColor{0.961f, 0.961f, 0.961f, 1};
    Color disabledColor{0.784f, 0.784f, 0.784f, 0.502f};
    float colorMultiplier = 1;
    float fadeDuration = 0.1f;  // seconds of unscaled time

    static ColorBlock DefaultColorBlock() { return {}; }
    friend bool operator==(const ColorBlock&, const ColorBlock&) = default;
};

class Selectable : public Behaviour,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public ISelectHandler,
                   public IDeselectHandler {
public:
    enum class Transition { None, ColorTint };
    enum class SelectionState { Normal, Pressed, Selected, Disabled };

    bool Interactable() const { return interactable_; }
    void SetInteractable(bool on);
    // Its own flag and every canvas group above allow interaction.
    bool IsInteractable() const;

    // The graphic that shows the state; by default a graphic on the same object.
    Graphic* TargetGraphic() const { return targetGraphic_.Get(); }
    void SetTargetGraphic(Graphic* graphic);
    Transition GetTransition() const { return transition_; }
    void SetTransition(Transition t);
    const ColorBlock& Colors() const { return colors_; }
    void SetColors(const ColorBlock& colors);

    SelectionState CurrentSelectionState() const;
    bool IsPressed() const { return IsActiveAndEnabled() && IsInteractable() && pointerDown_; }
    // Makes this the event system's selected object.
    void Select();

    void OnPointerDown(PointerEventData& eventData) override;
    void OnPointerUp(PointerEventData& eventData) override;
    void OnSelect() override;
    void OnDeselect() override;

protected:
    Selectable() = default;
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    // Shows the state's look: at once, or fading over the colour block's duration.
    virtual void DoStateTransition(SelectionState state, bool instant);
    // Re-evaluates the state and shows it when it changed.
    void EvaluateAndTransition(bool instant);

private:
    Color TintFor(SelectionState state) const;
    void ApplyTint(const Color& tint);

    bool interactable_ = true;
    Ref<Graphic> targetGraphic_;
    Transition transition_ = Transition::ColorTint;
    ColorBlock colors_{};
    bool pointerDown_ = false;
    bool hasSelection_ = false;
    bool shown_ = false;
    SelectionState shownState_ = SelectionState::Normal;
    // The tint fade and the graphic's own colour beneath it.
    Color tint_{1, 1, 1, 1}, tintFrom_{1, 1, 1, 1}, tintTo_{1, 1, 1, 1};
    float fadeElapsed_ = 0, fadeDuration_ = 0;
    Color baseColor_{}, appliedColor_{};
    bool baseKnown_ = false;
};

}  // namespace engine::ui
