/*
 * Plays the two effects of a tray slot: the match burst, restarted in place on one particle
 * system, and the collect animation, a fresh copy for each play that is destroyed at its end. A
 * missing part skips the effect rather than stopping the match.
 */
#include "play/bars/bag_cell.h"

#include <exception>
#include <string>

#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/object.h"
#include "engine/ui/fx/particles.h"
#include "home/currency/art_currency_view.h"
#include "play/view/game_player_view_helper.h"
#include "ui_kit/animation/animation_script_base.h"
#include "ui_kit/widgets/world_space.h"

namespace Corvane::GamePlayer::View::Bag {

engine::fx::ParticleSystem* BagCell::CurrentExplodeParticle() {
    auto* burst =
        GamePlayerViewHelper::CorePlayMatchEffectNewStyle() ? explodeParticleB.Get() : explodeParticleA.Get();
    return burst ? burst->System() : nullptr;
}

void BagCell::PlayExplodeParticle(float delay) {
    auto* system = CurrentExplodeParticle();
    if (!system) return;
    system->GetGameObject()->SetActive(true);
    system->Main().startDelay = delay;
    // A triple right after the last one on this slot bursts again rather than being dropped.
    if (system->IsPlaying()) system->Stop();
    system->Play();
}

void BagCell::PlayNormalCollectAni(float delay, std::int32_t currencyId) {
    if (!collectAni) return;
    auto* parent = GetGameObject()->Parent();
    engine::GameObject* copy = nullptr;
    try {
        copy = collectAni.Instantiate(parent ? parent : GetGameObject());
    } catch (const std::exception& e) {
        // The items are only shown: a missing animation must not stop the match.
        engine::Debug::LogError(std::string("BagCell: no collect animation: ") + e.what());
        return;
    }
    if (!copy) return;
    // The copy normally hangs under the cell's parent, so it has to be moved to the cell's own
    // place.
    ArtCore::WorldSpace::SetPosition(copy->GetTransform(), ArtCore::WorldSpace::Position(GetTransform()));
    copy->SetActive(true);
    if (auto* currency = copy->GetComponentInChildren<ArtCurrency::View::ArtCurrencyView>(true))
        currency->SetCurrencyType(currencyId);
    auto* script = copy->GetComponent<AnimationScript::Base::AnimationScriptBase>();
    // Without a script nothing would ever call OnEnd and the copy would stay, so it is removed at
    // once.
    if (!script) {
        engine::Object::Destroy(copy);
        return;
    }
    // OnEnd runs after this call has returned and the copy may be gone by then, so it tests a Ref
    // instead of keeping the raw pointer.
    engine::Ref<engine::GameObject> made = copy;
    script->delay = delay;
    script->OnEnd = [made] {
        if (made) engine::Object::Destroy(made.Get());
    };
    StartRoutine(script->Play());
}

}  // namespace Corvane::GamePlayer::View::Bag
