/*
 * Shows the level-won settlement and waits for the player to leave it. The prefab class turns the
 * data it is given into stars, time, items and title; CollectStarArtHelper opens it, feeds it and
 * listens for its keys. Install hooks OpenActivity into the level-pass popup: it opens the view,
 * sets the data, raises the popup event, loops until a click is accepted, then closes the view and
 * calls the finish callback. Each way out of that routine's code goes through the same finish
 * step, so the level flow can go on after a failure too.
 */
#include "activities/contests/star_chest/ui/collect_star_settlement.h"

#include <algorithm>
#include <charconv>
#include <exception>
#include <stdexcept>
#include <utility>

#include "activities/contests/star_chest/collect_star_system.h"
#include "activities/contests/star_chest/collect_star_zur_helper.h"
#include "core/event_bus/event_bus.h"
#include "core/event_bus/event_param.h"
#include "core/log/log_manager.h"
#include "core/logic/pb/boot.h"
#include "core/routines/ruvel_coroutine.h"
#include "engine/exception_text.h"
#include "engine/game_object.h"
#include "engine/game_object_path.h"
#include "engine/time.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/view/component_registry.h"
#include "engine/waits.h"
#include "launch/language/language_manager.h"
#include "level/popups/triple_in_game_service.h"
#include "level/session/level_end_popups.h"
#include "modules/host/tile_service.h"
#include "ui_binding/views/act_type.h"
#include "ui_binding/views/art_act_service.h"
#include "ui_binding/views/art_open_context.h"
#include "ui_kit/views/art_image_view.h"
#include "ui_kit/widgets/object_template.h"

