/*
 * Ties widget classes to the names that view assets use and fills each component from the asset's
 * fields. RegisterArtWidgetComponents gives the registry a type, a name and an Apply function; the
 * Apply function casts the plain component back to that type and copies the fields in. Single
 * references go through RefAs, which accepts a missing one but throws ViewAssetError for one of
 * the wrong kind.
 */
#include "ui_kit/widgets/art_widget_components.h"

#include <string>
#include <vector>

#include "engine/ui/view/component_registry.h"
#include "engine/ui/view/field_readers.h"
#include "engine/ui/view/view_asset.h"
#include "ui_kit/widgets/countdown/art_countdown.h"
#include "ui_kit/widgets/countdown/art_countdown_tick_view.h"
#include "ui_kit/widgets/progress/art_progress_view.h"
#include "ui_kit/widgets/progress/art_sprite_progress_view.h"
#include "ui_kit/widgets/vertical_scroll_components.h"
#include "ui_kit/widgets/widget_components.h"

namespace ArtCore {

namespace {

using engine::view::ComponentFields;
using engine::view::ComponentRegistry;
using engine::view::ViewAssetError;

// Keeps two cases apart: a field with no component gives an empty reference, while a component
// that fails the cast to T throws. The message carries the asset context and the field name, so
// the bad entry can be found.
template <class T>
engine::Ref<T> RefAs(const ComponentFields& f, const char* name) {
    engine::Component* c = f.Ref(name);
    if (!c) return {};
    auto* t = dynamic_cast<T*>(c);
    if (!t) throw ViewAssetError(f.Context() + ", field '" + name + "': the component is of another kind");
    return t;
}

void ApplyCountdownTickView(engine::Component& c, const ComponentFields& f) {
    // The cast is unchecked. It holds because the registration below pairs this function with this
    // very type, and the same goes for the other Apply functions.
    auto& v = static_cast<ArtCountdownTickView&>(c);
    v.timerText = RefAs<engine::ui::Text>(f, "timerText");
    v.timerTextShadow = RefAs<engine::ui::Text>(f, "timerTextShadow");
    v.stateText = RefAs<engine::ui::Text>(f, "stateText");
    v.stateTextShadow = RefAs<engine::ui::Text>(f, "stateTextShadow");
    v.clockAni = RefAs<engine::anim::Animator>(f, "clockAni");
}

void ApplyCountdown(engine::Component& c, const ComponentFields& f) {
    auto& v = static_cast<ArtCountdown&>(c);
    for (engine::Component* r : f.Refs("countdownTexts")) {
        // Stricter than RefAs: a null entry in the list also fails the cast and throws. Texts are
        // appended in list order after those already held.
        auto* text = dynamic_cast<engine::ui::Text*>(r);
        if (!text) throw ViewAssetError(f.Context() + ", field 'countdownTexts': a component is not a text");
        v.countdownTexts.emplace_back(text);
    }
}

void ApplyProgressView(engine::Component& c, const ComponentFields& f) {
    auto& v = static_cast<::ArtView::Progress::ArtProgressView&>(c);
    v.minWidth = static_cast<float>(f.Number("minWidth", 0));
    v.maxWidth = static_cast<float>(f.Number("maxWidth", 12.5));
    v.spriteRenderer = RefAs<engine::ui::Image>(f, "spriteRenderer");
    v.progressText = RefAs<engine::ui::Text>(f, "progressText");
    // The component's current curve is passed as the fallback, so the class's own default isn't
    // lost when the asset gives no curve.
    v.progressCurve = engine::view::Curve(f, "progressCurve", v.progressCurve);
}

// This bar reads only its two widths from the asset; it takes no image, text or curve from there.
void ApplyFractionProgressView(engine::Component& c, const ComponentFields& f) {
    auto& v = static_cast<::ArtView::ArtProgressView&>(c);
    v.minWidth = static_cast<float>(f.Number("minWidth", 0));
    v.maxWidth = static_cast<float>(f.Number("maxWidth", 12.5));
}

void ApplySpriteProgressView(engine::Component& c, const ComponentFields& f) {
    auto& v = static_cast<::ArtView::ArtSpriteProgressView&>(c);
    v.progressText = RefAs<engine::ui::Text>(f, "progressText");
    v.spriteRenderer = RefAs<engine::ui::Image>(f, "spriteRenderer");
    // Unlike the widths of the other bars, the duration and the two maximum sizes are read without
    // a fallback value.
    v.duration = static_cast<float>(f.Number("duration"));
    v.maxWidth = static_cast<float>(f.Number("maxWidth"));
    v.maxHeight = static_cast<float>(f.Number("maxHeight"));
    v.isWidthChange = f.Bool("isWidthChange", true);
    v.progressCurve = engine::view::Curve(f, "progressCurve", v.progressCurve);
}

}  // namespace

// The strings are the keys that assets refer to, so renaming one breaks the assets that use it,
// even if the class keeps its name. Each name must stay paired with the Apply function written for
// its type.
void RegisterArtWidgetComponents() {
    RegisterVerticalScrollComponents();
    RegisterWidgetComponents();
    ComponentRegistry::Register<ArtCountdownTickView>("ArtCountdownTickView", ApplyCountdownTickView);
    ComponentRegistry::Register<ArtCountdown>("ArtCountdown", ApplyCountdown);
    // Two bars share a class name in different namespaces; assets name them in full.
    ComponentRegistry::Register<::ArtView::Progress::ArtProgressView>("ArtView.Progress.ArtProgressView",
                                                                      ApplyProgressView);
    ComponentRegistry::Register<::ArtView::ArtProgressView>("ArtView.ArtProgressView",
                                                            ApplyFractionProgressView);
    // Registered by its short name although the class lives in ArtView like the bars above, so
    // assets must leave the prefix out.
    ComponentRegistry::Register<::ArtView::ArtSpriteProgressView>("ArtSpriteProgressView",
                                                                  ApplySpriteProgressView);
}

}  // namespace ArtCore
