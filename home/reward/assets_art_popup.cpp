/*
 * Runs one reward view from opening to its last action. Open gets a view from an opener routine,
 * writes the reward into it, then loops, turning each action the view reports into a caller's
 * callback until the actions end. Routines return their results through small shared holders: a
 * callback fills the holder, and the code after the co_yield reads it. ArtRewardView puts the real
 * view behind IRewardUIPrefab, so the loop runs the same with a replaced opener. Close reaches the
 * view through a process-wide slot, while the loop keeps a reference of its own.
 */
#include "home/reward/assets_art_popup.h"

#include <map>

#include "core/logic/context.h"
#include "core/logic/pb/boot.h"
#include "core/logic/value.h"
#include "engine/exception_text.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/ref.h"
#include "ui_binding/views/art_key.h"
#include "ui_binding/views/art_open_context.h"
#include "ui_binding/views/i_art_prefab.h"
#include "ui_kit/animation/animation_script_base.h"
#include "ui_kit/layout/full_screen_click_mask.h"

namespace Corvane::Home::Popup {

namespace {

// Views read the value under these names; the keys stay alive for the views' observers.
const ArtCore::ArtKey<>& KeyNamed(const std::string& name) {
    // One key object per name for the life of the process: SetValue and the observer in NextAction
    // get the same object for the same name. The map is never freed, so no key disappears during
    // static destruction.
    static auto* keys = new std::map<std::string, std::unique_ptr<ArtCore::ArtKey<>>>();
    auto& key = (*keys)[name];
    if (!key) key = std::make_unique<ArtCore::ArtKey<>>(name);
    return *key;
}

std::shared_ptr<Logic::Pb::IContext> RootContext(const std::string& name) {
    // Without a boot object the view still gets a context, a plain one with a new id.
    if (auto boot = Logic::Pb::IBoot::GetInstance()) return boot->NewContext(name);
    return std::make_shared<Logic::Context>(name, Logic::Context::NewID(), "");
}

// The reward view package's view behind the opener's interface.
class ArtRewardView final : public IRewardUIPrefab {
public:
    // The view is not owned. The object reference is taken alongside it so that Alive can tell
    // later whether the pointer may still be used.
    ArtRewardView(ArtCore::IArtPrefab& view, std::shared_ptr<Logic::Pb::IContext> ctx)
        : view_(&view), object_(view.ViewObject()), ctx_(std::move(ctx)) {}

    void SetValue(const std::string& key, const Logic::Object& value) override {
        if (!Alive()) return;
        auto data = view_->Data();
        // A view without data drops the value silently; Open gets no sign of it.
        if (!data) return;
        KeyNamed(key).Set(ctx_, *data, value);
    }

    engine::Routine NextAction(OnAction onAction) override {
        // A view that is gone answers at once with no name, which ends the loop in Open.
        if (!Alive()) {
            onAction(std::nullopt, {});
            return {};
        }
        // The observer is created on the first request and reused for later ones, so both actions
        // are watched by a single subscription per view.
        if (!observer_)
            observer_ = view_->On({&KeyNamed(AssetsArtPopup::ActionOnCloseClick),
                                   &KeyNamed(AssetsArtPopup::ActionOnClaimCompleted)});
        auto openContext = view_->OpenContext();
        // The callback holds the observer and the open context by shared pointer and does not
        // capture this, so it can still answer if this wrapper is released during the wait.
        return observer_->Next([onAction = std::move(onAction), openContext,
                                observer = observer_](const ArtCore::IArtKey<>* key) {
            // A null key means the actions have ended. The observer is disposed here, and Open
            // asks for nothing further after an answer without a name.
            if (!key) {
                observer->Dispose();
                onAction(std::nullopt, {});
                return;
            }
            Logic::Object value = openContext ? openContext->Get(*key) : observer->GetValue();
            onAction(key->Key(), std::move(value));
        });
    }

