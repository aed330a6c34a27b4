/*
 * Scales reward content to the screen, animates and repaints the reward box, and fills the small
 * box icons. Most pictures arrive through one replaceable sprite loader: a view starts a static
 * routine, the routine waits for the load, and the view, held through a Ref, is checked again
 * after the wait. The box's Init binds the clip curves to the lids and the scale, so it has to run
 * before the sequence from BuildBoxAni plays. The dynamic icon skips the loader and takes its
 * sprite at once from a register. The registration at the end ties the view types to their asset
 * names and fields.
 */
#include "home/reward/common_reward_views.h"

#include <algorithm>
#include <utility>

#include "core/log/log_manager.h"
#include "core/platform/coroutine_util.h"
#include "engine/object.h"
#include "engine/ui/view/component_registry.h"
#include "home/reward/common_reward_fly.h"
#include "home/rewards/reward_components.h"
#include "launch/loading/load_asset_path.h"
#include "launch/loading/load_assets_manager.h"
#include "state/store/asset_enum.h"
#include "ui_binding/assets/art_addressable_res_path.h"
#include "ui_binding/views/act_type.h"
#include "ui_binding/views/art_act_service.h"
#include "ui_kit/animation/animation_script_creator.h"
#include "ui_kit/animation/animation_script_group_builder.h"
#include "ui_kit/layout/layout_control.h"

