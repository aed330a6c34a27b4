#pragma once
// The letters of a text label as quads that animation steps rewrite: Generate reads the laid-out
// characters (bottom-left, top-left, top-right, bottom-right corners in the label's space)
// without any letter styles, and Push hands every quad back to the label at once as the letter
// style (offset, scale, turn about its centre) that draws it there. The steps only move, scale
// and turn whole letters, so every rewritten quad has such a style.
#include <array>
#include <vector>

#include "engine/ui/text.h"

namespace Corvane::AnimationScript::TextMeshPro {

struct LetterQuad {
    bool visible = false;
    char32_t character = 0;
    float baseline = 0;
    std::array<engine::ui::Vector2, 4> vertices{};
    std::array<engine::ui::Vector2, 4> laidOut{};

    engine::ui::Vector2 Centre() const;
};

class TextMesh {
public:
    // The label's letters as laid out, without their styles.
    static TextMesh Generate(engine::ui::Text* label);
    void Push(engine::ui::Text* label) const;

    std::vector<LetterQuad> characters;
    // Left and right of the visible letters (0 and 0 without any).
    float minX = 0, maxX = 0;
};

// Bends the letters onto a circle of `radius` whose top touches the label's origin: the
// letters keep their spacing along the arc and stand upright on it. Line feeds and spaces stay.
void BendOntoCircle(TextMesh& mesh, float radius, bool visibleOnly);

}  // namespace Corvane::AnimationScript::TextMeshPro
