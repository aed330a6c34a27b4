/*
 * Puts the race's entrance on the home screen and keeps it in step with the race. CreateGameObject
 * starts a routine that opens the shared icon; once it is placed, Hold remembers it and
 * OnUpdateIconData fills it, and UpdateGameObject takes the same two steps for a view that already
 * exists. A once-a-second tick then compares the enabled state with the last one seen and
 * refreshes the icon after the race's end. The race's times come from DivoVaruvMainLogic, looked
 * up anew on each use, and the join flag from the shared scheme.
 */
#include "activities/blitz_quest/ball_blitz/divo_varuv_home_icon_plugin.h"

#include <algorithm>
#include <exception>
#include <memory>
#include <utility>

#include "activities/blitz_quest/ball_blitz/ball_blitz_data.h"
#include "activities/blitz_quest/ball_blitz/divo_varuv_collect_item_plugin.h"
#include "activities/blitz_quest/ball_blitz/divo_varuv_main_logic.h"
#include "activities/blitz_quest/ball_blitz/divo_varuv_popups.h"
#include "activities/blitz_quest/ball_blitz/views/art_divo_varuv_views.h"
#include "core/log/log_manager.h"
#include "core/logic/pb/boot.h"
#include "engine/exception_text.h"
#include "engine/game_object.h"
#include "engine/time.h"
#include "home/popup_stack/outlet/icon_slot_fit.h"
#include "home/tile_art/activity_icon_open.h"
#include "home/tile_art/art_activity_icon.h"
#include "launch/framework/bootstrap/bootstrap.h"
#include "launch/language/language_manager.h"
#include "ui_binding/views/art_open_context.h"
#include "ui_binding/views/open_into.h"
#include "ui_kit/views/art_anchor_view.h"

