/*
 * Fills the toolkit's view components from the named fields of a view asset.
 * RegisterArtViewComponents pairs each type name with an Apply function, which receives the
 * component as its base type, casts it down and copies fields into it. Small readers shared by
 * these functions turn names into enumerators, eases, colours and sprites, and throw
 * ViewAssetError for values they cannot accept. The casts are unchecked, so each registered type
 * must match the type its Apply function expects. Values are only stored here; the components act
 * on them in their own lifecycle methods.
 */
#include "ui_kit/views/art_view_components.h"

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "engine/ref.h"
#include "engine/ui/sprite_atlas.h"
#include "engine/ui/sprite_atlas_manager.h"
#include "engine/ui/tween/ease.h"
#include "engine/ui/view/component_registry.h"
#include "engine/ui/view/field_readers.h"
#include "engine/ui/view/view_asset.h"
#include "ui_kit/views/art_animation.h"
#include "ui_kit/views/art_audio_view_components.h"
#include "ui_kit/views/art_button.h"
#include "ui_kit/views/art_common_button.h"
#include "ui_kit/views/art_image_view.h"
#include "ui_kit/views/art_list_components.h"
#include "ui_kit/views/art_popup.h"
#include "ui_kit/views/art_screen_components.h"
#include "ui_kit/views/art_text_view.h"
#include "ui_kit/views/text_scroll.h"
#include "ui_kit/views/vertex_scaler.h"

