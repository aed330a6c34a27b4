/*
 * Turns a field of players and their rank rewards into metas, and the metas into laid-out scroll
 * rows. RankingCellMetas fixes the order, place and reward of the rows; RankingScrollView::Init
 * copies the template that matches a meta, hands the meta to the row's InitUi and stacks the rows
 * by height. A row keeps its meta, and later taps on its box read the reward from there. The metas
 * hold rewards as raw pointers, so the rewards must outlive the rows. Old rows have to be released
 * before the list is filled again, because Init only forgets them.
 */
#include "activities/contests/golden_cup/screens/ranking_list.h"

#include <exception>
#include <string>

#include "core/log/log_manager.h"
#include "engine/game_object.h"
#include "engine/object.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "home/bubbles/bubble_opener.h"
#include "home/bubbles/team_name.h"
#include "home/currency/art_currency_view.h"
#include "state/rules/reward_helper.h"
#include "ui_kit/scroll/ui_scroll_mask.h"
#include "ui_kit/scroll/ui_scroll_view.h"

namespace Corvane::Activity::Systems::Contests {

namespace {

void SetText(const engine::Ref<engine::ui::Text>& text, const std::string& value) {
    if (text) text->SetText(value);
}

void Show(const engine::Ref<engine::GameObject>& object, bool shown) {
    if (object) object->SetActive(shown);
}

// A reward row can exist with empty contents: the box still shows for it, but there is no item to
// draw or to list in a bubble.
bool HasItem(const ITaskReward* reward) {
    return reward && !const_cast<ITaskReward*>(reward)->GetTaskReward().Content.empty();
}

}  // namespace

std::int32_t FirstItemAssetId(const ITaskReward* reward) {
    if (!HasItem(reward)) return 0;
    return static_cast<std::int32_t>(
        const_cast<ITaskReward*>(reward)->GetTaskReward().Content.front().AssetId);
}

std::vector<std::shared_ptr<UI::BaseScrollCellMeta>> RankingCellMetas(
    const std::vector<std::shared_ptr<IPvpUserInfo>>& players, const std::vector<ITaskReward*>& rewards) {
    std::vector<std::shared_ptr<UI::BaseScrollCellMeta>> metas;
    metas.push_back(std::make_shared<UI::BaseScrollCellMeta>(TopSpacer));
    std::int32_t place = 0;
    for (const auto& player : players) {
        // The place is counted before the null check, so a missing player leaves a gap and later
        // ones keep their place and reward: in {A, null, C}, C gets place 3 and rewards[2].
        ++place;
        if (!player) continue;
        metas.push_back(std::make_shared<RankingCellMeta>(player->IsCurrentUser() ? SelfPlayer : OtherPlayer,
                                                          place, player, RewardByIndex(rewards, place - 1)));
    }
    metas.push_back(std::make_shared<UI::BaseScrollCellMeta>(BottomSpacer));
    return metas;
}

ITaskReward* RewardByIndex(const std::vector<ITaskReward*>& rewards, std::int32_t index) {
    if (index < 0 || index >= static_cast<std::int32_t>(rewards.size())) return nullptr;
    return rewards[static_cast<std::size_t>(index)];
}

void RankingIndexView::UpdateUIIndex(std::int32_t index) {
    // Badge 0 means no picture, so the number shows instead; under a badge the number is still set
    // but stays hidden.
    const std::int32_t badge = RankingRules::Badge(index, threeBadges);
    Show(firstImage, badge == 1);
    Show(secondImage, badge == 2);
    Show(thirdImage, badge == 3);
    if (indexText) {
        indexText->GetGameObject()->SetActive(badge == 0);
        indexText->SetText(std::to_string(index));
    }
}

void RankingCellView::InitUi(std::shared_ptr<UI::BaseScrollCellMeta> meta) {
    BaseScrollCell::InitUi(meta);
    // Spacers come as a plain BaseScrollCellMeta, so the cast gives null and InitUi stops before
    // it touches the player's fields.
    _cellMeta = std::dynamic_pointer_cast<RankingCellMeta>(meta);
    // InitUi can run again on the same view, as it does for the popup's pinned row. Without bound_
    // each run would add another handler and one tap would count several times.
    if (boxButton && !bound_) {
        bound_ = true;
        engine::Ref<RankingCellView> self(this);
        boxButton->onClick.Add([self] {
            if (self) self->OnClick();
        });
    }
    if (!_cellMeta) return;
    if (indexView) {
        indexView->threeBadges = !traits || traits->ThreeBadges;
        indexView->UpdateUIIndex(_cellMeta->ShowIndex);
    }
    SetupNameText();
    const std::int32_t count = _cellMeta->CupPlayer ? _cellMeta->CupPlayer->GetCupCount() : 0;
    SetText(countText, std::to_string(RankingRules::ShownCount(count, traits && traits->CountsByThree)));
    // The box follows the reward row, not its contents. An asset id of 0 below leaves the picture
    // as it was.
    if (boxButton) boxButton->GetGameObject()->SetActive(_cellMeta->TaskReward != nullptr);
    if (const std::int32_t item = FirstItemAssetId(_cellMeta->TaskReward); item && artCurrencyView)
        artCurrencyView->SetCurrencyType(item);
}

void RankingCellView::SetupNameText() {
    auto& player = _cellMeta->CupPlayer;
    if (!player) return;
    // When the team view is bound it takes the name as well, and nameText is left untouched.
    if (_teamNameView) {
        _teamNameView->SetTeamNameInfo(player->GetTeamLogo(), player->GetName(), player->GetTeamName(),
                                       player->IsVip());
        return;
    }
    // A player's name shows as written, markup and all.
    if (nameText) {
        nameText->SetSupportRichText(false);
        nameText->SetText(player->GetName());
    }
}

void RankingCellView::OnClick() {
    // The end of a drag can arrive as a tap on the box. That tap is swallowed and clears the flag,
    // so the next one gets through.
    if (UI::UiScrollView::IsDrag()) {
        UI::UiScrollView::SetIsDrag(false);
        return;
    }
    OnClickBoxBtn();
}

void RankingCellView::OnClickBoxBtn() {
    if (!_cellMeta || !_cellMeta->TaskReward || !boxButton) return;
    if (traits && traits->BoxSound) RankingSounds::Play(BoxTipsSound);
    // The sound has been played by now; a reward without items opens no bubble.
    if (!HasItem(_cellMeta->TaskReward)) return;
    auto* box = boxButton->GetGameObject();
    auto* opener = box->GetComponent<ArtTile::ArtBubble::Bubble::RewardBubbleOpener>();
    // The opener is added on the first tap and reused later, while its reward is set on every tap,
    // before Open, because the row may have been given another meta.
    if (!opener) {
        opener = box->AddComponent<ArtTile::ArtBubble::Bubble::RewardBubbleOpener>();
        opener->button = boxButton;
    }
    opener->SetReward(
        ServerData::Helper::RewardHelper::ConvertRewardToStr(_cellMeta->TaskReward->GetTaskReward()));
    opener->Open();
}

const ArtCore::ObjectTemplate* RankingScrollView::GetScrollCell(const UI::BaseScrollCellMeta& meta) const {
    // The first sample with a set template wins. The returned pointer leads into sampleCells, so
    // it holds only while that vector is unchanged.
    for (const auto& sample : sampleCells)
        if (sample.cellType == meta.CellType() && sample.cell) return &sample.cell;
    return nullptr;
}

void RankingScrollView::Init(const std::vector<std::shared_ptr<UI::BaseScrollCellMeta>>& cellMetas) {
    _cells.clear();
    _contentValue = 0;
    if (!scrollView) return;
    auto* content = scrollView->GetContentTransform();
    engine::GameObject* parent = content ? content->GetGameObject() : scrollView->GetGameObject();
    std::vector<float> heights;
    for (const auto& meta : cellMetas) {
        const auto* sample = meta ? GetScrollCell(*meta) : nullptr;
        if (!sample) continue;
        engine::GameObject* made = nullptr;
        // A row that fails to build is logged and left out, and the loop goes on with the others.
        try {
            made = sample->Instantiate(parent);
        } catch (...) {
            Basic::Log::LogManager::LogFatal("ranking cell not made", std::current_exception(), "Activity",
                                             "P1");
        }
        auto* cell = made ? made->GetComponent<RankingCellView>() : nullptr;
        // Spacer templates need a RankingCellView too; a copy without one is destroyed so that it
        // does not linger in the content.
        if (!cell) {
            if (made) engine::Object::Destroy(made);
            continue;
        }
        if (mask) mask->SetMaskAll(made);
        cell->cellType = meta->CellType();
        cell->InitUi(meta);
        const float height = cell->GetSize().y;
        _contentValue += height;
        // Pushed together with the entry in _cells, so both lists share an index in the second
        // pass.
        heights.push_back(height);
        _cells.emplace_back(cell);
        if (meta->CellType() == SelfPlayer) _selfCellTrans = engine::Ref<engine::GameObject>(made);
    }
    scrollView->SetContentSize({0, _contentValue});
    scrollView->SetContentLocalPosition();
    float above = 0;
    // Positions need the total height, hence a second pass. Offsets run from the content's middle,
    // upwards positive: heights 20, 100, 100, 20 make 240, and the rows land at 110, 50, -50 and
    // -110.
    for (std::size_t i = 0; i < _cells.size(); ++i) {
        auto* cell = _cells[i].Get();
        if (!cell) continue;
        if (auto* rect = cell->Rect())
            rect->SetAnchoredPosition({0, _contentValue * 0.5f - (above + heights[i] * 0.5f)});
        above += heights[i];
        cell->GetGameObject()->SetActive(true);
    }
}

void RankingScrollView::UpdateData(const std::vector<std::shared_ptr<UI::BaseScrollCellMeta>>& cellMetas) {
    CleanCell();
    Init(cellMetas);
}

void RankingScrollView::CleanCell() {
    for (auto& cell : _cells)
        if (cell) cell->Release();
    _cells.clear();
}

void RankingScrollView::Release() {
    CleanCell();
    // The popup follows this row every frame to place its pinned row; null makes it stop until
    // Init finds the player's row again.
    _selfCellTrans = nullptr;
}

}  // namespace Corvane::Activity::Systems::Contests
