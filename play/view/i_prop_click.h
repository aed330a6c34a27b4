#pragma once
// The play view's sinks for booster presses and the automatic-test button, found in the view
// registry by the booster bar, the tray and the level popups.
#include "state/store/asset_enum.h"

namespace Corvane::GamePlayer::View {

class IPropClick {
public:
    virtual ~IPropClick() = default;
    virtual void OnPropClick(ServerData::Actions::AssetEnum propType) = 0;
};

class IAutoTestClick {
public:
    virtual ~IAutoTestClick() = default;
    virtual void OnAutoTestClick() = 0;
};

}  // namespace Corvane::GamePlayer::View