namespace ArtActivityCollectStar::Art {

namespace {

// Ends with a slash, so a title's name can be appended directly.
constexpr const char* kTopbar =
    "EffectActivityCollectStarSettlementPrefab/UiActivityCollectStarSettlementPrefab/Root/topbar/";

}  // namespace

// Anything other than 1 or 2 shows three stars, including 0 and negative numbers.
std::int32_t ArtActivityCollectStarSettlementPrefab::ShownStars(std::int32_t starCount) {
    return starCount == 1 || starCount == 2 ? starCount : 3;
}

// Has to add up the same waits as PlayStar, because OpenActivity bases its click shield on it.
// With waits of 0.5, 0.4 and 0.3 seconds, two stars take 0.9 plus EndDelay and three take 1.2 plus
// EndDelay.
float ArtActivityCollectStarSettlementPrefab::StarSeconds(std::int32_t starCount) const {
    const std::int32_t shown = ShownStars(starCount);
    return star1Time + (shown >= 2 ? star1To2Time : 0) + (shown >= 3 ? star2To3Time : 0) + EndDelay;
}

// Minutes are not split into hours: 125 gives "2:05", 3600 gives "60:00", and a negative time
// gives "0:00".
std::string ArtActivityCollectStarSettlementPrefab::TimeText(std::int32_t seconds) {
    const std::int32_t whole = std::max(seconds, 0);
    const std::int32_t rest = whole % 60;
    return std::to_string(whole / 60) + ":" + (rest < 10 ? "0" : "") + std::to_string(rest);
}

// Splits the row into shownCount + 1 equal gaps and measures from its middle; position starts at
// 1. With width 400 and three items the gap is 100, so they land at -100, 0 and 100.
float ArtActivityCollectStarSettlementPrefab::ItemX(float width, std::int32_t shownCount,
                                                    std::int32_t position) {
    return width / static_cast<float>(shownCount + 1) * static_cast<float>(position) - width / 2;
}

void ArtActivityCollectStarSettlementPrefab::ShowStar(std::int32_t index) {
    const engine::Ref<engine::ui::Image>* stars[] = {&star1, &star2, &star3};
    // An index outside 0 to 2 or a star missing from the prefab is skipped together with its act.
    if (index < 0 || index > 2 || !*stars[index]) return;
    (*stars[index])->GetGameObject()->SetActive(true);
    static constexpr ArtConst::ActType acts[] = {ArtConst::ActType::TripleCompleteStar1,
                                                 ArtConst::ActType::TripleCompleteStar2,
                                                 ArtConst::ActType::TripleCompleteStar3};
    ArtCore::ArtMonoBehaviour::Act(this, acts[index], {});
}

// Takes a Ref instead of using this, because the view can be destroyed during a wait; self is
// tested after each one before it is touched.
engine::Routine ArtActivityCollectStarSettlementPrefab::PlayStar(
    engine::Ref<ArtActivityCollectStarSettlementPrefab> self, std::int32_t count) {
    const std::int32_t shown = ShownStars(count);
    // Copied before the first wait, so the loop can read its timings without going back to the
    // view.
    const float waits[] = {self->star1Time, self->star1To2Time, self->star2To3Time};
    for (std::int32_t k = 0; k < shown; ++k) {
        co_yield engine::WaitSeconds(waits[k]);
        if (!self) co_return;
        self->ShowStar(k);
    }
    co_yield engine::WaitSeconds(EndDelay);
    if (self) self->StarAniEnd();
}

void ArtActivityCollectStarSettlementPrefab::SetActivityData(const Logic::Object& value) {
    const auto* data = value.As<Def::ActivityData>();
    if (!data) return;
    // The stars are hidden before the routine starts, since ShowStar only ever switches them on.
    for (auto* star : {star1.Get(), star2.Get(), star3.Get()})
        if (star) star->GetGameObject()->SetActive(false);
    StartRoutine(PlayStar(engine::Ref<ArtActivityCollectStarSettlementPrefab>(this), data->Star));
    if (timeText) timeText->SetText(TimeText(data->Time));
}

void ArtActivityCollectStarSettlementPrefab::SetCollectItemData(const Logic::Object& value) {
    const auto* items = value.As<Def::CollectItemDataList>();
    // An empty list returns before the clean-up, so items already placed stay; a list holding only
    // zero counts does clear the row.
    if (!items || items->empty() || !collectContainer) return;
    for (auto& old : placed_)
        if (old) engine::Object::Destroy(old->GetGameObject());
    placed_.clear();
    const auto shown = static_cast<std::int32_t>(std::count_if(
        items->begin(), items->end(), [](const Def::CollectItemData& d) { return d.Count > 0; }));
    // Up to four items keep full size, eight shrink to 0.5, and from fourteen on the floor of 0.3
    // applies (4 / 14 is about 0.29). The zero case avoids the division.
    const float scale = shown == 0 ? 1.0f : std::clamp(4.0f / static_cast<float>(shown), 0.3f, 1.0f);
    auto* row = collectContainer->GetGameObject();
    auto* rowRect = dynamic_cast<engine::ui::RectTransform*>(row->GetTransform());
    // Without a RectTransform the width is 0, and ItemX then puts each item at 0.
    const float width = rowRect ? rowRect->GetRect().width : 0;
    const ArtCore::ObjectTemplate itemTemplate = ArtCore::ObjectTemplate::FromCatalog(ItemTemplatePath);
    // Placed by shown position, so a zero count leaves no gap.
    std::int32_t k = 0;
    for (const auto& item : *items) {
        // Must be the same test as in the count above, so that k runs from 1 to shown and the gaps
        // in ItemX fit.
        if (item.Count <= 0) continue;
        ++k;
        auto* copy = itemTemplate.Instantiate(row);
        if (!copy) continue;
        auto* view = copy->GetComponent<CollectStarItemView>();
        if (view) {
            view->SetCollectItemData(item);
            placed_.emplace_back(view);
        }
        if (auto* rect = dynamic_cast<engine::ui::RectTransform*>(copy->GetTransform()))
            rect->SetAnchoredPosition({ItemX(width, shown, k), 0});
        copy->GetTransform()->localScale = {scale, scale, 1};
    }
}

// 0, 1 and 2 select the names in order; any other value hides all the titles that are found.
void ArtActivityCollectStarSettlementPrefab::SetLevelType(const std::int32_t& levelType) {
    auto* own = GetGameObject();
    const char* names[] = {"title", "hard_title", "super_hard_title"};
    auto* normalText = engine::FindByPath(own, std::string(kTopbar) + "title/title_text");
    for (std::int32_t type = 0; type < 3; ++type) {
        auto* title = engine::FindByPath(own, std::string(kTopbar) + names[type]);
        if (!title) continue;
        title->SetActive(type == levelType);
        // The hard titles have their own text object, so the shown one takes over the normal
        // title's words. The copy is made once, during this call; OpenActivity sets the title
        // before the level type.
        if (type != levelType || type == 0 || !normalText) continue;
        auto* from = normalText->GetComponent<engine::ui::Text>();
        auto* shownText = engine::FindByPath(title, "title_text");
        auto* to = shownText ? shownText->GetComponent<engine::ui::Text>() : nullptr;
        if (from && to) to->SetText(from->GetText());
    }
}

void RegisterCollectStarViews() {
    using engine::view::ComponentFields;
    Gen::ActivityCollectStarSettlementPrefab::Register<ArtActivityCollectStarSettlementPrefab>();
    engine::view::ComponentRegistry::Register<CollectStarItemView>(
        "CollectStarItemView", [](engine::Component& c, const ComponentFields& f) {
            auto& item = static_cast<CollectStarItemView&>(c);
            item.countText = f.RefAs<engine::ui::Text>("countText");
            item.image = f.RefAs<ArtCore::ArtImageView>("image");
        });
}

}  // namespace ArtActivityCollectStar::Art

