/*
 * Bends a label along a curve by giving each visible letter a vertical offset and a rotation, and
 * can pop the letters in one after another. UpdateCurveMesh works out the bend, writes it to the
 * letter styles and keeps a copy by letter index. LateUpdate repeats it when the text, world
 * position or world scale has changed. PlayAnim reads that copy to hold letters on the curve, so a
 * bend must have run before it for the copy to match the text.
 */
#include "ui_kit/views/vertex_scaler.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "ui_kit/views/art_view_extend.h"

namespace ArtCore {

namespace {

// The distance along the curve, as a share of the text's width, over which the slope is measured.
constexpr float kStep = 0.0001f;
constexpr float kDegrees = 57.29578f;

float SquaredDistance(engine::ui::Vector2 a, engine::ui::Vector2 b) {
    const float dx = a.x - b.x, dy = a.y - b.y;
    return dx * dx + dy * dy;
}

engine::ui::Vector2 WorldPosition(const engine::ui::Text& text) {
    auto* rect = text.GetRectTransform();
    return rect ? rect->TransformPoint({0, 0}) : engine::ui::Vector2{};
}

engine::ui::Vector2 WorldScale(const engine::ui::Text& text) {
    const engine::Vector3 s = ArtViewExtend::LossyScale(text.GetTransform());
    return {s.x, s.y};
}

}  // namespace

void VertexScaler::Awake() {
    text_ = GetComponent<engine::ui::Text>();
    UpdateCurveMesh();
}

void VertexScaler::OnEnable() {
    UpdateCurveMesh();
}

// Stops a pop-in that is still running, so it does not go on writing letter styles after the
// component is gone.
void VertexScaler::OnDestroy() {
    if (sequence_) sequence_->Kill();
}

void VertexScaler::LateUpdate() {
    OnTextChanged();
}

void VertexScaler::ResetTextMeshVertex() {
    UpdateCurveMesh();
}

void VertexScaler::OnTextChanged() {
    if (!text_) return;
    const auto position = WorldPosition(*text_);
    const auto scale = WorldScale(*text_);
    // The distances are squared, so the limit of 1e-10 ignores shifts of less than 0.00001 units.
    // Until bent_ is set, the first call bends whatever the values are.
    if (bent_ && text_->GetText() == preShowText && SquaredDistance(position, _prePosition) < 1e-10f &&
        SquaredDistance(scale, _preScale) < 1e-10f)
        return;
    preShowText = text_->GetText();
    _prePosition = position;
    _preScale = scale;
    bent_ = true;
    UpdateCurveMesh();
}

void VertexScaler::UpdateCurveMesh() {
    if (!text_) return;
    const engine::ui::TextLayout& layout = text_->Layout();
    if (layout.characters.empty()) return;
    // The extremes start reversed, so a text without visible letters gives a negative width and
    // stops at the check below.
    float minX = std::numeric_limits<float>::max(), maxX = std::numeric_limits<float>::lowest();
    for (const auto& info : layout.characters) {
        if (!info.visible) continue;
        minX = std::min(minX, info.bottomLeft.x);
        maxX = std::max(maxX, info.topRight.x);
    }
    const float width = maxX - minX;
    // No drawn letter, or nothing wide enough to spread the curve over.
    if (!(width > 0)) return;
    for (std::size_t i = 0; i < layout.characters.size(); ++i) {
        const auto& info = layout.characters[i];
        if (!info.visible) continue;
        const float mid = (info.bottomLeft.x + info.topRight.x) / 2;
        // Where the letter's centre lies across the text, from 0 to 1. For a text from 0 to 400, a
        // letter from 100 to 140 has its centre at 120 and gets 0.3.
        const float x0 = (mid - minX) / width;
        const float y0 = vertexCurve.Evaluate(x0) * curveScale;
        const float y1 = vertexCurve.Evaluate(x0 + kStep) * curveScale;
        // The curve's direction at the letter, in text units. With a width of 400, tx is 0.04; a
        // rise of 0.04 over that gives 45 degrees, and an equal fall gives 315.
        float tx = kStep * width, ty = y1 - y0;
        const float length = std::sqrt(tx * tx + ty * ty);
        if (length > 1e-5f) {
            tx /= length;
            ty /= length;
        } else {
            tx = ty = 0;
        }
        // Rounding can push tx slightly past 1, where acos would return NaN.
        const float a = std::acos(std::clamp(tx, -1.0f, 1.0f)) * kDegrees;
        const float rotation = y1 - y0 > 0 ? a : 360 - a;
        const int index = static_cast<int>(i);
        // Entries are overwritten by index and not removed, so those of a longer former text stay
        // in the map.
        indexOffsetAndRotation[index] = {{0, y0, 0}, {0, 0, rotation}};
        // Starts from the present style so that tint and scale, which the pop-in animates, survive
        // a bend.
        auto style = text_->GetLetterStyle(index);
        style.offset = {0, y0};
        style.rotation = rotation;
        text_->SetLetterStyle(index, style);
    }
}

float VertexScaler::LetterDelay(int index, int count) const {
    // A single letter has no spread to take a share of: it starts at once.
    if (count <= 1) return 0;
    const float share = static_cast<float>(index) / static_cast<float>(count - 1);
    // The first letter's share is 0 and the last one's is 1; the ease decides how the starts in
    // between are spread over ScaleOffsetTime.
    return engine::tween::EvaluateEase(EaseOffset, share) * ScaleOffsetTime;
}

void VertexScaler::PlayAnim() {
    if (!text_) return;
    // The old sequence must stop first, or two would write the same letters' scale and alpha.
    if (sequence_) sequence_->Kill();
    const int count = text_->LetterCount();
    const auto& characters = text_->Layout().characters;
    letters_ = engine::tween::TextLetters::Of(text_);
    const auto& letters = letters_;
    for (int k = 0; k < count; ++k) {
        auto style = text_->GetLetterStyle(k);
        // Letters wait for their turn, so all are made transparent at once; otherwise later ones
        // would show at full strength before their fade began.
        style.tint.a = 0;
        text_->SetLetterStyle(k, style);
    }
    auto sequence = engine::tween::MakeSequence();
    for (int k = 0; k < count; ++k) {
        if (!characters[static_cast<std::size_t>(k)].visible) continue;
        // Keeps the letter on the curve while it swells.
        if (auto it = indexOffsetAndRotation.find(k); it != indexOffsetAndRotation.end()) {
            auto style = text_->GetLetterStyle(k);
            style.offset = {it->second.first.x, it->second.first.y};
            style.rotation = it->second.second.z;
            text_->SetLetterStyle(k, style);
        }
        auto letter = engine::tween::MakeSequence();
        letter->Append(engine::tween::DOLetterFade(letters, k, 1, FadeTime));
        auto swell = engine::tween::DOLetterScale(letters, k, Scale, ScaleTime);
        swell->SetEase(EaseIn);
        // Join runs the swell alongside the fade, while the settle appended below waits for both
        // to end.
        letter->Join(swell);
        auto settle = engine::tween::DOLetterScale(letters, k, 1, ScaleTime);
        settle->SetEase(EaseOut);
        letter->Append(settle);
        // Inserting at a fixed time lets the letters overlap; appending would play them strictly
        // one after another.
        sequence->Insert(LetterDelay(k, count), letter);
    }
    sequence_ = sequence;
}

}  // namespace ArtCore
