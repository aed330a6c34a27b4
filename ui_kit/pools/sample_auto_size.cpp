/*
 * Derives one scale from the screen size divided by the wanted size, logs the figures and writes
 * the scale to the object's transform.
 */
#include "ui_kit/pools/sample_auto_size.h"

#include <algorithm>
#include <sstream>
#include <string>

#include "engine/log.h"
#include "ui_kit/layout/layout_control.h"

namespace Infrastructure::Component {

namespace {

std::string Line(float a, float b, float c) {
    std::ostringstream out;
    out << "AutoSizeScale  " << a << ' ' << b << ' ' << c;
    return out.str();
}

}  // namespace

void SampleAutoSize::AutoSizeScale() {
    using Layout::LayoutControl;
    const auto screen = LayoutControl::GetScreenSize();
    const float width = autoWidth > 0 ? autoWidth : LayoutControl::GetStandardWidth();
    const float height = autoHeight > 0 ? autoHeight : LayoutControl::GetStandardHeight();
    const float widthFactor = screen.x / width;
    const float heightFactor = screen.y / height;
    // The 1.0f caps the result, so a larger screen leaves the object at scale 1. A 5.85 by 25.32
    // screen against 11.7 by 25.32 gives factors 0.5 and 1, hence 0.5.
    const float scale = std::min({1.0f, widthFactor, heightFactor});
    engine::Debug::Log(Line(widthFactor, screen.x, width));
    engine::Debug::Log(Line(heightFactor, screen.y, height));
    engine::Debug::Log(Line(widthFactor, heightFactor, scale));
    GetTransform()->localScale = {scale, scale, scale};
}

}  // namespace Infrastructure::Component
