#pragma once
// The pack opening's behaviours inside the pack popup: the sequencer (ArtCardPackGetView), which
// makes the card objects, places them in the grid and runs the reveal, skip, change and collect
// sequences, and the two animation drivers it plays: the pack's (ArtCardPackGetAnim) and each
// card's (ArtCardItemGetAnim). A driver plays a named state of its animator and carries its object
// along the state's clip from one object to another (a path follower); the clips start and end at
// the local positions its path operations name. Every sequence, the card flights included, runs
// on the sequencer, in scaled game time, so stopping its routines stops them all. Main thread only.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "cards/logic/adapters/card_ui_data.h"
#include "cards/views/card_pack_layout.h"
#include "core/logic/object.h"
#include "engine/game_object.h"
#include "engine/ref.h"
#include "engine/routine.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "ui_binding/logic/ui_logic.h"
#include "ui_kit/views/art_view.h"

namespace engine::anim {
class Animator;
}
namespace ArtCore {
class ArtPathAnimFollowerV3;
}

namespace ArtCardCollection::View {

class ArtCardPackGetAnim : public ArtCore::ArtView {
public:
    static constexpr const char* Show = "Show";
    static constexpr const char* Open = "Open";
    static constexpr const char* Quiver = "Quiver";
    static constexpr const char* Remove = "Remove";
    static constexpr const char* End = "End";

    engine::Ref<ArtCore::ArtPathAnimFollowerV3> animFollower;
    engine::Ref<engine::GameObject> startShowPos;
    engine::Ref<engine::GameObject> endShowPos;
    engine::Ref<engine::anim::Animator> cardPackAnimator;

    // The pack's show carries it from `startShowPos` to `endShowPos`.
    void SetShowAnimParam();
    engine::Routine PlayShowAnim();
    engine::Routine PlayOpenAnim();
    engine::Routine PlayQuiverAnim();
    engine::Routine PlayRemoveAnim();
    void SkipAll();

protected:
    void Awake() override;
    void OnDisable() override;

private:
    engine::Routine Play(const char* state);
};

class ArtCardItemGetAnim : public ArtCore::ArtView {
public:
    static constexpr const char* ShowLeft = "ShowLeft";
    static constexpr const char* ShowMid = "ShowMid";
    static constexpr const char* ShowRight = "ShowRight";
    static constexpr const char* Change = "Change";
    static constexpr const char* Wait = "Wait";
    static constexpr const char* Collect = "Collect";
    static constexpr const char* FlyStar = "FlyStar";
    // The change clip's event at which a duplicate shows its blue stars.
    static constexpr const char* ShowChangeEvent = "ShowChange";

    engine::Ref<ArtCore::ArtPathAnimFollowerV3> animFollower;
    engine::Ref<engine::anim::Animator> cardItemAnimator;

    // The rise clips come from below their place, the left one shifted by 3.38 and the right one
    // by -3.32 (not mirrored); both flights leave for the same corner.
    void SetLeftUpAnimParam(engine::GameObject* start, engine::GameObject* end);
    void SetMidUpAnimParam(engine::GameObject* start, engine::GameObject* end);
    void SetRightUpAnimParam(engine::GameObject* start, engine::GameObject* end);
    void SetDownAnimParam(engine::GameObject* start, engine::GameObject* end);
    void SetFlyStarAnimParam(engine::GameObject* start, engine::GameObject* end);

    engine::Routine PlayShowAnimLeft(std::function<void()> finish);
    engine::Routine PlayShowAnimMid(std::function<void()> finish);
    engine::Routine PlayShowAnimRight(std::function<void()> finish);
    engine::Routine PlayCollectAnim(std::function<void()> finish);
    engine::Routine PlayFlyStarAnim(std::function<void()> finish);
    engine::Routine PlayChangeAnim();
    void SkipAll();

    // The state the animator was last asked to play.
    const std::string& Played() const { return played_; }

protected:
    void Awake() override;

private:
    void SetPath(engine::GameObject* start, engine::GameObject* end, engine::Vector3 from,
                 engine::Vector3 to);
    engine::Routine Play(const char* state, bool path, std::function<void()> finish);

    std::string played_;
};

class ArtCardPackGetView : public ArtCore::ArtView {
public:
    enum class State { Idle, Revealing, Changing, Ready, Collecting };

    engine::Ref<engine::Transform> cardItemZeroPoint;
    engine::Ref<ArtCardPackGetAnim> packAnim;
    // The catalog addresses of the card object, the position marker (none: an empty object) and
    // the landing effect.
    std::string itemGo;
    engine::Ref<engine::GameObject> itemList;
    engine::Ref<engine::GameObject> itemStartPos;
    engine::Ref<engine::GameObject> itemEndPos;
    engine::Ref<engine::GameObject> starEndPos;
    std::string itemPosGo;
    engine::Ref<engine::ui::Image> coverSprite;
    engine::Ref<engine::ui::Text> tapText;
    engine::Ref<Logic::Ui::UiLogic> uiLogic;
    std::string endParticle;
    float nextDelayStart = 0;
    float nextDelayEnd = 0;
    float dirX = 0;
    float dirY = 4.66f;
    float offsetY = 0.06f;

    // A present list starts the show with its first nine cards; a running show stops first.
    void SetCardList(const Logic::Object& cards);
    void OnClickForSkip();
    void OnClickForCollect();
    // Place `nowCount` (from 1) of `maxCount` cards, in the space of the card holder.
    engine::Vector3 GetCardWaitPosition(int nowCount, int maxCount) const;
    void ClearAllDic();
    bool NeedPlayChangeAni() const;
    void PlayAllChange();

    State CurrentState() const;
    const std::vector<Def::CardItemUiData>& Cards() const { return _cardItemList; }
    std::vector<engine::GameObject*> CardObjects() const;
    const std::vector<engine::Ref<ArtCardItemGetAnim>>& CardAnims() const { return _cardAnimList; }
    // Each flight in order: true for a duplicate's star, false for a card to its book.
    const std::vector<bool>& Flown() const { return flown_; }
    // The landing effects shown so far.
    int Landed() const { return landed_; }

protected:
    void Awake() override;
    void OnDisable() override;

private:
    static engine::Routine StartSequence(engine::Ref<ArtCardPackGetView> self);
    static engine::Routine ChangeStep(engine::Ref<ArtCardPackGetView> self);
    static engine::Routine EndSequence(engine::Ref<ArtCardPackGetView> self);
    engine::GameObject* MakeCard(std::size_t i);
    engine::GameObject* MakeMarker(std::size_t i);
    void ShowLanding(engine::GameObject* at);
    void Fade(engine::ui::Graphic* graphic, float alpha, float seconds);
    CardPackGrid Grid() const { return {dirX, dirY, offsetY}; }

    bool _canClickSkip = false;
    bool _canClickCollect = false;
    bool changing_ = false;
    bool collecting_ = false;
    std::vector<Def::CardItemUiData> _cardItemList;
    std::vector<engine::Ref<ArtCardItemGetAnim>> _cardAnimList;
    std::vector<engine::Ref<engine::GameObject>> _cardGoList;
    std::vector<bool> flown_;
    int landed_ = 0;
};

// The behaviours above, for the pack popup's assets. Once, at start-up.
void RegisterCardPackGetViews();

}  // namespace ArtCardCollection::View
