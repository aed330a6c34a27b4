/*
 * Moves letters between a label's layout and its letter styles, with the bending onto a circle in
 * between. Each quad carries its corners twice: steps rewrite `vertices`, while `laidOut` stays as
 * the reference from which Push works out the change. Styles are matched to letters by index, so
 * the list must keep its length and order from Generate to Push. Bending also relies on the left
 * and right bounds gathered by Generate.
 */
#include "ui_kit/animation/text_mesh.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "ui_kit/animation/line_to_arc.h"

namespace Corvane::AnimationScript::TextMeshPro {

using engine::ui::Vector2;

Vector2 LetterQuad::Centre() const {
    // The mean of the corners is still the centre after a quad has been turned.
    Vector2 sum{};
    for (const auto& v : vertices) sum = sum + v;
    return sum * 0.25f;
}

TextMesh TextMesh::Generate(engine::ui::Text* label) {
    TextMesh mesh;
    if (!label) return mesh;
    // The first visible letter sets both bounds. Comparing it with the initial 0 would give a line
    // from 5 to 12 a left edge of 0.
    bool any = false;
    for (const auto& info : label->Layout().characters) {
        LetterQuad q;
        q.visible = info.visible;
        q.character = info.character;
        q.baseline = info.baseline;
        const auto bl = info.bottomLeft, tr = info.topRight;
        // Push measures the bottom edge from corner 0 to corner 3, so this order must stay.
        q.vertices = {bl, Vector2{bl.x, tr.y}, tr, Vector2{tr.x, bl.y}};
        q.laidOut = q.vertices;
        if (q.visible) {
            mesh.minX = any ? std::min(mesh.minX, bl.x) : bl.x;
            mesh.maxX = any ? std::max(mesh.maxX, tr.x) : tr.x;
            any = true;
        }
        // Invisible characters are kept as well, or later letters would get their neighbours'
        // styles.
        mesh.characters.push_back(q);
    }
    return mesh;
}

void TextMesh::Push(engine::ui::Text* label) const {
    if (!label) return;
    std::vector<engine::ui::LetterStyle> styles(characters.size());
    for (std::size_t i = 0; i < characters.size(); ++i) {
        const auto& q = characters[i];
        const Vector2 before = q.laidOut[3] - q.laidOut[0];
        const float width = std::hypot(before.x, before.y);
        if (width <= 0) continue;  // a blank: nothing drawn
        const Vector2 after = q.vertices[3] - q.vertices[0];
        const float length = std::hypot(after.x, after.y);
        auto& style = styles[i];
        Vector2 laidOutCentre{};
        for (const auto& v : q.laidOut) laidOutCentre = laidOutCentre + v;
        style.offset = q.Centre() - laidOutCentre * 0.25f;
        // The bottom edge stands for the whole letter: shrunk from 10 to 5 it gives a scale of
        // 0.5.
        style.scale = length / width;
        // An edge of no length has no direction, so the turn keeps its default.
        if (length > 0)
            style.rotation = static_cast<float>(
                (std::atan2(after.y, after.x) - std::atan2(before.y, before.x)) * 180.0 / std::numbers::pi);
    }
    label->SetLetterStyles(std::move(styles));
}

void BendOntoCircle(TextMesh& mesh, float radius, bool visibleOnly) {
    // Without visible width there is no segment to bend.
    if (mesh.characters.empty() || mesh.maxX <= mesh.minX) return;
    const Vector2 centre{0, -radius};
    const Helper::LineToArcHelper arc({mesh.minX, 0}, {mesh.maxX, 0}, centre, {0, 0});
    for (auto& q : mesh.characters) {
        if ((visibleOnly && !q.visible) || q.character == U'\n' || q.character == U' ') continue;
        const float m = (q.vertices[0].x + q.vertices[2].x) / 2;
        const float b = q.baseline;
        const Vector2 p = arc.MapLinePoint({m, b});
        const Vector2 d = p - centre;
        // A letter at the top of the circle is at 90 degrees and must stay upright, so 90 is taken
        // off. One radian to the right of the top the turn is about -57.3 degrees.
        const double angle = std::atan2(d.y, d.x) * 57.29578 - 90;
        const double a = angle * std::numbers::pi / 180.0;
        const float c = static_cast<float>(std::cos(a)), s = static_cast<float>(std::sin(a));
        for (auto& v : q.vertices) {
            const float x = v.x - m, y = v.y + b;
            v = {p.x + c * x - s * y, p.y + s * x + c * y};
        }
    }
}

}  // namespace Corvane::AnimationScript::TextMeshPro
