/*
 * Keeps the tray's tile list in step with the tile views: the list changes at once, while the
 * animations catch up and report back through callbacks. A tile enters through FlyToBag, which
 * inserts it beside its own kind, and leaves through FlyAway or DoMatch3. MoveTiles then sends
 * views to the slot given by their index in the list. Slot coordinates are measured in Init, so it
 * has to run before the first tile flies. The callbacks hold an engine::Ref to the tray and still
 * run the caller's finish when the tray is gone.
 */
#include "play/bars/bag_view.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <utility>

#include "core/platform/coroutine_util.h"
#include "engine/game_object.h"
#include "engine/ui/view/component_registry.h"
#include "engine/ui/view/view_asset.h"
#include "home/currency/currency_components.h"
#include "play/bars/bag_cell.h"
#include "play/bars/bag_collect_events.h"
#include "play/bars/bag_controller.h"
#include "play/bars/bottom_view.h"
#include "play/board_view/tile_view.h"
#include "play/guides/guide_components.h"
#include "play/guides/warning_tips.h"
#include "play/view/game_player_view_helper.h"
#include "ui_binding/views/art_act_service.h"
#include "ui_kit/audio/vibration_manager.h"
#include "ui_kit/layout/layout_control.h"
#include "ui_kit/pools/recyclable_game_object_manager.h"
#include "ui_kit/widgets/world_space.h"

