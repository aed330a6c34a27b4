/*
 * Draws the carnival's progress as a text and a bar width, and holds back the intro's continue
 * button. For the intro, the animator's event reaches ShowFinish, which runs the action that the
 * intro view installed in its own Awake, and that action shows the button. The detail view and the
 * home icon share ProgressText, so their counts read alike. The registration at the end ties these
 * classes to the component registry.
 */
#include "activities/streaks/props_carnival/art_zodid_azodadev_views.h"

#include <algorithm>
#include <string>

#include "engine/game_object.h"
#include "engine/ui/anim/animator.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/view/component_registry.h"

namespace ArtZodidAzodadev::Art {

std::string ProgressText(std::int32_t current, std::int32_t max) {
    return std::to_string(current) + "/" + std::to_string(max);
}

void IntroAnimationEvent::ShowFinish() {
    if (finishAction) finishAction();
}

void IntroAnimationEvent::Awake() {
    auto* animator = GetGameObject()->GetComponent<engine::anim::Animator>();
    if (!animator) return;
    // The handler tests its Ref before use, so an event that comes after this behaviour is gone
    // does nothing.
    animator->SetEventHandler(FinishEvent,
                              [self = engine::Ref<IntroAnimationEvent>(this)](const std::string&) {
                                  if (self) self->ShowFinish();
                              });
}

void IntroAnimationEvent::Register() {
    engine::view::ComponentRegistry::Register<IntroAnimationEvent>(ComponentName, {});
}

void ArtZodidAzodadevDetailPrefab::Awake() {
    Gen::ZodidAzodadevDetailPrefab::Awake();
    // The full width is measured once, before SetProgressData shrinks the fill. Measuring at each
    // update would compound: a 400 wide fill at one half becomes 200, and the next update would
    // make it 100. A positive width set beforehand is kept.
    if (maxSizeWidth <= 0 && progressSprite)
        if (auto* fill = dynamic_cast<engine::ui::RectTransform*>(progressSprite->GetTransform()))
            maxSizeWidth = fill->SizeDelta().x;
}

void ArtZodidAzodadevDetailPrefab::SetProgressData(const Logic::Object& value) {
    // A value of another type leaves both the bar and the text as they were.
    const auto* progress = value.As<Def::ProgressData>();
    if (!progress) return;
    if (progressSprite) {
        if (auto* fill = dynamic_cast<engine::ui::RectTransform*>(progressSprite->GetTransform())) {
            // A run without a target yet draws an empty bar rather than dividing by nothing.
            const float share = progress->maxProgress > 0
                                    ? std::clamp(static_cast<float>(progress->currentProgress) /
                                                     static_cast<float>(progress->maxProgress),
                                                 0.0f, 1.0f)
                                    : 0.0f;
            auto size = fill->SizeDelta();
            // The share is taken from the full width and not from the current one. With a full
            // width of 200, 3 of 4 gives 150, and 5 of 4 is clamped to 200. The height stays as it
            // is.
            size.x = maxSizeWidth * share;
            fill->SetSizeDelta(size);
        }
    }
    // The text is not clamped like the bar: 5 of 4 reads "5/4", and a run without a target reads
    // "0/0" when nothing is collected.
    if (progressText) progressText->SetText(ProgressText(progress->currentProgress, progress->maxProgress));
}

void ArtZodidAzodadevDetailPrefab::SetIntro(const std::string& text) {
    if (introText) introText->SetText(text);
}

void ArtZodidAzodadevIntroPrefab::Awake() {
    Gen::ZodidAzodadevIntroPrefab::Awake();
    if (!introAnimEvent) return;
    // The button is looked up when the animation ends, so the action copes with a view or button
    // that has gone by then.
    introAnimEvent->finishAction = [self = engine::Ref<ArtZodidAzodadevIntroPrefab>(this)] {
        if (self && self->continueObj) self->continueObj->GetGameObject()->SetActive(true);
    };
}

void ArtZodidAzodadevIntroPrefab::OnEnable() {
    Gen::ZodidAzodadevIntroPrefab::OnEnable();
    // Hiding here rather than in Awake makes the button wait for the animation again each time the
    // view is enabled.
    if (continueObj) continueObj->GetGameObject()->SetActive(false);
}

void ArtZodidAzodadevIcon::SetProgressText() {
    if (progressText) progressText->SetText(ProgressText(_currentCount, _maxCount));
}

void RegisterArtZodidAzodadevViews() {
    using engine::view::ComponentFields;
    using engine::view::ComponentRegistry;
    Gen::ZodidAzodadevDetailPrefab::Register<ArtZodidAzodadevDetailPrefab>();
    Gen::ZodidAzodadevIntroPrefab::Register<ArtZodidAzodadevIntroPrefab>();
    IntroAnimationEvent::Register();
    ComponentRegistry::Register<ArtZodidAzodadevIcon>(
        ArtZodidAzodadevIcon::ComponentName, [](engine::Component& c, const ComponentFields& f) {
            // The cast is unchecked and relies on the registry passing a component of the type
            // registered here.
            auto& v = static_cast<ArtZodidAzodadevIcon&>(c);
            if (auto* i = f.RefAs<engine::ui::Image>("bg")) v.bg = engine::Ref<engine::ui::Image>(i);
            if (auto* i = f.RefAs<engine::ui::Image>("fg")) v.fg = engine::Ref<engine::ui::Image>(i);
            if (auto* t = f.RefAs<engine::ui::Text>("progressText"))
                v.progressText = engine::Ref<engine::ui::Text>(t);
        });
}

}  // namespace ArtZodidAzodadev::Art
