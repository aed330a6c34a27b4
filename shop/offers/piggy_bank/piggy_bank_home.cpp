/*
 * Runs the piggy bank's popup and its icon on the home screen. The icon click and the flow plugin
 * both go through OpenHome, which opens the module asset; its script then shows the popup and
 * loops over purchase and close clicks. A purchase resets the record and publishes an act, on
 * which the icon plugin calls its active-change handler. Coin counts live in PiggyBankStore and
 * are read again where they are needed, not cached here. The routines span many frames, so they
 * hold objects through engine::Ref and test them after waiting.
 */
#include "shop/offers/piggy_bank/piggy_bank_home.h"

#include <exception>
#include <utility>

#include "core/log/log_manager.h"
#include "core/logic/pb/boot.h"
#include "core/platform/network_utils.h"
#include "core/routines/ruvel_coroutine.h"
#include "engine/exception_text.h"
#include "engine/game_object.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/view/component_registry.h"
#include "engine/waits.h"
#include "home/popup_stack/home_services.h"
#include "home/popup_stack/outlet/icon_slot_fit.h"
#include "launch/framework/bootstrap/bootstrap.h"
#include "launch/language/language_manager.h"
#include "modules/act_types/story_acts.h"
#include "modules/app/launch/zur_helper.h"
#include "modules/app/open/zur_open.h"
#include "modules/host/i_zur_tile_temp.h"
#include "remote_config/server_logs/server_log.h"
#include "shop/offers/piggy_bank/activity_piggy_bank.h"
#include "shop/offers/piggy_bank/art_activity_piggy_bank.h"
#include "shop/offers/piggy_bank/piggy_bank_launch.h"
#include "ui_binding/views/art_open_context.h"
#include "ui_binding/views/open_into.h"

