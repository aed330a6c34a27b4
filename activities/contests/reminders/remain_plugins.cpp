/*
 * Works out what a player would lose by quitting a level and presents it in two steps. Calculate
 * has to run first: it resets the stored facts and lets the event's Collect fill them from the
 * host or from saved data. StepFirst turns them into at most one item, while StepSecond opens a
 * reward view and fills its data; both answer through their callback, with an empty list when
 * there is nothing to show. Values supplies the currency and the priorities from the event's
 * config, and a shared reminder config supplies the switches and the progress limit.
 */
#include "activities/contests/reminders/remain_plugins.h"

#include <exception>
#include <memory>
#include <stdexcept>
#include <string>
#include <tuple>
#include <utility>

#include "activities/contests/reminders/remain_views.h"
#include "activities/duze_vezu_system.h"
#include "activities/streaks/props_carnival/props_carnival_data.h"
#include "activities/streaks/sweet_flight/sweet_flight_data.h"
#include "engine/game_object.h"
#include "launch/framework/bootstrap/bootstrap.h"
#include "launch/language/language_manager.h"
#include "modules/configs/interfaces/event_config_interfaces.h"
#include "modules/host/i_zur_tile_temp.h"
#include "shop/retention/zur_remain_interface_config.h"
#include "ui_binding/views/i_art_language_service.h"
#include "ui_binding/views/i_art_prefab.h"