namespace Corvane::GamePlayer::View::CorePlay::Bag {

namespace {

using Corvane::Data::TileDataList;
using Corvane::Data::TileDataPtr;
using Dori::TileView;
using Infrastructure::Animation::DoTween::DoTweenAnimationExtension;

// Keeps the world position across the change of parent.
void MoveUnder(engine::GameObject* obj, engine::GameObject* parent) {
    if (obj->Parent() == parent) return;
    const auto world = ArtCore::WorldSpace::Position(obj->GetTransform());
    obj->SetParent(parent);
    ArtCore::WorldSpace::SetPosition(obj->GetTransform(), world);
}

// The completions of one match: the first of "every animation ended" and the time-out wins.
struct MatchWait {
    // Animations still to report. It is set before the first one starts, so an animation that ends
    // at once is counted correctly.
    int pending = 0;
    bool finished = false;
    std::function<void()> done;
    void Finish() {
        if (finished) return;
        finished = true;
        // The callback is taken out of the struct before it runs, so what it captured is released
        // even while a late animation or the timer still holds this object.
        auto once = std::exchange(done, nullptr);
        if (once) once();
    }
    void Resolve() {
        // Calls that come after the time-out push the count below zero; Finish then returns at its
        // flag.
        if (--pending <= 0) Finish();
    }
};

}  // namespace

// Can run again on the same tray: both lists are rebuilt from the children, in child order, and
// share one index per slot.
void BagView::Init(std::function<void()> tileAnimationFinished, std::function<void()> bagChanged) {
    _positionViews.clear();
    _bagCells.clear();
    auto* go = GetGameObject();
    for (std::size_t i = 0; i < go->ChildCount(); ++i) {
        auto* child = go->Child(i);
        if (child->Name().find("BagCell") != std::string::npos) {
            _positionViews.emplace_back(child->GetTransform());
            // A child without the behaviour still gets an entry, a null one, so that slot numbers
            // stay aligned with _positionViews.
            _bagCells.emplace_back(child->GetComponent<View::Bag::BagCell>());
        }
    }
    // Two cells are enough to place every slot, on the assumption of even spacing from left to
    // right. With cells at x -300 and -200 the spacing is 100. With fewer than two cells the
    // earlier values stay.
    if (_positionViews.size() >= 2) {
        const float x0 = ArtCore::WorldSpace::LocalPosition(_positionViews[0].Get()).x;
        _firstBagCallX = x0;
        _bagCallSpace = std::abs(x0 - ArtCore::WorldSpace::LocalPosition(_positionViews[1].Get()).x);
    }
    DoTweenAnimationExtension::Play(showAnimation.Get(), true);
    _tileAnimationFinished = std::move(tileAnimationFinished);
    _bagChanged = std::move(bagChanged);
    if (warningTipsView) {
        warningTipsView->SetActive(false);
        if (auto* tips = warningTipsView->GetComponent<Guide::WarningTipsView>()) tips->Init();
    }
}

void BagView::AutoLayout(float scale, float offset) {
    if (auto* show = showAnimation.Get()) {
        // The end value is changed in place, so a second call adds the offset on top of the first.
        show->endValueV3.y = Infrastructure::Layout::LayoutControl::GetLayoutY(show->endValueV3.y + offset);
        show->RecreateTween();
    }
    GetTransform()->localScale = {scale, scale, 1};
}

// Local to the tray, on the row at y 0. The index is not clamped: with a first cell at -300 and
// spacing 100, index 3 gives 0 and index 8 gives 500, even if the tray has fewer cells.
engine::Vector3 BagView::GetPositionWithIndex(int index) const {
    return {_firstBagCallX + _bagCallSpace * static_cast<float>(index), 0, 0};
}

View::Bag::BagCell* BagView::GetBagCell(int slot) const {
    if (_bagCells.empty()) return nullptr;
    const auto last = static_cast<int>(_bagCells.size()) - 1;
    return _bagCells[slot < 0 || slot > last ? last : slot].Get();
}

// Inserts the tile behind the last one of its kind and returns its slot. In A B A C a new A finds
// two of its kind, the last at index 1 + 1, so it lands in slot 3 and C moves to index 4. In A A A
// B it goes to the end, slot 4. A further A then counts four and joins the newcomer, not the three
// that are leaving. The tile must not be null; FlyToBag checks that.
int BagView::AttachTileViewAndData(const TileDataPtr& tileData, engine::GameObject* view) {
    if (view) MoveUnder(view, GetGameObject());
    const auto n = static_cast<int>(_tileDataList.size());
    int same = 0;
    int afterLast = n;
    for (int i = 0; i < n; ++i)
        if (_tileDataList[i]->TileId() == tileData->TileId()) {
            ++same;
            afterLast = i + 1;
        }
    // Three of a kind are a match still on its way out: the newcomer does not join them.
    const int slot = same == 0 || same == 3 ? n : afterLast;
    _tileDataList.insert(_tileDataList.begin() + slot, tileData);
    return slot;
}

// Tiles further right get a higher order and draw over their left neighbours: slot 0 has order 20,
// slot 6 has 26. An insertion shifts the indexes behind it, so FlyToBag calls this after the list
// has changed.
void BagView::UpdateOrderLayer() {
    for (std::size_t i = 0; i < _tileDataList.size(); ++i)
        if (auto* view = GamePlayerViewHelper::GetTileView(_tileDataList[i]))
            view->SetSortingGroupOrder(static_cast<int>(i) + TileSortingOrder);
}

// Slides the tiles of an inclusive index range. The list must already be in its new state, since
// the target is computed from the current index; offset shifts that target further, and with 0 the
// tile goes to its own slot.
void BagView::MoveTiles(int from, int to, int offset, bool isLeftMove) {
    // Also covers an empty list and a removal at the end, where the last index lies before the
    // first.
    if (to < from) return;
    for (int i = from; i <= to && i < static_cast<int>(_tileDataList.size()); ++i) {
        auto* view = GamePlayerViewHelper::GetTileView(_tileDataList[i]);
        if (!view || !view->GetTileViewAnimation()) continue;
        auto target = GetPositionWithIndex(isLeftMove ? i - offset : i + offset);
        const auto local = ArtCore::WorldSpace::LocalPosition(view->GetTransform());
        auto* animation = view->GetTileViewAnimation();
        // Slots lie at y 0, so a tile clearly above the row is taken to be still on its way in.
        // Its movement is changed to the new target instead of being replaced by a slide along the
        // row.
        if (local.y > 0.1f)
            animation->MoveChangeAnimation(target);
        else if (local.x > target.x || isLeftMove)
            animation->MoveLeftTileAnimation(target);
        else
            animation->MoveRightTileAnimation(target);
    }
}

// The tile joins the list before its flight starts, so a second tap during the flight already
// counts it when choosing a slot. The finished hook runs first, even for a null tile.
void BagView::FlyToBag(const TileDataPtr& tileData, std::function<void()> finish) {
    if (_tileAnimationFinished) _tileAnimationFinished();
    if (!tileData) {
        if (finish) finish();
        return;
    }
    auto* view = GamePlayerViewHelper::GetTileView(tileData);
    const int slot = AttachTileViewAndData(tileData, view ? view->GetGameObject() : nullptr);
    UpdateOrderLayer();
    // The tiles behind the insertion already have indexes one higher, so offset 0 is enough to
    // open the gap.
    MoveTiles(slot + 1, static_cast<int>(_tileDataList.size()) - 1, 0, false);
    engine::Ref<BagView> self = this;
    // Takes over finish, which must not be used below this point. The change is reported before
    // the caller continues.
    auto arrived = [self, finish = std::move(finish)] {
        if (self) self->OnBagChanged();
        if (finish) finish();
    };
    // Without something to animate the arrival is reported at once, so the caller is not left
    // waiting.
    if (!view || !view->GetTileViewAnimation()) {
        arrived();
        return;
    }
    view->GetTileViewAnimation()->CoverDisappearAnimation();
    view->GetTileViewAnimation()->MoveAndScaleAnimation(GetPositionWithIndex(slot), TileScaleInBag,
                                                        std::move(arrived));
}

// A tile that is not in the tray changes nothing, but finish is still called.
void BagView::FlyAway(const TileDataPtr& tileData, std::function<void()> finish) {
    const auto it = std::find(_tileDataList.begin(), _tileDataList.end(), tileData);
    if (it != _tileDataList.end()) {
        const auto slot = static_cast<int>(it - _tileDataList.begin());
        _tileDataList.erase(it);
        OnBagChanged();
        // After the erase, slot is the index of the first tile behind the gap. Taking slot 2 of 5
        // tiles slides indexes 2 and 3 to the left.
        MoveTiles(slot, static_cast<int>(_tileDataList.size()) - 1, 0, true);
    }
    if (finish) finish();
}

void BagView::DoMatch3(const TileDataList& tileDataList, std::function<void()> finish) {
    TileView* middle = tileDataList.size() > 1 ? GamePlayerViewHelper::GetTileView(tileDataList[1]) : nullptr;
    if (!middle) {
        // The tiles still leave the tray, so it does not keep a group it cannot show.
        for (const auto& tile : tileDataList) std::erase(_tileDataList, tile);
        if (finish) finish();
        return;
    }
    // Read before the animation starts, because the match moves the tile away from its slot.
    _hammerStartPosition = ArtCore::WorldSpace::Position(middle->GetTransform());
    engine::Ref<BagView> self = this;
    auto done = [self, finish = std::move(finish)] {
        if (self) self->OnBagChanged();
        if (finish) finish();
    };
    // Removes the group from the list before it returns, though done may come much later. The
    // slide below relies on this: the tile that was at index 3 behind a group at 0 to 2 now has
    // index 0 and heads there.
    PlayMatch3Animation(tileDataList, std::move(done));
    MoveTiles(0, static_cast<int>(_tileDataList.size()) - 1, 0, false);
}

void BagView::PlayMatch3Animation(const TileDataList& tileDataList, std::function<void()> done) {
    struct Leaving {
        TileView* view;
        int index;
        engine::Ref<View::Bag::BagCell> cell;
    };
    std::vector<Leaving> leaving;
    // Runs backwards so that an erase does not shift the slots still to be read. For a group in
    // slots 2, 3 and 4 it reads 4, 3, 2; forwards it would read 2 three times. As a result,
    // leaving starts with the group's last tile and ends with its first.
    for (int i = static_cast<int>(tileDataList.size()) - 1; i >= 0; --i) {
        const auto& tile = tileDataList[i];
        const auto it = std::find(_tileDataList.begin(), _tileDataList.end(), tile);
        // A tile missing from the tray gets -1, which GetBagCell turns into the last cell.
        const int slot = it == _tileDataList.end() ? -1 : static_cast<int>(it - _tileDataList.begin());
        if (it != _tileDataList.end()) _tileDataList.erase(it);
        // Tied to the middle tile so that a match collects once and not once per tile.
        if (i == 1) PlayActivityCollectAni(tile, slot);
        if (auto* view = GamePlayerViewHelper::GetTileView(tile); view && view->GetTileViewAnimation())
            leaving.push_back({view, i, GetBagCell(slot)});
    }
    // Shared by the animations and the timer, since they outlive this call.
    auto wait = std::make_shared<MatchWait>();
    wait->pending = static_cast<int>(leaving.size());
    wait->done = std::move(done);
    if (leaving.empty()) {
        wait->Finish();
        return;
    }
    // An animation cut short (a tween killed) must not hold up the level's end, nor leave its view
    // on the screen: no one else will return it, it has left the registry.
    std::vector<std::pair<engine::Ref<TileView>, std::uint64_t>> stuck;
    for (const auto& l : leaving) stuck.emplace_back(l.view, l.view->FetchCount());
    QxFramework::CoroutineUtil::DispatchAfter(MatchTimeout, [wait, stuck] {
        if (wait->finished) return;
        auto* pools = Infrastructure::Recyclable::RecyclableGameObjectManager::Instance();
        // A view goes back to the pool only if it is still active and its fetch count is
        // unchanged. A different count means it has been fetched again since and may be showing
        // another tile.
        for (const auto& [view, fetches] : stuck)
            if (auto* v = view.Get(); v && v->FetchCount() == fetches && v->GetGameObject()->ActiveSelf())
                pools->RecycleObject(v->GetPoolId(), v->GetGameObject());
        wait->Finish();
    });

    const bool newStyle = GamePlayerViewHelper::CorePlayMatchEffectNewStyle();
    // Sound act and vibration belong to the match as a whole, so they are started once, outside
    // the loop.
    if (!newStyle) {
        ArtCore::ArtMonoBehaviour::Act(leaving.front().view, ArtCore::ActType::TileGameCoreplayMatch, {});
        Infrastructure::Vibration::VibrationManager::Instance().PlayVibration(
            Infrastructure::Vibration::VibrationUtil::GetStrongType(), 0);
    }
    // The place of the group's first animated tile, handed to the new-style animations as a common
    // point. It is read before the loop, while the tiles are still in place.
    const auto firstPoint = ArtCore::WorldSpace::LocalPosition(leaving.back().view->GetTransform());
    for (const auto& [view, index, cell] : leaving) {
        const auto from = ArtCore::WorldSpace::LocalPosition(view->GetTransform());
        auto burst = [cell] {
            if (auto* c = cell.Get())
                c->PlayExplodeParticle(Dori::TileAsset::Config::TileConfig::Match3DelayInterval);
        };
        if (newStyle) {
            // The finale bursts from its last animation; a plain match bursts when its tile is gone.
            auto end = [wait, burst](bool finalePlayed) {
                if (!finalePlayed) burst();
                wait->Resolve();
            };
            view->GetTileViewAnimation()->Match3DisAppearAnimationB(from, firstPoint, index, burst,
                                                                    std::move(end));
        } else {
            burst();
            view->GetTileViewAnimation()->Match3DisAppearAnimationA(from, index,
                                                                    [wait](bool) { wait->Resolve(); });
        }
    }
}

// The two events are checked independently, so one tile can play both animations on the same cell.
// A story currency below 1 means the tile brings none.
void BagView::PlayActivityCollectAni(const TileDataPtr& tileData, int slot) {
    auto* cell = GetBagCell(slot);
    if (!cell || !tileData) return;
    auto& events = View::Bag::IBagCollectEvents::Instance();
    const auto tileId = tileData->TileId();
    if (events.FlowerFestivalCollects(tileId))
        cell->PlayNormalCollectAni(Dori::TileAsset::Config::TileConfig::Match3DelayInterval,
                                   View::Bag::IBagCollectEvents::FlowerFestivalCurrency);
    if (const auto currency = events.StoryTileCurrency(tileId); currency >= 1)
        cell->PlayNormalCollectAni(Dori::TileAsset::Config::TileConfig::Match3DelayInterval, currency);
}

// Replaces the list with the model's order and sends the tiles to their new slots. Without a
// service the present list is kept and only the slides run.
void BagView::SyncAndResetTiles() {
    if (_bagService) _tileDataList = _bagService->GetBagTiles();
    MoveTiles(0, static_cast<int>(_tileDataList.size()) - 1, 0, false);
}

void BagView::WarningAnimation(bool) {
    if (!warningTipsView) return;
    if (auto* tips = warningTipsView->GetComponent<Guide::WarningTipsView>())
        tips->Play();
    else
        warningTipsView->SetActive(true);
}

void BagView::RemoveWarningAnimation(bool) {
    if (!warningTipsView) return;
    if (auto* tips = warningTipsView->GetComponent<Guide::WarningTipsView>())
        tips->Stop();
    else
        warningTipsView->SetActive(false);
}

void BagView::OnBagChanged() {
    if (_bagChanged) _bagChanged();
}

void BagView::PlayHideAnimation() {
    // Taken down first, so that the warning does not stay up while the tray leaves.
    RemoveWarningAnimation(false);
    DoTweenAnimationExtension::Play(hideAnimation.Get(), true);
}

// The components that the tray's parts depend on are registered along with it, so callers need no
// separate calls for them.
void RegisterBagComponents() {
    using engine::view::ComponentFields;
    Guide::RegisterWarningTipsComponent();
    // The cells' collect animation shows its item through a currency view.
    ArtCurrency::View::RegisterCurrencyComponents();
    engine::view::ComponentRegistry::Register<View::Bag::BagCell>(
        "BagCell", [](engine::Component& c, const ComponentFields& f) {
            auto& cell = static_cast<View::Bag::BagCell&>(c);
            cell.explodeParticleA = f.RefAs<View::Bag::BagCell::Burst>("explodeParticleA");
            cell.explodeParticleB = f.RefAs<View::Bag::BagCell::Burst>("explodeParticleB");
            cell.collectAni = ArtCore::ObjectTemplate::FromField(f, "collectAni");
        });
    // The eight-slot tray carries the extra slot's booster button.
    Bottom::RegisterBottomComponents();
    engine::view::ComponentRegistry::Register<BagView>(
        "BagView", [](engine::Component& c, const ComponentFields& f) {
            auto& v = static_cast<BagView&>(c);
            v.showAnimation = f.RefAs<BagView::DoTweenAnimation>("showAnimation");
            v.hideAnimation = f.RefAs<BagView::DoTweenAnimation>("hideAnimation");
            // The field may point to a component of any class, as only its game object is kept.
            // WarningAnimation looks for the tips behaviour later and otherwise just switches the
            // object on.
            if (auto* warning = f.Ref("warningTipsView")) v.warningTipsView = warning->GetGameObject();
        });
}

}  // namespace Corvane::GamePlayer::View::CorePlay::Bag