namespace Corvane::Home::View::CommonReward {

namespace {

using ServerData::Actions::AssetEnum;

void Log(const std::string& message) {
    Basic::Log::LogManager::LogFatal(message, nullptr, "CommonReward", "P2");
}

// The argument says that something is missing, so "True" in a log line marks the absent part.
const char* Flag(bool missing) {
    return missing ? "True" : "False";
}

const std::string& CommonAtlas() {
    // Built on first use and never deleted, so the returned reference stays valid even while other
    // statics are being destroyed at exit.
    static const auto* atlas = new std::string(
        ArtAddressableImage::ArtAddressableResPath::Asset_AddressableResources_SpriteAtlas_Common);
    return *atlas;
}

}  // namespace

SpriteLoader& CommonSpriteLoader() {
    // Handed out by mutable reference: assigning another function to it redirects every later load
    // of the box and icon views. Like the atlas name, it is never deleted.
    static auto* loader = new SpriteLoader([](std::string atlas, std::string name, SpriteResult result) {
        return Assets::LoadAssetsManager::Instance().GetSpriteByAtlasNameAndName(
            std::move(atlas), std::move(name), std::move(result));
    });
    return *loader;
}

// ---- screen-width scaling ----

float CommonRewardAutoSize::GetScreenWidth() {
    return Infrastructure::Layout::LayoutControl::GetScreenSize().x;
}

float CommonRewardAutoSize::GetAutoSizeScale() {
    const float width = GetScreenWidth();
    // A layout not measured yet counts as the standard width, never as no room at all.
    if (width <= 0) return 1;
    // Content shrinks on narrow screens but is never enlarged: a width of 5.85 gives 0.5, while
    // 11.7 and anything wider give 1.
    return std::min(width / StandardWidth, 1.0f);
}

void CommonRewardAutoSize::AutoSizeForScreen() {
    const float scale = GetAutoSizeScale();
    // Sets the scale instead of multiplying it, so repeated calls do not shrink the content
    // further.
    GetTransform()->localScale = {scale, scale, scale};
}

void CommonRewardAutoSize::AutoSizeForMainStory() {
    // Replaces the screen scale that Awake has already set; the two factors are not combined.
    GetTransform()->localScale = {MainStoryScale, MainStoryScale, MainStoryScale};
}

void CommonRewardAutoSize::AutoSize(std::int32_t scene) {
    if (scene == 1)
        AutoSizeForMainStory();
    else
        AutoSizeForScreen();
}

// ---- the box ----

void CommonRewardBoxView::Init() {
    // Set before the animator check, so a box without an animator still raises its appear act when
    // the idle step starts.
    inited_ = true;
    auto* box = animator.Get();
    if (!box) return;
    // The box's clips swap the closed lid for the open one and pulse the box.
    engine::Ref<CommonRewardBoxView> self = this;
    // The curve is a float, so it is cut at one half: 0.49 still shows the closed lid, 0.5 shows
    // the open one. Both lids are switched together, which keeps them from showing at the same
    // time. The Ref lets a binding that outlives the view do nothing.
    box->BindProperty(LidOpenProperty, [self](float open) {
        if (!self) return;
        const bool opened = open >= 0.5f;
        if (auto* lid = self->boxLidOpenSprite.Get()) lid->GetGameObject()->SetActive(opened);
        if (auto* lid = self->boxLidCloseSprite.Get()) lid->GetGameObject()->SetActive(!opened);
    });
    box->BindProperty(ScaleProperty, [self](float scale) {
        if (self) self->GetTransform()->localScale = {scale, scale, 1};
    });
}

// Read from the open lid's own active flag, not from the animator; without that image the answer
// is false.
bool CommonRewardBoxView::IsLidOpen() const {
    auto* lid = boxLidOpenSprite.Get();
    return lid && lid->GetGameObject()->ActiveSelf();
}

// Builds a sequence of idle, open and the two particle bursts. The idle has no end of its own
// (-1), so the opening waits until that step is skipped.
Corvane::AnimationScript::Base::AnimationScriptGroup* CommonRewardBoxView::BuildBoxAni(
    std::function<void()> onOpen) {
    using Corvane::AnimationScript::Base::AnimationScriptBase;
    using Corvane::AnimationScript::Base::AnimationScriptCreator;
    using Corvane::AnimationScript::Base::AnimationScriptGroupBuilder;
    engine::Ref<CommonRewardBoxView> self = this;
    AnimationScriptBase* idle = AnimationScriptCreator::ConvertAnimator(animator.Get(), IdleTrigger, -1);
    // Without an animator the box still waits for its tap.
    if (!idle) idle = AnimationScriptCreator::CreateWaite(GetGameObject(), -1);
    // inited_ is read when the idle starts, not when the sequence is built, so Init may still
    // follow this call as long as it comes before playback.
    idle->OnStart = [self] {
        if (self && self->inited_)
            ArtCore::ArtMonoBehaviour::Act(self.Get(), ArtConst::ActType::CommonTreasureAppear, {});
    };
    AnimationScriptBase* open =
        AnimationScriptCreator::ConvertAnimator(animator.Get(), OpenTrigger, OpenSeconds);
    if (!open) open = AnimationScriptCreator::CreateWaite(GetGameObject(), OpenSeconds);
    // Runs as the open step begins, not after its half second.
    open->OnStart = std::move(onOpen);
    std::vector<AnimationScriptBase*> steps{idle, open,
                                            AnimationScriptCreator::ConvertParticle(openParticle.Get()),
                                            AnimationScriptCreator::ConvertParticle(openedParticle.Get())};
    // Idle and open have waiting steps as fallbacks, but the particle steps may be null. Those are
    // dropped here and the order of the others is kept.
    std::erase(steps, nullptr);
    return AnimationScriptGroupBuilder(GetGameObject()).Sequence(steps).BuildComplete();
}

void CommonRewardBoxView::Release() {
    // Takes down the whole game object, not just this component. An icon load still waiting then
    // finds its Ref empty and stops.
    engine::Object::Destroy(GetGameObject());
}

void CommonRewardBoxView::UpdateBoxIcon(std::int32_t boxId) {
    if (boxId == 901 || boxId == 908 || boxId == 909 || boxId == 910) UpdateIconByAssetEnum(boxId);
}

// Does not check the id, unlike UpdateBoxIcon: whatever id is passed here is turned into sprite
// names and loaded.
void CommonRewardBoxView::UpdateIconByAssetEnum(std::int32_t assetId) {
    QxFramework::CoroutineUtil::StartCoroutine(LoadIcons(this, assetId));
}

// Static and given a Ref, because the view may be destroyed while the routine waits. The three
// pictures load one after another and each is shown as it arrives, so old and new parts can be
// mixed for a moment.
engine::Routine CommonRewardBoxView::LoadIcons(engine::Ref<CommonRewardBoxView> self, std::int32_t assetId) {
    const auto id = static_cast<AssetEnum>(assetId);
    const std::vector<std::pair<const char*, engine::Ref<engine::ui::Image>>> parts = {
        {BoxBodySpriteName, self->boxBodySprite},
        {BoxLidOpenSpriteName, self->boxLidOpenSprite},
        {BoxLidCloseSpriteName, self->boxLidCloseSprite}};
    for (const auto& [picture, image] : parts) {
        engine::Ref<engine::ui::Image> target = image;
        // Holds the image, not the view. A load that brings no sprite leaves the present picture
        // in place.
        SpriteResult set = [target](std::exception_ptr, std::shared_ptr<engine::ui::Sprite> sprite) {
            if (auto* i = target.Get(); i && sprite) i->SetSprite(std::move(sprite));
        };
        auto loading = CommonSpriteLoader()(
            CommonAtlas(), Assets::LoadAssetPath::GetAssetSpriteName(id, picture), std::move(set));
        co_yield std::move(loading);
        // The view may have gone during the wait; the remaining pictures are then not requested.
        if (!self) co_return;
    }
}

// ---- box icons ----

void CommonRewardBoxIconView::UpdateSmallSprite(std::int32_t assetId) {
    Update(assetId, BoxSmallSprite);
}

void CommonRewardBoxIconView::UpdateInvertedSprite(std::int32_t assetId) {
    Update(assetId, BoxInvertedImageSprite);
}

void CommonRewardBoxIconView::Update(std::int32_t assetId, const char* picture) {
    engine::GameObject* object = GetGameObject();
    if (!object) {
        Log("CommonRewardBoxIconView gameObject is null!");
        return;
    }
    // Hidden until the new sprite is in, so the previous picture is not shown for the wrong asset.
    // If the load fails, the icon stays hidden.
    object->SetActive(false);
    QxFramework::CoroutineUtil::StartCoroutine(
        Load(this, Assets::LoadAssetPath::GetAssetSpriteName(static_cast<AssetEnum>(assetId), picture)));
}

engine::Routine CommonRewardBoxIconView::Load(engine::Ref<CommonRewardBoxIconView> self, std::string name) {
    // The slot carries the sprite from the callback back to this routine. It is shared, so the
    // callback can still write to it if the routine has already ended. The load's exception is not
    // kept; a failure shows as an empty slot.
    auto loaded = std::make_shared<std::shared_ptr<engine::ui::Sprite>>();
    SpriteResult keep = [loaded](std::exception_ptr, std::shared_ptr<engine::ui::Sprite> sprite) {
        *loaded = std::move(sprite);
    };
    auto loading = CommonSpriteLoader()(CommonAtlas(), std::move(name), std::move(keep));
    co_yield std::move(loading);
    if (!self) {
        Log("CommonRewardBoxIconView is Destroy!");
        co_return;
    }
    auto* image = self->boxSprite.Get();
    if (image && *loaded) {
        image->SetSprite(*loaded);
        self->GetGameObject()->SetActive(true);
        co_return;
    }
    // The flags name a missing image, then a missing game object. "False False" therefore means
    // that both exist and the load brought no sprite.
    std::string message = "CommonRewardBoxIconView is Destroy  : ";
    message += Flag(!image);
    message += " ";
    message += Flag(!self->GetGameObject());
    Log(message);
}

// Hides and shows like the common icon, but within the call: the register must already hold a
// renderer with a sprite under this name, or the icon stays hidden.
void DynamicRewardBoxIconView::UpdateSmallSprite(std::int32_t assetId) {
    engine::GameObject* object = GetGameObject();
    if (!object) {
        Log("DynamicRewardBoxIconView gameObject is null!");
        return;
    }
    object->SetActive(false);
    const std::string name =
        Assets::LoadAssetPath::GetAssetSpriteName(static_cast<AssetEnum>(assetId), BoxSmallSprite);
    auto* source = dynamicRecRegister ? dynamicRecRegister->GetSpriteRenderer(name) : nullptr;
    auto* image = boxSprite.Get();
    if (image && source && source->GetSprite()) {
        image->SetSprite(source->GetSprite());
        object->SetActive(true);
        return;
    }
    std::string message = "DynamicRewardBoxIconView is Destroy  : ";
    message += Flag(!image);
    message += " False ";
    message += Flag(!source);
    Log(message);
}

void CommonRewardDebugView::Awake() {
    GetGameObject()->SetActive(false);
}

// The field names must match those in the view assets, since each setter looks its references up
// by string. The casts rely on the registry passing a component of the type registered beside
// them.
void RegisterRewardViewComponents() {
    using engine::view::ComponentFields;
    using engine::view::ComponentRegistry;
    ArtReward::RegisterArtRewardComponents();
    ComponentRegistry::Register<CommonRewardAutoSize>("CommonRewardAutoSize",
                                                      [](engine::Component&, const ComponentFields&) {});
    ComponentRegistry::Register<CommonRewardBoxView>(
        "CommonRewardBoxView", [](engine::Component& c, const ComponentFields& f) {
            auto& v = static_cast<CommonRewardBoxView&>(c);
            v.boxBodySprite = f.RefAs<engine::ui::Image>("boxBodySprite");
            v.boxLidOpenSprite = f.RefAs<engine::ui::Image>("boxLidOpenSprite");
            v.boxLidCloseSprite = f.RefAs<engine::ui::Image>("boxLidCloseSprite");
            v.animator = f.RefAs<engine::anim::Animator>("animator");
            v.openParticle = f.RefAs<engine::fx::ParticleSystem>("openParticle");
            v.openedParticle = f.RefAs<engine::fx::ParticleSystem>("openedParticle");
        });
    ComponentRegistry::Register<CommonRewardBoxIconView>(
        "CommonRewardBoxIconView", [](engine::Component& c, const ComponentFields& f) {
            static_cast<CommonRewardBoxIconView&>(c).boxSprite = f.RefAs<engine::ui::Image>("boxSprite");
        });
    ComponentRegistry::Register<DynamicRewardBoxIconView>(
        "DynamicRewardBoxIconView", [](engine::Component& c, const ComponentFields& f) {
            auto& v = static_cast<DynamicRewardBoxIconView&>(c);
            v.boxSprite = f.RefAs<engine::ui::Image>("boxSprite");
            v.dynamicRecRegister = f.RefAs<Infrastructure::Theme::DynamicRecRegister>("dynamicRecRegister");
        });
    ComponentRegistry::Register<CommonRewardDebugView>("CommonRewardDebugView",
                                                       [](engine::Component&, const ComponentFields&) {});
    RegisterCommonRewardFlyComponents();
}

}  // namespace Corvane::Home::View::CommonReward