namespace Corvane::Activities::Contests {

namespace {

using ArtRemain::Item;
using RemainConfig = Launch::Modules::Zur::IZurRemainInterfaceConfig;

// Null when no reminder config is placed; its readers then take both switches as off and the limit
// as 0.
const RemainConfig* Remain() {
    return Assets::Bootstrap::GetComponentInChildren<RemainConfig>(true);
}

// Asks the language service if there is one and the language manager otherwise. StepSecond treats
// an empty result as a missing name and shows nothing.
std::string NameText(std::int32_t name) {
    if (auto* language = ArtCore::IArtLanguageService::Instance()) return language->Get(name, "");
    return Basic::Language::LanguageManager::Instance().GetTextWithId(name, "");
}

ArtCurrency::Def::CurrencyInfoPtr Count(std::int32_t count) {
    auto info = std::make_shared<ArtCurrency::Def::CurrencyInfo>();
    info->Count = count;
    return info;
}

// The event plug-ins further down reach this by its qualified name from other namespaces, which
// works because members of an unnamed namespace are visible in the namespace around it.
template <class Config>
const Config* Find() {
    return Assets::Bootstrap::GetComponentInChildren<Config>(true);
}

}  // namespace

bool RemainPlugin::FirstStepSwitch() {
    const auto* config = Remain();
    return config && config->FirstStepSwitch();
}

bool RemainPlugin::SecondStepSwitch() {
    const auto* config = Remain();
    return config && config->SecondStepSwitch();
}

std::int32_t RemainPlugin::ProgressLimit() {
    const auto* config = Remain();
    // A limit of 0 holds back no level whose progress is 0 or more; without a config it is the
    // switches, then false, that close the steps.
    return config ? config->ProgressLimit() : 0;
}

std::int32_t RemainPlugin::Priority1() const {
    return Values().step1Priority;
}

std::int32_t RemainPlugin::Priority2() const {
    return Values().step2Priority;
}

engine::Routine RemainPlugin::Calculate(Zur::ZurDoneCallback, std::shared_ptr<Zur::IZurContext>,
                                        ZurGameCalculateInterface::ContextPtr inContext) {
    // Cleared before the context is looked at, so that a call without one does not leave an
    // earlier level's facts for the steps to show.
    facts_ = {};
    if (inContext) {
        facts_.levelProgress = inContext->Progress;
        // The host may be null here. The overrides that use it test for that, and those of the two
        // streak events do not use it.
        Collect(*inContext, Assets::Bootstrap::GetComponentInChildren<ZurTile::IZurTileTemp>(), facts_);
    }
    // Nothing is waited for; this statement is what makes the function a coroutine.
    co_return;
}

engine::Routine RemainPlugin::StepFirst(ArtRemain::ItemsCallback cb, bool ignoreLimits) const {
    std::vector<Item> items;
    // The limit is inclusive: with a limit of 50 and the switch on, a progress of 50 passes and 49
    // does not, unless the limits are ignored.
    const bool allowed = ignoreLimits || (facts_.levelProgress >= ProgressLimit() && FirstStepSwitch());
    // The count is tested even when the limits are ignored, so the flag cannot produce an item
    // when nothing was collected.
    if (allowed && facts_.collectNum >= 1) {
        const Currency currency = Values();
        // The null is the place of the count, so the item names the currency but not how much of
        // it would be lost.
        items.push_back(Item{currency.type, currency.name, nullptr, std::nullopt});
    }
    // Called with an empty list too, so that a caller waiting for the answer can go on.
    if (cb) cb(nullptr, std::move(items));
    co_return;
}

// Checks the conditions, opens the view, fills its data and answers. Each way out answers exactly
// once before it ends, and a new one must do the same or the caller is left waiting. A closed
// switch or a missing host gives an empty list without an error; only a failed opening reports
// one.
engine::Routine RemainPlugin::StepSecond(ArtRemain::ViewsCallback cb, ArtRemain::OpenContextPtr ctx,
                                         engine::Transform* parent, const char* address,
                                         RewardView kind) const {
    // Holding the callback by reference is sound because a coroutine keeps its by-value parameters
    // in its frame, so the callback outlives the wait below.
    auto answer = [&cb](std::exception_ptr error, std::vector<ArtCore::IArtPrefab*> views) {
        if (cb) cb(std::move(error), std::move(views));
    };
    // Copied before the wait, since Calculate may run again and reset the stored facts while the
    // view is opening.
    const RemainFacts facts = facts_;
    const Currency currency = Values();
    // The collected number is not asked for, because the balloon rise and the Duze Vezu leave it
    // unset. The optional is tested for a value before its content is read.
    if (facts.levelProgress < ProgressLimit() || !SecondStepSwitch() || !facts.rewardStr ||
        facts.rewardStr->empty() || NameText(currency.name).empty()) {
        answer(nullptr, {});
        co_return;
    }
    // Needed only to parse the reward, but looked up before the opening so that no view is opened
    // that could not be filled.
    auto* host = Assets::Bootstrap::GetComponentInChildren<ZurTile::IZurTileTemp>();
    if (!host) {
        answer(nullptr, {});
        co_return;
    }
    // The callback holds its own share of these two objects, so it can still write its result if
    // this routine has ended by then.
    auto opened = std::make_shared<std::pair<ArtCore::IArtPrefab*, std::exception_ptr>>();
    auto alive = std::make_shared<engine::Ref<engine::GameObject>>();
    engine::Routine opening = ArtCore::IArtPrefab::Open<ArtCore::IArtPrefab>(
        std::move(ctx), address, Logic::Object{},
        [opened, alive](ArtCore::IArtPrefab* view, std::exception_ptr error) {
            opened->first = view;
            opened->second = std::move(error);
            // The plain view pointer cannot tell whether its object still exists when the routine
            // resumes; this reference is tested for that first.
            if (view) *alive = engine::Ref<engine::GameObject>(view->ViewObject());
        });
    co_yield std::move(opening);
    auto* view = *alive ? opened->first : nullptr;
    // Three failures meet here: the object is gone, an error was reported, or the view has no data
    // to fill. A reported error is passed on as it is; otherwise one naming the address is made,
    // so a failed opening is never mistaken for nothing to show.
    if (!view || opened->second || !view->Data()) {
        answer(opened->second
                   ? opened->second
                   : std::make_exception_ptr(std::runtime_error(std::string(address) + " did not open")),
               {});
        co_return;
    }
    // Without a parent the view stays where the opening put it.
    if (parent) view->ViewObject()->SetParent(parent->GetGameObject());
    // (count, asset id); a box reads as (1, box id).
    const auto [count, assetId] = host->ParseReward(*facts.rewardStr);
    auto& data = *view->Data();
    // Changed, not only written: the view's bindings draw what they are given.
    auto set = [&data](const char* key, const Logic::Object& value) {
        data.SetAndChange(nullptr, {key}, value);
    };
    // A parsed pair of (3, 12) becomes an item of type 12 with a count of 3. The balloon rise's
    // reward also carries the currency's name, where the other kinds pass 0.
    const Logic::Object reward = Logic::Object::Make<Item>(
        Item{assetId, kind == RewardView::BalloonRise ? currency.name : 0, Count(count), std::nullopt});
    // The balloon rise view gets the reward alone. The others receive the same number as maximum
    // and as progress, so a progress of 5 reads as 5 of 5.
    if (kind == RewardView::BalloonRise) {
        set("item", reward);
    } else {
        set("maxProgress", Logic::Object(facts.progress));
        set("progress", Logic::Object(facts.progress));
        set("leftItem", Logic::Object::Make<Item>(Item{currency.type, currency.name, nullptr, std::nullopt}));
        set("item", reward);
        // Only the pass view takes these two: the index from the host's answer and whether the
        // pass is bought.
        if (kind == RewardView::Pass) {
            set("count", Logic::Object(facts.index));
            set("isPlay", Logic::Object(facts.isIap));
        }
    }
    answer(nullptr, {view});
}

}  // namespace Corvane::Activities::Contests

