/*
 * Implements the small views inside the pass popup: star display, mat sprites and the coin
 * counters. The popup calls their setters while it is laid out and PlayAddCoin after a rewarded
 * ad. Work that takes time runs as coroutines which receive the view as a Ref and test it again
 * after waits, since the view may go away meanwhile. The two animated coin views share
 * CoinCountUpSteps and the animator helpers, and differ in their text format and in whether they
 * move the coin display.
 */
#include "level/popups/level_pass_views.h"

#include <exception>
#include <memory>
#include <utility>

#include "engine/component.h"
#include "engine/game_object.h"
#include "engine/ui/anim/animator.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/waits.h"
#include "level/popups/popup_texts.h"
#include "ui_binding/assets/art_addressable_res_path.h"
#include "ui_binding/assets/i_art_assets_service.h"
#include "ui_binding/views/art_act_service.h"

namespace Corvane::GamePlayer::Popup::LevelPass::View {

namespace {

constexpr std::int32_t CoinButtonTextId = 400004;
constexpr const char* CoinButtonText = "+{0} Coins";
constexpr std::int32_t CoinsTextId = 400006;
constexpr const char* CoinsText = "Coins";
constexpr std::int32_t MaxCountUpSteps = 10;

void SetActive(engine::GameObject* object, bool active) {
    if (object && object->ActiveSelf() != active) object->SetActive(active);
}

void SetText(const engine::Ref<engine::ui::Text>& label, std::string text) {
    if (label) label->SetText(std::move(text));
}

// Switching off first matters: enabling an animator that is already enabled would change nothing,
// so it would not start afresh.
void RestartAnimator(const engine::Ref<engine::anim::Animator>& animator) {
    if (!animator) return;
    animator->SetEnabled(false);
    animator->SetEnabled(true);
}

void StopAnimator(const engine::Ref<engine::anim::Animator>& animator) {
    if (!animator) return;
    // Clears a trigger that was set but not yet consumed, so it cannot fire when the animator is
    // next enabled.
    animator->ResetTrigger(IsAddTrigger);
    animator->SetEnabled(false);
}

}  // namespace

// Hides the four objects first, so repeated calls leave one visible. Counts other than 1, 2 and 3,
// including 0, show the five-star object.
void LevelPassStarsGroup::ShowStars(std::int32_t count) {
    for (auto* star : {oneStar.Get(), twoStar.Get(), threeStar.Get(), fiveStar.Get()}) SetActive(star, false);
    switch (count) {
        case 1:
            SetActive(oneStar.Get(), true);
            break;
        case 2:
            SetActive(twoStar.Get(), true);
            break;
        case 3:
            SetActive(threeStar.Get(), true);
            break;
        default:
            SetActive(fiveStar.Get(), true);
            break;
    }
}

// Returns three names in the order mat1, mat2, mat3. Level types other than 1 and 2 get the normal
// set.
std::vector<std::string> LevelPassPopupV3MatView::SpriteNames(std::int32_t levelType) {
    switch (levelType) {
        case 1:
            return {Hard1, Hard2, Hard3};
        case 2:
            return {SuperHard1, SuperHard2, SuperHard3};
        default:
            return {Normal1, Normal2, Normal3};
    }
}

// The routine is started on the host, so loading depends on the host being able to run it rather
// than on this view.
void LevelPassPopupV3MatView::SetMat(std::int32_t levelType, engine::Behaviour& host) {
    host.StartRoutine(LoadMats(this, SpriteNames(levelType)));
}

engine::Routine LevelPassPopupV3MatView::LoadMats(engine::Ref<LevelPassPopupV3MatView> self,
                                                  std::vector<std::string> names) {
    auto service = ArtCore::IArtAssetsService::Instance();
    if (!self || !service) co_return;
    // Copies of the references are taken up front, so the callbacks below need the image itself
    // and not the view.
    const engine::Ref<engine::ui::Image> images[] = {self->mat1, self->mat2, self->mat3};
    for (std::size_t i = 0; i < names.size() && i < 3; ++i) {
        if (!self) co_return;
        engine::Ref<engine::ui::Image> image = images[i];
        // A missing image skips its own slot; the remaining ones still load.
        if (!image) continue;
        const std::string address =
            ArtAddressableImage::ArtAddressableResPath::Asset_AddressableResources_SpriteAtlas_Common + "#" +
            names[i];
        // A failed load arrives without a sprite, and the image then keeps the one it had.
        auto onResult = [image](std::shared_ptr<engine::ui::Sprite> sprite, std::exception_ptr) {
            if (image && sprite) image->SetSprite(std::move(sprite));
        };
        auto loading = service->Get<engine::ui::Sprite>(ArtCore::ArtMonoBehaviour::GetContext(image.Get()),
                                                        address, std::move(onResult), image->GetGameObject());
        // Waits for this load before the next one starts, so the mats are filled one after
        // another.
        co_yield std::move(loading);
    }
}

// Lists the numbers to display, at most ten, and always finishes exactly on end. From 20 to 23 it
// gives 21, 22, 23. From 10 to 35 the step is 25 / 10 = 2, giving 12, 14 and so on up to 28, and
// the last entry jumps to 35 to absorb the remainder. If end is not above start, the result is end
// alone.
std::vector<std::int32_t> CoinCountUpSteps(std::int32_t start, std::int32_t end) {
    const std::int32_t difference = end - start;
    if (difference <= 0) return {end};
    const std::int32_t count = difference <= MaxCountUpSteps ? difference : MaxCountUpSteps;
    const std::int32_t step = difference <= MaxCountUpSteps ? 1 : difference / MaxCountUpSteps;
    std::vector<std::int32_t> shown;
    for (std::int32_t i = 1; i <= count; ++i) shown.push_back(i == count ? end : start + i * step);
    return shown;
}

std::string LevelPassPopupV3Bottom2CoinView::CoinText(std::int32_t coin) {
    std::string text = "<sprite=0>+";
    text += std::to_string(coin);
    return text;
}

// The button text gets the multiplied total while coinText keeps the base amount: 20 and 3 give 60
// on the button and +20 beside it.
void LevelPassPopupV3Bottom2CoinView::UpdateCoinsNum(std::int32_t coin, std::int32_t multi) {
    SetText(buttonText, FormatText(Text(CoinButtonTextId, CoinButtonText), std::to_string(coin * multi)));
    SetText(multipleText, "x" + std::to_string(multi));
    SetText(coinText, CoinText(coin));
}

void LevelPassPopupV3Bottom2CoinView::PlayAddCoin(std::int32_t start, std::int32_t end) {
    StartRoutine(CountUp(this, start, end));
}

engine::Routine LevelPassPopupV3Bottom2CoinView::CountUp(engine::Ref<LevelPassPopupV3Bottom2CoinView> self,
                                                         std::int32_t start, std::int32_t end) {
    if (!self) co_return;
    RestartAnimator(self->coinAnimator);
    co_yield engine::WaitSeconds(CountUpStartDelay);
    if (!self) co_return;
    // The trigger is set after the start delay, so the animator has been running again for a while
    // when the numbers begin to change.
    if (self->coinAnimator) self->coinAnimator->SetTrigger(IsAddTrigger);
    for (const std::int32_t shown : CoinCountUpSteps(start, end)) {
        if (!self) co_return;
        SetText(self->coinText, CoinText(shown));
        co_yield engine::WaitSeconds(CountUpStepSeconds);
    }
    // The animator is stopped just when the view is still alive and visible.
    if (self && self->GetGameObject()->ActiveInHierarchy()) StopAnimator(self->coinAnimator);
}

void LevelPassPopupV3AwardCoinView::UpdateCoinsNum(std::int32_t coin, std::int32_t multi) {
    SetActive(awardButton.Get(), true);
    // Puts the display back to its resting place, because CountUp moves it to PlayAniTrans and
    // does not return it.
    if (coinTransform) coinTransform->localPosition = NormalTrans;
    SetText(buttonText, Text(CoinsTextId, CoinsText));
    SetText(multipleText, "x" + std::to_string(multi));
    SetText(coinTextView, std::to_string(coin));
}

void LevelPassPopupV3AwardCoinView::PlayAddCoin(std::int32_t start, std::int32_t end) {
    StartRoutine(CountUp(this, start, end));
}

// Follows the same sequence as the other counter, but first moves the coin display and shows bare
// numbers without the sprite tag and plus sign.
engine::Routine LevelPassPopupV3AwardCoinView::CountUp(engine::Ref<LevelPassPopupV3AwardCoinView> self,
                                                       std::int32_t start, std::int32_t end) {
    if (!self) co_return;
    if (self->coinTransform) self->coinTransform->localPosition = PlayAniTrans;
    RestartAnimator(self->coinAnimator);
    co_yield engine::WaitSeconds(CountUpStartDelay);
    if (!self) co_return;
    if (self->coinAnimator) self->coinAnimator->SetTrigger(IsAddTrigger);
    for (const std::int32_t shown : CoinCountUpSteps(start, end)) {
        if (!self) co_return;
        SetText(self->coinTextView, std::to_string(shown));
        co_yield engine::WaitSeconds(CountUpStepSeconds);
    }
    if (self && self->GetGameObject()->ActiveInHierarchy()) StopAnimator(self->coinAnimator);
}

void LevelPassPopupV3OnlyCoinView::UpdateCoinNum(std::int32_t num) {
    SetText(coinTextView, std::to_string(num));
}

}  // namespace Corvane::GamePlayer::Popup::LevelPass::View
