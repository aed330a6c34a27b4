/*
 * Stretches the rank popup's background once, in Start, from the screen height at that moment;
 * later size changes are not followed. The registration fills in the background and track lines
 * from the view asset, and up to the standard height both keep the scales they came with.
 */
#include "activities/races/space_race/space_race_bg_layout.h"

#include <string>

#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/ui/view/component_registry.h"
#include "ui_kit/layout/layout_control.h"

namespace ActivitySpaceRace {

using Infrastructure::Layout::LayoutControl;

float ArtSpaceRaceBgLayout::ScaleFor(float screenHeight) {
    const float standard = LayoutControl::GetStandardHeight();
    if (screenHeight <= standard) return 1;
    // The same as 1 plus a sixteenth of the extra height, so it joins the 1 above without a jump:
    // 8 units over gives 24 / 16 = 1.5, 16 over gives 2.
    return (screenHeight - (standard - 16)) * 0.0625f;
}

void ArtSpaceRaceBgLayout::Start() {
    const auto screen = LayoutControl::GetScreenSize();
    engine::Debug::Log("ArtSpaceRaceBgLayout  " + std::to_string(screen.x) + "x" + std::to_string(screen.y));
    if (screen.y <= LayoutControl::GetStandardHeight()) return;
    const float s = ScaleFor(screen.y);
    if (bg) bg->GetTransform()->localScale = {s, s, 1};
    // Lines stretch in height alone, so their width stays.
    for (const auto& line : lines)
        if (line) line->GetTransform()->localScale = {1, s, 1};
}

void RegisterSpaceRaceBgLayout() {
    engine::view::ComponentRegistry::Register<ArtSpaceRaceBgLayout>(
        "ArtSpaceRaceBgLayout", [](engine::Component& c, const engine::view::ComponentFields& f) {
            auto& layout = static_cast<ArtSpaceRaceBgLayout&>(c);
            layout.bg = engine::Ref<engine::GameObject>(f.RefObject("bg"));
            layout.lines.clear();
            for (auto* line : f.Refs("lines"))
                layout.lines.emplace_back(line ? line->GetGameObject() : nullptr);
        });
}

}  // namespace ActivitySpaceRace