    void Close() override {
        if (Alive()) view_->OnClose();
    }

private:
    // The order matters: when the object reference is empty, the short circuit keeps the raw view
    // pointer from being touched.
    bool Alive() const { return object_ && !view_->IsDestroyed(); }

    ArtCore::IArtPrefab* view_;
    engine::Ref<engine::GameObject> object_;
    std::shared_ptr<Logic::Pb::IContext> ctx_;
    std::shared_ptr<ArtCore::IArtPrefabObserver> observer_;
};

// Failures go to the callback as an exception_ptr instead of leaving the routine, so that Open can
// log them and still run its caller's callbacks.
engine::Routine OpenArtRewardView(RewardViewOpened opened) {
    auto ctx = RootContext("art.rewardPopup.Open");
    std::shared_ptr<ArtCore::IArtOpenContext> openContext;
    try {
        openContext = ArtCore::ArtOpenContext::Make(ctx);
    } catch (...) {
        opened(nullptr, std::current_exception());
        co_return;
    }
    struct Result {
        ArtCore::IArtPrefab* view = nullptr;
        std::exception_ptr error;
    };
    // Shared between this routine and the open callback, so the callback has somewhere valid to
    // write even if the routine's frame is already gone.
    auto result = std::make_shared<Result>();
    auto open = ArtCore::IArtPrefab::Open<ArtCore::IArtPrefab>(
        openContext, AssetsArtPopup::RewardViewPath, Logic::Object{},
        [result](ArtCore::IArtPrefab* view, std::exception_ptr error) {
            result->view = view;
            result->error = std::move(error);
        },
        nullptr, {}, true);
    co_yield std::move(open);
    // Read only after the nested routine has finished. A missing view without an error gets one
    // made up here, so the log line has a text.
    if (!result->view) {
        auto error = result->error ? result->error
                                   : std::make_exception_ptr(std::runtime_error("no reward view opened"));
        opened(nullptr, error);
        co_return;
    }
    opened(std::make_shared<ArtRewardView>(*result->view, ctx), nullptr);
}

RewardViewOpener& OpenerSlot() {
    // An empty function in this slot means the default opener, OpenArtRewardView.
    static auto* opener = new RewardViewOpener();
    return *opener;
}

std::shared_ptr<IRewardUIPrefab>& ViewSlot() {
    static auto* view = new std::shared_ptr<IRewardUIPrefab>();
    return *view;
}

Logic::Object PointObject(const Point& point) {
    return Logic::Object(Logic::Dictionary{
        {"x", Logic::Object(point.X)}, {"y", Logic::Object(point.Y)}, {"z", Logic::Object(point.Z)}});
}

// Each entry becomes a nested record: type 3 with count 5 turns into type 3 and an info of count
// 5, progress 0, maxProgress 0. Order is kept and equal types are not merged; that is up to
// whoever builds the list.
Logic::Object RewardListObject(const std::vector<RewardData>& list) {
    Logic::List items;
    for (const auto& entry : list) {
        Logic::Dictionary info{{"count", Logic::Object(entry.Count)},
                               {"progress", Logic::Object(0)},
                               {"maxProgress", Logic::Object(0)}};
        items.emplace_back(
            Logic::Dictionary{{"type", Logic::Object(entry.Type)}, {"info", Logic::Object(std::move(info))}});
    }
    return Logic::Object(std::move(items));
}

float FloatOf(const Logic::Object& value, std::string_view key) {
    return Logic::Value::GetValue<float>(Logic::Value::Get(value, key));
}

// The name stays unset both when the view reports the end and when the routine finishes without
// answering; Open treats the two alike.
struct Arrived {
    std::optional<std::string> name;
    Logic::Object value;
};

}  // namespace

AssetsArtPopupShowData::AssetsArtPopupShowData(
    std::int32_t title, std::int32_t btnTitle, std::int32_t details, Assets::AssetsPopupType type,
    std::string rewards, std::vector<RewardData> rewardList, ArtConst::ArtAnchorType propCollectPoint,
    ArtConst::ArtAnchorType lifeCollectPoint, ArtConst::ArtAnchorType coinCollectPoint, float delay,
    std::string boxBodyPath, std::string boxOpenPath, std::string boxClosePath,
    std::optional<Point> startPoint, std::optional<Point> controlPoint, std::optional<Point> endPoint,
    float startScale)
    : Title(title),
      BtnTitle(btnTitle),
      Details(details),
      Type(type),
      Rewards(std::move(rewards)),
      RewardList(std::move(rewardList)),
      PropCollectPoint(propCollectPoint),
      LifeCollectPoint(lifeCollectPoint),
      CoinCollectPoint(coinCollectPoint),
      Delay(delay),
      BoxBodyPath(std::move(boxBodyPath)),
      BoxOpenPath(std::move(boxOpenPath)),
      BoxClosePath(std::move(boxClosePath)),
      StartPoint(startPoint),
      ControlPoint(controlPoint),
      EndPoint(endPoint),
      StartScale(startScale) {}

std::vector<std::pair<std::string, Logic::Object>> AssetsArtPopup::DataKeys(
    const AssetsArtPopupShowData& data) {
    // A plain list with no view involved, so it can be checked by itself. Other types get 11 keys;
    // a RewardBox gets startScale as well, and up to six more for the paths and points that were
    // given, 18 at most. Box fields set on another type are ignored.
    std::vector<std::pair<std::string, Logic::Object>> keys;
    auto add = [&keys](const char* name, Logic::Object value) { keys.emplace_back(name, std::move(value)); };
    add("title", Logic::Object(data.Title));
    add("btnTitle", Logic::Object(data.BtnTitle));
    add("details", Logic::Object(data.Details));
    add("hasDetails", Logic::Object(data.Details != 0));
    add("type", Logic::Object(static_cast<std::int32_t>(data.Type)));
    add("rewards", Logic::Object(data.Rewards));
    add("delay", Logic::Object(data.Delay));
    add("propCollectPoint", Logic::Object(static_cast<std::int32_t>(data.PropCollectPoint)));
    add("lifeCollectPoint", Logic::Object(static_cast<std::int32_t>(data.LifeCollectPoint)));
    add("coinCollectPoint", Logic::Object(static_cast<std::int32_t>(data.CoinCollectPoint)));
    if (data.Type == Assets::AssetsPopupType::RewardBox) {
        if (!data.BoxBodyPath.empty()) add("boxBodyPath", Logic::Object(data.BoxBodyPath));
        if (!data.BoxOpenPath.empty()) add("boxOpenPath", Logic::Object(data.BoxOpenPath));
        if (!data.BoxClosePath.empty()) add("boxClosePath", Logic::Object(data.BoxClosePath));
        if (data.StartPoint) add("startPoint", PointObject(*data.StartPoint));
        if (data.ControlPoint) add("controlPoint", PointObject(*data.ControlPoint));
        if (data.EndPoint) add("endPoint", PointObject(*data.EndPoint));
        add("startScale", Logic::Object(data.StartScale));
    }
    add("rewardList", RewardListObject(data.RewardList));
    return keys;
}

engine::Routine AssetsArtPopup::Open(AssetsArtPopupShowData showData, std::function<void()> loadFinished,
                                     std::function<void()> clickCb,
                                     std::function<void(engine::Vector3, std::int32_t)> finishCb) {
    // Emptied before the new view exists, so a Close during the opening finds nothing instead of
    // hitting the previous view. The previous view itself is not closed here.
    ViewSlot().reset();
    auto release = Infrastructure::Layout::FullScreenClickMask::Instance()->ShowAutoHideMask(1);
    struct Opened {
        std::shared_ptr<IRewardUIPrefab> view;
        std::exception_ptr error;
        bool answered = false;
    };
    auto opened = std::make_shared<Opened>();
    // Copied into the routine's frame, so a SetViewOpener call during the opening can't destroy
    // the function whose routine is still running.
    RewardViewOpener opener = OpenerSlot() ? OpenerSlot() : RewardViewOpener(&OpenArtRewardView);
    auto opening = opener([opened](std::shared_ptr<IRewardUIPrefab> view, std::exception_ptr error) {
        opened->view = std::move(view);
        opened->error = std::move(error);
        opened->answered = true;
    });
    co_yield std::move(opening);
    // Comes before the check of the result, so the mask is lifted after a failed opening too.
    if (release) release();

    // The caller hears loadFinished and then finishCb with a zero point and no coins, but never
    // clickCb. A caller that grants the reward at the click has to make up for that in finishCb.
    if (!opened->view) {
        std::string message = "HomeLogicScript.Open: ";
        message += opened->error ? engine::ExceptionMessage(opened->error) : std::string("no view");
        engine::Debug::LogError(message);
        if (loadFinished) loadFinished();
        if (finishCb) finishCb({}, 0);
        co_return;
    }
    auto view = opened->view;
    // Stored before loadFinished runs, so a Close started from that callback already acts on this
    // view.
    ViewSlot() = view;
    for (const auto& [key, value] : DataKeys(showData)) view->SetValue(key, value);
    if (loadFinished) loadFinished();

    for (;;) {
        // A new holder per pass: if the routine ends without answering, the name of the previous
        // action can't be taken for a new one.
        auto arrived = std::make_shared<Arrived>();
        auto next = view->NextAction([arrived](std::optional<std::string> name, Logic::Object value) {
            arrived->name = std::move(name);
            arrived->value = std::move(value);
        });
        co_yield std::move(next);
        if (!arrived->name) break;
        if (*arrived->name == ActionOnCloseClick) {
            // An exception from the caller is logged and the loop goes on, as the collect end may
            // still be to come.
            try {
                if (clickCb) clickCb();
            } catch (...) {
                engine::Debug::LogError("reward view claim: " +
                                        engine::ExceptionMessage(std::current_exception()));
            }
        } else if (*arrived->name == ActionOnClaimCompleted) {
            engine::Vector3 point{};
            std::int32_t coins = 0;
            try {
                const std::int32_t v =
                    Logic::Value::GetValue<std::int32_t>(Logic::Value::Get(arrived->value, "v"));
                // A v of -1 means no coins and leaves everything at zero. With v 25, x 1, y 2 and
                // z 0 the callback gets the point (1, 2, 0) and 25 coins.
                if (v != -1) {
                    point = {FloatOf(arrived->value, "x"), FloatOf(arrived->value, "y"),
                             FloatOf(arrived->value, "z")};
                    coins = v;
                }
            } catch (...) {
                // A value that can't be read counts as no coins, so finishCb is still called and
                // the caller isn't left waiting.
                point = {};
                coins = 0;
            }
            try {
                if (finishCb) finishCb(point, coins);
            } catch (...) {
                engine::Debug::LogError("reward view collect: " +
                                        engine::ExceptionMessage(std::current_exception()));
            }
        }
    }
}

engine::Routine AssetsArtPopup::Close(float delay, std::function<void()> finishCb) {
    if (delay > 0) {
        auto wait = AnimationScript::Base::WaitGameSeconds(delay);
        co_yield std::move(wait);
    }
    // The slot is read after the wait, so a view opened during the delay is the one that gets
    // closed. With an empty slot finishCb runs all the same.
    if (auto view = ViewSlot()) view->Close();
    if (finishCb) finishCb();
}

void AssetsArtPopup::SetViewOpener(RewardViewOpener opener) {
    OpenerSlot() = std::move(opener);
}

void AssetsArtPopup::ResetForTests() {
    // Only lets go of the reference; the view is not closed, and an opener set earlier stays.
    ViewSlot().reset();
}

}  // namespace Corvane::Home::Popup
