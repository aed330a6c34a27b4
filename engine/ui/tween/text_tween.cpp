/*
 * Animates single letters of a label. Each DOLetter function hands a getter and a setter to the
 * Letter helper, which wraps them in a liveness check and builds the tween; the tween then reads
 * and writes through ILetterTarget. TextLetters carries those calls to a ui::Text and falls back
 * to neutral values once the label is gone. DOPerLetter lines such tweens up in one sequence.
 */
#include "engine/ui/tween/text_tween.h"

namespace engine::tween {

TextLetters::TextLetters(ui::Text* text) : text_(text) {}

int TextLetters::LetterCount() const {
    return text_ ? text_->LetterCount() : 0;
}

ui::Vector2 TextLetters::LetterOffset(int index) const {
    // The index goes to the label as it is; the tweens below check it against the letter count
    // beforehand.
    return text_ ? text_->GetLetterStyle(index).offset : ui::Vector2{};
}

void TextLetters::SetLetterOffset(int index, ui::Vector2 offset) {
    if (!text_) return;
    // Reads the whole style back first, so that writing one field leaves the letter's tint and
    // scale as they were. The other setters do the same.
    auto style = text_->GetLetterStyle(index);
    style.offset = offset;
    text_->SetLetterStyle(index, style);
}

ui::Color TextLetters::LetterColor(int index) const {
    return text_ ? text_->GetLetterStyle(index).tint : ui::Color::White();
}

void TextLetters::SetLetterColor(int index, ui::Color color) {
    if (!text_) return;
    auto style = text_->GetLetterStyle(index);
    style.tint = color;
    text_->SetLetterStyle(index, style);
}

float TextLetters::LetterScale(int index) const {
    return text_ ? text_->GetLetterStyle(index).scale : 1.0f;
}

void TextLetters::SetLetterScale(int index, float scale) {
    if (!text_) return;
    auto style = text_->GetLetterStyle(index);
    style.scale = scale;
    text_->SetLetterStyle(index, style);
}

bool TextLetters::LetterTargetAlive() const {
    return static_cast<bool>(text_);
}

namespace {

template <class T, class Get, class Set>
std::shared_ptr<Tweener<T>> Letter(const std::shared_ptr<ILetterTarget>& text, int index, Get get, Set set,
                                   T end, float duration) {
    // The tween does not keep the target alive, so the caller must hold its shared_ptr for as long
    // as the animation should run.
    std::weak_ptr<ILetterTarget> weak = text;
    // Asked afresh on each use, because the text can change under a running tween: if it shrinks
    // from 8 letters to 5, the tween of letter 6 is no longer live.
    auto live = [weak, index]() -> std::shared_ptr<ILetterTarget> {
        auto t = weak.lock();
        return t && t->LetterTargetAlive() && index >= 0 && index < t->LetterCount() ? t : nullptr;
    };
    auto tween = Tweener<T>::Make(
        [live, get, index] {
            auto t = live();
            return t ? get(*t, index) : T{};
        },
        [live, set, index](const T& v) {
            if (auto t = live()) set(*t, index, v);
        },
        end, duration);
    // Tweens::Kill must be given this ILetterTarget address; the label's own address does not
    // match.
    tween->SetTarget(text.get());
    tween->SetLink([live] { return live() != nullptr; });
    return tween;
}

}  // namespace

std::shared_ptr<Tweener<ui::Vector2>> DOLetterOffset(const std::shared_ptr<ILetterTarget>& text, int index,
                                                     ui::Vector2 offset, float duration) {
    return Letter<ui::Vector2>(
        text, index, [](ILetterTarget& t, int i) { return t.LetterOffset(i); },
        [](ILetterTarget& t, int i, const ui::Vector2& v) { t.SetLetterOffset(i, v); }, offset, duration);
}

std::shared_ptr<Tweener<ui::Color>> DOLetterColor(const std::shared_ptr<ILetterTarget>& text, int index,
                                                  ui::Color color, float duration) {
    return Letter<ui::Color>(
        text, index, [](ILetterTarget& t, int i) { return t.LetterColor(i); },
        [](ILetterTarget& t, int i, const ui::Color& c) { t.SetLetterColor(i, c); }, color, duration);
}

std::shared_ptr<Tweener<float>> DOLetterFade(const std::shared_ptr<ILetterTarget>& text, int index,
                                             float alpha, float duration) {
    // Reads the colour again at each write, so red, green and blue set by others meanwhile
    // survive. DOLetterColor writes alpha as well, so with both on one letter the later write
    // decides it.
    return Letter<float>(
        text, index, [](ILetterTarget& t, int i) { return t.LetterColor(i).a; },
        [](ILetterTarget& t, int i, const float& a) {
            ui::Color c = t.LetterColor(i);
            c.a = a;
            t.SetLetterColor(i, c);
        },
        alpha, duration);
}

std::shared_ptr<Tweener<float>> DOLetterScale(const std::shared_ptr<ILetterTarget>& text, int index,
                                              float scale, float duration) {
    return Letter<float>(
        text, index, [](ILetterTarget& t, int i) { return t.LetterScale(i); },
        [](ILetterTarget& t, int i, const float& s) { t.SetLetterScale(i, s); }, scale, duration);
}

// The letters are counted once, here; a text that grows later gets no further tweens. With a
// stagger of 0.05, letter 3 starts at 0.15 s. `make` may return null to skip a letter, but must
// otherwise return a fresh tween, since Insert throws for one already started, killed or nested.
std::shared_ptr<Sequence> DOPerLetter(const std::shared_ptr<ILetterTarget>& text,
                                      const std::function<TweenPtr(int index)>& make, float stagger) {
    auto seq = MakeSequence();
    seq->SetTarget(text.get());
    int n = text ? text->LetterCount() : 0;
    for (int i = 0; i < n; ++i) {
        if (auto t = make(i)) seq->Insert(static_cast<float>(i) * stagger, t);
    }
    return seq;
}

}  // namespace engine::tween
