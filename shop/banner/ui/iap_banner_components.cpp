/*
 * Connects the banner's view, cell and part classes to the component registry and installs the
 * loaders that create them. For each class it registers a function that takes a component and its
 * named fields, casts the component to the concrete class and copies references, objects and
 * numbers into its members. What the cell classes share goes through one helper, which also ties
 * the buy button to the cell. Installation registers the types first and then sets the two
 * loaders, so that a view loaded through either of them finds its component types known. Offer
 * data plays no part here: these functions only wire up members that the cells and parts write to
 * later.
 */
#include <utility>

#include "activities/entrance/activity_timer_view.h"
#include "core/log/log_manager.h"
#include "engine/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/view/component_registry.h"
#include "home/currency/art_currency_view.h"
#include "level/popups/out_of_space_elements.h"
#include "shop/banner/ui/iap_banner_cells.h"
#include "shop/banner/ui/iap_banner_view.h"
#include "ui_kit/scroll/ui_page_view.h"
#include "ui_kit/widgets/object_template.h"

namespace Corvane::IAP::IAPBanner::Ui {

namespace {

using engine::view::ComponentFields;
using engine::view::ComponentRegistry;
using namespace SubComponents;

// Fills the members that each registered cell class inherits from BaseIAPBannerCell. The
// registrations below call it first and then add their own fields, so a new shared field needs
// only one line here.
void ApplyBase(BaseIAPBannerCell& cell, const ComponentFields& f) {
    cell.titleText = f.RefAs<engine::ui::Text>("titleText");
    cell.desText = f.RefAs<engine::ui::Text>("desText");
    cell.buttonText = f.RefAs<engine::ui::Text>("buttonText");
    cell.redCircleTag = f.RefAs<RedCircleTag>("redCircleTag");
    // The button is kept only as a click source, so a cell without one simply takes no taps.
    if (auto* button = f.RefAs<engine::ui::Button>("buyButton")) {
        // The handler holds a Ref and not the bare address, and tests it at each tap, because the
        // button's handler list and the cell are separate objects and the cell may be gone first.
        engine::Ref<BaseIAPBannerCell> self = &cell;
        button->onClick.Add([self] {
            if (self) self->OnClickBtn();
        });
    }
}

// Shared by two registrations, IAPBannerCell1And2 and IAPBannerCell31. The cast is to a reference,
// which throws std::bad_cast on a mismatch instead of giving null, so IAPBannerCell31 has to stay
// derived from IAPBannerCell1And2 for this function to serve both.
void ApplyClassic(engine::Component& c, const ComponentFields& f) {
    auto& cell = dynamic_cast<IAPBannerCell1And2&>(c);
    ApplyBase(cell, f);
    cell.productAssets = f.RefAs<IAPBannerProductAssets>("productAssets");
    cell.bonus = f.RefAs<IAPBannerBonus>("bonus");
}

}  // namespace

// The strings are the names under which the types and their fields are looked up, so renaming a
// C++ class or member is free, while changing a string needs the same change in the view assets.
void RegisterIAPBannerComponents() {
    ComponentRegistry::Register<IAPBannerView>(
        "IAPBannerView", [](engine::Component& c, const ComponentFields& f) {
            auto& view = dynamic_cast<IAPBannerView&>(c);
            view.pageView = f.RefAs<Infrastructure::Component::UiPageView::UiPageView>("pageView");
            view.showAnim = f.RefAs<IAPCellShowAnim>("showAnim");
            // The second argument repeats the member's initial value in the class, as it does for
            // pageHeight (5) and for the animation's duration (0.25). Change a default in both
            // places, or the registered value wins over the one in the header.
            view.needHideExtraItem = f.Bool("needHideExtraItem", true);
            view.pageHeight = static_cast<float>(f.Number("pageHeight", 5));
        });
    ComponentRegistry::Register<IAPCellShowAnim>(
        "IAPCellShowAnim", [](engine::Component& c, const ComponentFields& f) {
            dynamic_cast<IAPCellShowAnim&>(c).duration = static_cast<float>(f.Number("duration", 0.25));
        });
    ComponentRegistry::Register<IAPBannerCell1And2>("IAPBannerCell1And2", ApplyClassic);
    ComponentRegistry::Register<IAPBannerCell31>("IAPBannerCell31", ApplyClassic);
    // Has the classic cell's fields and a timer besides, but is filled separately because
    // ApplyClassic casts to IAPBannerCell1And2.
    ComponentRegistry::Register<IAPBannerCell15And16>(
        "IAPBannerCell15And16", [](engine::Component& c, const ComponentFields& f) {
            auto& cell = dynamic_cast<IAPBannerCell15And16&>(c);
            ApplyBase(cell, f);
            cell.productAssets = f.RefAs<IAPBannerProductAssets>("productAssets");
            cell.timerView = f.RefAs<Activity::Entrance::Ui::ActivityTimerView>("timerView");
            cell.bonus = f.RefAs<IAPBannerBonus>("bonus");
        });
    // The pass cells have no product assets. Their bonus is optional: the large cell's asset names
    // one and the small cell's does not, so code using this member has to allow for an empty
    // reference.
    ComponentRegistry::Register<IAPBannerCell11And12>("IAPBannerCell11And12",
                                                      [](engine::Component& c, const ComponentFields& f) {
                                                          auto& cell = dynamic_cast<IAPBannerCell11And12&>(c);
                                                          ApplyBase(cell, f);
                                                          cell.bonus = f.RefAs<IAPBannerBonus>("bonus");
                                                      });
    // This cell and the next two take only the shared fields; the coins, items and tag they show
    // live in a separate art component on the same root object.
    ComponentRegistry::Register<IAPBannerCell102>("IAPBannerCell102",
                                                  [](engine::Component& c, const ComponentFields& f) {
                                                      ApplyBase(dynamic_cast<IAPBannerCell102&>(c), f);
                                                  });
    ComponentRegistry::Register<IAPBannerCell103>("IAPBannerCell103",
                                                  [](engine::Component& c, const ComponentFields& f) {
                                                      ApplyBase(dynamic_cast<IAPBannerCell103&>(c), f);
                                                  });
    ComponentRegistry::Register<IAPBannerCell104>("IAPBannerCell104",
                                                  [](engine::Component& c, const ComponentFields& f) {
                                                      ApplyBase(dynamic_cast<IAPBannerCell104&>(c), f);
                                                  });
    ComponentRegistry::Register<IAPBannerCellMapper>(
        "IAPBannerCellMapper", [](engine::Component& c, const ComponentFields& f) {
            auto& mapper = dynamic_cast<IAPBannerCellMapper&>(c);
            // The references are typed by the base class, so each slot accepts whichever cell
            // class the asset puts there.
            mapper.cellTypeByLife = f.RefAs<BaseIAPBannerCell>("cellTypeByLife");
            mapper.cellTypeByProp = f.RefAs<BaseIAPBannerCell>("cellTypeByProp");
            mapper.cellTypeByNoSpace = f.RefAs<BaseIAPBannerCell>("cellTypeByNoSpace");
        });
    ComponentRegistry::Register<RedCircleTag>("RedCircleTag",
                                              [](engine::Component& c, const ComponentFields& f) {
                                                  auto& tag = dynamic_cast<RedCircleTag&>(c);
                                                  tag.numText = f.RefAs<engine::ui::Text>("numText");
                                                  tag.offText = f.RefAs<engine::ui::Text>("offText");
                                              });
    ComponentRegistry::Register<IAPBannerBonus>(
        "IAPBannerBonus", [](engine::Component& c, const ComponentFields& f) {
            auto& bonus = dynamic_cast<IAPBannerBonus&>(c);
            bonus.bonusLife = f.RefAs<IAPBannerBonusLife>("bonusLife");
            bonus.bonusProp = f.RefAs<IAPBannerBonusProp>("bonusProp");
            bonus.bonusBagSpring = f.RefAs<GamePlayer::Popup::BagSpringMoveIcon>("bonusBagSpring");
        });
    ComponentRegistry::Register<IAPBannerBonusLife>(
        "IAPBannerBonusLife", [](engine::Component& c, const ComponentFields& f) {
            auto& life = dynamic_cast<IAPBannerBonusLife&>(c);
            // Fetched as a plain object and not as a component, since the icon is only an object
            // to show or hide; extraSpaceIcon below is handled the same way.
            life.lifeIcon = f.RefObject("lifeIcon");
            life.lifeNumText = f.RefAs<engine::ui::Text>("lifeNumText");
        });
    ComponentRegistry::Register<IAPBannerBonusProp>(
        "IAPBannerBonusProp", [](engine::Component& c, const ComponentFields& f) {
            auto& prop = dynamic_cast<IAPBannerBonusProp&>(c);
            prop.commonIcon = f.RefAs<engine::ui::Image>("commonIcon");
            prop.extraSpaceIcon = f.RefObject("extraSpaceIcon");
            prop.propNumText = f.RefAs<engine::ui::Text>("propNumText");
        });
    ComponentRegistry::Register<IAPBannerProductAssets>(
        "IAPBannerProductAssets", [](engine::Component& c, const ComponentFields& f) {
            auto& assets = dynamic_cast<IAPBannerProductAssets&>(c);
            assets.coinNumText = f.RefAs<engine::ui::Text>("coinNumText");
            // Keeps the order of the asset's list, because SetProductAssets puts the first item
            // into the first view. An entry that is empty or of another type fails the cast and is
            // left out, so the views after it move up one place.
            for (engine::Component* view : f.Refs("itemViews"))
                if (auto* currency = dynamic_cast<ArtCurrency::View::ArtCurrencyView*>(view))
                    assets.itemViews.emplace_back(currency);
        });
}

void InstallIAPBanner() {
    // Again at every start: a registry reset between two runs forgets the types.
    RegisterIAPBannerComponents();
    // The page view creates its cells through this function. A failed load must come back as null
    // and not as an exception, so one broken cell asset is logged with its path and does not
    // unwind through the page view.
    Infrastructure::Component::UiPageView::UiPageView::SetLoader(
        [](const std::string& path, engine::GameObject* parent) -> engine::GameObject* {
            try {
                return ArtCore::ObjectTemplate::InstantiateFromCatalog(path, parent, false);
            } catch (...) {
                // The exception has to be captured here, inside the handler; after the catch block
                // std::current_exception() would give null and the log would lose the cause.
                Basic::Log::LogManager::LogFatal("IAP Banner Cell Init Fail: " + path,
                                                 std::current_exception(), "IAPBanner", "P1");
                return nullptr;
            }
        });
    // The function goes to the shop's base class of the same name, which lets the shop create this
    // view without depending on the Ui namespace.
    Corvane::Shop::IAPBannerView::SetLoader(&IAPBannerView::Load);
}

}  // namespace Corvane::IAP::IAPBanner::Ui
