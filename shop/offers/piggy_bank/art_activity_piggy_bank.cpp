/*
 * Turns the values handed to the popup and icon views into widget changes: progress data becomes
 * the width of the bar, and count-up data starts a coroutine that steps the coin labels and may
 * end in the full state. Data of another type is ignored. Widgets are tested before use, so a view
 * asset may leave them out.
 */
#include "shop/offers/piggy_bank/art_activity_piggy_bank.h"

#include <algorithm>
#include <utility>

#include "core/routines/ruvel_coroutine.h"
#include "engine/game_object.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/waits.h"

namespace ArtActivityPiggyBank::Art {

namespace {

void SetTexts(const std::vector<engine::Ref<engine::ui::Text>>& labels, const std::string& text) {
    for (const auto& label : labels)
        if (label) label->SetText(text);
}

void SetObjects(const std::vector<engine::Ref<engine::GameObject>>& objects, bool active) {
    for (const auto& object : objects)
        if (object) object->SetActive(active);
}

}  // namespace

void ArtPiggyBankUIPrefab::PlayAnim(const std::string& animName) {
    played_ = animName;
    if (buttonAnimText) buttonAnimText->SetText(animName);
}

void ArtPiggyBankUIPrefab::SetProgress(const Logic::Object& value) {
    const auto* data = value.As<Def::ProgressData>();
    if (!data) return;
    // A Max of zero or less gives an empty bar instead of a division by zero, and Progress beyond
    // Max stays at 1. 30 of 120 gives 0.25.
    fraction_ = data->Max > 0 ? std::clamp(static_cast<float>(data->Progress) / data->Max, 0.0f, 1.0f) : 0.0f;
    if (!progressFill) return;
    if (auto* rect = dynamic_cast<engine::ui::RectTransform*>(progressFill->GetTransform())) {
        rect->SetAnchorMax({fraction_, 1});
        rect->SetSizeDelta({0, 0});
    }
}

void ArtPiggyBankIconPrefab::PlayAnim(const std::string& animName) {
    trigger_ = animName;
    if (animText) animText->SetText(animName);
}

void ArtPiggyBankIconPrefab::PlayCollectParticle(const bool&) {
    if (collectParticle) collectParticle->GetGameObject()->SetActive(true);
}

void ArtPiggyBankIconPrefab::PlayIconAnim(const Logic::Object& value) {
    const auto* data = value.As<Def::IconAnimData>();
    if (!data) return;
    RuvelCoroutine::StartCoroutine(
        AddCoinAnimation(data->NowCoinCount, data->AddCoinCount, data->FullCoinCount));
}

engine::Routine ArtPiggyBankIconPrefab::AddCoinAnimation(std::int32_t targetCoin, std::int32_t addCount,
                                                         std::int32_t fullCount) {
    engine::Ref<ArtPiggyBankIconPrefab> self = this;
    const std::int32_t start = targetCoin - addCount;
    // Ten steps at most, however many coins were added. For 25 coins ending at 125, size is 2 and
    // the labels run 102, 104 up to 118, then jump to 125, because the last step shows the target
    // and so absorbs the remainder.
    const std::int32_t steps = addCount <= 0 ? 0 : (addCount <= 10 ? addCount : 10);
    const std::int32_t size = addCount <= 10 ? 1 : addCount / 10;
    for (std::int32_t i = 1; i <= steps; ++i) {
        // The view can be destroyed during a wait, so the reference is tested before its fields
        // are used again.
        if (!self) co_return;
        const std::int32_t shown = i == steps ? targetCoin : start + i * size;
        SetTexts(self->coinStrSetText, std::to_string(shown));
        engine::WaitSeconds wait(StepSeconds);
        co_yield std::move(wait);
    }
    if (!self) co_return;
    if (targetCoin >= fullCount) {
        SetObjects(self->fullStateSetActive, true);
        SetObjects(self->coinLookSetActive, false);
    }
}

void RegisterPiggyBankViews() {
    Gen::PiggyBankUIPrefab::Register<ArtPiggyBankUIPrefab>();
    Gen::PiggyBankIconPrefab::Register<ArtPiggyBankIconPrefab>();
}

}  // namespace ArtActivityPiggyBank::Art
