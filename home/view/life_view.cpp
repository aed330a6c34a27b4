/*
 * Draws the life display from the state held by the two life managers and turns taps into popups.
 * Start subscribes RefreshUi to both managers' OnRefresh, so each countdown tick redraws the
 * timer; enabling the view, resuming the application or a new end time for unlimited lives asks
 * the managers to sync. A redraw picks the unlimited or the counted form, and each form sets every
 * element the other one changes, so they can alternate freely.
 */
#include "home/view/life_view.h"

#include <string>

#include "home/popup_stack/home_services.h"
#include "home/view/life_recover_manager.h"
#include "state/store/durnel.h"
#include "teams/team_services.h"

namespace Corvane::Home::View {

namespace {

constexpr const char* UnlimitedEndPath = "life.unlimited_end_timestamp";

void SetText(const engine::Ref<engine::ui::Text>& text, const std::string& value) {
    // An unassigned text is skipped, which is what lets the shadow text be optional.
    if (auto* t = text.Get()) t->SetText(value);
}

void SetShown(engine::Component* component, bool shown) {
    if (component) component->GetGameObject()->SetActive(shown);
}

}  // namespace

void LifeView::Start() {
    started_ = true;
    // Kept as references so that OnDestroy can unsubscribe from these same objects without asking
    // Instance() for them.
    recover_ = LifeRecoverMananger::Instance();
    limitless_ = LifeLimitlessManager::Instance();
    if (auto* recover = recover_.Get()) recover->OnRefresh.push_back({this, &LifeView::RefreshUi});
    if (auto* limitless = limitless_.Get()) limitless->OnRefresh.push_back({this, &LifeView::RefreshUi});
    Infrastructure::Durnel::Durnel::AddObserver(UnlimitedEndPath, {this, &LifeView::OnUnlimitedEndChanged});
    if (auto* area = tapArea.Get()) clickToken_ = area->onClick.Add([this] { OnClick(); });
    RefreshUi();
}

void LifeView::OnEnable() {
    SyncBoth();
}

void LifeView::OnApplicationPause(bool paused) {
    if (!paused) SyncBoth();
}

void LifeView::OnDestroy() {
    // Before Start nothing was subscribed, and clickToken_ holds no real token.
    if (!started_) return;
    // The managers as they were at the start: none is made while the scene goes down.
    if (auto* recover = recover_.Get()) RemoveRefresh(recover->OnRefresh, {this, &LifeView::RefreshUi});
    if (auto* limitless = limitless_.Get()) RemoveRefresh(limitless->OnRefresh, {this, &LifeView::RefreshUi});
    Infrastructure::Durnel::Durnel::RemoveObserver(UnlimitedEndPath,
                                                   {this, &LifeView::OnUnlimitedEndChanged});
    if (auto* area = tapArea.Get()) area->onClick.Remove(clickToken_);
}

void LifeView::SyncBoth() {
    if (auto* recover = LifeRecoverMananger::Instance()) recover->SyncServer();
    if (auto* limitless = LifeLimitlessManager::Instance()) limitless->SyncServer();
}

void LifeView::OnUnlimitedEndChanged(const std::string&, const std::string&,
                                     const Infrastructure::Durnel::Attr::AttrValue&,
                                     const Infrastructure::Durnel::Attr::AttrValue&) {
    // The manager must reread the end time before the redraw, or the timer would show the old
    // remaining seconds.
    if (auto* limitless = LifeLimitlessManager::Instance()) limitless->SyncServer();
    RefreshUi();
}

void LifeView::RefreshUi() {
    // Unlimited lives win over the count, even when lives are missing.
    if (LifeLimitlessManager::IsUnlimited())
        ShowUnlimited();
    else
        ShowLife();
}

void LifeView::ShowUnlimited() {
    UpdatePlus(true);
    SetShown(lifeCountText.Get(), false);
    SetShown(lifeCountShadowText.Get(), false);
    if (auto* icon = unlimitedIcon.Get()) icon->SetActive(true);
    SetText(timerText, LifeLimitlessManager::GetLimitedLifeShowString());
}

void LifeView::ShowLife() {
    if (auto* icon = unlimitedIcon.Get()) icon->SetActive(false);
    auto* recover = LifeRecoverMananger::Instance();
    const std::string count = std::to_string(recover ? recover->GetRemainLifeCount() : 0);
    SetShown(lifeCountText.Get(), true);
    SetShown(lifeCountShadowText.Get(), true);
    SetText(lifeCountText, count);
    SetText(lifeCountShadowText, count);
    SetText(timerText, LifeRecoverMananger::GetLifeShowString());
    UpdatePlus(false);
}

void LifeView::UpdatePlus(bool unlimited) {
    auto* recover = LifeRecoverMananger::Instance();
    // The plus shows only when a life can be refilled: at 3 of 5 it does, at 5 of 5 or with
    // unlimited lives it doesn't.
    const bool visible = !unlimited && recover && !recover->IsLifeFull();
    // With player teams on, a full or unlimited stock taps through to the team's free lives.
    const bool teamSwitch = Teams::TeamServices::Team()->TeamSwitch();
    if (auto* area = tapArea.Get()) area->SetInteractable(visible || teamSwitch);
    // Hidden by a fully transparent colour; the object stays active, apart from the tap area,
    // which may still be needed for the team's free lives.
    if (auto* plus = plusSign.Get())
        plus->SetColor(visible ? engine::ui::Color{1, 1, 1, 1} : engine::ui::Color{0, 0, 0, 0});
}

void LifeView::OnClick() {
    auto* recover = LifeRecoverMananger::Instance();
    // A missing manager counts as full, so no refill is offered without a known life count.
    const bool full = !recover || recover->IsLifeFull();
    // The free-lives popup of player teams answers an unlimited stock and, with teams on, a
    // full one; a full stock has no lives to buy.
    if (LifeLimitlessManager::IsUnlimited() || (full && Teams::TeamServices::Team()->TeamSwitch())) {
        Teams::TeamServices::FreeLife()->ShowFreeLivesPopup();
        return;
    }
    // Reached when the stock is full and teams are off: the tap does nothing.
    if (full) return;
    // The popup may outlive this view, so its callback holds a reference and tests it instead of
    // capturing a bare this.
    engine::Ref<LifeView> self = this;
    IHomeServices::Instance().ShowRefillLivesPopup(PopupTitleType::RefillLife, 0, [self] {
        if (self) self->RefreshUi();
    });
}

}  // namespace Corvane::Home::View