namespace ZurActivityPiggyBank {

namespace {

using ArtActivityPiggyBank::Art::ArtPiggyBankIconPrefab;
using ArtActivityPiggyBank::Art::ArtPiggyBankUIPrefab;
using IconLocationType = ArtTile::Outlet::ArtTileHomeActivityLocation;

constexpr const char* DefaultPopupAddress =
    "Packages/art.activity.piggy.bank/Assets/Art/ArtPiggyBankUIPrefab.view";

void Fatal(const std::string& message, std::exception_ptr error = nullptr) {
    Basic::Log::LogManager::LogFatal(message, error, "PiggyBank", "P1");
}

std::string Text(std::int32_t id, const char* fallback) {
    return Basic::Language::LanguageManager::Instance().GetTextWithId(id, fallback);
}

// Replaces the first "{0}" only. A text without the placeholder comes back unchanged, so a
// translation may leave the number out.
std::string Format(std::string text, const std::string& value) {
    const auto at = text.find("{0}");
    if (at != std::string::npos) text.replace(at, 3, value);
    return text;
}

// Throws when there is no boot yet. The callers catch this, log it and still answer whoever is
// waiting for them.
std::shared_ptr<ArtCore::ArtOpenContext> NewOpenContext(const std::string& name) {
    auto boot = Logic::Pb::IBoot::GetInstance();
    if (!boot) throw std::logic_error("no boot to open " + name + " in");
    return ArtCore::ArtOpenContext::Make(boot->NewContext(name, ""));
}

RuvelData::DataContextPtr Fresh() {
    return std::make_shared<RuvelData::DataContext>();
}

// May be null when no host component is found, so callers test the result before using it.
ZurTile::IZurTileTemp* Host() {
    return Corvane::Assets::Bootstrap::GetComponentInChildren<ZurTile::IZurTileTemp>(false);
}

template <class T>
void SetKey(const ArtCore::ArtKey<T>& key, const ArtCore::ContextPtr& ctx, ArtCore::IDataObserver& data,
            Logic::Object value) {
    key.Set(ctx, data, std::move(value));
}

// Copies of the returned function share one slot, so the first call through any copy uses up the
// callback for all of them. The slot is emptied before the callback runs, which makes a call from
// inside it harmless too. An empty callback still gives a function that can be called.
std::function<void()> Once(std::function<void()> call) {
    auto slot = std::make_shared<std::function<void()>>(std::move(call));
    return [slot] {
        if (auto done = std::exchange(*slot, nullptr)) done();
    };
}

}  // namespace

engine::Routine HomeLogicScript::Open(std::shared_ptr<Zur::IZurLogicContext> ctx, Logic::Object data) {
    // Data of another type leaves the defaults: no product, opened by a click, no completion.
    if (const auto* given = data.As<HomePopupData>()) data_ = *given;
    data_.Complete = Once(std::move(data_.Complete));
    // The destructor reports completion however this routine ends: an early return in OnOpen, an
    // exception, or the frame being dropped while suspended. It holds its own copy of the
    // callback, so it does not need the component to be alive by then.
    struct Complete {
        std::function<void()> call;
        ~Complete() {
            if (call) call();
        }
    } complete{data_.Complete};
    engine::Routine open = OnOpen(std::move(ctx));
    co_yield std::move(open);
}

engine::Routine HomeLogicScript::OnOpen(std::shared_ptr<Zur::IZurLogicContext>) {
    engine::Ref<HomeLogicScript> self = this;
    // The store is read only after the data service reports ready, otherwise the grade below could
    // be chosen from a record that is not loaded.
    if (auto data = ZurActivityPiggyBankInterface::App::Instance().Data()) {
        engine::Routine ready = data->WaitForReady();
        co_yield std::move(ready);
    }
    if (!self) co_return;
    const Config& config = *PiggyBankStore::GetConfig();
    // A grade that is not open shows no popup. Returning here still completes the opener, through
    // the guard in Open.
    if (!GradeOf(config, PiggyBankStore::Read().BuyCount).IsOpen) co_return;
    std::shared_ptr<ArtCore::ArtOpenContext> ctx;
    try {
        ctx = NewOpenContext("HomeLogicScript.Open");
    } catch (...) {
        Fatal("HomeLogicScript.Open: no context", std::current_exception());
        co_return;
    }
    auto opened = std::make_shared<ArtCore::OpenedView<ArtPiggyBankUIPrefab>>();
    // The asset's View field wins; the built-in address serves assets that leave it empty.
    const std::string address = View.empty() ? DefaultPopupAddress : View;
    engine::Routine opening = ArtCore::OpenInto(opened, ctx, address, Logic::Object{}, GetGameObject());
    co_yield std::move(opening);
    if (!opened->view || !self) {
        Fatal("HomeLogicScript.Open: " + engine::ExceptionMessage(opened->error));
        co_return;
    }
    // The flag is cleared only once the view has opened, so a failed opening leaves it set in the
    // record.
    PiggyBankStore::Apply(
        [](PiggyBankRecord r) {
            r.NeedShowFlow = false;
            return r;
        },
        ctx->ZurContext());
    const std::string source = data_.AutoPopup ? SourceAutoPopup : SourceIconClick;
    if (auto* host = Host()) host->PiggyBankReporterIAPShow(data_.ProductId, source);
    SetPopupData(*opened->view, ctx);

    // The popup can be closed from elsewhere while the loop waits. This reference shows whether it
    // still exists, which the raw view pointer could not.
    engine::Ref<engine::GameObject> object(opened->view->ViewObject());
    const ArtCore::IArtKey<>* purchaseKey =
        &ArtActivityPiggyBank::Def::IPiggyBankUIPrefab::actionOnPurchaseClick;
    const ArtCore::IArtKey<>* closeKey = &ArtActivityPiggyBank::Def::IPiggyBankUIPrefab::actionOnCloseClick;
    auto observer = opened->view->On({purchaseKey, closeKey});
    const ArtCore::ObserverLease lease{observer};
    for (;;) {
        // The callback and the loop share this slot. It is made anew for each wait, so a key from
        // an earlier round cannot be taken for a new one; if it is still null afterwards, no key
        // came and the loop ends.
        auto arrived = std::make_shared<const ArtCore::IArtKey<>*>(nullptr);
        engine::Routine next = observer->Next([arrived](const ArtCore::IArtKey<>* key) { *arrived = key; });
        co_yield std::move(next);
        if (!*arrived || !object || !self) co_return;
        // Keys are told apart by address, which works because both pointers refer to the static
        // key objects that were passed to On.
        if (*arrived == closeKey) {
            Infrastructure::ServerLogs::ServerLog::LogABAppAction("iap_popup_click", 0);
            if (auto* view = ArtCore::IArtPrefab::Get(object.Get())) view->OnClose();
            co_return;
        }
        auto* host = Host();
        // Without a host the purchase click is dropped and the popup goes on listening.
        if (!host) continue;
        const std::int32_t coins = PiggyBankStore::Read().NowCoinCount;
        // The success callback captures the context and the view reference but not this script, so
        // the purchase can finish after the script has gone. The loop does not wait for the result
        // and keeps taking clicks meanwhile.
        host->PiggyBankBuy(data_.ProductId, source, data_.AutoPopup, coins,
                           [ctx, object] { BuySuccess(ctx->ZurContext(), object); });
    }
}

void HomeLogicScript::SetPopupData(ArtPiggyBankUIPrefab& view,
                                   const std::shared_ptr<ArtCore::ArtOpenContext>& ctx) {
    const Config& config = *PiggyBankStore::GetConfig();
    const PiggyBankRecord record = PiggyBankStore::Read();
    const Grade grade = GradeOf(config, record.BuyCount);
    const std::int32_t now = record.NowCoinCount;
    auto data = view.Data();
    if (!data) return;
    const auto& s = view.Scheme();
    const ArtCore::ContextPtr c = ctx;
    // The row decides everything that depends on how full the bank is: the text, the coin, tag and
    // buy states and the button animation. A new stage therefore belongs in PopupRowOf, with its
    // text added to the choice below.
    const PopupRow row = PopupRowOf(grade, now, config.TagId());
    std::string desc;
    // Only this text carries a number. With an OpenCount of 500 the fallback reads "Collect 500
    // coins to get the bank at a great price!". Any id other than the first two ends in the "full"
    // text.
    if (row.DescId == 301102)
        desc = Format(Text(301102, "Collect {0} coins to get the bank at a great price!"),
                      std::to_string(grade.OpenCount));
    else if (row.DescId == 301103)
        desc = Text(301103, "Open the bank to get coins or collect more for best deal!");
    else
        desc = Text(301104, "The bank is full! Hurry to buy it at a great price!");
    auto* host = Host();
    SetKey(s.title, c, *data, Logic::Object(Text(301101, "Piggy Bank")));
    SetKey(s.desc, c, *data, Logic::Object(desc));
    SetKey(s.price, c, *data, Logic::Object(config.Price().value_or("")));
    // The discount comes from the host; without one the tag shows a fixed 90.
    SetKey(s.tagStr, c, *data,
           Logic::Object(host ? std::to_string(host->GetBannerDiscount(config.TagId())) : std::string("90")));
    SetKey(s.openCoin, c, *data, Logic::Object(std::to_string(grade.OpenCount)));
    SetKey(s.fullCoin, c, *data, Logic::Object(std::to_string(grade.FullCount)));
    SetKey(s.nowCoin, c, *data, Logic::Object(std::to_string(now)));
    SetKey(s.coinState, c, *data, Logic::Object(row.CoinState));
    SetKey(s.tagState, c, *data, Logic::Object(row.TagState));
    SetKey(s.buyState, c, *data, Logic::Object(row.BuyState));
    SetKey(s.buyBtnAnim, c, *data, Logic::Object(row.BuyBtnAnim));
    // The bar is measured against FullCount, the same number as the fullCoin label. SetProgress
    // accepts exactly this type, so the object must be made as ProgressData.
    ArtActivityPiggyBank::Def::ProgressData progress;
    progress.Progress = now;
    progress.Max = grade.FullCount;
    SetKey(s.progressData, c, *data, Logic::Object::Make<ArtActivityPiggyBank::Def::ProgressData>(progress));
}

void HomeLogicScript::BuySuccess(const RuvelData::DataContextPtr& ctx, engine::Ref<engine::GameObject> view) {
    // The popup may already be gone when the purchase is confirmed. The record is reset and the
    // act sent all the same.
    if (view)
        if (auto* popup = ArtCore::IArtPrefab::Get(view.Get())) popup->OnClose();
    // The record changes before the act goes out, so a listener that asks for the grade or the
    // coins already sees the state after the purchase.
    PiggyBankStore::Apply([](PiggyBankRecord r) { return OnBought(std::move(r)); }, ctx);
    if (auto* bus = Zur::IZurActService::GetInstance()) bus->Act(Zur::ActPiggyBankBuySuccess{});
}

engine::Routine OpenHome(HomePopupData data, bool destroyAfter) {
    // The script gets a copy of the same one-shot callback that this routine calls at its end.
    // Whichever comes first completes the opener, and the later call does nothing.
    auto complete = Once(std::move(data.Complete));
    data.Complete = complete;
    std::shared_ptr<Zur::IZurLogicContext> ctx;
    try {
        ctx = NewOpenContext("PiggyBank.Home")->ZurContext();
    } catch (...) {
        Fatal("PiggyBank Home: no context", std::current_exception());
        complete();
        co_return;
    }
    // The result callback fills this slot and the routine reads it after the wait. Holding a Ref
    // rather than a pointer means a script destroyed in between reads as empty.
    auto script = std::make_shared<engine::Ref<HomeLogicScript>>();
    Zur::ZurOpenResult<HomeLogicScript> onOpened = [script](HomeLogicScript* opened,
                                                            std::exception_ptr error) {
        if (opened) *script = engine::Ref<HomeLogicScript>(opened);
        if (error) Fatal("PiggyBank Home did not open", error);
    };
    engine::Routine opening = Zur::ZurOpen::Open<HomeLogicScript>(
        std::move(ctx), PackageName, HomeAsset, Logic::Object::Make<HomePopupData>(std::move(data)),
        std::move(onOpened), Zur::ZurHelper::GetParent()->GetTransform());
    co_yield std::move(opening);
    // The asset that could not open never ran its script: the flow still goes on.
    complete();
    // Completion is reported first, then the object goes. Nothing is destroyed when the asset did
    // not open or its object is already gone.
    if (destroyAfter && *script) engine::Object::Destroy((*script)->GetGameObject());
}

// Returns at once; onComplete follows when the popup's flow is over. AutoPopup selects the
// "home_auto_popup" source in the reports and is also passed on with a purchase.
void ArtTileFlowChancePlugin::Show(std::function<void()> onComplete) {
    HomePopupData data;
    data.ProductId = PiggyBankStore::GetConfig()->ProductId().value_or("");
    data.AutoPopup = true;
    data.Complete = std::move(onComplete);
    RuvelCoroutine::StartCoroutine(OpenHome(std::move(data), true));
}

std::int32_t PiggyBankHomeIconPlugin::ActivityId() const {
    return PiggyBankStore::GetConfig()->ActivityId();
}

// The config keeps the location as a plain number, which has to match a value of the outlet's
// enum.
IconLocationType PiggyBankHomeIconPlugin::Location() const {
    return static_cast<IconLocationType>(PiggyBankStore::GetConfig()->IconLocation());
}

std::int32_t PiggyBankHomeIconPlugin::LocationIndex() const {
    return PiggyBankStore::GetConfig()->IconPriority();
}

// Both the current grade and the config must allow the icon. The grade depends on the buy count,
// so a purchase can change this answer.
bool PiggyBankHomeIconPlugin::ActivityEnabled() const {
    const Config& config = *PiggyBankStore::GetConfig();
    return GradeOf(config, PiggyBankStore::Read().BuyCount).IsOpen && config.Enabled();
}

// Without an act service nothing is subscribed, and the icon then changes only through Refresh.
// The handlers hold a Ref to the plugin and do nothing once it has been destroyed.
void PiggyBankHomeIconPlugin::Start() {
    auto* bus = Zur::IZurActService::GetInstance();
    if (!bus) return;
    engine::Ref<PiggyBankHomeIconPlugin> self = this;
    auto done = [] { return engine::Routine{}; };
    // The fly-in has begun: the icon leaves the state Refresh gave it and plays "PlayFromAs".
    subscriptions_.push_back(bus->On<Zur::ActPiggyBankCollectAnimStart>(
        [self, done](std::shared_ptr<Zur::IZurContext>, const std::string&,
                     const Zur::ActPiggyBankCollectAnimStart&) {
            if (auto* icon = self ? self->IconView() : nullptr)
                if (auto data = icon->Data())
                    icon->Scheme().animName.Set(
                        nullptr, *data,
                        Logic::Object(std::string(ArtActivityPiggyBank::Def::AnimPlayFromAs)));
            return done();
        }));
    // The fly-in has landed: this plays the particle, starts the count-up and then marks the
    // dropped coins as collected.
    subscriptions_.push_back(bus->On<Zur::ActPiggyBankCollectAnimEnd>(
        [self, done](std::shared_ptr<Zur::IZurContext>, const std::string&,
                     const Zur::ActPiggyBankCollectAnimEnd&) {
            auto* icon = self ? self->IconView() : nullptr;
            auto data = icon ? icon->Data() : nullptr;
            if (!data) return done();
            const Config& config = *PiggyBankStore::GetConfig();
            // This copy is taken before AddCount is cleared below, as the count-up needs it to
            // find its starting number. With 120 coins now and 20 added, the labels run from 102
            // to 120 in ten steps.
            const PiggyBankRecord record = PiggyBankStore::Read();
            const auto& s = icon->Scheme();
            s.playCollectParticle.Set(nullptr, *data, Logic::Object(true));
            s.onceParticleState.Set(nullptr, *data, Logic::Object(false));
            ArtActivityPiggyBank::Def::IconAnimData anim;
            anim.NowCoinCount = record.NowCoinCount;
            anim.AddCoinCount = record.AddCount;
            anim.FullCoinCount = GradeOf(config, record.BuyCount).FullCount;
            s.iconAnimData.Set(nullptr, *data,
                               Logic::Object::Make<ArtActivityPiggyBank::Def::IconAnimData>(anim));
            // With AddCount at zero, a later Refresh selects the "Start" animation and the same
            // coins are not collected twice.
            PiggyBankStore::Apply(
                [](PiggyBankRecord r) {
                    r.AddCount = 0;
                    return r;
                },
                Fresh());
            return done();
        }));
    subscriptions_.push_back(bus->On<Zur::ActPiggyBankBuySuccess>(
        [self, done](std::shared_ptr<Zur::IZurContext>, const std::string&,
                     const Zur::ActPiggyBankBuySuccess&) {
            // The new buy count may have moved the bank to another grade, so the handler's owner
            // is told that the enabled state may have changed.
            if (self && self->activeChange_) self->activeChange_();
            return done();
        }));
}

// Taking the handlers off the bus keeps it from holding on to callbacks of a destroyed plugin.
void PiggyBankHomeIconPlugin::OnDestroy() {
    for (auto& off : subscriptions_)
        if (off) off();
    subscriptions_.clear();
}

// Looks the component up on each call, so the result is null before the icon is made and after it
// is destroyed. Callers must test it and should not keep it across a wait.
ArtPiggyBankIconPrefab* PiggyBankHomeIconPlugin::IconView() const {
    return icon_ ? icon_->GetComponent<ArtPiggyBankIconPrefab>() : nullptr;
}

void PiggyBankHomeIconPlugin::CreateGameObject(std::function<void(engine::GameObject*)> onResult,
                                               engine::GameObject* parent) {
    // Loading takes several frames, so both the plugin and the parent are passed as references
    // that can be tested afterwards.
    RuvelCoroutine::StartCoroutine(
        Create(this, std::move(onResult), engine::Ref<engine::GameObject>(parent)));
}

engine::Routine PiggyBankHomeIconPlugin::Create(engine::Ref<PiggyBankHomeIconPlugin> self,
                                                std::function<void(engine::GameObject*)> onResult,
                                                engine::Ref<engine::GameObject> parent) {
    // Each way out of the loading stage answers once, with null on failure, so the caller is not
    // left waiting for an icon. Capturing by reference works because the parameter lives in the
    // coroutine's frame.
    auto answer = [&onResult](engine::GameObject* object) {
        if (onResult) onResult(object);
    };
    std::shared_ptr<ArtCore::ArtOpenContext> ctx;
    try {
        ctx = NewOpenContext("PiggyBankHomeIconPlugin.Create");
    } catch (...) {
        Fatal("PiggyBankHomeIconPlugin OnCreateGameObject: no context", std::current_exception());
        answer(nullptr);
        co_return;
    }
    auto opened = std::make_shared<ArtCore::OpenedView<ArtPiggyBankIconPrefab>>();
    // Remembered before the wait, because afterwards an empty reference could mean either that no
    // parent was given, which is allowed, or that the parent was destroyed, which cancels the
    // icon.
    const bool hadParent = static_cast<bool>(parent);
    engine::Routine opening = ArtCore::OpenInto(opened, ctx, IconAddress);
    co_yield std::move(opening);
    if (!opened->view || !self) {
        Fatal("PiggyBankHomeIconPlugin OnCreateGameObject: " + engine::ExceptionMessage(opened->error));
        answer(nullptr);
        co_return;
    }
    engine::Ref<engine::GameObject> object(opened->view->ViewObject());
    // Made without a parent, so a home page that goes while the icon loads takes nothing with it.
    if (hadParent && !parent) {
        engine::Object::Destroy(object.Get());
        answer(nullptr);
        co_return;
    }
    if (parent) ArtTile::Outlet::PlaceIconInSlot(*object.Get(), *parent.Get());
    // Refresh finds the icon through this field, so it has to be set first. Answering after
    // Refresh hands the caller an icon that is already filled in.
    self->icon_ = object;
    self->Refresh();
    answer(object.Get());
    const ArtCore::IArtKey<>* click = &ArtActivityPiggyBank::Def::IPiggyBankIconPrefab::actionOnClickIcon;
    auto observer = opened->view->On({click});
    const ArtCore::ObserverLease lease{observer};
    for (;;) {
        auto arrived = std::make_shared<const ArtCore::IArtKey<>*>(nullptr);
        engine::Routine next = observer->Next([arrived](const ArtCore::IArtKey<>* key) { *arrived = key; });
        co_yield std::move(next);
        if (!*arrived || !object) co_return;
        // The click is followed to its end before the loop asks for the next key, so this loop
        // opens one popup at a time.
        engine::Routine clicked = IconClick();
        co_yield std::move(clicked);
    }
}

engine::Routine PiggyBankHomeIconPlugin::IconClick() {
    // Offline, the player gets a tip and no popup is opened.
    if (!QxFramework::NetworkUtils::IsNetworkAvailable()) {
        Corvane::Home::IHomeServices::Instance().ShowTips(
            Text(151012, "You need an internet connection to see your progress!"), 3);
        co_return;
    }
    HomePopupData data;
    data.ProductId = PiggyBankStore::GetConfig()->ProductId().value_or("");
    data.AutoPopup = false;
    // The icon's asset goes after its popup, as the flow's does.
    engine::Routine open = OpenHome(std::move(data), true);
    co_yield std::move(open);
}

void PiggyBankHomeIconPlugin::UpdateGameObject(engine::GameObject* viewGameObject) {
    // An object without the icon view is ignored, and the plugin keeps the icon it had.
    if (!viewGameObject || !viewGameObject->GetComponent<ArtPiggyBankIconPrefab>()) return;
    icon_ = engine::Ref<engine::GameObject>(viewGameObject);
    Refresh();
}

void PiggyBankHomeIconPlugin::Refresh() {
    auto* icon = IconView();
    auto data = icon ? icon->Data() : nullptr;
    if (!data) return;
    const Config& config = *PiggyBankStore::GetConfig();
    const PiggyBankRecord record = PiggyBankStore::Read();
    const std::int32_t shown = ShownCoinCount(record);
    const auto& s = icon->Scheme();
    s.coinStr.Set(nullptr, *data, Logic::Object(std::to_string(shown)));
    s.fullStr.Set(nullptr, *data, Logic::Object(Text(102000, "Full")));
    s.fullState.Set(nullptr, *data, Logic::Object(shown >= IconFullCount(config, record.BuyCount)));
    // While dropped coins are waiting to be collected the icon is set to "Stop", and the fly-in's
    // start act moves it on. With nothing pending it gets "Start".
    s.animName.Set(nullptr, *data,
                   Logic::Object(std::string(record.AddCount > 0 ? ArtActivityPiggyBank::Def::AnimStop
                                                                 : ArtActivityPiggyBank::Def::AnimStart)));
}

// This and the two methods below read the same config values as the icon plugin, so the collect
// animation is matched to the same activity and slot.
std::int32_t PiggyBankHomeIconCollectPlugin::ActivityId() const {
    return PiggyBankStore::GetConfig()->ActivityId();
}

IconLocationType PiggyBankHomeIconCollectPlugin::Location() const {
    return static_cast<IconLocationType>(PiggyBankStore::GetConfig()->IconLocation());
}

std::int32_t PiggyBankHomeIconCollectPlugin::LocationIndex() const {
    return PiggyBankStore::GetConfig()->IconPriority();
}

// There is nothing to load, so the callback runs straight away; co_return is what makes this
// function a coroutine.
engine::Routine PiggyBankHomeIconCollectPlugin::Load(std::function<void()> finishCb) {
    if (finishCb) finishCb();
    co_return;
}

// Coins dropped but not yet shown as collected. The number falls to zero when the icon plugin
// handles the end of the fly-in.
std::int32_t PiggyBankHomeIconCollectPlugin::GetCollectNumber() {
    return PiggyBankStore::Read().AddCount;
}

engine::ui::Text* PiggyBankHomeIconCollectPlugin::FlyLabel() const {
    return fly_ ? fly_->GetComponent<engine::ui::Text>() : nullptr;
}

engine::Routine PiggyBankHomeIconCollectPlugin::Play(float delay, std::function<void()> finishCb) {
    engine::Ref<PiggyBankHomeIconCollectPlugin> self = this;
    engine::WaitSeconds wait(delay);
    co_yield std::move(wait);
    // The icon plugin has to sit on the same object as this one, since the icon is reached through
    // it.
    auto* iconPlugin = self ? self->GetComponent<PiggyBankHomeIconPlugin>() : nullptr;
    auto* icon = iconPlugin ? iconPlugin->IconView() : nullptr;
    // With no icon to fly to, the animation is skipped, but the callback still runs so that the
    // caller's sequence goes on.
    if (!icon) {
        if (finishCb) finishCb();
        co_return;
    }
    // Created as a child of the icon's object, so the label is placed relative to the icon and
    // goes away with it.
    auto* rect = engine::ui::RectTransform::Create("PiggyBankCollect", icon->GetGameObject());
    rect->SetSizeDelta({140, 40});
    rect->SetAnchoredPosition({0, -120});
    auto* label = rect->GetGameObject()->AddComponent<engine::ui::Text>();
    label->SetFontSize(30);
    // Keeps the label from catching clicks meant for the icon underneath.
    label->SetRaycastTarget(false);
    label->SetAlignment(engine::ui::TextAnchor::MiddleCenter);
    // The number must be read before the end act is sent, because its handler sets AddCount to
    // zero.
    label->SetText("+" + std::to_string(self->GetCollectNumber()));
    self->fly_ = engine::Ref<engine::GameObject>(rect->GetGameObject());
    auto* bus = Zur::IZurActService::GetInstance();
    if (bus) bus->Act(Zur::ActPiggyBankCollectAnimStart{});
    engine::WaitSeconds flight(FlightSeconds);
    co_yield std::move(flight);
    if (bus) {
        // The end act starts the icon's count-up. Its routine is awaited before the label is
        // removed and the caller is told.
        engine::Routine arrived = bus->WaitForAct(Zur::ActPiggyBankCollectAnimEnd{});
        co_yield std::move(arrived);
    }
    // Either the plugin or the label can have gone during the flight. The callback below runs in
    // both cases.
    if (self && self->fly_) engine::Object::Destroy(self->fly_.Get());
    if (finishCb) finishCb();
}

void RegisterPiggyBankComponents() {
    using engine::view::ComponentFields;
    using engine::view::ComponentRegistry;
    ArtActivityPiggyBank::Art::RegisterPiggyBankViews();
    // The names given here are those the module's assets use for their components. Only this one
    // takes a field from its asset: the popup's address, for which OnOpen has a default when it is
    // empty.
    ComponentRegistry::Register<HomeLogicScript>("HomeLogicScript",
                                                 [](engine::Component& c, const ComponentFields& f) {
                                                     static_cast<HomeLogicScript&>(c).View = f.String("View");
                                                 });
    // These components have no fields to fill from an asset, hence the empty setters.
    ComponentRegistry::Register<ActivityPiggyBankTileController>("ActivityPiggyBankTileController", {});
    ComponentRegistry::Register<ActivityPiggyBankDataService>("ActivityPiggyBankDataService", {});
    ComponentRegistry::Register<PiggyBankLuaRule>("PiggyBankLuaRule", {});
    ComponentRegistry::Register<DataMigrationPlugin>("DataMigrationPlugin", {});
    ComponentRegistry::Register<PiggyBankHomeIconPlugin>("PiggyBankHomeIconPlugin", {});
    ComponentRegistry::Register<PiggyBankHomeIconCollectPlugin>("PiggyBankHomeIconCollectPlugin", {});
    ComponentRegistry::Register<ArtTileFlowChancePlugin>("ArtTileFlowChancePlugin", {});
    ComponentRegistry::Register<ActivityPiggyBankLogicScript>("ActivityPiggyBankLogicScript", {});
}

}  // namespace ZurActivityPiggyBank
