/*
 * Decides which tabs the bar shows, how wide they are and what follows when one is selected.
 * TabManageScript::Awake checks the configured order, hands the ordered sections to the section
 * manager and then sets widths and masks; Start listens for the end of the bar's set-up and for
 * selections, and OnDestroy ends the listening. Without the tab-bar home, Awake clears
 * homeSectionManager, so the later steps find no sections and do nothing. The small behaviours at
 * the end each adjust one object to the current style.
 */
#include "home/tab_bar/tab_manage_script.h"

#include <algorithm>
#include <set>

#include "core/log/log_manager.h"
#include "core/logic/pb/boot.h"
#include "home/popup_stack/tab_bar_config.h"
#include "home/tab_bar/card_tab_unread.h"
#include "remote_config/server_logs/server_log.h"
#include "ui_binding/views/act_type.h"

namespace Corvane::Home::TabBar {

namespace {

// The style's entry of a per-style list, or null when the list has none.
template <class T>
const T* StyleEntry(const std::vector<T>& list) {
    // Styles count from 1 and list positions from 0: style 1 reads entry 0, and style 3 with a
    // two-entry list gives null. The pointer reaches into the caller's list, so it must be used
    // before that list changes.
    const int index = TabBarConfig::TabBarStyle() - 1;
    if (index < 0 || index >= static_cast<int>(list.size())) return nullptr;
    return &list[static_cast<std::size_t>(index)];
}

engine::ui::RectTransform* RectOf(engine::Component& component) {
    return dynamic_cast<engine::ui::RectTransform*>(component.GetTransform());
}

void SetLocalY(engine::Component& component, float y) {
    auto* transform = component.GetTransform();
    auto position = transform->localPosition;
    position.y = y;
    transform->localPosition = position;
}

}  // namespace

// ---- HomeSectionManager

std::pair<float, float> HomeSectionManager::ButtonWidths(float large, float small, int count) {
    // Solves large + (count - 1) * small = SectionBarWidth while keeping the given ratio. Widths 4
    // and 2 with five buttons give ratio 2, small 11.7 / 6 = 1.95 and large 3.9, and 3.9 + 4 *
    // 1.95 is 11.7 again. The caller must rule out a small width of 0.
    const float ratio = large / small;
    const float smallWidth = SectionBarWidth / (ratio + static_cast<float>(count) - 1);
    return {ratio * smallWidth, smallWidth};
}

void HomeSectionManager::Init(const std::vector<std::string>& entries) {
    if (!TabBarConfig::IsTabBar()) return;
    const float* large = StyleEntry(largeButtonWidths);
    const float* small = StyleEntry(smallButtonWidths);
    // The tests on the small width and on the entries keep ButtonWidths from dividing by zero or
    // working with a count of 0.
    if (uiSectionManager && large && small && *small > 0 && !entries.empty()) {
        const auto [l, s] = ButtonWidths(*large, *small, static_cast<int>(entries.size()));
        uiSectionManager->SetButtonWidth(l, s);
    }
    _maskDic.clear();
    for (const auto& mask : masks) _maskDic[mask.tabBarStyle] = mask.tabBarMasks;
    const auto found = _maskDic.find(TabBarConfig::TabBarStyle());
    if (uiSectionManager && found != _maskDic.end()) uiSectionManager->SetTabBarMask(found->second);
    // Style 3 alone goes without the bottom offset. ChangeAutoLayoutState::Awake tests for the
    // same style, so the two have to change together.
    if (tabBarAutoLayout) tabBarAutoLayout->BottomOffsetEnable = TabBarConfig::TabBarStyle() != 3;
}

// ---- TabAnchorView

void TabAnchorView::BindTabConst(const std::string& tag) {
    if (tag == "home")
        SetAnchorKey(static_cast<int>(ArtConst::ArtAnchorType::HomeTabView));
    else if (tag == "card")
        SetAnchorKey(static_cast<int>(ArtConst::ArtAnchorType::CardTabView));
}

// ---- TabManageScript

std::vector<std::string> TabManageScript::GetTabEntranceLocation(
    const std::vector<std::string>& configured, const std::vector<UI::UiSectionViewData>& sections) {
    const auto invalid = [] {
        Basic::Log::LogManager::LogFatal(InvalidConfigMessage, nullptr, std::string(InvalidConfigModule),
                                         "P2");
        return TabBarConfig::DefaultTabEntranceLocation();
    };
    // The five classic sections, or those and the card collection's tab.
    const bool withCards =
        std::find(configured.begin(), configured.end(), TabBarConfig::CardTabName) != configured.end();
    // Five entries pass with or without the card tab, six only with it. Four entries, or six
    // without the card tab, give the default order.
    if (configured.size() != 5 && !(configured.size() == 6 && withCards)) return invalid();
    // A set drops repeats: five entries with "home" twice make a set of four, which does not
    // match.
    if (std::set<std::string>(configured.begin(), configured.end()).size() != configured.size())
        return invalid();
    // One name without a section rejects the whole list; the order is not repaired in part.
    for (const auto& entry : configured)
        if (std::none_of(sections.begin(), sections.end(),
                         [&](const UI::UiSectionViewData& d) { return d.Type == entry; }))
            return invalid();
    return configured;
}

void TabManageScript::SetSectionViewDataList(const std::vector<std::string>& entries) {
    std::map<std::string, std::vector<std::string>> icons;
    for (const auto& icon : iconDataList) icons[icon.Type] = icon.Icons;
    _itemDic.clear();
    // The slots are made first, in entry order, because allSectionViewDatas has an order of its
    // own. A repeated entry gets one slot. An entry without a description keeps its blank slot, so
    // the section manager still receives an item for it.
    for (const auto& entry : entries)
        if (std::none_of(_itemDic.begin(), _itemDic.end(),
                         [&](const auto& item) { return item.first == entry; }))
            _itemDic.emplace_back(entry, UI::UiSectionViewData{});
    for (const auto& section : allSectionViewDatas) {
        auto item = std::find_if(_itemDic.begin(), _itemDic.end(),
                                 [&](const auto& i) { return i.first == section.Type; });
        if (item == _itemDic.end()) continue;
        // The description is copied, so the style's icon set below does not overwrite the
        // template's own entry.
        item->second = section;
        const auto own = icons.find(section.Type);
        if (own != icons.end())
            if (const std::string* icon = StyleEntry(own->second)) item->second.BarIcon = *icon;
    }
    std::vector<UI::UiSectionViewData> ordered;
    for (const auto& item : _itemDic) ordered.push_back(item.second);
    if (auto* sections = Sections()) sections->Init(std::move(ordered));
}

UI::UiSectionManager* TabManageScript::Sections() const {
    return homeSectionManager ? homeSectionManager->uiSectionManager : nullptr;
}

void TabManageScript::Awake() {
    const TabComponentKind anchor{
        [](engine::GameObject& o) { return o.GetComponent<TabAnchorView>() != nullptr; },
        [](engine::GameObject& o) -> engine::Component* { return o.AddComponent<TabAnchorView>(); },
    };
    const TabComponentKind cardUnread{
        [](engine::GameObject& o) { return o.GetComponent<Card::CardTabUnread>() != nullptr; },
        [](engine::GameObject& o) -> engine::Component* { return o.AddComponent<Card::CardTabUnread>(); },
    };
    _sectionBtnCompDict["card"] = {cardUnread, anchor};
    _sectionBtnCompDict["home"] = {anchor};
    if (!TabBarConfig::IsTabBar()) {
        if (tabBarRoot) tabBarRoot->SetActive(false);
        homeSectionManager = nullptr;
        return;
    }
    const auto entries = GetTabEntranceLocation(TabBarConfig::TabEntranceLocation(), allSectionViewDatas);
    SetSectionViewDataList(entries);
    if (homeSectionManager) homeSectionManager->Init(entries);
    if (auto boot = Logic::Pb::IBoot::GetInstance()) {
        boot->On(HomeTabEvent, {this, &TabManageScript::OnHomeTab});
        subscribed_ = true;
    }
}

void TabManageScript::Start() {
    auto* sections = Sections();
    if (!sections) return;
    // The bar may have finished its set-up before this runs, so both methods are called once
    // directly; later changes come through the signals. Each returns at once while the bar is not
    // ready.
    ReportPageView(sections->CurrentSelectedIndex());
    CheckInitFinished();
    // Remembers the manager that issued the tokens, so OnDestroy gives them back to that one and
    // does not depend on homeSectionManager.
    listened_ = sections;
    initToken_ = sections->OnInitFinished.Add([this] { CheckInitFinished(); });
    selectToken_ = sections->OnSelectIndexChanged.Add([this](int index) { ReportPageView(index); });
}

void TabManageScript::OnDestroy() {
    if (subscribed_)
        if (auto boot = Logic::Pb::IBoot::GetInstance())
            boot->Off(HomeTabEvent, {this, &TabManageScript::OnHomeTab});
    subscribed_ = false;
    if (auto* sections = listened_.Get()) {
        sections->OnInitFinished.Remove(initToken_);
        sections->OnSelectIndexChanged.Remove(selectToken_);
    }
    listened_ = nullptr;
}

void TabManageScript::OnHomeTab(const std::shared_ptr<Logic::Pb::IContext>&, const std::string&,
                                const Logic::Object& data) {
    const std::string* tag = data.As<std::string>();
    if (!tag) return;
    if (auto* sections = Sections())
        sections->SetSelectPageTag(*tag, true, UI::UiSectionView::ChangeReasonUnknown);
}

void TabManageScript::ReportPageView(int index) {
    auto* sections = Sections();
    if (!sections || !sections->InitFinished()) return;
    const auto& datas = sections->SectionViewDatas();
    // An index outside the list sends nothing. For a valid one the section tag "card" becomes the
    // source "tab_card".
    if (index < 0 || index >= static_cast<int>(datas.size())) return;
    std::string source = "tab_";
    source += datas[static_cast<std::size_t>(index)].sectionTag;
    Infrastructure::ServerLogs::ServerLog::Log(2, PageShowEvent, Logic::Dictionary{{"source", source}});
}

void TabManageScript::CheckInitFinished() {
    auto* sections = Sections();
    if (!sections || !sections->InitFinished()) return;
    for (auto* button : sections->SectionButtons()) {
        if (!button) continue;
        const std::string tag = button->GetSectionTag();
        const auto kinds = _sectionBtnCompDict.find(tag);
        if (kinds == _sectionBtnCompDict.end()) continue;
        engine::GameObject& object = *button->GetGameObject();
        for (const auto& kind : kinds->second) {
            // Makes the method repeatable, since Start and each OnInitFinished call it. A
            // component that is already there is neither added nor bound again; a new one gets the
            // tag only if it is an ITabScript.
            if (kind.has(object)) continue;
            if (auto* script = dynamic_cast<ITabScript*>(kind.add(object))) script->BindTabConst(tag);
        }
    }
}

// ---- style adaptations

void ChangeAutoLayoutState::Awake() {
    if (autoLayout && TabBarConfig::IsTabBar() && TabBarConfig::TabBarStyle() == 3)
        autoLayout->BottomOffsetEnable = false;
}

void TabBarIcon::Awake() {
    if (const float* y = StyleEntry(posYArray)) SetLocalY(*this, *y);
}

void TabBarState::Awake() {
    if (!spriteRenderer) return;
    if (const auto* sprite = StyleEntry(bgSprites)) spriteRenderer->SetSprite(*sprite);
    if (const float* y = StyleEntry(posYArray)) SetLocalY(*spriteRenderer, *y);
    auto* rect = RectOf(*spriteRenderer);
    if (!rect) return;
    // Starts from the present size, so a style without an entry for one axis keeps that axis as it
    // is.
    auto size = rect->SizeDelta();
    if (const float* x = StyleEntry(sizeXArray)) size.x = *x;
    if (const float* y = StyleEntry(sizeYArray)) size.y = *y;
    rect->SetSizeDelta(size);
}

}  // namespace Corvane::Home::TabBar
