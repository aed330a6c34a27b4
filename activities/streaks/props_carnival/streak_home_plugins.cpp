/*
 * Runs a streak event's home icon and the "+N" label that appears on it after a collect. The icon
 * plugin opens the view, places it in its slot, answers the caller and then serves clicks in the
 * same routine. Hold stores the view in icon_, through which later data writes and animations
 * reach it, and gives it an anchor key. The collect plugin finds its target by such a key. The
 * routines suspend often, so they hold objects through Ref and test them again after waiting.
 */
#include "activities/streaks/props_carnival/streak_home_plugins.h"

#include <exception>
#include <memory>
#include <utility>

#include "core/log/log_manager.h"
#include "core/logic/pb/boot.h"
#include "core/platform/network_utils.h"
#include "core/routines/ruvel_coroutine.h"
#include "engine/exception_text.h"
#include "engine/game_object.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/waits.h"
#include "home/popup_stack/home_services.h"
#include "home/popup_stack/outlet/icon_slot_fit.h"
#include "home/tile_art/art_activity_icon.h"
#include "launch/framework/assets/snap.h"
#include "launch/language/language_manager.h"
#include "modules/app/open/zur_open.h"
#include "ui_binding/views/art_open_context.h"
#include "ui_kit/views/art_anchor_view.h"

