/*
 * Counts a label from one whole number to another over a set time. Starting a count shows the
 * start number and arms the frame update, which adds up the time passed and shows the value in
 * between until the time is up. The form chosen at the start, plain or "n/max", holds for the
 * whole count.
 */
#include "activities/blitz_quest/lava_quest/views/number_change_anim.h"

#include <algorithm>
#include <cmath>

#include "engine/time.h"

namespace ArtViziReruv::View {

std::int32_t NumberChangeAnim::ValueAt(std::int32_t from, std::int32_t to, float elapsed, float seconds) {
    // Written as a negation so that a NaN time also returns here, before the division.
    if (!(seconds > 0) || elapsed >= seconds) return to;
    const float t = std::clamp(elapsed / seconds, 0.0f, 1.0f);
    // From 100 to 60, 0.125 s into 0.5 s gives t = 0.25 and shows 90.
    const double value = static_cast<double>(from) + (static_cast<double>(to) - from) * t;
    return static_cast<std::int32_t>(std::lround(value));
}

void NumberChangeAnim::Show(std::int32_t value) {
    if (!numberText) return;
    numberText->SetText(withMax_ ? std::to_string(value) + "/" + std::to_string(MaxNumber)
                                 : std::to_string(value));
}

void NumberChangeAnim::Init() {
    withMax_ = false;
    Show(startNumber);
}

float NumberChangeAnim::Start(bool withMax) {
    withMax_ = withMax;
    elapsed_ = 0;
    counting_ = true;
    Show(startNumber);
    if (!(animTime > 0)) {
        counting_ = false;
        Show(endNumber);
    }
    return std::max(animTime, 0.0f);
}

float NumberChangeAnim::Play() {
    return Start(false);
}

float NumberChangeAnim::PlayByMaxNumber() {
    return Start(true);
}

void NumberChangeAnim::Update() {
    if (!counting_) return;
    elapsed_ += static_cast<float>(engine::Time::DeltaTime());
    Show(ValueAt(startNumber, endNumber, elapsed_, animTime));
    if (elapsed_ >= animTime) counting_ = false;
}

}  // namespace ArtViziReruv::View