using Corvane::Activities::Contests::RemainFacts;
using Corvane::Activities::Contests::RemainPlugin;
using ZurGameCalculateInterface::Gen::ZurGameCalculateContextBase;

namespace ZurActivityGoldenTreasure {

void ZurActivityGoldenTreasurePlugin::Collect(const ZurGameCalculateContextBase& level,
                                              ZurTile::IZurTileTemp* host, RemainFacts& facts) {
    if (!host) return;
    facts.collectNum = host->GetGoldenTreasureCollectNum(level);
    // An absent reward string stays absent in the facts, so the second step shows nothing even if
    // some treasure was collected.
    std::tie(facts.progress, facts.rewardStr) = host->GetGoldenTreasureReward(level);
}

RemainPlugin::Currency ZurActivityGoldenTreasurePlugin::Values() const {
    const auto* config = Corvane::Activities::Contests::Find<
        ZurActivityGoldenTreasureInterface::Gen::IZurActivityGoldenTreasureInterfaceConfig>();
    // An event without a config falls back to the defaults of Currency, for the priorities too.
    if (!config) return {};
    return {config->CurrencyType(), config->CurrencyName(), config->RemainStep1Priority(),
            config->RemainStep2Priority()};
}

engine::Routine ZurActivityGoldenTreasurePlugin::ArtRemainStepFirst(ArtRemain::ItemsCallback cb,
                                                                    ArtRemain::OpenContextPtr) {
    return StepFirst(std::move(cb), false);
}

engine::Routine ZurActivityGoldenTreasurePlugin::ArtRemainStepSecond(ArtRemain::ViewsCallback cb,
                                                                     ArtRemain::OpenContextPtr ctx,
                                                                     engine::Transform* parent) {
    // The context is moved on because this method has no further use for it; the shared step hands
    // it to the opening.
    return StepSecond(std::move(cb), std::move(ctx), parent, ArtActivityGoldenTreasure::RemainViewAddress,
                      RewardView::Treasure);
}

}  // namespace ZurActivityGoldenTreasure