namespace ZurActivityDivoVaruv {

namespace {

using ArtTile::ArtActivityIcon::ArtActivityIconUIPrefab;
using ArtTile::ArtActivityIcon::IconData;
using ZurActivityDivoVaruvInterface::Scheme;

// Null when the logic is not found under the bootstrap, so callers test it before use.
DivoVaruvMainLogic* Logic() {
    return Corvane::Assets::Bootstrap::GetComponentInChildren<DivoVaruvMainLogic>(false);
}

}  // namespace

std::int32_t DivoVaruvHomeIconPlugin::ActivityId() const {
    auto* config = Config();
    return config ? config->ActivityType() : 0;
}

// Without a config the location is 1, which IconDataOf turns into a "Top" mask.
ArtTile::Outlet::ArtTileHomeActivityLocation DivoVaruvHomeIconPlugin::Location() const {
    auto* config = Config();
    return static_cast<ArtTile::Outlet::ArtTileHomeActivityLocation>(
        config ? static_cast<int>(config->IconLocation()) : 1);
}

std::int32_t DivoVaruvHomeIconPlugin::LocationIndex() const {
    auto* config = Config();
    return config ? config->IconPriority() : 0;
}

// A joined race keeps its icon after the window closes, so the player can still open it until
// ActivityEnd clears HasJoin. Before joining, only an open loop shows it.
bool DivoVaruvHomeIconPlugin::ActivityEnabled() const {
    auto* config = Config();
    auto* logic = Logic();
    return config && config->Enabled() && logic && (logic->CheckActivityAvailable() || Scheme().HasJoin.As());
}

ArtActivityIconUIPrefab* DivoVaruvHomeIconPlugin::IconView() const {
    return icon_ ? icon_->GetComponent<ArtActivityIconUIPrefab>() : nullptr;
}

ArtActivityDivoVaruv::Art::ArtDivoVaruvIconPrefab* DivoVaruvHomeIconPlugin::EventIcon() const {
    return icon_ ? icon_->GetComponentInChildren<ArtActivityDivoVaruv::Art::ArtDivoVaruvIconPrefab>(true)
                 : nullptr;
}

void DivoVaruvHomeIconPlugin::Hold(engine::GameObject* view) {
    icon_ = engine::Ref<engine::GameObject>(view);
    // UpdateGameObject may pass a view that was held before, so the anchor is added only when
    // there is none.
    if (!view->GetComponent<ArtCore::ArtAnchorView>())
        view->AddComponent<ArtCore::ArtAnchorView>()->SetAnchorKey(
            static_cast<int>(ArtConst::ArtAnchorType::ActivityIconDivoVaruv));
    // Handed over on every hold: after a change of view the collect plugin would otherwise keep
    // the old view's icon.
    if (auto* collect = Corvane::Assets::Bootstrap::GetComponentInChildren<DivoVaruvCollectItemPlugin>(false))
        collect->IconPrefab = engine::Ref<ArtActivityDivoVaruv::Art::ArtDivoVaruvIconPrefab>(EventIcon());
}

void DivoVaruvHomeIconPlugin::CreateGameObject(std::function<void(engine::GameObject*)> onResult,
                                               engine::GameObject* parent) {
    StartRoutine(Create(this, std::move(onResult), engine::Ref<engine::GameObject>(parent)));
}

// Static, with a Ref in place of `this`: the plugin may be destroyed while the icon is still
// opening, so `alive`, `placed` and `clicked` each test `self` first.
engine::Routine DivoVaruvHomeIconPlugin::Create(engine::Ref<DivoVaruvHomeIconPlugin> self,
                                                std::function<void(engine::GameObject*)> onResult,
                                                engine::Ref<engine::GameObject> parent) {
    ArtTile::ActivityIconOpen spec;
    spec.route = "DivoVaruvHomeIconPlugin.CreateGameObject";
    spec.uri = ArtActivityDivoVaruv::Art::IconPath;
    spec.failed = [](std::exception_ptr error, bool noContext) {
        Basic::Log::LogManager::LogFatal(
            "DivoVaruvHomeIconPlugin OnCreateGameObject: " +
                (noContext ? std::string("no context") : engine::ExceptionMessage(error)),
            error, "Activity", "P1");
    };
    spec.alive = [self] { return static_cast<bool>(self); };
    spec.placed = [self](engine::Ref<engine::GameObject> icon) -> engine::Routine {
        if (self && icon) {
            self->Hold(icon.Get());
            self->OnUpdateIconData();
        }
        co_return;
    };
    spec.clicked = [self]() -> engine::Routine {
        if (!self) co_return;
        engine::Routine clicked = self->OnClickIcon();
        co_yield std::move(clicked);
    };
    engine::Routine open = ArtTile::OpenActivityIcon(std::move(spec), std::move(parent), std::move(onResult));
    co_yield std::move(open);
}

engine::Routine DivoVaruvHomeIconPlugin::OnClickIcon() {
    // Read at the tap, not when the icon was made, so joining in between changes which popup
    // opens.
    const bool joined = Scheme().HasJoin.As();
    engine::Routine open = OpenModuleScript("DivoVaruvHomeIconPlugin.OpenProgressPopup",
                                            joined ? ProgressPopupPath : StartPopupPath, true);
    co_yield std::move(open);
}

void DivoVaruvHomeIconPlugin::UpdateGameObject(engine::GameObject* viewGameObject) {
    if (!viewGameObject || !viewGameObject->GetComponent<ArtActivityIconUIPrefab>()) return;
    Hold(viewGameObject);
    OnUpdateIconData();
}

IconData DivoVaruvHomeIconPlugin::IconDataOf(std::int32_t activityId, const QxFramework::DateTime& end,
                                             const QxFramework::DateTime& now, std::int32_t location) {
    IconData icon;
    icon.Id = activityId;
    icon.StatusUiType = "Countdown";
    // Both ends are local wall-clock times: no zone is applied.
    const std::int64_t seconds = (end.Ticks() - QxFramework::DateTimeUtils::UnixEpoch.Ticks()) / 10'000'000;
    // The value is the end as seconds since 1970, not the time left: an end at 00:01:30 on 1
    // January 1970 gives 90. A tick is 100 ns, hence the division by ten million, and the clamp
    // keeps far dates inside 32 bits.
    icon.CountdownTime = static_cast<std::int32_t>(std::clamp<std::int64_t>(seconds, INT32_MIN, INT32_MAX));
    icon.AngleMaskDirection = location == 2 ? "Left" : location == 3 ? "Right" : "Top";
    // An end equal to `now` already reads as finished; the status then replaces the countdown set
    // above.
    if (end.Ticks() <= now.Ticks()) {
        icon.StatusUiType = "Activity";
        icon.StatusText =
            Basic::Language::LanguageManager::Instance().GetTextWithId(FinishedTextId, "finished");
    }
    return icon;
}

void DivoVaruvHomeIconPlugin::OnUpdateIconData() {
    auto* view = IconView();
    auto data = view ? view->Data() : nullptr;
    auto* logic = Logic();
    if (!data || !logic) return;
    // Kept in the member because Update compares it with the clock to see when the race has ended.
    endTime = logic->GetActivityEndTime();
    view->Scheme().iconData.Set(
        nullptr, *data,
        Logic::Object::Make<IconData>(IconDataOf(ActivityId(), endTime, QxFramework::DateTime::Now(),
                                                 static_cast<std::int32_t>(Location()))));
}

void DivoVaruvHomeIconPlugin::Update() {
    // Unscaled time keeps the check running about once a second even when game time is slowed or
    // paused.
    tick_ += static_cast<float>(engine::Time::UnscaledDeltaTime());
    if (tick_ < 1) return;
    tick_ = 0;
    // A loop that opens or a race that clears changes whether the entrance shows the icon.
    const bool enabled = ActivityEnabled();
    // The first tick has nothing to compare with and only records the state; later ticks call the
    // handler on a change alone.
    if (seenEnabled_ && *seenEnabled_ != enabled && activeChange_) activeChange_();
    seenEnabled_ = enabled;
    // While the race runs nothing is redrawn here. Once it is over, the lines below repeat on each
    // one-second pass.
    if (!icon_ || endTime.Ticks() > QxFramework::DateTime::Now().Ticks()) return;
    // Past the end: the race's clean-up asks the entrance to look again.
    if (auto* logic = Logic()) logic->RefreshAction = activeChange_;
    OnUpdateIconData();
}

}  // namespace ZurActivityDivoVaruv
