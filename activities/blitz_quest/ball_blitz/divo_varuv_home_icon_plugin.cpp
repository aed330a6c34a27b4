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
#include "home/outlet/icon_slot_fit.h"
#include "home/tile_art/art_activity_icon.h"
#include "launch/bootstrap/bootstrap.h"
#include "launch/language/language_manager.h"
#include "ui_binding/views/art_open_context.h"
#include "ui_kit/views/art_anchor_view.h"

namespace ZurActivityDivoVaruv {

namespace {

using ArtTile::ArtActivityIcon::ArtActivityIconUIPrefab;
using ArtTile::ArtActivityIcon::IconData;
using ZurActivityDivoVaruvInterface::Scheme;

DivoVaruvMainLogic* Logic() {
    return Corvane::Assets::Bootstrap::GetComponentInChildren<DivoVaruvMainLogic>(false);
}

}  // namespace

std::int32_t DivoVaruvHomeIconPlugin::ActivityId() const {
    auto* config = Config();
    return config ? config->ActivityType() : 0;
}

ArtTile::Outlet::ArtTileHomeActivityLocation DivoVaruvHomeIconPlugin::Location() const {
    auto* config = Config();
    return static_cast<ArtTile::Outlet::ArtTileHomeActivityLocation>(
        config ? static_cast<int>(config->IconLocation()) : 1);
}

std::int32_t DivoVaruvHomeIconPlugin::LocationIndex() const {
    auto* config = Config();
    return config ? config->IconPriority() : 0;
}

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
    if (!view->GetComponent<ArtCore::ArtAnchorView>())
        view->AddComponent<ArtCore::ArtAnchorView>()->SetAnchorKey(
            static_cast<int>(ArtConst::ArtAnchorType::ActivityIconDivoVaruv));
    if (auto* collect = Corvane::Assets::Bootstrap::GetComponentInChildren<DivoVaruvCollectItemPlugin>(false))
        collect->IconPrefab = engine::Ref<ArtActivityDivoVaruv::Art::ArtDivoVaruvIconPrefab>(EventIcon());
}

void DivoVaruvHomeIconPlugin::CreateGameObject(std::function<void(engine::GameObject*)> onResult,
                                               engine::GameObject* parent) {
    StartRoutine(Create(this, std::move(onResult), engine::Ref<engine::GameObject>(parent)));
}

engine::Routine DivoVaruvHomeIconPlugin::Create(engine::Ref<DivoVaruvHomeIconPlugin> self,
                                                std::function<void(engine::GameObject*)> onResult,
                                                engine::Ref<engine::GameObject> parent) {
    auto answer = [&onResult](engine::GameObject* object) {
        if (onResult) onResult(object);
    };
    std::shared_ptr<ArtCore::ArtOpenContext> ctx;
    try {
        auto boot = Logic::Pb::IBoot::GetInstance();
        if (!boot) throw std::logic_error("no boot");
        ctx = ArtCore::ArtOpenContext::Make(boot->NewContext("DivoVaruvHomeIconPlugin.CreateGameObject", ""));
    } catch (...) {
        Basic::Log::LogManager::LogFatal("DivoVaruvHomeIconPlugin OnCreateGameObject: no context",
                                         std::current_exception(), "Activity", "P1");
        answer(nullptr);
        co_return;
    }
    struct Opened {
        ArtActivityIconUIPrefab* view = nullptr;
        engine::Ref<engine::GameObject> object;
        std::exception_ptr error;
    };
    auto opened = std::make_shared<Opened>();
    const bool hadParent = static_cast<bool>(parent);
    engine::Routine opening = ArtCore::IArtPrefab::Open<ArtActivityIconUIPrefab>(
        ctx, ArtActivityDivoVaruv::Art::IconPath, Logic::Object{},
        [opened](ArtActivityIconUIPrefab* view, std::exception_ptr error) {
            opened->view = view;
            if (view) opened->object = engine::Ref<engine::GameObject>(view->ViewObject());
            opened->error = std::move(error);
        },
        nullptr);
    co_yield std::move(opening);
    if (!opened->view || !opened->object || !self) {
        Basic::Log::LogManager::LogFatal(
            "DivoVaruvHomeIconPlugin OnCreateGameObject: " + engine::ExceptionMessage(opened->error),
            opened->error, "Activity", "P1");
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
    self->Hold(object.Get());
    self->OnUpdateIconData();
    answer(object.Get());
    const ArtCore::IArtKey<>* click =
        &ArtTile::ArtActivityIcon::Def::IActivityIconUIPrefab::actionOnClickIcon;
    auto observer = opened->view->On({click});
    struct Dispose {
        std::shared_ptr<ArtCore::IArtPrefabObserver> observer;
        ~Dispose() {
            if (observer) observer->Dispose();
        }
    } dispose{observer};
    for (;;) {
        auto arrived = std::make_shared<const ArtCore::IArtKey<>*>(nullptr);
        engine::Routine next = observer->Next([arrived](const ArtCore::IArtKey<>* key) { *arrived = key; });
        co_yield std::move(next);
        if (!*arrived || !object || !self) co_return;
        engine::Routine clicked = self->OnClickIcon();
        co_yield std::move(clicked);
    }
}

engine::Routine DivoVaruvHomeIconPlugin::OnClickIcon() {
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
    icon.CountdownTime = static_cast<std::int32_t>(std::clamp<std::int64_t>(seconds, INT32_MIN, INT32_MAX));
    icon.AngleMaskDirection = location == 2 ? "Left" : location == 3 ? "Right" : "Top";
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
    endTime = logic->GetActivityEndTime();
    view->Scheme().iconData.Set(
        nullptr, *data,
        Logic::Object::Make<IconData>(IconDataOf(ActivityId(), endTime, QxFramework::DateTime::Now(),
                                                 static_cast<std::int32_t>(Location()))));
}

void DivoVaruvHomeIconPlugin::Update() {
    tick_ += static_cast<float>(engine::Time::UnscaledDeltaTime());
    if (tick_ < 1) return;
    tick_ = 0;
    // A loop that opens or a race that clears changes whether the entrance shows the icon.
    const bool enabled = ActivityEnabled();
    if (seenEnabled_ && *seenEnabled_ != enabled && activeChange_) activeChange_();
    seenEnabled_ = enabled;
    if (!icon_ || endTime.Ticks() > QxFramework::DateTime::Now().Ticks()) return;
    // Past the end: the race's clean-up asks the entrance to look again.
    if (auto* logic = Logic()) logic->RefreshAction = activeChange_;
    OnUpdateIconData();
}

}  // namespace ZurActivityDivoVaruv
