#pragma once
// The fly-ins the event icons build their collect animations from: several items flying one
// after the other into an icon of a side column (ActivityCollectMultiAnimView), or one group per
// side (ActivityCollectAnimView). The templates and their steps come with the view assets.
#include <cstdint>
#include <functional>
#include <vector>

#include "activities/entrance/base_activity_icon_view.h"
#include "engine/behaviour.h"
#include "engine/ref.h"
#include "ui_kit/widgets/object_template.h"

namespace engine::ui {
class Text;
}

namespace Corvane::AnimationScript::Base {
class AnimationScriptBase;
class AnimationScriptGroup;
}  // namespace Corvane::AnimationScript::Base

namespace Corvane::Activity::Entrance::Ui {

class ActivityCollectMultiAnimView : public engine::Behaviour {
public:
    static constexpr const char* CollectIcon = "collectIcon";

    // Each copy carries its step at its root and a "collectIcon" sprite below.
    std::vector<ArtCore::ObjectTemplate> leftAniList, rightAniList;
    engine::Ref<AnimationScript::Base::AnimationScriptBase> leftTextAni, rightTextAni;
    engine::Ref<engine::ui::Text> leftText, rightText;
    float nextDelay = 0.1f;

    // The right column's templates for an icon there, the left ones for any other place; null
    // for no item or no template. Earlier items are drawn above later ones; a copy goes when its
    // step ends.
    AnimationScript::Base::AnimationScriptGroup* GetPlayAsg(ActivityEntranceLocation location,
                                                            std::int32_t num,
                                                            std::function<void()> onOneStart);
};

class ActivityCollectAnimView : public engine::Behaviour {
public:
    engine::Ref<AnimationScript::Base::AnimationScriptGroup> leftAsg, rightAsg;
    engine::Ref<engine::ui::Text> numText;

    // The items fly from the other side: the left group for a right-column icon and the
    // reverse; none for the top row.
    AnimationScript::Base::AnimationScriptGroup* GetPlayAsg(ActivityEntranceLocation location) const;
    // "+n", shown only above one.
    void SetCollectNum(std::int32_t number);
};

}  // namespace Corvane::Activity::Entrance::Ui
