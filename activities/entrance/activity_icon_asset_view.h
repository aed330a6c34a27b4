#pragma once
// An entrance icon whose view asset carries the icon itself (a `BaseActivityIconView` of the
// feature that draws it): the asset at `path` is made under this place when the entrance first
// initialises its icons, fitted inside it, and the entrance asks the icon inside for everything.
// An asset that cannot be made, or holds no icon, is logged and never shows.
#include <string>
#include <vector>

#include "activities/entrance/base_activity_icon_view.h"
#include "engine/ref.h"

namespace Corvane::Activity::Entrance::Ui {

class ActivityIconAssetView final : public BaseActivityIconView {
public:
    std::string path;

    void Init() override;
    void UpdateUi() override;
    bool IconEnabled() override;
    std::vector<ActivityUpdateSource> GetNeedUpdateSources() override;

    BaseActivityIconView* Inner() const { return inner_.Get(); }

private:
    void Load();

    engine::Ref<BaseActivityIconView> inner_;
    bool loaded_ = false;
};

}  // namespace Corvane::Activity::Entrance::Ui
