// The engine's UI components by their class names, with their serialized fields named after
// their accessors.
#include <cmath>
#include <initializer_list>
#include <limits>
#include <string_view>
#include <utility>

#include "engine/exception_text.h"
#include "engine/ref.h"
#include "engine/ui/anim/animator.h"
#include "engine/ui/anim/clip_player.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/content_size_fitter.h"
#include "engine/ui/event_system.h"
#include "engine/ui/fx/particles.h"
#include "engine/ui/fx/skeleton.h"
#include "engine/ui/image.h"
#include "engine/ui/layout_element.h"
#include "engine/ui/layout_linear_group.h"
#include "engine/ui/mask.h"
#include "engine/ui/raw_image.h"
#include "engine/ui/raycaster.h"
#include "engine/ui/sprite_atlas.h"
#include "engine/ui/sprite_atlas_manager.h"
#include "engine/ui/sprite_renderer.h"
#include "engine/ui/text.h"
#include "engine/ui/view/component_registry.h"
#include "engine/ui/view/view_asset.h"

namespace engine::view::detail {

namespace {

using namespace engine::ui;

// An enumeration field: its value's name (as in the enumeration) or its index.
template <class E>
bool ReadEnum(const ComponentFields& f, std::string_view field, std::initializer_list<const char*> names,
              E& out) {
    // An absent field returns false with `out` untouched, so callers may declare their variable
    // without a value as long as they read it only in the true branch.
    if (!f.Has(field)) return false;
    // The raw JSON decides the form: text that starts with a quote is matched by name, anything
    // else is read as an index.
    std::string json = f.Json(field);
    if (!json.empty() && json.front() == '"') {
        std::string name = f.String(field);
        // The position in `names` becomes the enumerator's value, so a list must follow the
        // enumeration's own order from 0 without gaps. With {"Simple", "Sliced", "Filled"},
        // "Sliced" gives 1. The match is exact, including case.
        int i = 0;
        for (const char* n : names) {
            if (name == n) {
                out = static_cast<E>(i);
                return true;
            }
            ++i;
        }
        throw ViewAssetError(f.Context() + ", field '" + std::string(field) + "': unknown value '" + name +
                             "'");
    }
    int index = f.Int(field);
    // Without this check the cast would produce a value that no enumerator has. With three names,
    // 0 to 2 pass and 3 is refused.
    if (index < 0 || index >= static_cast<int>(names.size()))
        throw ViewAssetError(f.Context() + ", field '" + std::string(field) + "': value " +
                             std::to_string(index) + " out of range");
    out = static_cast<E>(index);
    return true;
}

// A number as a float; beyond a float's range the conversion is undefined, so it is refused.
float ToFloat(const ComponentFields& f, std::string_view field, double v) {
    // The comparison is written negated so that a NaN, for which every ordering test is false, is
    // refused too.
    if (!(std::abs(v) <= std::numeric_limits<float>::max()))
        throw ViewAssetError(f.Context() + ", field '" + std::string(field) + "': number out of range");
    return static_cast<float>(v);
}

// Gives the numbers in their listed order and checks each one, so a single number out of range
// fails the whole field. How many are wanted is for the caller to check.
std::vector<float> FloatList(const ComponentFields& f, std::string_view field) {
    std::vector<float> out;
    for (double v : f.Numbers(field)) out.push_back(ToFloat(f, field, v));
    return out;
}

// Whole numbers only, with no rounding: 2.5 differs from its floor 2 and fails the field, while
// 2.0 passes as 2.
std::vector<int> IntList(const ComponentFields& f, std::string_view field) {
    std::vector<int> out;
    for (double v : f.Numbers(field)) {
        // The bounds must be tested before the cast below, because converting a double outside
        // int's range is undefined.
        if (v != std::floor(v) || v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max())
            throw ViewAssetError(f.Context() + ", field '" + std::string(field) + "': wants whole numbers");
        out.push_back(static_cast<int>(v));
    }
    return out;
}

// False means only that the field is absent. A list of the wrong length throws instead, so a
// caller cannot mistake a malformed field for a missing one.
bool ReadVector2(const ComponentFields& f, std::string_view field, Vector2& out) {
    if (!f.Has(field)) return false;
    auto n = FloatList(f, field);
    if (n.size() != 2)
        throw ViewAssetError(f.Context() + ", field '" + std::string(field) + "': wants [x, y]");
    out = {n[0], n[1]};
    return true;
}

// Takes three or four numbers. Three mean an opaque color: [1, 0.5, 0] is stored as {1, 0.5, 0,
// 1}. `out` is written only after the checks, so an absent field keeps whatever default the caller
// put there.
bool ReadColor(const ComponentFields& f, std::string_view field, Color& out) {
    if (!f.Has(field)) return false;
    auto n = FloatList(f, field);
    if (n.size() != 3 && n.size() != 4)
        throw ViewAssetError(f.Context() + ", field '" + std::string(field) +
                             "': wants [r, g, b, a] from 0 to 1");
    out = {n[0], n[1], n[2], n.size() == 4 ? n[3] : 1.0f};
    return true;
}

// Calls the setter only when the field is present, so a component keeps its own default otherwise.
// S is deduced apart from T because a setter inherited from a base has the base's member pointer
// type: ApplyButton passes a Button with &Selectable::SetInteractable.
template <class T, class S>
void Float(const ComponentFields& f, std::string_view field, T& target, void (S::*set)(float)) {
    if (f.Has(field)) (target.*set)(ToFloat(f, field, f.Number(field)));
}
// Works as the float version above, with the same separate class for an inherited setter. An
// explicit false is still passed on; only absence skips the call.
template <class T, class S>
void Bool(const ComponentFields& f, std::string_view field, T& target, void (S::*set)(bool)) {
    if (f.Has(field)) (target.*set)(f.Bool(field));
}
// Works as the two above, for setters that take an int; the value is handed on without a range
// check of its own.
template <class T, class S>
void Int(const ComponentFields& f, std::string_view field, T& target, void (S::*set)(int)) {
    if (f.Has(field)) (target.*set)(f.Int(field));
}

// Shared by the text alignment and the layout groups' child alignment. ReadEnum turns positions
// into values, so the row by row order matters: "MiddleCenter" is 4 and "LowerRight" is 8.
constexpr std::initializer_list<const char*> kTextAnchors = {"UpperLeft",  "UpperCenter",  "UpperRight",
                                                             "MiddleLeft", "MiddleCenter", "MiddleRight",
                                                             "LowerLeft",  "LowerCenter",  "LowerRight"};

// The fields common to graphics. Image, raw image, text and the particle renderer all come through
// here, so a field added here reaches all four.
void ApplyGraphic(Graphic& g, const ComponentFields& f) {
    if (Color c; ReadColor(f, "color", c)) g.SetColor(c);
    Bool(f, "raycastTarget", g, &Graphic::SetRaycastTarget);
}

void ApplyImage(Component& c, const ComponentFields& f) {
    // The cast is unchecked. It holds because RegisterEngineComponents pairs this function with a
    // creator of Image; the other Apply functions lean on their own pairing in the same way.
    auto& image = static_cast<Image&>(c);
    ApplyGraphic(image, f);
    if (Image::Type t; ReadEnum(f, "type", {"Simple", "Sliced", "Filled"}, t)) image.SetType(t);
    Bool(f, "preserveAspect", image, &Image::SetPreserveAspect);
    Bool(f, "fillCenter", image, &Image::SetFillCenter);
    if (Image::FillMethod m;
        ReadEnum(f, "fillMethod", {"Horizontal", "Vertical", "Radial90", "Radial180", "Radial360"}, m))
        image.SetFillMethod(m);
    Float(f, "fillAmount", image, &Image::SetFillAmount);
    Bool(f, "fillClockwise", image, &Image::SetFillClockwise);
    Int(f, "fillOrigin", image, &Image::SetFillOrigin);
    Float(f, "pixelsPerUnitMultiplier", image, &Image::SetPixelsPerUnitMultiplier);
    std::string sprite = f.String("sprite");
    // With no sprite named, the image keeps the sprite it has.
    if (sprite.empty()) return;
    // A slash chooses the source: a plain name such as "coin" is looked up and set at once, while
    // "Icons/coin" is requested from the atlas manager.
    if (sprite.find('/') == std::string::npos) {
        image.SetSprite(SpriteResources::GetSprite(sprite));
        return;
    }
    // Atlases may arrive later (downloaded content): bind when the atlas is registered.
    engine::Ref<Image> target(&image);
    SpriteAtlasManager::RequestSprite(sprite, [target](std::shared_ptr<Sprite> s) {
        // The callback may run after the image is gone. It therefore holds a Ref rather than a raw
        // pointer, and drops the sprite when the Ref gives null.
        if (Image* live = target.Get()) live->SetSprite(std::move(s));
    });
}

void ApplySpriteRenderer(Component& c, const ComponentFields& f) {
    auto& renderer = static_cast<SpriteRenderer&>(c);
    // The color is read here rather than through ApplyGraphic, so "raycastTarget" is not a field
    // of this component.
    if (Color color; ReadColor(f, "color", color)) renderer.SetColor(color);
    if (f.Has("size")) {
        auto n = FloatList(f, "size");
        if (n.size() != 2) throw ViewAssetError(f.Context() + ", field 'size': wants [width, height]");
        renderer.SetSize({n[0], n[1]});
    }
    // The present order serves as the fallback, so an absent field writes the same value back.
    renderer.SetSortingOrder(f.Int("sortingOrder", renderer.SortingOrder()));
    if (f.Has("sortingLayerName")) renderer.SetSortingLayerName(f.String("sortingLayerName"));
    // Unlike in ApplyImage, a slash in the name makes no difference here: the sprite is fetched
    // immediately in either case.
    if (std::string sprite = f.String("sprite"); !sprite.empty())
        renderer.SetSprite(SpriteResources::GetSprite(sprite));
}

void ApplyRawImage(Component& c, const ComponentFields& f) {
    auto& raw = static_cast<RawImage&>(c);
    ApplyGraphic(raw, f);
    // The rectangle is replaced as a whole; there is no way to give just some of its four numbers.
    if (f.Has("uvRect")) {
        auto n = FloatList(f, "uvRect");
        if (n.size() != 4)
            throw ViewAssetError(f.Context() + ", field 'uvRect': wants [x, y, width, height]");
        raw.SetUvRect({n[0], n[1], n[2], n[3]});
    }
}

void ApplyText(Component& c, const ComponentFields& f) {
    auto& text = static_cast<Text&>(c);
    ApplyGraphic(text, f);
    // Has, rather than a test for empty text, lets an asset clear the text with an explicit "".
    if (f.Has("text")) text.SetText(f.String("text"));
    Int(f, "fontSize", text, &Text::SetFontSize);
    if (FontStyle s; ReadEnum(f, "fontStyle", {"Normal", "Bold", "Italic", "BoldAndItalic"}, s))
        text.SetFontStyle(s);
    if (TextAnchor a; ReadEnum(f, "alignment", kTextAnchors, a)) text.SetAlignment(a);
    if (HorizontalWrapMode m; ReadEnum(f, "horizontalOverflow", {"Wrap", "Overflow"}, m))
        text.SetHorizontalOverflow(m);
    if (VerticalWrapMode m; ReadEnum(f, "verticalOverflow", {"Truncate", "Overflow"}, m))
        text.SetVerticalOverflow(m);
    Float(f, "lineSpacing", text, &Text::SetLineSpacing);
    Bool(f, "supportRichText", text, &Text::SetSupportRichText);
    // A second name for the field above. It is read later, so it wins when an asset gives both.
    Bool(f, "richText", text, &Text::SetSupportRichText);
    Bool(f, "resizeTextForBestFit", text, &Text::SetResizeTextForBestFit);
    // Also a second name for the field before it, and again the later read wins.
    Bool(f, "bestFit", text, &Text::SetResizeTextForBestFit);
    Int(f, "resizeTextMinSize", text, &Text::SetResizeTextMinSize);
    Int(f, "resizeTextMaxSize", text, &Text::SetResizeTextMaxSize);
}

void ApplyCanvas(Component& c, const ComponentFields& f) {
    auto& canvas = static_cast<Canvas&>(c);
    // Either form selects a mode: "WorldSpace" and 2 mean the same.
    if (RenderMode m; ReadEnum(f, "renderMode", {"ScreenSpaceOverlay", "ScreenSpaceCamera", "WorldSpace"}, m))
        canvas.SetRenderMode(m);
    Int(f, "sortingOrder", canvas, &Canvas::SetSortingOrder);
    Bool(f, "overrideSorting", canvas, &Canvas::SetOverrideSorting);
    if (f.Has("sortingLayerName")) canvas.SetSortingLayerName(f.String("sortingLayerName"));
    Float(f, "referencePixelsPerUnit", canvas, &Canvas::SetReferencePixelsPerUnit);
}

void ApplyCanvasScaler(Component& c, const ComponentFields& f) {
    auto& scaler = static_cast<CanvasScaler&>(c);
    if (CanvasScaler::ScaleMode m;
        ReadEnum(f, "uiScaleMode", {"ConstantPixelSize", "ScaleWithScreenSize"}, m))
        scaler.SetUiScaleMode(m);
    Float(f, "scaleFactor", scaler, &CanvasScaler::SetScaleFactor);
    // Needs exactly two numbers, for example [1920, 1080]; a single number is refused, not used
    // for both axes.
    if (Vector2 r; ReadVector2(f, "referenceResolution", r)) scaler.SetReferenceResolution(r);
    if (CanvasScaler::ScreenMatchMode m;
        ReadEnum(f, "screenMatchMode", {"MatchWidthOrHeight", "Expand", "Shrink"}, m))
        scaler.SetScreenMatchMode(m);
    Float(f, "matchWidthOrHeight", scaler, &CanvasScaler::SetMatchWidthOrHeight);
    Float(f, "referencePixelsPerUnit", scaler, &CanvasScaler::SetReferencePixelsPerUnit);
}

// The four fields are independent of each other, and one left out keeps the value the group was
// created with.
void ApplyCanvasGroup(Component& c, const ComponentFields& f) {
    auto& group = static_cast<CanvasGroup&>(c);
    Float(f, "alpha", group, &CanvasGroup::SetAlpha);
    Bool(f, "interactable", group, &CanvasGroup::SetInteractable);
    Bool(f, "blocksRaycasts", group, &CanvasGroup::SetBlocksRaycasts);
    Bool(f, "ignoreParentGroups", group, &CanvasGroup::SetIgnoreParentGroups);
}

void ApplyButton(Component& c, const ComponentFields& f) {
    auto& button = static_cast<Button&>(c);
    // Clicks are bound by code; only the look and state are data.
    Bool(f, "interactable", button, &Selectable::SetInteractable);
    // Only these two transitions can be given from an asset; another name, or an index of 2 or
    // more, fails it.
    if (Selectable::Transition t; ReadEnum(f, "transition", {"None", "ColorTint"}, t))
        button.SetTransition(t);
    // The target may sit on any node of the asset, even one listed later, because all components
    // are created before any fields are applied. When nothing is referenced, the button keeps the
    // target it has.
    if (Component* target = f.Ref("targetGraphic")) {
        // A ref can name a component of any type, so this cast is checked, unlike the one on `c`.
        auto* graphic = dynamic_cast<Graphic*>(target);
        if (!graphic)
            throw ViewAssetError(f.Context() + ", field 'targetGraphic': the component is not a graphic");
        button.SetTargetGraphic(graphic);
    }
}

// A size left out and a size of 0 are different: the first leaves the element's own value alone,
// the second is passed to the setter.
void ApplyLayoutElement(Component& c, const ComponentFields& f) {
    auto& e = static_cast<LayoutElement&>(c);
    Bool(f, "ignoreLayout", e, &LayoutElement::SetIgnoreLayout);
    Float(f, "minWidth", e, &LayoutElement::SetMinWidth);
    Float(f, "minHeight", e, &LayoutElement::SetMinHeight);
    Float(f, "preferredWidth", e, &LayoutElement::SetPreferredWidth);
    Float(f, "preferredHeight", e, &LayoutElement::SetPreferredHeight);
    Float(f, "flexibleWidth", e, &LayoutElement::SetFlexibleWidth);
    Float(f, "flexibleHeight", e, &LayoutElement::SetFlexibleHeight);
    Int(f, "layoutPriority", e, &LayoutElement::SetLayoutPriority);
}

// Serves both the horizontal and the vertical group. It may therefore use only members of their
// common base, to which it casts.
void ApplyLinearGroup(Component& c, const ComponentFields& f) {
    auto& g = static_cast<HorizontalOrVerticalLayoutGroup&>(c);
    if (f.Has("padding")) {
        // Padding is read as whole numbers here, so 4.5 is refused. The order is left, right, top,
        // bottom, which differs from the one RectMask2D takes.
        auto n = IntList(f, "padding");
        if (n.size() != 4)
            throw ViewAssetError(f.Context() + ", field 'padding': wants [left, right, top, bottom]");
        g.SetPadding({n[0], n[1], n[2], n[3]});
    }
    if (TextAnchor a; ReadEnum(f, "childAlignment", kTextAnchors, a)) g.SetChildAlignment(a);
    Float(f, "spacing", g, &HorizontalOrVerticalLayoutGroup::SetSpacing);
    Bool(f, "childForceExpandWidth", g, &HorizontalOrVerticalLayoutGroup::SetChildForceExpandWidth);
    Bool(f, "childForceExpandHeight", g, &HorizontalOrVerticalLayoutGroup::SetChildForceExpandHeight);
    Bool(f, "childControlWidth", g, &HorizontalOrVerticalLayoutGroup::SetChildControlWidth);
    Bool(f, "childControlHeight", g, &HorizontalOrVerticalLayoutGroup::SetChildControlHeight);
    Bool(f, "reverseArrangement", g, &HorizontalOrVerticalLayoutGroup::SetReverseArrangement);
}

void ApplyContentSizeFitter(Component& c, const ComponentFields& f) {
    auto& fitter = static_cast<ContentSizeFitter&>(c);
    // The array behind an initializer_list initialized this way lives as long as `modes` itself,
    // so it is valid for both reads below.
    std::initializer_list<const char*> modes = {"Unconstrained", "MinSize", "PreferredSize"};
    if (ContentSizeFitter::FitMode m; ReadEnum(f, "horizontalFit", modes, m)) fitter.SetHorizontalFit(m);
    if (ContentSizeFitter::FitMode m; ReadEnum(f, "verticalFit", modes, m)) fitter.SetVerticalFit(m);
}

void ApplyMask(Component& c, const ComponentFields& f) {
    Bool(f, "showMaskGraphic", static_cast<Mask&>(c), &Mask::SetShowMaskGraphic);
}

// The padding is optional, but once given it must have all four numbers. They may have fractions,
// and they run left, bottom, right, top, unlike those of the layout groups.
void ApplyRectMask2D(Component& c, const ComponentFields& f) {
    if (!f.Has("padding")) return;
    auto n = FloatList(f, "padding");
    if (n.size() != 4)
        throw ViewAssetError(f.Context() + ", field 'padding': wants [left, bottom, right, top]");
    static_cast<RectMask2D&>(c).SetPadding({n[0], n[1], n[2], n[3]});
}

// Fields {"controller": "Animations/X.controller.json", "speed": 1, "unscaledTime": false}; a
// controller that cannot be read fails the asset, as a broken field does.
void ApplyAnimator(Component& c, const ComponentFields& f) {
    auto& animator = static_cast<anim::Animator&>(c);
    if (f.Has("controller")) {
        const std::string path = f.String("controller");
        // Whatever the load throws is turned into a ViewAssetError that names the field. The
        // general handler in ViewAsset::Make knows only the component, and adds nothing to
        // exceptions outside std::exception.
        try {
            animator.SetController(anim::AnimatorController::LoadContent(path));
        } catch (...) {
            throw ViewAssetError(
                f.Context() + ", field 'controller': " + engine::ExceptionMessage(std::current_exception()));
        }
    }
    if (f.Has("speed")) animator.SetSpeed(static_cast<float>(f.Number("speed", 1)));
    // Unlike the speed, this is set whether or not the field is present, so an earlier setting on
    // the animator does not survive.
    animator.SetUnscaledTime(f.Bool("unscaledTime"));
}

// A number, or [min, max] for a value drawn between the two.
bool ReadMinMax(const ComponentFields& f, std::string_view field, fx::MinMaxValue& out) {
    if (!f.Has(field)) return false;
    std::string json = f.Json(field);
    // The first character of the raw JSON tells a range from a single number.
    if (!json.empty() && json.front() == '[') {
        auto n = FloatList(f, field);
        // Equal ends are allowed, so [2, 2] passes while [3, 1] is refused.
        if (n.size() != 2 || n[0] > n[1])
            throw ViewAssetError(f.Context() + ", field '" + std::string(field) +
                                 "': wants a number or [min, max]");
        out = {n[0], n[1]};
        return true;
    }
    out = fx::MinMaxValue(ToFloat(f, field, f.Number(field)));
    return true;
}

// The fallback is returned unchecked. Callers mostly pass the setting's present value, so an
// absent field writes back what was there.
float NonNegative(const ComponentFields& f, std::string_view field, float fallback) {
    if (!f.Has(field)) return fallback;
    float v = ToFloat(f, field, f.Number(field));
    if (v < 0) throw ViewAssetError(f.Context() + ", field '" + std::string(field) + "': negative");
    return v;
}

// The modules' settings by their own names; a module's block left out keeps its defaults.
void ApplyParticleSystem(Component& c, const ComponentFields& f) {
    auto& system = static_cast<fx::ParticleSystem&>(c);
    // This is a reference into the system, as are the other modules below, so each assignment
    // takes effect directly and there is nothing to store back at the end.
    auto& main = system.Main();
    main.duration = NonNegative(f, "duration", main.duration);
    main.loop = f.Bool("loop", main.loop);
    main.playOnAwake = f.Bool("playOnAwake", main.playOnAwake);
    ReadMinMax(f, "startDelay", main.startDelay);
    ReadMinMax(f, "startLifetime", main.startLifetime);
    ReadMinMax(f, "startSpeed", main.startSpeed);
    ReadMinMax(f, "startSize", main.startSize);
    ReadMinMax(f, "startRotation", main.startRotation);
    // One color given alone fills both ends. The order matters: "startColor2" is read afterwards
    // and replaces the copy, whereas reading it first would let this line overwrite it.
    if (ReadColor(f, "startColor", main.startColor)) main.startColor2 = main.startColor;
    ReadColor(f, "startColor2", main.startColor2);
    if (f.Has("maxParticles")) {
        int max = f.Int("maxParticles");
        if (max < 0) throw ViewAssetError(f.Context() + ", field 'maxParticles': negative");
        main.maxParticles = max;
    }
    main.simulationSpeed = NonNegative(f, "simulationSpeed", main.simulationSpeed);

    auto& emission = system.Emission();
    emission.rateOverTime = NonNegative(f, "rateOverTime", emission.rateOverTime);
    if (f.Has("bursts")) {
        // A given list replaces the bursts instead of adding to them, so an empty list removes
        // them all.
        emission.bursts.clear();
        for (const auto& burst : f.Items("bursts")) {
            // Each burst is read as a set of fields of its own, with defaults: {"time": 2} is
            // stored as time 2 and count 1.
            const int count = burst.Int("count", 1);
            if (count < 0) throw ViewAssetError(burst.Context() + ", field 'count': negative");
            emission.bursts.push_back({NonNegative(burst, "time", 0), count});
        }
    }

    auto& shape = system.Shape();
    shape.radius = NonNegative(f, "shapeRadius", shape.radius);
    shape.arc = NonNegative(f, "shapeArc", shape.arc);
    // A direction may be negative, so it is checked only for a float's range and not by
    // NonNegative.
    if (f.Has("shapeDirection")) shape.direction = ToFloat(f, "shapeDirection", f.Number("shapeDirection"));

    // [start, end] multipliers of the start size.
    if (f.Has("sizeOverLifetime")) {
        auto n = FloatList(f, "sizeOverLifetime");
        if (n.size() != 2)
            throw ViewAssetError(f.Context() + ", field 'sizeOverLifetime': wants [start, end]");
        // The leading true goes in together with the numbers, so giving the field is what turns
        // the module on. With [1, 0] particles shrink from full size to nothing.
        system.SizeOverLifetime() = {true, n[0], n[1]};
    }
    auto& fade = system.ColorOverLifetime();
    // Read into a variable first, because putting this call on the left of the || below would skip
    // the end color whenever a start color was given. Either color alone turns the fade on.
    const bool fadeFrom = ReadColor(f, "colorOverLifetimeStart", fade.startColor);
    if (ReadColor(f, "colorOverLifetimeEnd", fade.endColor) || fadeFrom) fade.enabled = true;
}

// UI components need a RectTransform on their object, as the UI code assumes one.
template <class T>
ComponentRegistry::Create UiCreate() {
    return [](GameObject& go) -> Component* {
        // Must come before AddComponent, so that the component finds the RectTransform already
        // there when it is added.
        RectTransform::Ensure(&go);
        return go.AddComponent<T>();
    };
}

}  // namespace

// Fills the registry that view assets look their components up in. The names are what an asset
// writes as "type", so renaming one breaks the assets that use it. This has to run before such an
// asset is instantiated, or it fails with an unknown component type.
void RegisterEngineComponents() {
    ComponentRegistry::Register("Canvas", UiCreate<Canvas>(), ApplyCanvas);
    ComponentRegistry::Register("CanvasScaler", UiCreate<CanvasScaler>(), ApplyCanvasScaler);
    ComponentRegistry::Register("CanvasGroup", UiCreate<CanvasGroup>(), ApplyCanvasGroup);
    ComponentRegistry::Register("Image", UiCreate<Image>(), ApplyImage);
    ComponentRegistry::Register("RawImage", UiCreate<RawImage>(), ApplyRawImage);
    // Registered by type, without UiCreate, so the RectTransform step above does not apply to it;
    // the same goes for "ParticleSystem".
    ComponentRegistry::Register<SpriteRenderer>("SpriteRenderer", ApplySpriteRenderer);
    ComponentRegistry::Register("Text", UiCreate<Text>(), ApplyText);
    ComponentRegistry::Register<fx::ParticleSystem>("ParticleSystem", ApplyParticleSystem);
    // Particles are decoration: they take no tap unless their asset says so.
    ComponentRegistry::Register(
        "ParticleSystemRenderer",
        [](GameObject& go) -> Component* {
            RectTransform::Ensure(&go);
            auto* renderer = go.AddComponent<fx::ParticleSystemRenderer>();
            // Switched off at creation, which comes before the fields are applied, so
            // "raycastTarget": true in the asset still wins. UiCreate has no room for such a step,
            // hence the separate creator.
            renderer->SetRaycastTarget(false);
            return renderer;
        },
        [](Component& c, const ComponentFields& f) { ApplyGraphic(static_cast<Graphic&>(c), f); });
    ComponentRegistry::Register("Button", UiCreate<Button>(), ApplyButton);
    ComponentRegistry::Register("LayoutElement", UiCreate<LayoutElement>(), ApplyLayoutElement);
    // Both groups share one apply function and differ only in the type created.
    ComponentRegistry::Register("HorizontalLayoutGroup", UiCreate<HorizontalLayoutGroup>(), ApplyLinearGroup);
    ComponentRegistry::Register("VerticalLayoutGroup", UiCreate<VerticalLayoutGroup>(), ApplyLinearGroup);
    ComponentRegistry::Register("ContentSizeFitter", UiCreate<ContentSizeFitter>(), ApplyContentSizeFitter);
    ComponentRegistry::Register("Mask", UiCreate<Mask>(), ApplyMask);
    ComponentRegistry::Register("RectMask2D", UiCreate<RectMask2D>(), ApplyRectMask2D);
    // The apply function is empty, so the component can be placed from an asset but any fields
    // given to it are ignored.
    ComponentRegistry::Register("GraphicRaycaster", UiCreate<GraphicRaycaster>(),
                                [](Component&, const ComponentFields&) {});
    ComponentRegistry::Register(
        "Animator", [](GameObject& go) -> Component* { return go.AddComponent<anim::Animator>(); },
        ApplyAnimator);
    ComponentRegistry::Register(
        "ClipPlayer", [](GameObject& go) -> Component* { return go.AddComponent<anim::ClipPlayer>(); },
        [](Component& c, const ComponentFields& f) {
            auto& player = static_cast<anim::ClipPlayer&>(c);
            // Clips are added one by one in the order listed; one without a length is added with
            // 0.
            for (const auto& clip : f.Items("clips"))
                player.AddClip(clip.String("name"),
                               clip.Has("length") ? static_cast<float>(clip.Number("length")) : 0.0f);
        });
    // A skeleton from its data file (a content path), with the animation it starts on.
    ComponentRegistry::Register<fx::SkeletonAnimation>(
        "SkeletonAnimation", [](Component& c, const ComponentFields& f) {
            auto& skeleton = static_cast<fx::SkeletonAnimation&>(c);
            const std::string data = f.String("skeletonDataAsset");
            // A failed load is not caught here; ViewAsset::Make adds the component's context to a
            // standard exception.
            if (!data.empty()) skeleton.SetSkeletonData(fx::SkeletonData::Load(data));
            skeleton.SetLoop(f.Bool("loop"));
            // The animation is named after the data and the loop flag are in place, so both are
            // already set when it is chosen.
            const std::string animation = f.String("animationName");
            if (!animation.empty()) skeleton.SetAnimationName(animation);
        });
    ComponentRegistry::Register(
        "EventSystem", [](GameObject& go) -> Component* { return go.AddComponent<EventSystem>(); },
        [](Component&, const ComponentFields&) {});
}

}  // namespace engine::view::detail
