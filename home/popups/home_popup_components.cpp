/*
 * Registers with the component registry a fill function for each home popup and small home view,
 * keyed by the name passed beside it. Such a function receives a component and its asset fields,
 * casts the component to its concrete type, copies the named references into its members and binds
 * button presses to its methods. The popups' own code then finds its labels, views and handlers in
 * place and only has to choose what to show. The field names are plain strings, so renaming one
 * means changing the view asset and this code together.
 */
#include "home/popups/home_popup_components.h"

#include <functional>

#include "engine/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/view/component_registry.h"
#include "home/popup_stack/popup/assets_popup.h"
#include "home/popups/home_setting_popup.h"
#include "home/popups/refill_lives_popup.h"
#include "home/popups/small_home_popups.h"
#include "home/popups/small_home_views.h"
#include "teams/views/team_view_components.h"

namespace Corvane::Home::Popup {

namespace {

using engine::view::ComponentFields;
using engine::view::ComponentRegistry;

// The press reaches the popup only while it exists.
template <class T, class F>
void OnClick(const ComponentFields& fields, const char* name, T& target, F pressed) {
    // RefAs gives null when the asset has no such button. The handler is then left unbound and the
    // rest of the component is still filled, so an asset may leave a button out.
    auto* button = fields.RefAs<engine::ui::Button>(name);
    if (!button) return;
    engine::Ref<T> self = &target;
    button->onClick.Add([self, pressed] {
        // The handler's type is deduced apart from T, so a method of a base class can be bound to
        // a derived popup: RefillLivesPopupBase::OnRefillButtonClicked is called on a
        // NoMoreSpacePopup this way. std::invoke does the call through the member pointer.
        if (self) std::invoke(pressed, *self.Get());
    });
}

// Fills what both out-of-lives popups take from their asset. The presses are bound to the base
// class, so the busy and closing checks there cover either popup. A field used by one of them
// alone belongs in that popup's own function.
void ReadRefillFields(RefillLivesPopupBase& popup, const ComponentFields& f) {
    popup.ApplyTemplateFields(f);
    popup.bannerWithAdParent = f.RefObject("bannerWithAdParent");
    OnClick(f, "refillButton", popup, &RefillLivesPopupBase::OnRefillButtonClicked);
    OnClick(f, "closeButton", popup, &RefillLivesPopupBase::OnCloseButtonClicked);
}

}  // namespace

void RegisterHomePopupComponents() {
    // The team settings popup holds the team screens' switch buttons.
    Teams::RegisterTeamViewComponents();
    ComponentRegistry::Register<SwitchView>("SwitchView", [](engine::Component& c, const ComponentFields& f) {
        // The cast is unchecked. It holds as long as the type given to Register is the type named
        // here, so change both together when copying an entry.
        auto& view = static_cast<SwitchView&>(c);
        view.onLook = f.RefObject("onLook");
        view.offLook = f.RefObject("offLook");
        view.switchText = f.RefAs<engine::ui::Text>("switchText");
        // Binding does not give the switch its key. Init must run before a press, or
        // OnSwitchClicked would store the value under an empty name; HomeSettingPopup::OnInit does
        // that for its switches.
        OnClick(f, "button", view, &SwitchView::OnSwitchClicked);
    });
    ComponentRegistry::Register<HomeSettingPopup>(
        "HomeSettingPopup", [](engine::Component& c, const ComponentFields& f) {
            auto& popup = static_cast<HomeSettingPopup&>(c);
            popup.ApplyTemplateFields(f);
            // These are references to SwitchView components that have fields of their own. The
            // popup only gives them a key and a title later, in OnInit.
            popup.musicSwitch = f.RefAs<SwitchView>("musicSwitch");
            popup.soundSwitch = f.RefAs<SwitchView>("soundSwitch");
            popup.vibrationSwitch = f.RefAs<SwitchView>("vibrationSwitch");
            popup.versionText = f.RefAs<engine::ui::Text>("versionText");
            popup.supportId = f.RefAs<engine::ui::Text>("supportId");
            OnClick(f, "closeButton", popup, &HomeSettingPopup::OnCloseButtonClicked);
            OnClick(f, "policyButton", popup, &HomeSettingPopup::OnPolicyPressed);
            OnClick(f, "termsButton", popup, &HomeSettingPopup::OnTermsPressed);
            // Bound in every build. The handler itself checks for a test build and counts the
            // taps, so a single press has no visible effect.
            OnClick(f, "exportButton", popup, &HomeSettingPopup::OnClickExportConfigBtn);
        });
    ComponentRegistry::Register<NoMoreSpaceElementView>(
        "NoMoreSpaceElementView", [](engine::Component& c, const ComponentFields& f) {
            auto& view = static_cast<NoMoreSpaceElementView&>(c);
            // RefreshUi writes these labels through a helper that skips null ones, so an element
            // view may lack some of them.
            view.countDownText = f.RefAs<engine::ui::Text>("countDownText");
            view.refillCoinText = f.RefAs<engine::ui::Text>("refillCoinText");
            view.heartText = f.RefAs<engine::ui::Text>("heartText");
            view.titleText = f.RefAs<engine::ui::Text>("titleText");
        });
    ComponentRegistry::Register<NoMoreSpacePopup>(
        "NoMoreSpacePopup", [](engine::Component& c, const ComponentFields& f) {
            auto& popup = static_cast<NoMoreSpacePopup&>(c);
            ReadRefillFields(popup, f);
            // Two versions of the same content: WillAppear shows adElementView when a reward ad
            // can be shown and elementView otherwise, and deactivates the other.
            popup.elementView = f.RefAs<NoMoreSpaceElementView>("elementView");
            popup.adElementView = f.RefAs<NoMoreSpaceElementView>("adElementView");
            popup.bannerWithoutAdParent = f.RefObject("bannerWithoutAdParent");
            // The ad version has a refill button of its own. It shares the handler, and so the
            // busy flag, with "refillButton": a press on one also blocks the other.
            OnClick(f, "adRefillButton", popup, &RefillLivesPopupBase::OnRefillButtonClicked);
            OnClick(f, "watchAdButton", popup, &NoMoreSpacePopup::OnWatchAdButtonClicked);
        });
    ComponentRegistry::Register<RefillLivesTeamPopup>(
        "RefillLivesTeamPopup", [](engine::Component& c, const ComponentFields& f) {
            auto& popup = static_cast<RefillLivesTeamPopup&>(c);
            ReadRefillFields(popup, f);
            // The team popup has one element view, shown with or without an ad, so it has no
            // "elementView" field to read.
            popup.adElementView = f.RefAs<NoMoreSpaceElementView>("adElementView");
            // The corePlay views and the home views exclude each other: OnInit picks the set by
            // the scene the popup was opened from and hides the other.
            popup.corePlayHasFreeLifeView = f.RefObject("corePlayHasFreeLifeView");
            popup.corePlayHasFreeLifeCount = f.RefAs<engine::ui::Text>("corePlayHasFreeLifeCount");
            popup.corePlayNoFreeLifeView = f.RefObject("corePlayNoFreeLifeView");
            popup.homeFreeLifeView = f.RefObject("homeFreeLifeView");
            popup.homeFreeLifeCount = f.RefAs<engine::ui::Text>("homeFreeLifeCount");
            popup.homeFreeLifeRedDotView = f.RefObject("homeFreeLifeRedDotView");
            OnClick(f, "useFreeLivesButton", popup, &RefillLivesTeamPopup::OnTeamUseFreeLivesBtnClicked);
            OnClick(f, "noFreeLivesButton", popup, &RefillLivesTeamPopup::OnTeamNoFreeLivesBtnClicked);
            OnClick(f, "homeFreeLivesButton", popup, &RefillLivesTeamPopup::OnHomeFreeLivesBtnClicked);
        });
    ComponentRegistry::Register<DiskFullPopup>(
        "DiskFullPopup", [](engine::Component& c, const ComponentFields& f) {
            auto& popup = static_cast<DiskFullPopup&>(c);
            popup.ApplyTemplateFields(f);
            popup.titleText = f.RefAs<engine::ui::Text>("titleText");
            popup.descText = f.RefAs<engine::ui::Text>("descText");
            popup.buttonText = f.RefAs<engine::ui::Text>("buttonText");
            OnClick(f, "settingsButton", popup, &DiskFullPopup::GoToSetting);
            OnClick(f, "closeButton", popup, &DiskFullPopup::ClosePopup);
        });
    ComponentRegistry::Register<NextLevelPopup>(
        "NextLevelPopup", [](engine::Component& c, const ComponentFields& f) {
            auto& popup = static_cast<NextLevelPopup&>(c);
            popup.ApplyTemplateFields(f);
            popup.title = f.RefAs<engine::ui::Text>("title");
            popup.content = f.RefAs<engine::ui::Text>("content");
            // This is the button's caption, a Text; the part that can be pressed is the separate
            // "gotoGameButton" field.
            popup.button = f.RefAs<engine::ui::Text>("button");
            OnClick(f, "gotoGameButton", popup, &NextLevelPopup::OnGotoGameButtonClicked);
            OnClick(f, "closeButton", popup, &NextLevelPopup::OnCloseButtonClicked);
        });
    ComponentRegistry::Register<HomeTeamSettingsPopup>(
        "HomeTeamSettingsPopup", [](engine::Component& c, const ComponentFields& f) {
            auto& popup = static_cast<HomeTeamSettingsPopup&>(c);
            popup.ApplyTemplateFields(f);
            OnClick(f, "closeButton", popup, &HomeTeamSettingsPopup::OnCloseButtonClicked);
        });
    // An empty fill function: the component takes nothing from its asset fields, and the entry
    // only ties the name to the type.
    ComponentRegistry::Register<SmallTownFinishedPopupAnimationCallback>(
        "SmallTownFinishedPopupAnimationCallback", [](engine::Component&, const ComponentFields&) {});
    ComponentRegistry::Register<CommonView::ProgressView>(
        "ProgressView", [](engine::Component& c, const ComponentFields& f) {
            auto& view = static_cast<CommonView::ProgressView&>(c);
            // The members of this view start with a capital letter and the asset fields do not.
            // The string has to follow the asset, not the member.
            view.Text = f.RefAs<engine::ui::Text>("text");
            view.BgLeft = f.RefAs<engine::ui::Image>("bgLeft");
            view.BgRight = f.RefAs<engine::ui::Image>("bgRight");
            view.Left = f.RefAs<engine::ui::Image>("left");
            view.Right = f.RefAs<engine::ui::Image>("right");
        });
    ComponentRegistry::Register<CommonView::HomeLayoutHelper>(
        "HomeLayoutHelper", [](engine::Component& c, const ComponentFields& f) {
            static_cast<CommonView::HomeLayoutHelper&>(c).Bg = f.RefAs<engine::ui::Image>("bg");
        });
    ComponentRegistry::Register<CommonView::AssetsTipView>("AssetsTipView", [](engine::Component& c,
                                                                               const ComponentFields& f) {
        static_cast<CommonView::AssetsTipView&>(c).assetsPopup = f.RefAs<Assets::AssetsPopup>("assetsPopup");
    });
}

}  // namespace Corvane::Home::Popup
