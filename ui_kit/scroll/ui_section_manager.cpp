/*
 * Keeps a section bar and a section view on the same index. A tap on the bar goes through
 * SetSelectIndex to the view, and the view's will-change signal comes back to update the bar, so
 * taps and drags end in the same handler. lastSelectIndex_ holds the latest index asked for and
 * can run ahead of the page the view reports as current. Init has to fill items_ before Start
 * hands them to both sides.
 */
#include "ui_kit/scroll/ui_section_manager.h"

#include <algorithm>

namespace Corvane::UI {

void UiSectionManager::Init(std::vector<UiSectionViewData> sectionViewDatas) {
    items_ = std::move(sectionViewDatas);
    for (const auto& d : items_) itemSectionTags_.push_back(d.sectionTag);
}

void UiSectionManager::Start() {
    InitTabs();
    // Set before the signal, so listeners of OnInitFinished already read InitFinished() as true.
    initFinished_ = true;
    OnInitFinished();
}

void UiSectionManager::InitTabs() {
    if (!_sectionView || !_uiSectionBar) return;
    // Subscribed before the view's Init, because that call already selects the default page and
    // can fire both page signals.
    barToken_ = _uiSectionBar->OnSectionBarClicked.Add(
        [this](int index) { SetSelectIndex(index, true, UiSectionView::ChangeReasonClickTab); });
    didToken_ = _sectionView->OnPageDidChangeToIndex.Add(
        [this](int index, const std::string&) { OnSelectIndexChanged(index); });
    willToken_ = _sectionView->OnPageWillChangeToIndex.Add([this](int index, const std::string& reason) {
        // Drags arrive here too; recording the index makes a later tap on the same tab a no-op.
        lastSelectIndex_ = index;
        _uiSectionBar->UpdateSelectedSectionButton(index, true);
        OnSelectIndexWillChange(index, reason);
    });
    _sectionView->Init(items_, defaultSelectIndex);
    sectionButtons_ = _uiSectionBar->Init(items_, defaultSelectIndex);
}

void UiSectionManager::OnDestroy() {
    // A zero barToken_ means InitTabs did not subscribe, so there is nothing to remove.
    if (!_sectionView || !_uiSectionBar || !barToken_) return;
    _uiSectionBar->OnSectionBarClicked.Remove(barToken_);
    _sectionView->OnPageDidChangeToIndex.Remove(didToken_);
    _sectionView->OnPageWillChangeToIndex.Remove(willToken_);
}

bool UiSectionManager::IsSelectable(int index) const {
    return index >= 0 && index < static_cast<int>(items_.size()) &&
           static_cast<bool>(items_[static_cast<std::size_t>(index)].SectionPrefab);
}

void UiSectionManager::SetSelectIndex(int index, bool needAnim, const std::string& reason) {
    if (index < 0 || index >= static_cast<int>(items_.size()) || index == lastSelectIndex_) return;
    if (!IsSelectable(index)) {
        UiSectionViewUtil::Log("Section without a page not selected: " +
                               items_[static_cast<std::size_t>(index)].sectionTag);
        return;
    }
    lastSelectIndex_ = index;
    if (_sectionView && _sectionView->InitFinished()) _sectionView->SelectIndex(index, needAnim, reason);
}

void UiSectionManager::SetSelectPageTag(const std::string& pageTag, bool needAnim,
                                        const std::string& reason) {
    // With duplicate tags the first one wins; an unknown tag changes nothing.
    for (int i = 0; i < static_cast<int>(items_.size()); ++i)
        if (items_[i].sectionTag == pageTag) {
            SetSelectIndex(i, needAnim, reason);
            return;
        }
}

bool UiSectionManager::ContainsSection(const std::string& sectionTag) const {
    return !itemSectionTags_.empty() &&
           std::find(itemSectionTags_.begin(), itemSectionTags_.end(), sectionTag) != itemSectionTags_.end();
}

void UiSectionManager::SetButtonWidth(float large, float small) {
    if (_uiSectionBar) _uiSectionBar->SetButtonWidth(large, small);
}

void UiSectionManager::SetTabBarMask(std::vector<UiScrollMask*> masks) {
    if (_uiSectionBar) _uiSectionBar->SetTabBarMask(std::move(masks));
}

// During an animated move this is still the old page, as the view changes its index when the move
// ends.
int UiSectionManager::CurrentSelectedIndex() const {
    return _sectionView && _sectionView->InitFinished() ? _sectionView->CurSelectedIndex() : 0;
}

}  // namespace Corvane::UI
