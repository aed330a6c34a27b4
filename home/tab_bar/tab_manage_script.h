#pragma once
// The home page's tab bar: the section list in the configured order (the default order, logged
// once, when the configuration is unusable), the button widths and masks of the bar's style, the
// tab buttons' fly-in anchors, the page views of the selected tab, and the "home.tab" event on
// the root event emitter that selects a tab by its section tag. Main thread only.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/logic/object.h"
#include "engine/behaviour.h"
#include "engine/ref.h"
#include "engine/signal.h"
#include "engine/ui/image.h"
#include "ui_kit/layout/auto_layout.h"
#include "ui_kit/scroll/ui_section_manager.h"
#include "ui_kit/views/art_anchor_view.h"

namespace Logic::Pb {
class IContext;
}

namespace Corvane::Home::TabBar {

struct TabBarMaskData {
    int tabBarStyle = 0;
    std::vector<UI::UiScrollMask*> tabBarMasks;
};

struct TabBarIconData {
    std::string Type;
    // One per style.
    std::vector<std::string> Icons;
};

// Lays the bar out for the chosen style: one selected button at the large width and the others
// at the small width fill the bar exactly.
class HomeSectionManager : public engine::Behaviour {
public:
    static constexpr float SectionBarWidth = 11.7f;

    UI::UiSectionManager* uiSectionManager = nullptr;
    Infrastructure::Layout::AutoLayout* tabBarAutoLayout = nullptr;
    // One entry per style.
    std::vector<float> largeButtonWidths;
    std::vector<float> smallButtonWidths;
    std::vector<TabBarMaskData> masks;

    // Only with the tab-bar home; a style the template lacks keeps the bar's own widths.
    void Init(const std::vector<std::string>& entries);

    // (large, small) for `count` buttons with the style's widths.
    static std::pair<float, float> ButtonWidths(float large, float small, int count);

private:
    std::map<int, std::vector<UI::UiScrollMask*>> _maskDic;
};

// A kind of component that a tab button of a section tag gets.
struct TabComponentKind {
    std::function<bool(engine::GameObject&)> has;
    std::function<engine::Component*(engine::GameObject&)> add;
};

class ITabScript {
public:
    virtual ~ITabScript() = default;
    virtual void BindTabConst(const std::string& tag) = 0;
};

// Marks a tab button as the fly-in target of its tab.
class TabAnchorView : public ArtCore::ArtAnchorView, public ITabScript {
public:
    // "home": HomeTabView; "card": CardTabView; other tags leave the anchor as it is.
    void BindTabConst(const std::string& tag) override;
};

class TabManageScript : public engine::Behaviour {
public:
    static constexpr const char* HomeTabEvent = "home.tab";
    static constexpr const char* InvalidConfigMessage = "Is Invalid Config.";
    static constexpr const char* InvalidConfigModule = "tab_entrance_location";
    static constexpr const char* PageShowEvent = "page_show";

    std::vector<UI::UiSectionViewData> allSectionViewDatas;
    HomeSectionManager* homeSectionManager = nullptr;
    std::vector<TabBarIconData> iconDataList;
    // The bar's object: the home without the tab bar hides it and builds no sections.
    engine::GameObject* tabBarRoot = nullptr;

    // The configured order when it names five section types of the template once each (six
    // when one is the card tab), else the default order after one log line.
    static std::vector<std::string> GetTabEntranceLocation(
        const std::vector<std::string>& configured, const std::vector<UI::UiSectionViewData>& sections);
    // The descriptions in entry order, with the bar icons of the current style, to the section
    // manager.
    void SetSectionViewDataList(const std::vector<std::string>& entries);
    // Adds the listed components that a section button lacks.
    void CheckInitFinished();
    const std::vector<std::pair<std::string, UI::UiSectionViewData>>& Items() const { return _itemDic; }
    std::map<std::string, std::vector<TabComponentKind>>& SectionButtonComponents() {
        return _sectionBtnCompDict;
    }

    // Sends the page view of the selected tab.
    void ReportPageView(int index);

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void OnHomeTab(const std::shared_ptr<Logic::Pb::IContext>& ctx, const std::string& name,
                   const Logic::Object& data);
    UI::UiSectionManager* Sections() const;

    std::vector<std::pair<std::string, UI::UiSectionViewData>> _itemDic;
    std::map<std::string, std::vector<TabComponentKind>> _sectionBtnCompDict;
    // The manager listened to; it may go first when the objects go together.
    engine::Ref<UI::UiSectionManager> listened_;
    engine::Signal<>::Token initToken_ = 0;
    engine::Signal<int>::Token selectToken_ = 0;
    bool subscribed_ = false;
};

// Style adaptations, applied when the object wakes.
class ChangeAutoLayoutState : public engine::Behaviour {
public:
    Infrastructure::Layout::AutoLayout* autoLayout = nullptr;

protected:
    void Awake() override;
};

class TabBarIcon : public engine::Behaviour {
public:
    std::vector<float> posYArray;

protected:
    void Awake() override;
};

class TabBarState : public engine::Behaviour {
public:
    engine::ui::Image* spriteRenderer = nullptr;
    std::vector<std::shared_ptr<engine::ui::Sprite>> bgSprites;
    std::vector<float> posYArray, sizeXArray, sizeYArray;

protected:
    void Awake() override;
};

// The tab bar's components, by the names the view assets use.
void RegisterHomeTabBarComponents();

}  // namespace Corvane::Home::TabBar
