/*
 * Turns a component and a property name into a function that writes loosely typed values to that
 * property. A static table lists the names, each with a factory that checks the component's type
 * and returns a setter holding a weak-style reference to it. The lookup is done once per setter;
 * afterwards each value goes straight through conversion to the component. Scalars are converted
 * by the Value helpers, while colours and vectors are checked first and refused with a warning
 * when their shape is wrong.
 */
#include "ui_binding/logic/ui_logic_properties.h"

#include <cstdlib>
#include <functional>
#include <optional>
#include <vector>

#include "core/logic/object.h"
#include "core/logic/value.h"
#include "engine/behaviour.h"
#include "engine/component.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/graphic.h"
#include "engine/ui/image.h"
#include "engine/ui/input_field.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/selectable.h"
#include "engine/ui/slider.h"
#include "engine/ui/sprite_atlas_manager.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"

namespace Logic::Ui {

namespace {

using engine::ui::Color;

// Reads a colour from a list or from hex text, and gives nullopt for other shapes so the caller
// can keep the current colour. For example "#ff8000" becomes r 1, g 128/255 (about 0.5), b 0, and
// a stays at its preset 1 because no fourth pair is present.
std::optional<Color> ColorOf(const Logic::Object& value) {
    if (const auto* list = value.As<Logic::List>()) {
        if (list->size() != 3 && list->size() != 4) return std::nullopt;
        Color c{0, 0, 0, 1};
        float* parts[] = {&c.r, &c.g, &c.b, &c.a};
        // List parts are stored as they come, without clamping or scaling; only the hex form is
        // divided by 255. A list of three leaves alpha at 1.
        for (std::size_t i = 0; i < list->size(); ++i) *parts[i] = Value::FloatValue((*list)[i]);
        return c;
    }
    const std::string text = Value::StringValue(value).value_or("");
    // Seven characters are "#" and three pairs, nine are "#" and four. This check also keeps
    // text[0] and the substr calls below within the string, and turns away the empty text that a
    // missing string becomes.
    if (text.size() != 7 && text.size() != 9) return std::nullopt;
    if (text[0] != '#') return std::nullopt;
    Color c{0, 0, 0, 1};
    float* parts[] = {&c.r, &c.g, &c.b, &c.a};
    // The index starts after the "#" and moves by two while part moves by one, so i = 1, 3, 5, 7
    // fill r, g, b, a.
    for (std::size_t i = 1, part = 0; i < text.size(); i += 2, ++part) {
        char* end = nullptr;
        const std::string pair = text.substr(i, 2);
        const long byte = std::strtol(pair.c_str(), &end, 16);
        // strtol stops at the first character it cannot use, so a pair such as "1g" ends one
        // character early and the whole colour is refused.
        if (end != pair.c_str() + 2) return std::nullopt;
        *parts[part] = static_cast<float>(byte) / 255.0f;
    }
    return c;
}

// A vector is a list of numbers; missing parts keep the current ones, so [2] on a scale sets x.
std::optional<std::vector<float>> NumbersOf(const Logic::Object& value, std::size_t most) {
    const auto* list = value.As<Logic::List>();
    // The upper bound matters to the callers: they index an array of exactly `most` component
    // pointers with the size of this result. An empty list is refused as well, since it would
    // change nothing.
    if (!list || list->empty() || list->size() > most) return std::nullopt;
    std::vector<float> numbers;
    for (const Logic::Object& part : *list) numbers.push_back(Value::FloatValue(part));
    return numbers;
}

// A value that is no colour or vector leaves the property as it is, said once per change; a
// cleared value (null) says nothing.
void Refused(const engine::Component& target, const std::string& property, const Logic::Object& value,
             const char* wanted) {
    if (value.IsNull()) return;
    const engine::GameObject* object = target.GetGameObject();
    engine::Debug::LogWarning("UiLogic: '" + property + "' of '" + (object ? object->Name() : std::string()) +
                              "' wants " + wanted + ", not " + Value::ToJson(value));
}

// One row of the table. Rows may share a name, as "text" and "interactable" do, because the type
// check in make decides which of them applies.
struct Property {
    std::string name;
    // The setter when the component is of the property's type; none otherwise.
    std::function<UiLogic::PropertySetter(engine::Component&)> make;
};

// Builds a row from a typed write function. The work has two stages: make casts the component once
// and answers with an empty function on a type mismatch, then the returned setter only resolves
// its reference and writes. dynamic_cast also accepts derived types, so a row for a base class
// serves its subclasses.
template <class T>
Property Of(std::string name, std::function<void(T&, const Logic::Object&)> set) {
    return {std::move(name), [set = std::move(set)](engine::Component& target) -> UiLogic::PropertySetter {
                auto* typed = dynamic_cast<T*>(&target);
                if (!typed) return {};
                // The setter can outlive the component, so it keeps a Ref instead of the raw
                // pointer and does nothing when Get() answers null.
                engine::Ref<T> ref(typed);
                return [ref, set](const Logic::Object& value) {
                    if (T* alive = ref.Get()) set(*alive, value);
                };
            }};
}

// Adapts a plain member setter to a row. No value is refused here: whatever arrives, null
// included, goes through the Value conversion and is then written. The Float and Int variants
// below work the same way.
template <class T>
Property Bool(std::string name, void (T::*set)(bool)) {
    return Of<T>(std::move(name), [set](T& t, const Logic::Object& v) { (t.*set)(Value::BooleanValue(v)); });
}

template <class T>
Property Float(std::string name, void (T::*set)(float)) {
    return Of<T>(std::move(name), [set](T& t, const Logic::Object& v) { (t.*set)(Value::FloatValue(v)); });
}

template <class T>
Property Int(std::string name, void (T::*set)(int)) {
    return Of<T>(std::move(name), [set](T& t, const Logic::Object& v) { (t.*set)(Value::IntValue(v)); });
}

// Reads the current vector, replaces the leading parts and writes the whole back, because the
// component's setter takes both parts at once. With a current (1, 2), the list [5] writes (5, 2)
// and [5, 6] writes (5, 6).
template <class T>
Property Vector2(std::string name, engine::ui::Vector2 (T::*get)() const,
                 void (T::*set)(engine::ui::Vector2)) {
    // The name is copied, not moved, since the lambda captures it too for its warning and the
    // order in which the arguments are evaluated is not fixed.
    return Of<T>(name, [name, get, set](T& t, const Logic::Object& v) {
        auto numbers = NumbersOf(v, 2);
        if (!numbers) return Refused(t, name, v, "a list of one or two numbers");
        engine::ui::Vector2 now = (t.*get)();
        float* parts[] = {&now.x, &now.y};
        for (std::size_t i = 0; i < numbers->size(); ++i) *parts[i] = (*numbers)[i];
        (t.*set)(now);
    });
}

// The transform's vectors are public fields, so a pointer to the data member stands in for the
// getter and setter pair used above.
Property Vector3(std::string name, engine::Vector3 engine::Transform::*field) {
    return Of<engine::Transform>(name, [name, field](engine::Transform& t, const Logic::Object& v) {
        auto numbers = NumbersOf(v, 3);
        if (!numbers) return Refused(t, name, v, "a list of one to three numbers");
        // A reference, not a copy: the loop below writes directly into the transform, which is why
        // no call follows it.
        engine::Vector3& now = t.*field;
        float* parts[] = {&now.x, &now.y, &now.z};
        for (std::size_t i = 0; i < numbers->size(); ++i) *parts[i] = (*numbers)[i];
    });
}

// Type-specific entries come first, so a label's "text" is found before a field's.
const std::vector<Property>& Table() {
    using namespace engine::ui;
    // Built on the first call and shared from then on. Lookup takes the first row whose name and
    // type both fit, so where one component could match two rows of the same name, their order
    // here decides.
    static const std::vector<Property> table = {
        Of<Text>("text",
                 [](Text& t, const Logic::Object& v) { t.SetText(Value::StringValue(v).value_or("")); }),
        Int<Text>("fontSize", &Text::SetFontSize),
        Float<Text>("lineSpacing", &Text::SetLineSpacing),
        Bool<Text>("supportRichText", &Text::SetSupportRichText),
        Bool<Text>("resizeTextForBestFit", &Text::SetResizeTextForBestFit),
        Int<Text>("resizeTextMinSize", &Text::SetResizeTextMinSize),
        Int<Text>("resizeTextMaxSize", &Text::SetResizeTextMaxSize),
        Of<InputField>("text", [](InputField& f,
                                  const Logic::Object& v) { f.SetText(Value::StringValue(v).value_or("")); }),
        Int<InputField>("characterLimit", &InputField::SetCharacterLimit),
        Bool<InputField>("readOnly", &InputField::SetReadOnly),
        // A sprite by its name in the loaded atlases; a name that none has clears it.
        Of<Image>("sprite",
                  [](Image& image, const Logic::Object& v) {
                      const std::string name = Value::StringValue(v).value_or("");
                      // A null value also ends up here through the empty default, so clearing the
                      // data clears the image without a request to the atlases.
                      if (name.empty()) {
                          image.SetSprite(nullptr);
                          return;
                      }
                      // The image may be gone by the time the sprite is delivered, so the callback
                      // captures a Ref and checks it instead of holding the reference parameter.
                      engine::Ref<Image> ref(&image);
                      SpriteAtlasManager::RequestSprite(name, [ref](std::shared_ptr<Sprite> sprite) {
                          if (Image* alive = ref.Get()) alive->SetSprite(std::move(sprite));
                      });
                  }),
        Float<Image>("fillAmount", &Image::SetFillAmount),
        Bool<Image>("preserveAspect", &Image::SetPreserveAspect),
        Bool<Image>("fillCenter", &Image::SetFillCenter),
        Bool<Image>("fillClockwise", &Image::SetFillClockwise),
        Int<Image>("fillOrigin", &Image::SetFillOrigin),
        Float<Image>("pixelsPerUnitMultiplier", &Image::SetPixelsPerUnitMultiplier),
        Of<Graphic>("color",
                    [](Graphic& g, const Logic::Object& v) {
                        // On failure SetColor is not called, so the old colour stays; for a null
                        // value this happens without a warning.
                        if (auto c = ColorOf(v))
                            g.SetColor(*c);
                        else
                            Refused(g, "color", v, "\"#rrggbb\", \"#rrggbbaa\" or three or four numbers");
                    }),
        Bool<Graphic>("raycastTarget", &Graphic::SetRaycastTarget),
        Float<Slider>("value", &Slider::SetValue),
        Float<Slider>("minValue", &Slider::SetMinValue),
        Float<Slider>("maxValue", &Slider::SetMaxValue),
        Float<Slider>("normalizedValue", &Slider::SetNormalizedValue),
        Bool<Slider>("wholeNumbers", &Slider::SetWholeNumbers),
        Bool<Toggle>("isOn", &Toggle::SetIsOn),
        Bool<Selectable>("interactable", &Selectable::SetInteractable),
        Float<CanvasGroup>("alpha", &CanvasGroup::SetAlpha),
        Bool<CanvasGroup>("interactable", &CanvasGroup::SetInteractable),
        Bool<CanvasGroup>("blocksRaycasts", &CanvasGroup::SetBlocksRaycasts),
        Bool<CanvasGroup>("ignoreParentGroups", &CanvasGroup::SetIgnoreParentGroups),
        Bool<ScrollRect>("horizontal", &ScrollRect::SetHorizontal),
        Bool<ScrollRect>("vertical", &ScrollRect::SetVertical),
        Bool<ScrollRect>("inertia", &ScrollRect::SetInertia),
        Float<ScrollRect>("horizontalNormalizedPosition", &ScrollRect::SetHorizontalNormalizedPosition),
        Float<ScrollRect>("verticalNormalizedPosition", &ScrollRect::SetVerticalNormalizedPosition),
        Int<Canvas>("sortingOrder", &Canvas::SetSortingOrder),
        Bool<Canvas>("overrideSorting", &Canvas::SetOverrideSorting),
        Of<Canvas>("sortingLayerName",
                   [](Canvas& c, const Logic::Object& v) {
                       // A value without a string form is written as the empty name; the current
                       // layer name is not kept.
                       c.SetSortingLayerName(Value::StringValue(v).value_or(""));
                   }),
        Vector2<RectTransform>("anchoredPosition", &RectTransform::AnchoredPosition,
                               &RectTransform::SetAnchoredPosition),
        Vector2<RectTransform>("sizeDelta", &RectTransform::SizeDelta, &RectTransform::SetSizeDelta),
        Vector2<RectTransform>("anchorMin", &RectTransform::AnchorMin, &RectTransform::SetAnchorMin),
        Vector2<RectTransform>("anchorMax", &RectTransform::AnchorMax, &RectTransform::SetAnchorMax),
        Vector2<RectTransform>("pivot", &RectTransform::Pivot, &RectTransform::SetPivot),
        Vector2<RectTransform>("offsetMin", &RectTransform::OffsetMin, &RectTransform::SetOffsetMin),
        Vector2<RectTransform>("offsetMax", &RectTransform::OffsetMax, &RectTransform::SetOffsetMax),
        Vector3("localScale", &engine::Transform::localScale),
        Of<engine::Transform>(
            "localRotation",
            [](engine::Transform& t, const Logic::Object& v) { t.localRotation = Value::FloatValue(v); }),
        Bool<engine::Behaviour>("enabled", &engine::Behaviour::SetEnabled),
    };
    return table;
}

}  // namespace

// Scans the table in order and keeps going when a name fits but the type does not. For
// "interactable" on a CanvasGroup that is no Selectable, the Selectable row gives an empty setter
// and the later CanvasGroup row supplies the real one. An empty result means that no row fits.
UiLogic::PropertySetter ComponentPropertySetter(engine::Component& target, const std::string& name) {
    for (const Property& property : Table())
        if (property.name == name)
            if (auto setter = property.make(target)) return setter;
    return {};
}

}  // namespace Logic::Ui
