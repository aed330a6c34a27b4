/*
 * Fills the screen components from view assets. RegisterArtScreenComponents ties a component name
 * to an Apply function, and that function reads the asset's fields through the small readers above
 * it. The readers treat an absent field as a default or an empty value, while a field of the wrong
 * shape or kind goes to Fail, which throws a ViewAssetError. Nothing is measured or laid out here;
 * the functions only store settings.
 */
#include "ui_kit/views/art_screen_components.h"

#include <nlohmann/json.hpp>
#include <string>

#include "engine/ui/view/component_registry.h"
#include "engine/ui/view/field_readers.h"
#include "engine/ui/view/view_asset.h"
#include "ui_kit/views/art_screen.h"
#include "ui_kit/views/art_screen_fitters.h"
#include "ui_kit/views/art_screen_layout.h"

namespace ArtCore {

namespace {

using engine::view::ComponentFields;
using engine::view::ComponentRegistry;
using engine::view::Float;
using engine::view::ViewAssetError;

// Puts the asset's context and the field name in front of the reason, so the message shows which
// field to correct.
[[noreturn]] void Fail(const ComponentFields& f, const char* name, const std::string& why) {
    throw ViewAssetError(f.Context() + ", field '" + name + "': " + why);
}

template <class T>
engine::Ref<T> RefAs(const ComponentFields& f, const char* name) {
    engine::Component* c = f.Ref(name);
    // An absent reference is allowed and gives an empty Ref; only a component of the wrong type is
    // an error.
    if (!c) return {};
    auto* t = dynamic_cast<T*>(c);
    if (!t) Fail(f, name, "the component is of another kind");
    return t;
}

template <class T>
std::vector<engine::Ref<T>> RefsAs(const ComponentFields& f, const char* name) {
    std::vector<engine::Ref<T>> out;
    for (engine::Component* c : f.Refs(name)) {
        auto* t = dynamic_cast<T*>(c);
        // One wrong entry fails the whole field, so a returned list holds every component the
        // asset named, in its order.
        if (!t) Fail(f, name, "a component is of another kind");
        out.emplace_back(t);
    }
    return out;
}

engine::ui::Vector2 Vector2Of(const ComponentFields& f, const char* name, engine::ui::Vector2 fallback = {}) {
    const auto n = f.Numbers(name);
    // No numbers means the fallback, but a partial vector is refused rather than filled up with
    // zeros.
    if (n.empty()) return fallback;
    if (n.size() != 2) Fail(f, name, "two numbers are expected");
    return {static_cast<float>(n[0]), static_cast<float>(n[1])};
}

engine::Vector3 Vector3Of(const ComponentFields& f, const char* name, engine::Vector3 fallback = {}) {
    const auto n = f.Numbers(name);
    if (n.empty()) return fallback;
    if (n.size() != 3) Fail(f, name, "three numbers are expected");
    return {static_cast<float>(n[0]), static_cast<float>(n[1]), static_cast<float>(n[2])};
}

// {"type": "LeftToSafeArea" (or its number), "value": 0.5}; absent is not set.
ArtScreenLayoutParam ParamOf(const ComponentFields& f, const char* name) {
    const std::string text = f.Json(name);
    if (text.empty() || text == "null") return {};
    // Parsing runs with exceptions off: malformed text yields a discarded value, which is no
    // object and so ends in the same ViewAssetError as any other wrong shape.
    const auto j = nlohmann::json::parse(text, nullptr, false);
    if (!j.is_object()) Fail(f, name, "an object with \"type\" and \"value\" is expected");
    ArtScreenLayoutParam param;
    if (auto type = j.find("type"); type != j.end()) {
        if (type->is_string()) {
            auto known = ArtScreenLayoutParamTypeOf(type->get<std::string>());
            if (!known) Fail(f, name, "unknown type " + type->dump());
            // The number form below must be a whole JSON number from 0 to 21, the range GroupOf
            // and MemberOf divide into blocks; 3.0 is a floating-point number and is refused. A
            // new type needs this limit raised as well.
            param.type = *known;
        } else if (type->is_number_integer() && type->get<int>() >= 0 && type->get<int>() <= 21) {
            param.type = static_cast<ArtScreenLayoutParamType>(type->get<int>());
        } else {
            Fail(f, name, "unknown type " + type->dump());
        }
    }
    if (auto value = j.find("value"); value != j.end()) {
        if (!value->is_number()) Fail(f, name, "\"value\" must be a number");
        param.value = value->get<float>();
    }
    return param;
}

void ApplyArtScreen(engine::Component& c, const ComponentFields& f) {
    auto& s = static_cast<ArtScreen&>(c);
    // These defaults repeat the initialisers in ArtScreen and overwrite them, so a changed default
    // has to be changed in both places.
    s.designWidthSize = Float(f, "designWidthSize", 11.75f);
    s.designHeightSize = Float(f, "designHeightSize", 25.32f);
    s.minAspect = Float(f, "minAspect", 0);
    s.maxAspect = Float(f, "maxAspect", 2);
    // A field refers to a component, whereas safeView holds a game object, so the object is taken
    // from whichever component is named.
    if (engine::Component* view = f.Ref("safeView")) s.safeView = view->GetGameObject();
    // A missing camera is accepted here, but UpdateScreen throws if it is still missing when the
    // screen wakes.
    s.screenCamera = RefAs<Infrastructure::Layout::LayoutControl>(f, "screenCamera");
}

void ApplyArtScreenLayout(engine::Component& c, const ComponentFields& f) {
    auto& l = static_cast<ArtScreenLayout&>(c);
    l.leftLayoutParam = ParamOf(f, "leftLayoutParam");
    l.topLayoutParam = ParamOf(f, "topLayoutParam");
    l.rightLayoutParam = ParamOf(f, "rightLayoutParam");
    l.bottomLayoutParam = ParamOf(f, "bottomLayoutParam");
    l.centerXLayoutParam = ParamOf(f, "centerXLayoutParam");
    l.centerYLayoutParam = ParamOf(f, "centerYLayoutParam");
    l.scaleXLayoutParam = ParamOf(f, "scaleXLayoutParam");
    l.scaleYLayoutParam = ParamOf(f, "scaleYLayoutParam");
    l.spriteScaleRenderers = RefsAs<engine::ui::Image>(f, "spriteScaleRenderers");
    l.spriteSizeRenderers = RefsAs<engine::ui::Image>(f, "spriteSizeRenderers");
    l.boxColliders = RefsAs<engine::ui::Graphic>(f, "boxColliders");
    l.enableAutoLayout = f.Bool("enableAutoLayout");
    l.onEnableRelayout = f.Bool("onEnableRelayout");
}

void ApplyArtAutoSafeScale(engine::Component& c, const ComponentFields& f) {
    auto& s = static_cast<ArtAutoSafeScale&>(c);
    s.baseSize = Vector2Of(f, "baseSize");
    s.isChangeSize = f.Bool("isChangeSize");
    s.enableMinScale = f.Bool("enableMinScale");
    s.minScale = Vector3Of(f, "minScale");
    s.isAwakeTrigger = f.Bool("isAwakeTrigger");
    s.enableMagnify = f.Bool("enableMagnify");
}

void ApplyArtAutoPositionOffset(engine::Component& c, const ComponentFields& f) {
    auto& p = static_cast<ArtAutoPositionOffset&>(c);
    p.offset = Vector3Of(f, "offset");
    p.isAutoCenterX = f.Bool("isAutoCenterX");
    p.isCalculateMinWidth = f.Bool("isCalculateMinWidth");
    p.isCalculateMaxWidth = f.Bool("isCalculateMaxWidth");
    p.minPosRenderer = RefAs<engine::ui::Image>(f, "minPosRenderer");
    p.maxPosRenderer = RefAs<engine::ui::Image>(f, "maxPosRenderer");
}

void ApplyArtPadScale(engine::Component& c, const ComponentFields& f) {
    // The fallback is 1 on each axis, since the reader's usual zeros would be no neutral scale.
    static_cast<ArtPadScale&>(c).padScale = Vector3Of(f, "padScale", {1, 1, 1});
}

}  // namespace

void RegisterArtScreenComponents() {
    // The Apply functions cast without a check, so the type registered here must be the one its
    // function casts to.
    ComponentRegistry::Register<ArtScreen>("ArtScreen", ApplyArtScreen);
    ComponentRegistry::Register<ArtScreenLayout>("ArtScreenLayout", ApplyArtScreenLayout);
    ComponentRegistry::Register<ArtAutoSafeScale>("ArtAutoSafeScale", ApplyArtAutoSafeScale);
    ComponentRegistry::Register<ArtAutoPositionOffset>("ArtAutoPositionOffset", ApplyArtAutoPositionOffset);
    ComponentRegistry::Register<ArtPadScale>("ArtPadScale", ApplyArtPadScale);
    // Has no fields to read, but still needs an entry for assets to use the name.
    ComponentRegistry::Register<LaunchLoading>("LaunchLoading",
                                               [](engine::Component&, const ComponentFields&) {});
}

}  // namespace ArtCore
