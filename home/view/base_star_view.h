#pragma once
// The holder of the star counter of the home bar, bound to the asset stars are counted in. The
// fly-ins (StarView, ArtStarView) derive from it and step the counter.
#include <cstdint>

#include "engine/behaviour.h"
#include "engine/ref.h"
#include "home/view/asset_text_view.h"

namespace Corvane::Home::View {

class BaseStarView : public engine::Behaviour {
public:
    engine::Ref<HomeAssetTextView> homeAssetTextView;

    static std::int32_t StarAsset();
    void Init();
    void UpdateStarCount();
    // Every currency view below this one shows the star asset.
    void UpdateStarAssetType();

protected:
    void OnDestroy() override;
    void StepCounter(std::int32_t delta);

private:
    void OnStarChange(std::int32_t count);
    std::int32_t boundAsset_ = 0;
};

}  // namespace Corvane::Home::View