namespace Corvane::Activity::Systems::CollectStar {

namespace {

using ArtActivityCollectStar::Art::ArtActivityCollectStarSettlementPrefab;
namespace Def = ArtActivityCollectStar::Def;

std::string Text(std::int32_t id, const char* fallback) {
    return Basic::Language::LanguageManager::Instance().GetTextWithId(id, fallback);
}

// Null when there is no tile service; callers test it before asking about the rate alert.
ZurTile::ITileHome* HomeApi() {
    auto* service = ZurTile::TileService::Instance();
    return service ? &service->HomeApi() : nullptr;
}

}  // namespace

Def::CollectItemDataList CollectStarArtHelper::GetCollectItemDatas(const CollectItems& collectItems) {
    Def::CollectItemDataList datas;
    for (const auto& item : collectItems) {
        Def::CollectItemData data;
        const auto count = item.find("count");
        const std::string text = count == item.end() ? std::string() : count->second;
        std::int32_t value = 0;
        const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
        // The whole text has to be a number in range: "12" passes, while "", "12a", "+5" and an
        // overflowing value are logged. Such an item is still added, with the count it had by
        // default, so the list keeps its length and order.
        if (error == std::errc() && end == text.data() + text.size() && !text.empty())
            data.Count = value;
        else
            Basic::Log::LogManager::LogFatal("CollectStarArtHelper: count \"" + text + "\" is not an integer",
                                             nullptr, "Activity", "P2");
        if (auto image = item.find("image"); image != item.end()) data.Image = image->second;
        datas.push_back(std::move(data));
    }
    return datas;
}

void CollectStarArtHelper::InvalidCall() {
    throw std::logic_error("Invalid call");
}

// The opened view or the error reaches the caller through the callback; the routine itself only
// waits for the opening.
engine::Routine CollectStarArtHelper::OpenActivityUI(
    std::shared_ptr<ArtCore::IArtOpenContext> context, Logic::Object data,
    ArtCore::OpenResult<ArtActivityCollectStarSettlementPrefab> callback) {
    engine::Routine open = ArtCore::IArtPrefab::Open<ArtActivityCollectStarSettlementPrefab>(
        std::move(context), SettlementPath, std::move(data), std::move(callback), nullptr, {}, true);
    co_yield std::move(open);
}

engine::Routine CollectStarArtHelper::OpenActivity(CollectItems collectItems, Param param,
                                                   std::function<void()> onShown,
                                                   std::function<void()> finishCb) {
    // Shared by all copies of finish, and set before the callback runs, so finishCb is called at
    // most once even if it leads back here.
    auto finished = std::make_shared<bool>(false);
    auto finish = [finished, finishCb] {
        if (*finished) return;
        *finished = true;
        if (finishCb) finishCb();
    };
    std::shared_ptr<ArtCore::ArtOpenContext> ctx;
    try {
        auto boot = Logic::Pb::IBoot::GetInstance();
        if (!boot) throw std::logic_error("no boot");
        ctx = ArtCore::ArtOpenContext::Make(boot->NewContext(RouteName, ""));
    } catch (...) {
        Basic::Log::LogManager::LogFatal(
            std::string(RouteName) + ": " + engine::ExceptionMessage(std::current_exception()),
            std::current_exception(), "Activity", "P1");
        finish();
        co_return;
    }
    struct Opened {
        engine::Ref<ArtActivityCollectStarSettlementPrefab> view;
        std::exception_ptr error;
    };
    // Lives on the heap and is shared with the callback, so writing the result does not depend on
    // this routine's frame.
    auto opened = std::make_shared<Opened>();
    engine::Routine opening = OpenActivityUI(
        ctx, Logic::Object{}, [opened](ArtActivityCollectStarSettlementPrefab* view, std::exception_ptr e) {
            opened->view = engine::Ref<ArtActivityCollectStarSettlementPrefab>(view);
            opened->error = std::move(e);
        });
    co_yield std::move(opening);
    auto view = opened->view;
    // A view without its data object counts as a failed opening too, because the setters below
    // need it.
    if (!view || !view->Data()) {
        Basic::Log::LogManager::LogFatal(
            std::string(RouteName) + ": " + engine::ExceptionMessage(opened->error), opened->error,
            "Activity", "P1");
        finish();
        co_return;
    }
    // Tests its Ref at the time of the call, so closing a view that is already destroyed does
    // nothing.
    auto close = [view] {
        if (view) view->OnClose();
    };
    std::int32_t stars = 1;
    bool isShieldClick = false;
    double shieldUntil = 0;
    try {
        auto& data = *view->Data();
        const auto& s = view->Scheme();
        s.title.Set(ctx, data, Logic::Object(Text(TitleTextId, "Well Done!")));
        s.continue_.Set(ctx, data, Logic::Object(Text(ContinueTextId, "Continue")));
        // Read before the popup event below is raised: on that popup name
        // CollectStarSystem::OnPopupShown resets the added stars to 0, which would be shown as
        // three stars.
        stars = CollectStarZurHelper::GetAddStarNum();
        s.activityData.Set(ctx, data,
                           Logic::Object::Make<Def::ActivityData>(
                               Def::ActivityData{stars, CollectStarZurHelper::GetRemainingTime()}));
        s.collectItemDatas.Set(
            ctx, data, Logic::Object::Make<Def::CollectItemDataList>(GetCollectItemDatas(collectItems)));
        // Without a param the normal title, type 0, is used.
        s.levelType.Set(ctx, data, Logic::Object(param ? static_cast<std::int32_t>(param->LevelType) : 0));
        auto* home = HomeApi();
        // Clicks are held back only when a rate alert is due, so that the prompt can come after
        // the stars; otherwise the first click closes the view at once.
        isShieldClick = home && home->IsNeedShowRateAlert();
        // The shield never outlives the stars by more than a second, even if their end is lost.
        shieldUntil = engine::Time::RealtimeSinceStartup() + view->StarSeconds(stars) + 1.0;
    } catch (...) {
        Basic::Log::LogManager::LogFatal(
            std::string(RouteName) + ": " + engine::ExceptionMessage(std::current_exception()),
            std::current_exception(), "Activity", "P1");
        close();
        finish();
        co_return;
    }
    Basic::EventBus::EventBus::Trigger("TriggerOnPopupShown",
                                       Basic::EventBus::GenericEventParam<std::int32_t, std::string>(
                                           ActivityCollectStar::CollectStarConst::CollectStarActivityId,
                                           ActivityCollectStar::CollectStarConst::SettlementPopupName));
    using Keys = ArtActivityCollectStar::Def::IActivityCollectStarSettlementPrefab;
    auto observer =
        view->On({&Keys::actionOnClickCollect, &Keys::actionOnClickClose, &Keys::actionOnStarAniEnd});
    if (onShown) onShown();
    auto showPrompt = [] {
        if (auto* home = HomeApi()) home->DisPlayRateAlert();
    };
    for (;;) {
        // A fresh slot for each wait, so a key from the previous round cannot be taken for a new
        // one.
        auto arrived = std::make_shared<const ArtCore::IArtKey<>*>(nullptr);
        engine::Routine next = observer->Next([arrived](const ArtCore::IArtKey<>* key) { *arrived = key; });
        co_yield std::move(next);
        const ArtCore::IArtKey<>* key = *arrived;
        // No key was delivered, so no click can be read from it; the view is closed and param
        // stays as it was.
        if (!key) break;
        // The end of the stars lifts the shield and shows the prompt if one is due, but does not
        // close the view: the loop goes on waiting for a click.
        if (key == &Keys::actionOnStarAniEnd) {
            if (isShieldClick) showPrompt();
            isShieldClick = false;
            continue;
        }
        // The deadline is looked at only when a click arrives. If the stars take 2.5 seconds, a
        // click 3.5 seconds after the data was set shows the prompt and also closes the view; an
        // earlier one, with the star end not yet received, is dropped by the next test.
        if (isShieldClick && engine::Time::RealtimeSinceStartup() >= shieldUntil) {
            showPrompt();
            isShieldClick = false;
        }
        if (isShieldClick) continue;
        // True for the collect button and false for the close button; written before finish, so
        // the callback can already read it.
        if (param) param->IsClickedContinue = key == &Keys::actionOnClickCollect;
        break;
    }
    // Listening stops before the view is closed, and the callback comes last, when OnClose has
    // already been called.
    observer->Dispose();
    close();
    finish();
}

// Registers the view components first, so they are known before the hook can open the prefab. The
// popup's onClose becomes finishCb and thus also runs when the opening fails.
void CollectStarArtHelper::Install() {
    ArtActivityCollectStar::Art::RegisterCollectStarViews();
    TriplePlugin::TripleLevelPassPopupHelp::StarCollectScreen() = [](const CollectItems& items, Param param,
                                                                     std::function<void()> onClose) {
        RuvelCoroutine::StartCoroutine(OpenActivity(items, std::move(param), nullptr, std::move(onClose)));
    };
}

}  // namespace Corvane::Activity::Systems::CollectStar