namespace ZurActivityFlowerFestival {

void ZurActivityFlowerFestivalPlugin::Collect(const ZurGameCalculateContextBase& level,
                                              ZurTile::IZurTileTemp* host, RemainFacts& facts) {
    // The count is enough, as the first step needs neither a reward nor a progress.
    if (host) facts.collectNum = host->GetFlowerFestivalCollectNum(level);
}

RemainPlugin::Currency ZurActivityFlowerFestivalPlugin::Values() const {
    const auto* config = Corvane::Activities::Contests::Find<
        ZurActivityFlowerFestivalInterface::Gen::IZurActivityFlowerFestivalInterfaceConfig>();
    if (!config) return {};
    return {config->CurrencyType(), config->CurrencyName(), config->RemainStep1Priority(),
            config->RemainStep2Priority()};
}

engine::Routine ZurActivityFlowerFestivalPlugin::ArtRemainStepFirst(ArtRemain::ItemsCallback cb,
                                                                    ArtRemain::OpenContextPtr) {
    return StepFirst(std::move(cb), false);
}

}  // namespace ZurActivityFlowerFestival

namespace ZurActivityBalloonRise {

void ZurActivityBalloonRisePlugin::Collect(const ZurGameCalculateContextBase& level,
                                           ZurTile::IZurTileTemp* host, RemainFacts& facts) {
    // Only the reward string is kept, since this event's view shows no progress.
    if (host) facts.rewardStr = host->GetBalloonRiseReward(level).second;
}

RemainPlugin::Currency ZurActivityBalloonRisePlugin::Values() const {
    const auto* config = Corvane::Activities::Contests::Find<ZurActivityBalloonRiseInterfaceConfig>();
    if (!config) return {};
    // The type and the first priority stay 0: the second step uses only the name for this kind,
    // and no first step is defined for it here.
    return {0, config->currencyName, 0, config->remainStep2Priority};
}

std::int32_t ZurActivityBalloonRisePlugin::GetStepSecondPriority() const {
    return Priority2();
}

engine::Routine ZurActivityBalloonRisePlugin::ArtRemainStepSecond(ArtRemain::ViewsCallback cb,
                                                                  ArtRemain::OpenContextPtr ctx,
                                                                  engine::Transform* parent) {
    return StepSecond(std::move(cb), std::move(ctx), parent, ArtActivityBalloonRise::RemainViewAddress,
                      RewardView::BalloonRise);
}

}  // namespace ZurActivityBalloonRise

namespace ZurActivityDuzeVezu {

void ZurActivityDuzeVezuPlugin::Collect(const ZurGameCalculateContextBase& level, ZurTile::IZurTileTemp* host,
                                        RemainFacts& facts) {
    if (!host) return;
    // The fourth value, the host's own flag for a bought pass, is dropped here and worked out
    // below instead.
    std::tie(facts.progress, facts.index, facts.rewardStr, std::ignore) = host->GetDuzeVezuReward(level);
    // The host's answer never says whether the pass is bought; the pass's end time does (0 without).
    const auto pass = std::dynamic_pointer_cast<Corvane::Activities::IDuzeVezuSystem>(
        Corvane::Activities::ActivityZurHelper::GetSystem(
            Corvane::Activities::IDuzeVezuSystem::ActivityType));
    // The cast gives null when there is no such system or it has another type, and the pass then
    // counts as not bought.
    facts.isIap = pass && pass->GetDuzeVezuExpirationUtcTime() > 0;
}

RemainPlugin::Currency ZurActivityDuzeVezuPlugin::Values() const {
    const auto* config = Corvane::Activities::Contests::Find<
        ZurActivityDuzeVezuInterface::Gen::IZurActivityDuzeVezuInterfaceConfig>();
    if (!config) return {};
    // The config gives only the type and the name; both priorities are fixed here, with 0 for the
    // first step, which this event does not define.
    return {config->CurrencyType(), config->CurrencyName(), 0, 90};
}

engine::Routine ZurActivityDuzeVezuPlugin::ArtRemainStepSecond(ArtRemain::ViewsCallback cb,
                                                               ArtRemain::OpenContextPtr ctx,
                                                               engine::Transform* parent) {
    return StepSecond(std::move(cb), std::move(ctx), parent, ArtActivityDuzeVezu::RemainViewAddress,
                      RewardView::Pass);
}

}  // namespace ZurActivityDuzeVezu

