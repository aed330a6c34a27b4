#pragma once
// What a row of either look's rank popup does beside its generated bindings: its rocket's flight,
// its team in a bubble and the report of its rush's end. `Gen` is the look's generated row view,
// which carries the key "item" and the refs "rocketAnim", "bubble" and "teamButton".
//
//   class ArtSpaceRaceView final : public ActivitySpaceRace::SpaceRaceRow<Gen::SpaceViewPrefab> {};
//
// Main thread only.
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "activities/races/space_race/space_race_tracks.h"
#include "engine/game_object.h"
#include "engine/ref.h"
#include "engine/routine.h"
#include "ui_binding/logic/ui_logic.h"

namespace ActivitySpaceRace {

template <class Gen>
class SpaceRaceRow : public Gen, public ISpaceRaceRow {
public:
    // Where a rush end goes in place of the enclosing view's "actionOnRushEnd".
    std::function<void(const std::string& isSelf)> onRushEnd;

    void SetItem(const SpaceItem& value, const std::shared_ptr<Logic::Pb::IContext>& context) override {
        item = value;
        if (auto data = this->Data())
            this->Scheme().item.Set(context, *data, Logic::Object::Make<SpaceItem>(value));
    }

    void PlayRocketAnim(const SpaceItem& value) override {
        if (this->rocketAnim)
            this->rocketAnim->PlayRocketAnim(value.AniStartCount, value.AniEndCount, value.MaxCount);
        item = value;
    }

    engine::Routine PlayShowAnim(const SpaceItem& value) override {
        if (this->rocketAnim)
            co_yield this->rocketAnim->PlayShowAnim(value.AniStartCount, value.AniEndCount, value.MaxCount);
    }

    void SendActionOnRushEnd() override {
        if (!item) return;
        const std::string isSelf = item->IsSelf ? "1" : "0";
        if (onRushEnd) {
            onRushEnd(isSelf);
            return;
        }
        // The row's own logic hands the action to the view it sits in.
        if (auto* logic = this->GetGameObject()->template GetComponent<Logic::Ui::UiLogic>())
            logic->OnParentAction("actionOnRushEnd?isSelf=" + isSelf);
    }

    void OnClickTeam() override {
        if (!item || item->TeamId.empty() || !this->bubble) return;
        this->bubble->ShowArtTeamBubble(item->TeamId);
    }

    const std::optional<SpaceItem>& RowItem() const override { return item; }

protected:
    void Start() override {
        Gen::Start();
        engine::Ref<SpaceRaceRow> self(this);
        if (this->teamButton)
            this->teamButton->onClick.Add([self] {
                if (self) self->OnClickTeam();
            });
    }

private:
    std::optional<SpaceItem> item;
};

}  // namespace ActivitySpaceRace
