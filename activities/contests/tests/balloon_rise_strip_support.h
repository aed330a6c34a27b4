#pragma once
// The balloon rise's strip as the game makes it, from its packaged view asset, for tests that run
// without the content catalogs.
#include <string>

#include "activities/contests/balloon_rise/balloon_rise_strip.h"
#include "activities/entrance/activity_entrance_components.h"
#include "engine/app_paths.h"
#include "engine/ui/view/view_asset.h"
#include "home/currency/currency_components.h"

namespace balloonrisetest {

inline Corvane::Activity::BalloonRise::BalloonRiseStrip::ViewLoader PackagedStripView() {
    Corvane::Activity::BalloonRise::BalloonRiseStrip::RegisterComponents();
    Corvane::Activity::Entrance::Ui::RegisterActivityEntranceComponents();
    ArtCurrency::View::RegisterCurrencyComponents();
    return [](const std::string& path, engine::GameObject* parent) {
        return engine::view::ViewAsset::Load(engine::AppPaths::ContentPath() / "Catalog" / path)
            ->Instantiate(parent);
    };
}

}  // namespace balloonrisetest