namespace ArtCore {

namespace {

using engine::view::ComponentFields;
using engine::view::ComponentRegistry;
using engine::view::Float;
using engine::view::TransformOf;
using engine::view::ViewAssetError;

// An enumeration by member name; absent keeps `fallback`, an unknown name is an error.
template <class E>
E Enum(const ComponentFields& f, const char* name, std::initializer_list<std::pair<const char*, E>> names,
       E fallback) {
    if (!f.Has(name)) return fallback;
    // The comparison is exact and case-sensitive: "red" does not match "Red" and ends in the error
    // below.
    const std::string value = f.String(name);
    for (const auto& [n, e] : names)
        if (value == n) return e;
    throw ViewAssetError(f.Context() + ", field '" + name + "': unknown value '" + value + "'");
}

// An absent field means Linear, but a misspelt name throws, so a typing error in an asset does not
// quietly become a linear ease.
engine::tween::Ease EaseOf(const ComponentFields& f, const char* name) {
    if (!f.Has(name)) return engine::tween::Ease::Linear;
    const std::string value = f.String(name);
    if (auto ease = engine::tween::EaseFromName(value)) return *ease;
    throw ViewAssetError(f.Context() + ", field '" + name + "': unknown ease '" + value + "'");
}

ArtConst::ActType ActOf(const ComponentFields& f) {
    // The asset stores the number itself, and it is cast without a range check. Renumbering the
    // enumerators would change what existing assets mean.
    return static_cast<ArtConst::ActType>(f.Int("actType"));
}

// A sprite by name: a plain or "atlas/sprite" name from the loaded atlases, bound when its atlas
// arrives.
void ReadSprite(const ComponentFields& f, const char* name, engine::Component& owner,
                std::shared_ptr<engine::ui::Sprite>& into) {
    const std::string sprite = f.String(name);
    // An empty name leaves the slot as the component had it.
    if (sprite.empty()) return;
    if (sprite.find('/') == std::string::npos) {
        // A name without a slash is looked up at once, and the result is stored whatever it is.
        into = engine::ui::SpriteResources::GetSprite(sprite);
        return;
    }
    // The slot must be a member of `owner`: the callback may run after the component is gone, and
    // the weak ref to the owner is all that tells whether the slot's address is still valid.
    // Passing a local variable as the slot would break this.
    engine::Ref<engine::Component> alive(&owner);
    auto* slot = &into;
    engine::ui::SpriteAtlasManager::RequestSprite(sprite,
                                                  [alive, slot](std::shared_ptr<engine::ui::Sprite> s) {
                                                      if (alive) *slot = std::move(s);
                                                  });
}

// Also called for ArtAnimation, so the cast goes to the base type and touches only the field both
// share.
void ApplyAnimationBase(engine::Component& c, const ComponentFields& f) {
    static_cast<ArtAnimationBase&>(c).animationKey = f.String("animationKey");
}

void ApplyAnimation(engine::Component& c, const ComponentFields& f) {
    auto& a = static_cast<ArtAnimation&>(c);
    // Reuses the base reader on the same component, which requires ArtAnimation to stay derived
    // from ArtAnimationBase.
    ApplyAnimationBase(c, f);
    a.animator = f.RefAs<engine::anim::Animator>("animator");
    a.stateName = f.String("stateName");
    a.layerIndex = f.Int("layerIndex");
}

void ApplyButton(engine::Component& c, const ComponentFields& f) {
    auto& b = static_cast<ArtButton&>(c);
    // The default is the shared ArtPressScale constant, so the press scaling components agree when
    // an asset leaves the field out.
    b.hoverScale = Float(f, "hoverScale", ArtPressScale::DefaultHoverScale);
    b.scaleTransform = TransformOf(f, "scaleTransform");
    b.actType = ActOf(f);
}

void ApplyClickScale(engine::Component& c, const ComponentFields& f) {
    auto& b = static_cast<ArtClickScale&>(c);
    b.hoverScale = Float(f, "hoverScale", ArtPressScale::DefaultHoverScale);
    b.scaleTransform = TransformOf(f, "scaleTransform");
    b.mask = f.RefAs<Corvane::UI::UiScrollMask>("mask");
    // On unless the asset turns it off.
    b.fixedClickSize = f.Bool("fixedClickSize", true);
}

void ApplyButtonEffect(engine::Component& c, const ComponentFields& f) {
    // The inherited press scaling fields are read first through the base reader. A field added to
    // ApplyClickScale is therefore picked up by ArtButtonEffect as well.
    ApplyClickScale(c, f);
    auto& b = static_cast<ArtButtonEffect&>(c);
    b.needButtonClickSound = f.Bool("needButtonClickSound", true);
    b.vibrationDelaySeconds = Float(f, "vibrationDelaySeconds", 0);
}

void ApplyClickTrigger(engine::Component& c, const ComponentFields& f) {
    auto& t = static_cast<ArtClickTrigger&>(c);
    t.mask = f.RefAs<Corvane::UI::UiScrollMask>("mask");
    // Absent timings become 0, here and for the action delay below.
    t.clickIntervalSecond = Float(f, "clickIntervalSecond", 0);
    t.actType = ActOf(f);
    t.actDelaySeconds = Float(f, "actDelaySeconds", 0);
}

// Reads click, press scaling and effect fields in one place without calling the other readers. A
// default changed in ApplyClickTrigger, ApplyClickScale or ApplyButtonEffect has to be changed
// here too if the components are to stay alike.
void ApplyCommonBtn(engine::Component& c, const ComponentFields& f) {
    auto& b = static_cast<ArtCommonBtn&>(c);
    b.clickIntervalSecond = Float(f, "clickIntervalSecond", 0);
    b.actType = ActOf(f);
    b.actDelaySeconds = Float(f, "actDelaySeconds", 0);
    b.hoverScale = Float(f, "hoverScale", ArtPressScale::DefaultHoverScale);
    b.scaleTransform = TransformOf(f, "scaleTransform");
    b.needButtonClickSound = f.Bool("needButtonClickSound", true);
    b.vibrationDelaySeconds = Float(f, "vibrationDelaySeconds", 0);
}

// An empty list gives opaque white; any other length than four is an error. The numbers are passed
// on unscaled and unclamped, so [1, 0.5, 0, 1] becomes exactly those components.
engine::ui::Color ColorOf(const ComponentFields& f, const char* name) {
    const auto n = f.Numbers(name);
    if (n.empty()) return {1, 1, 1, 1};
    if (n.size() != 4) throw ViewAssetError(f.Context() + ", field '" + name + "': wants [r, g, b, a]");
    return {static_cast<float>(n[0]), static_cast<float>(n[1]), static_cast<float>(n[2]),
            static_cast<float>(n[3])};
}

void ApplyCommonButton(engine::Component& c, const ComponentFields& f) {
    auto& b = static_cast<ArtCommonButton&>(c);
    // Sprites named as "atlas/sprite" may arrive after this function has returned, so code that
    // uses these slots cannot count on them being filled yet.
    ReadSprite(f, "greenSprite", c, b.greenSprite);
    ReadSprite(f, "yellowSprite", c, b.yellowSprite);
    ReadSprite(f, "redSprite", c, b.redSprite);
    ReadSprite(f, "greySprite", c, b.greySprite);
    ReadSprite(f, "blueSprite", c, b.blueSprite);
    ReadSprite(f, "highSprite", c, b.highSprite);
    ReadSprite(f, "middleSprite", c, b.middleSprite);
    ReadSprite(f, "lowSprite", c, b.lowSprite);
    // Despite their names these fields hold colours, each white when the asset gives none.
    b.greenMaterial = ColorOf(f, "greenMaterial");
    b.yellowMaterial = ColorOf(f, "yellowMaterial");
    b.redMaterial = ColorOf(f, "redMaterial");
    b.greyMaterial = ColorOf(f, "greyMaterial");
    b.blueMaterial = ColorOf(f, "blueMaterial");
    b.leftBg = f.RefAs<engine::ui::Image>("leftBg");
    b.rightBg = f.RefAs<engine::ui::Image>("rightBg");
    b.leftFg = f.RefAs<engine::ui::Image>("leftFg");
    b.rightFg = f.RefAs<engine::ui::Image>("rightFg");
    b.colliderSpriteRenderer = f.RefAs<engine::ui::Image>("colliderSpriteRenderer");
    b._textMeshPro = f.RefAs<engine::ui::Text>("_textMeshPro");
    // Colour and priority are stored by enumerator name, so reordering these enumerations does not
    // affect assets, while renaming an entry here does.
    b.ColorType = Enum(f, "ColorType",
                       {{"Red", ButtonColorType::Red},
                        {"Yellow", ButtonColorType::Yellow},
                        {"Green", ButtonColorType::Green},
                        {"Grey", ButtonColorType::Grey},
                        {"Blue", ButtonColorType::Blue}},
                       ButtonColorType::Green);
    b.Priority = Enum(
        f, "Priority",
        {{"High", ButtonPriority::High}, {"Middle", ButtonPriority::Middle}, {"Low", ButtonPriority::Low}},
        ButtonPriority::High);
    // Unlike the two fields above, the size is stored as a number, with 1 when absent, and is cast
    // unchecked.
    b.ButtonSizeType = static_cast<ButtonSizeType>(f.Int("ButtonSizeType", 1));
    b.shadowAlpha = Float(f, "shadowAlpha", 1);
    b.m_content = f.String("m_content");
    b.m_sortingLayer = f.Int("m_sortingLayer");
    b.m_sortingOrder = f.Int("m_sortingOrder");
    // Only a list of exactly two numbers is taken. Any other length leaves the component's own
    // size in place and raises no error, unlike a colour of the wrong length.
    if (auto size = f.Numbers("m_size"); size.size() == 2)
        b.m_size = {static_cast<float>(size[0]), static_cast<float>(size[1])};
}

void ApplyCommonPopupView(engine::Component& c, const ComponentFields& f) {
    auto& p = static_cast<ArtCommonPopupView&>(c);
    p.titleText = f.RefAs<ArtLanguageView>("titleText");
    p.bgLeft = f.RefAs<engine::ui::Image>("bgLeft");
    p.bgRight = f.RefAs<engine::ui::Image>("bgRight");
    p.bgCircle = TransformOf(f, "bgCircle");
    p.centerBgLeft = f.RefAs<engine::ui::Image>("centerBgLeft");
    p.centerBgRight = f.RefAs<engine::ui::Image>("centerBgRight");
    p.bottomNodeTrans = TransformOf(f, "bottomNodeTrans");
    p.upNodeTrans = TransformOf(f, "upNodeTrans");
    p.centerTrans = TransformOf(f, "centerTrans");
    // The asset refers to something on the object while the popup keeps the game object itself,
    // hence the extra step. A missing reference leaves the member unchanged.
    if (auto* centre = f.Ref("centerBgObj")) p.centerBgObj = centre->GetGameObject();
    p.titleText1 = f.RefAs<ArtLanguageView>("titleText1");
    // Both popup types are stored as numbers and cast unchecked, so their enumerator values are
    // part of the asset format.
    p.mPopupBottomType = static_cast<PopupBottomType>(f.Int("mPopupBottomType"));
    p.mPopupHeightType = static_cast<PopupHeightType>(f.Int("mPopupHeightType"));
    p.mTitleContent = f.Int("mTitleContent");
    // The background and circle heights share the default 7.8 but are read separately; setting one
    // in an asset does not move the other.
    p.mBgHeight = Float(f, "mBgHeight", 7.8f);
    p.mBgHeightOffset = Float(f, "mBgHeightOffset", 5);
    p.mBgCircleHeight = Float(f, "mBgCircleHeight", 7.8f);
    p.mCenterHeight = Float(f, "mCenterHeight", 0);
    p.mCenterOffset = Float(f, "mCenterOffset", 0);
    p.mUpOffset = Float(f, "mUpOffset", 0);
    p.mBottomOffset = Float(f, "mBottomOffset", 0);
    p.mCenterBgActive = f.Bool("mCenterBgActive", true);
}

void ApplyPopupAniView(engine::Component& c, const ComponentFields& f) {
    auto& a = static_cast<ArtPopupAniView&>(c);
    a.cover = f.RefAs<engine::ui::Image>("cover");
    a.contentTransform = TransformOf(f, "contentTransform");
    // The cover is partly transparent by default, and the show animation is on unless the asset
    // says otherwise.
    a.coverAlpha = Float(f, "coverAlpha", 0.8f);
    a.isShowAnimated = f.Bool("isShowAnimated", true);
}

// These are the raw inputs that ArtTextView::Awake resolves into the shown text and format.
// Nothing is rendered here, and a value written after Awake would not reach the labels by itself.
void ApplyTextView(engine::Component& c, const ComponentFields& f) {
    auto& t = static_cast<ArtTextView&>(c);
    t.text = f.String("text");
    t.format = f.String("format");
    t.textLanguageKey = f.Int("textLanguageKey");
    t.formatLanguageKey = f.Int("formatLanguageKey");
    // The comma default makes the text "3,10" supply two arguments. An empty separator would make
    // the whole text argument 0.
    t.argumentSplit = f.String("argumentSplit", ",");
}

void ApplyLanguageView(engine::Component& c, const ComponentFields& f) {
    auto& l = static_cast<ArtLanguageView&>(c);
    // Written straight to the field rather than through SetLanguageKey, so no lookup happens while
    // the asset is being read; the view's Awake shows the text.
    l._languageKey = f.Int("_languageKey");
    l._psToLabelOffset = Float(f, "_psToLabelOffset", 10);
    // The order of the items is kept, and the first one serves as fallback for languages without
    // their own entry. The target stays null here and is filled in by PrepareTypography. With no
    // items at all, the view derives a single config from its label.
    for (const auto& item : f.Items("languageConfigs")) {
        TextConfig config;
        config.languageType = item.Int("languageType");
        config.minSize = item.Int("minSize");
        config.maxSize = item.Int("maxSize");
        config.characterSpacing = Float(item, "characterSpacing", 0);
        config.lineSpacing = Float(item, "lineSpacing", 1);
        l.languageConfigs.push_back(config);
    }
}

void ApplyImageView(engine::Component& c, const ComponentFields& f) {
    auto& i = static_cast<ArtImageView&>(c);
    ReadSprite(f, "placeholderSprite", c, i.placeholderSprite);
    ReadSprite(f, "errorSprite", c, i.errorSprite);
    // Sets the stored source only; no image is requested here.
    i._src = f.String("_src");
}

void ApplyTextScroll(engine::Component& c, const ComponentFields& f) {
    auto& t = static_cast<TextScroll&>(c);
    // Keeps the speed within 0.1 to 10: an authored 0 becomes 0.1 and 25 becomes 10, so the scroll
    // can neither stand still nor run backwards. The delay below has no such limits.
    t.speed = std::clamp(Float(f, "speed", 3), 0.1f, 10.0f);
    t.scrollDelayTime = Float(f, "scrollDelayTime", 2);
}

void ApplyLoadingTextAnim(engine::Component& c, const ComponentFields& f) {
    auto& l = static_cast<LoadingTextAnim&>(c);
    l.loadingText = f.RefAs<engine::ui::Text>("loadingText");
}

void ApplyVertexScaler(engine::Component& c, const ComponentFields& f) {
    auto& v = static_cast<VertexScaler&>(c);
    v.FadeTime = Float(f, "FadeTime", 0.1f);
    v.Scale = Float(f, "Scale", 3);
    v.ScaleTime = Float(f, "ScaleTime", 0.2f);
    // The three eases are independent, and each is Linear when its field is absent.
    v.EaseIn = EaseOf(f, "EaseIn");
    v.EaseOut = EaseOf(f, "EaseOut");
    v.ScaleOffsetTime = Float(f, "ScaleOffsetTime", 0.2f);
    v.EaseOffset = EaseOf(f, "EaseOffset");
    v.curveScale = Float(f, "curveScale", 100);
    v.PlayOnAwake = f.Bool("PlayOnAwake", true);
    // Without keys the component keeps the curve it was built with. A non-empty list replaces that
    // curve as a whole; keys are not merged.
    if (auto keys = f.Items("vertexCurve"); !keys.empty()) {
        std::vector<engine::anim::Keyframe> frames;
        for (const auto& key : keys) {
            engine::anim::Keyframe frame;
            frame.time = Float(key, "time", 0);
            frame.value = Float(key, "value", 0);
            frame.inTangent = Float(key, "inTangent", 0);
            frame.outTangent = Float(key, "outTangent", 0);
            // Keys are collected in the order the asset lists them, and no sorting by time is done
            // here.
            frames.push_back(frame);
        }
        v.vertexCurve = engine::anim::AnimationCurve(std::move(frames));
    }
}

// Serves types that have no fields to read from an asset but still need a function to be
// registered with.
void ApplyNothing(engine::Component&, const ComponentFields&) {}

}  // namespace

// Each string is the key a type is registered under. It is separate from the C++ class name, so
// renaming a class need not change its key. When adding a type, pair it with an Apply function
// that casts to that type or to one of its bases.
void RegisterArtViewComponents() {
    // The list, screen and audio groups are registered by their own functions, so a call to this
    // one covers them too.
    RegisterArtListComponents();
    RegisterArtScreenComponents();
    RegisterArtAudioViews();
    ComponentRegistry::Register<ArtAnimationBase>("ArtAnimationBase", ApplyAnimationBase);
    ComponentRegistry::Register<ArtAnimation>("ArtAnimation", ApplyAnimation);
    // Registered with ApplyNothing, so any fields an asset gives for this type are not read;
    // ArtParticlePlay and ArtStateView are treated alike.
    ComponentRegistry::Register<ArtAnimator>("ArtAnimator", ApplyNothing);
    ComponentRegistry::Register<ArtParticlePlay>("ArtParticlePlay", ApplyNothing);
    ComponentRegistry::Register<ArtButton>("ArtButton", ApplyButton);
    ComponentRegistry::Register<ArtClickScale>("ArtClickScale", ApplyClickScale);
    ComponentRegistry::Register<ArtButtonEffect>("ArtButtonEffect", ApplyButtonEffect);
    ComponentRegistry::Register<ArtClickTrigger>("ArtClickTrigger", ApplyClickTrigger);
    ComponentRegistry::Register<ArtCommonBtn>("ArtCommonBtn", ApplyCommonBtn);
    ComponentRegistry::Register<ArtCommonButton>("ArtCommonButton", ApplyCommonButton);
    ComponentRegistry::Register<ArtCommonPopupView>("ArtCommonPopupView", ApplyCommonPopupView);
    ComponentRegistry::Register<ArtPopupAniView>("ArtPopupAniView", ApplyPopupAniView);
    ComponentRegistry::Register<ArtTextView>("ArtTextView", ApplyTextView);
    ComponentRegistry::Register<ArtLanguageView>("ArtLanguageView", ApplyLanguageView);
    ComponentRegistry::Register<ArtImageView>("ArtImageView", ApplyImageView);
    ComponentRegistry::Register<ArtStateView>("ArtStateView", ApplyNothing);
    ComponentRegistry::Register<TextScroll>("TextScroll", ApplyTextScroll);
    ComponentRegistry::Register<LoadingTextAnim>("LoadingTextAnim", ApplyLoadingTextAnim);
    ComponentRegistry::Register<VertexScaler>("VertexScaler", ApplyVertexScaler);
}

}  // namespace ArtCore