namespace ZurActivityStreaks {

using ArtTile::ArtActivityIcon::ArtActivityIconUIPrefab;

void StreakHomeIconPlugin::OnDestroy() {
    // The entries are functions that undo a subscription; empty ones are skipped. Clearing the
    // list keeps a second call from running them again.
    for (auto& off : subscriptions_)
        if (off) off();
    subscriptions_.clear();
}

ArtActivityIconUIPrefab* StreakHomeIconPlugin::IconView() const {
    return icon_ ? icon_->GetComponent<ArtActivityIconUIPrefab>() : nullptr;
}

void StreakHomeIconPlugin::Hold(engine::GameObject* view) {
    // UpdateGameObject may hand over another view, and from here on writes go to that one. The
    // anchor is added only if missing, so holding the same view twice does not stack anchors.
    icon_ = engine::Ref<engine::GameObject>(view);
    // The fly-ins of the event aim at this icon.
    if (!view->GetComponent<ArtCore::ArtAnchorView>())
        view->AddComponent<ArtCore::ArtAnchorView>()->SetAnchorKey(static_cast<int>(Anchor()));
}

void StreakHomeIconPlugin::CreateGameObject(std::function<void(engine::GameObject*)> onResult,
                                            engine::GameObject* parent) {
    StartRoutine(Create(this, std::move(onResult), engine::Ref<engine::GameObject>(parent)));
}

engine::Routine StreakHomeIconPlugin::Create(engine::Ref<StreakHomeIconPlugin> self,
                                             std::function<void(engine::GameObject*)> onResult,
                                             engine::Ref<engine::GameObject> parent) {
    // The lambda refers to onResult, a by-value parameter that lives in the coroutine's frame, so
    // the reference stays valid across the waits below.
    auto answer = [&onResult](engine::GameObject* object) {
        if (onResult) onResult(object);
    };
    // The name is copied while the plugin is known to exist, because the failure log after the
    // wait may be written when self is already gone.
    const std::string name = self->PluginName();
    std::shared_ptr<ArtCore::ArtOpenContext> ctx;
    try {
        auto boot = Logic::Pb::IBoot::GetInstance();
        if (!boot) throw std::logic_error("no boot");
        ctx = ArtCore::ArtOpenContext::Make(boot->NewContext(name + ".CreateGameObject", ""));
    } catch (...) {
        Basic::Log::LogManager::LogFatal(name + " OnCreateGameObject: no context", std::current_exception(),
                                         "Activity", "P1");
        answer(nullptr);
        co_return;
    }
    struct Opened {
        ArtActivityIconUIPrefab* view = nullptr;
        engine::Ref<engine::GameObject> object;
        std::exception_ptr error;
    };
    // The result is shared with the callback, so it stays alive as long as either side holds it.
    auto opened = std::make_shared<Opened>();
    // An empty Ref can mean that no parent was given or that the parent has since been destroyed.
    // This flag tells them apart: without a parent the icon is still answered, just not placed,
    // while a lost parent discards the icon.
    const bool hadParent = static_cast<bool>(parent);
    engine::Routine opening = ArtCore::IArtPrefab::Open<ArtActivityIconUIPrefab>(
        ctx, self->IconPath(), Logic::Object{},
        [opened](ArtActivityIconUIPrefab* view, std::exception_ptr error) {
            opened->view = view;
            if (view) opened->object = engine::Ref<engine::GameObject>(view->ViewObject());
            opened->error = std::move(error);
        },
        nullptr);
    co_yield std::move(opening);
    if (!opened->view || !opened->object || !self) {
        Basic::Log::LogManager::LogFatal(
            name + " OnCreateGameObject: " + engine::ExceptionMessage(opened->error), opened->error,
            "Activity", "P1");
        answer(nullptr);
        co_return;
    }
    engine::Ref<engine::GameObject> object = opened->object;
    if (hadParent && !parent) {
        engine::Object::Destroy(object.Get());
        answer(nullptr);
        co_return;
    }
    if (parent) ArtTile::Outlet::PlaceIconInSlot(*object.Get(), *parent.Get());
    // WriteIconData finds the view through icon_, so Hold has to come before the first data
    // update.
    self->Hold(object.Get());
    self->OnUpdateIconData();
    // The caller gets its icon here, before the click loop, as the routine does not end while the
    // icon is served.
    answer(object.Get());
    const ArtCore::IArtKey<>* click =
        &ArtTile::ArtActivityIcon::Def::IActivityIconUIPrefab::actionOnClickIcon;
    auto observer = opened->view->On({click});
    const ArtCore::ObserverLease lease{observer};
    // Clicks are handled one at a time: the next is asked for only after OnClickIcon has ended, so
    // one icon does not run two opens at once from this loop.
    for (;;) {
        auto arrived = std::make_shared<const ArtCore::IArtKey<>*>(nullptr);
        engine::Routine next = observer->Next([arrived](const ArtCore::IArtKey<>* key) { *arrived = key; });
        co_yield std::move(next);
        // An empty key, a destroyed icon or a destroyed plugin ends the loop. The object is tested
        // as well as the plugin, since either can go first.
        if (!*arrived || !object || !self) co_return;
        engine::Routine clicked = self->OnClickIcon();
        co_yield std::move(clicked);
    }
}

engine::Routine StreakHomeIconPlugin::OnClickIcon() {
    // Without a network the click only shows a tip, and the loop in Create goes on to the next
    // click.
    if (!QxFramework::NetworkUtils::IsNetworkAvailable()) {
        Corvane::Home::IHomeServices::Instance().ShowTips(
            Basic::Language::LanguageManager::Instance().GetTextWithId(151012, OfflineText), 3);
        co_return;
    }
    const std::string route = PluginName() + ".OpenProgressPopup";
    auto instance = std::make_shared<engine::Ref<engine::GameObject>>();
    Zur::ZurOpenResult<Zur::IZurLogicScript<>> onResult = [instance, route](Zur::IZurLogicScript<>* script,
                                                                            std::exception_ptr error) {
        if (error)
            Basic::Log::LogManager::LogFatal(route + " " + engine::ExceptionMessage(error), error, "Activity",
                                             "P1");
        // The cast gives null for a missing script or one that is not a component, and then there
        // is no instance to release below.
        if (auto* component = dynamic_cast<engine::Component*>(script))
            *instance = engine::Ref<engine::GameObject>(component->GetGameObject());
    };
    engine::Routine open = Zur::ZurOpen::Open<Zur::IZurLogicScript<>>(
        nullptr, PopupLogicPath(), Logic::Object(true), std::move(onResult));
    co_yield std::move(open);
    // The release waits until the open routine has ended, and takes place only if the callback
    // stored an object that still exists.
    if (*instance) Corvane::Assets::Snap::ReleaseInstance(instance->Get());
}

void StreakHomeIconPlugin::UpdateGameObject(engine::GameObject* viewGameObject) {
    // An object without the icon view is ignored, and the icon held so far stays in use.
    if (!viewGameObject || !viewGameObject->GetComponent<ArtActivityIconUIPrefab>()) return;
    Hold(viewGameObject);
    if (RefreshOnUpdate()) OnUpdateIconData();
}

void StreakHomeIconPlugin::WriteIconData(const ArtTile::ArtActivityIcon::IconData& icon) {
    auto* view = IconView();
    auto data = view ? view->Data() : nullptr;
    // Without a held view or its data the write is dropped and not kept for later, so the caller
    // has to write again once an icon is held.
    if (!data) return;
    view->Scheme().iconData.Set(nullptr, *data,
                                Logic::Object::Make<ArtTile::ArtActivityIcon::IconData>(icon));
}

void StreakHomeIconPlugin::PlayCollectAnimation(const std::string& name) {
    auto* view = IconView();
    auto data = view ? view->Data() : nullptr;
    if (data) view->Scheme().playCollectAnimation.Set(nullptr, *data, Logic::Object(name));
}

engine::Routine StreakHomeCollectPlugin::Load(std::function<void()> finishCb) {
    if (finishCb) finishCb();
    co_return;
}

// Null until Play has made the label, and again once the label is destroyed.
engine::ui::Text* StreakHomeCollectPlugin::FlyLabel() const {
    return fly_ ? fly_->GetComponent<engine::ui::Text>() : nullptr;
}

engine::Routine StreakHomeCollectPlugin::Play(float delay, std::function<void()> finishCb) {
    // The plugin can be destroyed during a wait, so the routine goes through this Ref and tests it
    // after each one.
    engine::Ref<StreakHomeCollectPlugin> self = this;
    engine::WaitSeconds wait(delay);
    co_yield std::move(wait);
    if (!self) co_return;
    // The target is looked up after the delay, so an icon that got its anchor in the meantime is
    // found. There is no wait between here and the storing of fly_, so the raw pointers stay
    // valid.
    engine::GameObject* target = ArtCore::ArtAnchorViewLocateSystem::LocateGameObject(self->Anchor());
    if (!target) {
        self->OnNoTarget();
        co_return;
    }
    const std::int32_t count = self->GetCollectNumber();
    auto* rect = engine::ui::RectTransform::Create("StreakCollect", target);
    rect->SetSizeDelta({140, 40});
    rect->SetAnchoredPosition({0, -120});
    auto* label = rect->GetGameObject()->AddComponent<engine::ui::Text>();
    label->SetFontSize(30);
    // The label lies over the icon's area and must not take the clicks meant for it.
    label->SetRaycastTarget(false);
    label->SetAlignment(engine::ui::TextAnchor::MiddleCenter);
    label->SetText("+" + std::to_string(count));
    self->fly_ = engine::Ref<engine::GameObject>(rect->GetGameObject());
    // This comes after fly_ is set, so an override can already reach the label through FlyLabel.
    self->OnFlyStart();
    engine::WaitSeconds flight(FlightSeconds);
    co_yield std::move(flight);
    if (!self) co_return;
    // The touch comes at delay plus FlightSeconds, and the finish callback LandSeconds after that.
    self->OnTouchIcon();
    engine::WaitSeconds land(LandSeconds);
    co_yield std::move(land);
    if (finishCb) finishCb();
    // The label is a child of the target and may have been destroyed along with it, hence the test
    // of fly_.
    if (self && self->fly_) engine::Object::Destroy(self->fly_.Get());
}

}  // namespace ZurActivityStreaks
