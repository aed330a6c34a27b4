#pragma once
// An entrance icon whose view asset carries the icon itself (a `BaseActivityIconView` of the
// feature that draws it): the asset at `path` is made under this place when the entrance first
// initialises its icons, fitted inside it, and the entrance asks the icon inside for everything.
// An asset that cannot be made, or holds no icon, is logged and never shows. The collect
// animation is the inner icon's too, played from the place the entrance gave this one; an inner
// icon without one has nothing to play.
#include <string>
#include <vector>

#include "activities/entrance/base_activity_icon_view.h"
#include "activities/entrance/i_play_collect_anim.h"
#include "engine/ref.h"

namespace Corvane::Activity::Entrance::Ui {

class ActivityIconAssetView final : public BaseActivityIconView,
                                    public Icons::Interface::IPlayCollectAnimForeground {
public:
    std::string path;

    void Init() override;
    void UpdateUi() override;
    bool IconEnabled() override;
    std::vector<ActivityUpdateSource> GetNeedUpdateSources() override;

    std::int32_t GetCollectNum() override;
    AnimationScript::Base::AnimationScriptGroup* GetPlayAsg(std::int32_t collectNum) override;
    std::int32_t GetPlayOrder() override;
    void OnEndCollectAnim() override;
    bool IsNewCollectAnim() override;
    void PlayAnimationFromBackToForeground() override;

    BaseActivityIconView* Inner() const { return inner_.Get(); }

private:
    void Load();
    // The inner icon's collect animation, told where this place stands; null without one.
    Icons::Interface::IPlayCollectAnim* InnerAnim();

    engine::Ref<BaseActivityIconView> inner_;
    bool loaded_ = false;
};

}  // namespace Corvane::Activity::Entrance::Ui
