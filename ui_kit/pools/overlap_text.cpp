/*
 * Writes one string to each listed label, skipping references that resolve to null.
 */
#include "ui_kit/pools/overlap_text.h"

namespace Infrastructure::Component {

void OverlapText::SetText(const std::string& text) {
    for (auto& label : textMeshPros)
        if (auto* t = label.Get()) t->SetText(text);
}

}  // namespace Infrastructure::Component
