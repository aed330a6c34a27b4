#include "activities/contests/weekly_contest/tab/art_activity_weekly_contest.h"

#include <charconv>
#include <utility>

#include "engine/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/view/component_registry.h"
#include "engine/ui/view/field_readers.h"
#include "home/bubbles/team_logo.h"

namespace ArtActivityWeeklyContest {

namespace {

using engine::view::ComponentFields;
using engine::view::ComponentRegistry;

void SetText(const engine::Ref<engine::ui::Text>& text, const std::string& value) {
    if (!text) return;
    // Player and team names are shown as typed.
    text->SetSupportRichText(false);
    text->SetText(value);
}

void Show(const engine::Ref<engine::GameObject>& object, bool shown) {
    if (object) object->SetActive(shown);
}

using engine::view::ObjectRef;
void OnPress(const engine::Ref<engine::GameObject>& object, std::function<void()> action) {
    auto* button = object ? object->GetComponent<engine::ui::Button>() : nullptr;
    if (button) button->onClick.Add(std::move(action));
}

}  // namespace

std::string Def::TeamLogoPathOf(const std::string& logoId) {
    int id = 0;
    const char* end = logoId.data() + logoId.size();
    const auto [at, error] = std::from_chars(logoId.data(), end, id);
    if (logoId.empty() || error != std::errc() || at != end) return {};
    return ArtTile::Team::TeamUtils::GetTeamLogoAddressablePath(id);
}

namespace View {

void ArtActivityWeeklyContestCellView::UpdateCellView(const Def::WeeklyItem& item) {
    _item = item;
    Show(rank1, item.RankIndex == 1);
    Show(rank2, item.RankIndex == 2);
    Show(rank3, item.RankIndex == 3);
    SetText(rankText, std::to_string(item.RankIndex));
    if (rankText) rankText->GetGameObject()->SetActive(item.RankIndex > 3 || (!rank1 && !rank2 && !rank3));
    SetText(scoreText, std::to_string(item.ScoreCount));
    const bool team = !item.TeamName.empty();
    Show(centerNameView, !team);
    Show(teamNameView, team);
    Show(logoImage, team && !item.TeamLogoPath.empty());
    SetText(centerNameText, team ? std::string() : item.Name);
    SetText(teamNameText, item.TeamName);
    if (normalNameText) normalNameText->GetGameObject()->SetActive(!item.IsGoldenName);
    if (goldenNameText) goldenNameText->GetGameObject()->SetActive(item.IsGoldenName);
    SetText(item.IsGoldenName ? goldenNameText : normalNameText, team ? item.Name : std::string());
    Show(selfAni, item.ItemShowType == 1);
}

void ArtActivityWeeklyContestTopView::InitTopView(const std::vector<Def::WeeklyItem>& top3) {
    _cellViews = {cellView1, cellView2, cellView3};
    if (selfView) {
        for (auto& cell : _cellViews)
            if (cell) cell->GetGameObject()->SetActive(true);
        selfView->GetGameObject()->SetActive(false);
        for (std::size_t i = 0; i < top3.size() && i < _cellViews.size(); ++i) {
            if (top3[i].ItemShowType != 1 || !_cellViews[i]) continue;
            // The player's own highlighted cell takes that slot's place.
            auto* slot = dynamic_cast<engine::ui::RectTransform*>(_cellViews[i]->GetTransform());
            auto* self = dynamic_cast<engine::ui::RectTransform*>(selfView->GetTransform());
            if (slot && self) self->SetAnchoredPosition(slot->AnchoredPosition());
            _cellViews[i]->GetGameObject()->SetActive(false);
            selfView->GetGameObject()->SetActive(true);
            _cellViews[i] = selfView;
            break;
        }
    }
    for (std::size_t i = 0; i < _cellViews.size(); ++i) {
        if (!_cellViews[i]) continue;
        const bool filled = i < top3.size();
        _cellViews[i]->GetGameObject()->SetActive(filled);
        if (filled) _cellViews[i]->UpdateCellView(top3[i]);
    }
}

ArtActivityWeeklyContestTopView* ArtActivityWeeklyContestPopup::TopView() const {
    return _topStyle == 3 ? topView3.Get() : _topStyle == 2 ? topView2.Get() : topView1.Get();
}

void ArtActivityWeeklyContestPopup::UpdateTopState(std::int32_t type) {
    _topStyle = type == 3 || type == 2 ? type : 1;
    const engine::Ref<ArtActivityWeeklyContestTopView> styles[] = {topView1, topView2, topView3};
    for (std::int32_t i = 0; i < 3; ++i) {
        if (!styles[i]) continue;
        if (i + 1 == _topStyle)
            styles[i]->GetGameObject()->SetActive(true);
        else
            engine::GameObject::Destroy(styles[i]->GetGameObject());
    }
}

void ArtActivityWeeklyContestPopup::UpdateUiState(bool isFinish) {
    Show(bottomButtonGo, isFinish);
}

void ArtActivityWeeklyContestPopup::WireCell(ArtActivityWeeklyContestCellView* cell) {
    if (!cell) return;
    engine::Ref<ArtActivityWeeklyContestPopup> self(this);
    cell->onClickBox = [self](std::int32_t rank) {
        if (self && self->onClickBox) self->onClickBox(rank);
    };
    cell->onClickTeam = [self](std::int32_t rank) {
        if (self && self->onClickTeam) self->onClickTeam(rank);
    };
}

void ArtActivityWeeklyContestPopup::SetItemList(const std::vector<Def::WeeklyItem>& items) {
    // A contest of three or fewer still draws its top rows.
    const std::vector<Def::WeeklyItem> top(items.begin(),
                                           items.begin() + std::min<std::size_t>(3, items.size()));
    if (auto* view = TopView()) {
        view->InitTopView(top);
        for (std::size_t i = 0; i < 3; ++i) WireCell(view->Cell(i));
    }
    for (auto& row : _tableRows)
        if (row) engine::GameObject::Destroy(row->GetGameObject());
    _tableRows.clear();
    for (std::size_t i = 3; i < items.size(); ++i) {
        auto* object = rowTemplate.Instantiate(rows ? rows.Get() : GetGameObject());
        auto* cell = object ? object->GetComponent<ArtActivityWeeklyContestCellView>() : nullptr;
        if (!cell) continue;
        if (auto* rect = dynamic_cast<engine::ui::RectTransform*>(object->GetTransform()))
            rect->SetAnchoredPosition({0, -RowHeight * static_cast<float>(i - 3)});
        cell->UpdateCellView(items[i]);
        WireCell(cell);
        _tableRows.emplace_back(cell);
    }
}

void ArtActivityWeeklyContestPopup::ScrollToIndex(std::int32_t index) {
    // The fourth player is the table's first row.
    _scrollListIndex = index < 4 ? 0 : index - 3;
    if (auto* rect = rows ? dynamic_cast<engine::ui::RectTransform*>(rows->GetTransform()) : nullptr)
        rect->SetAnchoredPosition(
            {rect->AnchoredPosition().x, RowHeight * static_cast<float>(_scrollListIndex)});
}

ArtActivityWeeklyContestCellView* ArtActivityWeeklyContestPopup::GetItemByIndex(std::int32_t index) const {
    if (index < 0) return nullptr;
    if (index < 3) {
        auto* view = TopView();
        return view ? view->Cell(static_cast<std::size_t>(index)) : nullptr;
    }
    const auto row = static_cast<std::size_t>(index - 3);
    return row < _tableRows.size() ? _tableRows[row].Get() : nullptr;
}

engine::GameObject* ArtActivityWeeklyContestPopup::GetItemRewardPosition(std::int32_t index) const {
    auto* cell = GetItemByIndex(index);
    return cell ? cell->boxTransform.Get() : nullptr;
}

}  // namespace View

void RegisterArtActivityWeeklyContest() {
    using View::ArtActivityWeeklyContestCellView;
    ComponentRegistry::Register<ArtActivityWeeklyContestCellView>(
        "ArtActivityWeeklyContestCellView", [](engine::Component& c, const ComponentFields& f) {
            auto& cell = static_cast<ArtActivityWeeklyContestCellView&>(c);
            cell.rank1 = ObjectRef(f, "rank1");
            cell.rank2 = ObjectRef(f, "rank2");
            cell.rank3 = ObjectRef(f, "rank3");
            cell.centerNameView = ObjectRef(f, "centerNameView");
            cell.teamNameView = ObjectRef(f, "teamNameView");
            cell.logoImage = ObjectRef(f, "logoImage");
            cell.selfAni = ObjectRef(f, "selfAni");
            cell.boxTransform = ObjectRef(f, "boxTransform");
            cell.rankText = f.RefAs<engine::ui::Text>("rankText");
            cell.scoreText = f.RefAs<engine::ui::Text>("scoreText");
            cell.centerNameText = f.RefAs<engine::ui::Text>("centerNameText");
            cell.normalNameText = f.RefAs<engine::ui::Text>("normalNameText");
            cell.goldenNameText = f.RefAs<engine::ui::Text>("goldenNameText");
            cell.teamNameText = f.RefAs<engine::ui::Text>("teamNameText");
            engine::Ref<ArtActivityWeeklyContestCellView> self(&cell);
            OnPress(ObjectRef(f, "boxButton"), [self] {
                if (self && self->onClickBox && self->Item()) self->onClickBox(self->Item()->RankIndex);
            });
            OnPress(ObjectRef(f, "teamButton"), [self] {
                if (self && self->onClickTeam && self->Item()) self->onClickTeam(self->Item()->RankIndex);
            });
        });
    ComponentRegistry::Register<View::ArtActivityWeeklyContestTopView>(
        "ArtActivityWeeklyContestTopView", [](engine::Component& c, const ComponentFields& f) {
            auto& top = static_cast<View::ArtActivityWeeklyContestTopView&>(c);
            top.cellView1 = f.RefAs<ArtActivityWeeklyContestCellView>("cellView1");
            top.cellView2 = f.RefAs<ArtActivityWeeklyContestCellView>("cellView2");
            top.cellView3 = f.RefAs<ArtActivityWeeklyContestCellView>("cellView3");
            top.selfView = f.RefAs<ArtActivityWeeklyContestCellView>("selfView");
        });
    ComponentRegistry::Register<View::ArtActivityWeeklyContestPopup>(
        "ArtActivityWeeklyContestPopup", [](engine::Component& c, const ComponentFields& f) {
            auto& popup = static_cast<View::ArtActivityWeeklyContestPopup&>(c);
            popup.topView1 = f.RefAs<View::ArtActivityWeeklyContestTopView>("topView1");
            popup.topView2 = f.RefAs<View::ArtActivityWeeklyContestTopView>("topView2");
            popup.topView3 = f.RefAs<View::ArtActivityWeeklyContestTopView>("topView3");
            popup.bottomButtonGo = ObjectRef(f, "bottomButtonGo");
            popup.introButtonGo = ObjectRef(f, "introButtonGo");
            engine::Ref<View::ArtActivityWeeklyContestPopup> self(&popup);
            OnPress(popup.introButtonGo, [self] {
                if (self && self->onClickIntroButton) self->onClickIntroButton();
            });
            popup.rows = ObjectRef(f, "rows");
            popup.titleText = f.RefAs<engine::ui::Text>("titleText");
            popup.finishButtonText = f.RefAs<engine::ui::Text>("finishButtonText");
            popup.rowTemplate = ArtCore::ObjectTemplate::FromField(f, "rowTemplate");
        });
}

}  // namespace ArtActivityWeeklyContest
