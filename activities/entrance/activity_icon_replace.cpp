#include "activities/entrance/activity_icon_replace.h"

#include "core/routines/ruvel_coroutine.h"
#include "engine/game_object.h"
#include "home/currency/art_currency_view.h"
#include "state/config/client_config.h"

namespace Corvane::Activity::Icons {

void ActivityIconReplace::Awake() {
    // Not on the icon's own routines: an icon may be made while parked and inactive.
    RuvelCoroutine::StartCoroutine(Run(engine::Ref<ActivityIconReplace>(this)));
}

engine::Routine ActivityIconReplace::Run(engine::Ref<ActivityIconReplace> self) {
    co_yield engine::NextFrame;
    if (self) self->Replace();
}

void ActivityIconReplace::Replace() {
    if (Config::ClientConfig::GameIntValue(IconTypeKey, 0) != 1) return;
    if (!artCurrencyView)
        artCurrencyView = GetGameObject()->AddComponent<ArtCurrency::View::ArtCurrencyView>();
    artCurrencyView->SetCurrencyType(ReplacedCurrency);
}

}  // namespace Corvane::Activity::Icons
