#pragma once
// Per-letter text tweens. They drive a letter's offset from its laid-out place, its colour and
// its scale through ILetterTarget, which a text label implements over its per-character mesh
// data (ui::Text lays characters out but has no per-letter overrides yet).
#include <functional>
#include <memory>

#include "engine/object.h"
#include "engine/ui/text.h"
#include "engine/ui/tween/tweener.h"

namespace engine::tween {

class ILetterTarget {
public:
    virtual ~ILetterTarget() = default;
    virtual int LetterCount() const = 0;
    virtual ui::Vector2 LetterOffset(int index) const = 0;
    virtual void SetLetterOffset(int index, ui::Vector2 offset) = 0;
    virtual ui::Color LetterColor(int index) const = 0;
    virtual void SetLetterColor(int index, ui::Color color) = 0;
    virtual float LetterScale(int index) const = 0;
    virtual void SetLetterScale(int index, float scale) = 0;
    // False once the label is gone; its tweens kill themselves.
    virtual bool LetterTargetAlive() const { return true; }
};

// The letters of a label (their per-letter styles; a letter's colour is its tint over the
// label's colours). The label is held by a handle: once it is destroyed the target is gone.
class TextLetters final : public ILetterTarget {
public:
    explicit TextLetters(ui::Text* text);
    static std::shared_ptr<TextLetters> Of(ui::Text* text) { return std::make_shared<TextLetters>(text); }

    int LetterCount() const override;
    ui::Vector2 LetterOffset(int index) const override;
    void SetLetterOffset(int index, ui::Vector2 offset) override;
    ui::Color LetterColor(int index) const override;
    void SetLetterColor(int index, ui::Color color) override;
    float LetterScale(int index) const override;
    void SetLetterScale(int index, float scale) override;
    bool LetterTargetAlive() const override;

private:
    Ref<ui::Text> text_;
};

// The target is held weakly: a tween of a released target kills itself.
std::shared_ptr<Tweener<ui::Vector2>> DOLetterOffset(const std::shared_ptr<ILetterTarget>& text, int index,
                                                     ui::Vector2 offset, float duration);
std::shared_ptr<Tweener<ui::Color>> DOLetterColor(const std::shared_ptr<ILetterTarget>& text, int index,
                                                  ui::Color color, float duration);
std::shared_ptr<Tweener<float>> DOLetterFade(const std::shared_ptr<ILetterTarget>& text, int index,
                                             float alpha, float duration);
std::shared_ptr<Tweener<float>> DOLetterScale(const std::shared_ptr<ILetterTarget>& text, int index,
                                              float scale, float duration);

// One tween per letter, made by `make(index)`, the letters starting `stagger` seconds apart.
std::shared_ptr<Sequence> DOPerLetter(const std::shared_ptr<ILetterTarget>& text,
                                      const std::function<TweenPtr(int index)>& make, float stagger);

}  // namespace engine::tween
