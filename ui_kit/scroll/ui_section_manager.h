#pragma once
// Ties a section bar and its pager together: keeps the sections and their tags, selects pages by
// index or tag and republishes the changes.
#include <string>
#include <vector>

#include "engine/behaviour.h"
#include "engine/signal.h"
#include "ui_kit/scroll/ui_section_bar.h"
#include "ui_kit/scroll/ui_section_view.h"

namespace Corvane::UI {

class UiSectionManager : public engine::Behaviour {
public:
    UiSectionView* _sectionView = nullptr;
    UiSectionBar* _uiSectionBar = nullptr;
    int defaultSelectIndex = 0;

    engine::Signal<int, std::string> OnSelectIndexWillChange;
    engine::Signal<int> OnSelectIndexChanged;
    engine::Signal<> OnInitFinished;

    // Before the manager starts.
    void Init(std::vector<UiSectionViewData> sectionViewDatas);
    void SetSelectIndex(int index, bool needAnim, const std::string& reason);
    void SetSelectPageTag(const std::string& pageTag, bool needAnim, const std::string& reason);
    bool ContainsSection(const std::string& sectionTag) const;
    // A section without a page (its template names none) cannot be selected: a tap on its tab
    // or a move to its tag leaves the selection where it is.
    bool IsSelectable(int index) const;
    void SetButtonWidth(float large, float small);
    void SetDefaultSelectIndex(int defaultIndex) { defaultSelectIndex = defaultIndex; }
    void SetTabBarMask(std::vector<UiScrollMask*> masks);
    int CurrentSelectedIndex() const;
    bool InitFinished() const { return initFinished_; }
    const std::vector<UiSectionButton*>& SectionButtons() const { return sectionButtons_; }
    const std::vector<UiSectionViewData>& SectionViewDatas() const { return items_; }

protected:
    void Start() override;
    void OnDestroy() override;

private:
    void InitTabs();

    std::vector<UiSectionViewData> items_;
    std::vector<std::string> itemSectionTags_;
    std::vector<UiSectionButton*> sectionButtons_;
    int lastSelectIndex_ = -1;
    bool initFinished_ = false;
    engine::Signal<int>::Token barToken_ = 0;
    engine::Signal<int, std::string>::Token didToken_ = 0, willToken_ = 0;
};

}  // namespace Corvane::UI
