/*
 * Makes the popup's progress view through one replaceable maker and falls back to a view that does
 * nothing.
 */
#include "activities/balloon_rise/balloon_rise_level_view.h"

#include <utility>

namespace Corvane::Activity::BalloonRise {

namespace {

BalloonRiseLevelView::Maker& Slot() {
    static BalloonRiseLevelView::Maker maker;
    return maker;
}

}  // namespace

std::unique_ptr<BalloonRiseLevelView> BalloonRiseLevelView::Create(engine::GameObject* parent) {
    if (Slot())
        if (auto view = Slot()(parent)) return view;
    return std::make_unique<BalloonRiseLevelViewStandIn>();
}

void BalloonRiseLevelView::SetMaker(Maker maker) {
    Slot() = std::move(maker);
}

}  // namespace Corvane::Activity::BalloonRise
