#pragma once
// A coin flight into a counter, as the reward views see it: the home bar's and the shop's coin
// fly views derive from it. The engine cannot clone objects, so a fly view that is copied per
// flight knows the view asset it was made from and hands its page's settings (target,
// counters) on to the copy.
//
//   FlyCoinViewBase* copy = proxy.CoinAnimationView->Clone(parent);
//   copy->SetCoinBrithCenterPoint(from);
//   copy->PlayCoinChangeAnim(50, done, 0);
//
// Main thread only.
#include <cstdint>
#include <functional>

#include "engine/behaviour.h"
#include "ui_kit/widgets/object_template.h"

namespace Corvane::Home::View {

class FlyCoinViewBase : public engine::Behaviour {
public:
    // The view asset copies are made from.
    ArtCore::ObjectTemplate madeFrom;

    // `delta` coins fly after `startDelay` seconds; callBack once the last has landed.
    virtual void PlayCoinChangeAnim(std::int32_t delta, std::function<void()> callBack, float startDelay) = 0;
    virtual void SetCoinBrithCenterPoint(engine::Vector3 position) = 0;

    // A copy under `parent` with this view's settings; null (logged when it fails to load)
    // without a template.
    FlyCoinViewBase* Clone(engine::GameObject* parent) const;

protected:
    virtual void CopySettingsFrom(const FlyCoinViewBase& other) = 0;
};

}  // namespace Corvane::Home::View