namespace ZurActivityZodidAzodadev {

void ZodidAzodadevRemainPlugin::Collect(const ZurGameCalculateContextBase&, ZurTile::IZurTileTemp*,
                                        RemainFacts& facts) {
    const auto* config = Corvane::Activities::Contests::Find<
        ZurActivityZodidAzodadevInterface::Gen::IZurActivityZodidAzodadevInterfaceConfig>();
    // Switched off or without a config, the event leaves the facts reset, whatever its saved
    // record says.
    if (!config || !config->Enabled()) return;
    auto& saved = ZurActivityZodidAzodadevInterface::Scheme();
    // The booster reward is active.
    // An unset record (target 0) has no reward to lose.
    const std::int32_t target = saved.TargetProgress.As();
    // The 1 is a flag, just enough for the first step's test. With a target of 5, a progress of 5
    // gives 1 and 4 gives 0; a target of 0 gives 0 although an unset progress would equal it.
    facts.collectNum = target > 0 && saved.CurProgress.As() == target ? 1 : 0;
}

RemainPlugin::Currency ZodidAzodadevRemainPlugin::Values() const {
    const auto* config = Corvane::Activities::Contests::Find<
        ZurActivityZodidAzodadevInterface::Gen::IZurActivityZodidAzodadevInterfaceConfig>();
    // The first step's priority is 1 with or without a config, so only the currency is lost when
    // none is placed.
    if (!config) return {0, 0, 1, 0};
    return {config->CurrencyType(), config->CurrencyName(), 1, 0};
}

engine::Routine ZodidAzodadevRemainPlugin::ArtRemainStepFirst(ArtRemain::ItemsCallback cb,
                                                              ArtRemain::OpenContextPtr) {
    return StepFirst(std::move(cb), false);
}

}  // namespace ZurActivityZodidAzodadev

namespace ZurActivityDivozAdudoz {

void DivozAdudozRemainPlugin::Collect(const ZurGameCalculateContextBase&, ZurTile::IZurTileTemp*,
                                      RemainFacts& facts) {
    const auto* config = Corvane::Activities::Contests::Find<
        ZurActivityDivozAdudozInterface::Gen::IZurActivityDivozAdudozInterfaceConfig>();
    if (!config || !config->Enabled()) return;
    // Again a flag and not an amount: 1 while the saved state is the gaming one, and 0 in any
    // other state.
    facts.collectNum = ZurActivityDivozAdudozInterface::Scheme().State.As() ==
                               ZurActivityDivozAdudoz::DivozAdudozConst::StateInGaming
                           ? 1
                           : 0;
}

RemainPlugin::Currency DivozAdudozRemainPlugin::Values() const {
    const auto* config = Corvane::Activities::Contests::Find<
        ZurActivityDivozAdudozInterface::Gen::IZurActivityDivozAdudozInterfaceConfig>();
    // With a config the first priority is the icon's priority; 10 takes its place without one.
    if (!config) return {0, 0, 10, 0};
    return {config->CurrencyType(), config->CurrencyName(), config->IconPriority(), 0};
}

std::int32_t DivozAdudozRemainPlugin::GetStepFirstPriority() const {
    // Goes through Values, so the priority reported here follows the config, or its fallback of
    // 10.
    return Priority1();
}

engine::Routine DivozAdudozRemainPlugin::ArtRemainStepFirst(ArtRemain::ItemsCallback cb,
                                                            ArtRemain::OpenContextPtr) {
    // Neither the switch nor the level progress holds this item back.
    return StepFirst(std::move(cb), true);
}

}  // namespace ZurActivityDivozAdudoz
