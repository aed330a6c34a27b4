/*
 * Takes a close press through the retention steps before letting the popup close. Close starts
 * CloseRoutine, which has MoveNext look for the next step with content, then either raises onClose
 * or has Show swap the new view in halfway through a card animation. Content comes from plug-ins
 * by way of Fetch, Load and RunStep, while Preload fills loaded_ ahead of the press; a press that
 * meets a running preload waits for its answer instead of asking the plug-ins twice. CloseRoutine,
 * MoveNext, Load and Show test a Ref to the outlet after they resume, as it may be destroyed while
 * they are suspended.
 */
#include "shop/retention/art_remain_outlet_view.h"

#include <algorithm>
#include <utility>

#include "core/logic/object.h"
#include "engine/exception_text.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/ui/tween/tween.h"
#include "engine/ui/tween/tweener.h"
#include "engine/ui/view/component_registry.h"
#include "engine/waits.h"
#include "launch/framework/bootstrap/bootstrap.h"
#include "shop/retention/art_remain.h"
#include "ui_binding/views/art_act_service.h"
#include "ui_binding/views/art_open_context.h"
#include "ui_binding/views/i_art_prefab.h"

namespace ArtRemain {

namespace {

using Corvane::Assets::Bootstrap;

// A plug-in's error: a blank, the message and a blank, as the stack trace has no place here.
void LogPluginError(const std::exception_ptr& error) {
    // Plug-ins answer through one callback with or without an error, so a null pointer is the
    // normal case and logs nothing.
    if (error) engine::Debug::LogError(" " + engine::ExceptionMessage(error) + " ");
}

// Lower priority values come first, and the stable sort leaves equal ones in the order the
// bootstrap lists them. StepFirst and StepSecond ask in this order and may stop early, so it
// decides whose content is shown.
template <class P, class Priority>
std::vector<P*> Sorted(Priority priority) {
    std::vector<P*> plugins = Bootstrap::GetComponentsInChildren<P>();
    std::stable_sort(plugins.begin(), plugins.end(),
                     [&](P* a, P* b) { return std::invoke(priority, a) < std::invoke(priority, b); });
    return plugins;
}

// Whether a plug-in's component still lives.
template <class P>
engine::Ref<engine::Component> Owner(P* plugin) {
    return engine::Ref<engine::Component>(dynamic_cast<engine::Component*>(plugin));
}

}  // namespace

void ArtRemainOutletView::Awake() {
    try {
        context_ = NewOpenContext(ContextName);
    } catch (...) {
        engine::Debug::LogError("ArtRemainOutletView: no open context: " +
                                engine::ExceptionMessage(std::current_exception()));
    }
}

void ArtRemainOutletView::Start() {
    StartRoutine(Preload());
}

void ArtRemainOutletView::OnDestroy() {
    // Content views are the outlet's: they go with it.
    CloseView(current_);
    CloseView(next_);
    for (auto& [step, held] : loaded_) CloseView(held);
    loaded_.clear();
}

// Get() gives null once the view's object is destroyed, so OnClose is not called on a dead view.
// Clearing the entry makes a second call on it do nothing.
void ArtRemainOutletView::CloseView(Held& held) {
    if (auto* view = held.Get()) view->OnClose();
    held = {};
}

void ArtRemainOutletView::Report(ArtConst::ActType act, const Logic::Object& data) {
    // None stands for an act that was not set on the outlet; nothing is sent for it.
    if (act == ArtConst::ActType::None) return;
    ArtCore::IArtActService::Act(GetGameObject(), nullptr, act, data, ArtCore::ActSource(this));
}

void ArtRemainOutletView::Close() {
    if (closing_) return;
    if (!IsActiveAndEnabled()) {
        // Nothing can run on a hidden outlet; the close goes through.
        Report(btnCloseClickActType, {});
        onClose();
        return;
    }
    // CloseRoutine clears this once the press is dealt with. A new early return there must clear
    // it too, or later presses would be ignored.
    closing_ = true;
    StartRoutine(CloseRoutine());
}

engine::Routine ArtRemainOutletView::CloseRoutine() {
    engine::Ref<ArtRemainOutletView> self = this;
    Report(btnCloseClickActType, {});
    auto found = std::make_shared<bool>(false);
    // With false the found view stays in next_, hidden, so that Show can swap it in while the card
    // is at its smallest.
    engine::Routine moving =
        MoveNext([found](std::exception_ptr, bool hasMain) { *found = hasMain; }, context_, false);
    co_yield std::move(moving);
    if (!self) co_return;
    if (!*found) {
        // Cleared before the signal, and no member is touched after it, since a handler may close
        // the popup and destroy the outlet.
        closing_ = false;
        onClose();
        co_return;
    }
    // RemainService reads "step" from the popups' did-show acts and files later clicks under it,
    // so the key and its integer value must stay as they are.
    Report(remainDidShowActType, Logic::Dictionary{{"step", Logic::Object(step_)}});
    engine::Routine showing = Show();
    co_yield std::move(showing);
    if (!self) co_return;
    closing_ = false;
    // With All, the preload begun in Start already goes through the remaining steps; NextOne stops
    // after one load and needs a new start for the step that follows.
    if (preloadMode == PreloadMode::NextOne) StartRoutine(Preload());
}

engine::Routine ArtRemainOutletView::Preload() {
    engine::Ref<ArtRemainOutletView> self = this;
    for (std::int32_t s = step_ + 1; s < StepCount; ++s) {
        if (!self) co_return;
        // MoveNext raises step_ before it fetches, so a step it is loading itself counts as
        // reached and is not loaded a second time here.
        if (s <= step_ || loading_.count(s) || loaded_.count(s)) continue;
        loading_.insert(s);
        engine::Routine loading = Load(s, [self, s](ArtCore::IArtPrefab* view) {
            if (!self) return;
            auto* outlet = self.Get();
            Held held;
            if (view) held = {view, engine::Ref<engine::GameObject>(view->ViewObject())};
            // An empty entry is stored too: it records that the step was asked and has no content,
            // and Load then answers null without running the plug-ins again.
            outlet->loaded_[s] = held;
            outlet->loading_.erase(s);
            // The waiters are taken out of the map before they are called, so one that changes
            // waiting_ cannot disturb the loop.
            auto waiting = std::move(outlet->waiting_[s]);
            outlet->waiting_.erase(s);
            for (auto& waiter : waiting) waiter(held.Get());
        });
        co_yield std::move(loading);
        if (preloadMode == PreloadMode::NextOne) co_return;
    }
}

engine::Routine ArtRemainOutletView::MoveNext(MoveCallback cb, OpenContextPtr, bool showNextImmediately) {
    engine::Ref<ArtRemainOutletView> self = this;
    next_ = {};
    // Steps without content are passed over within one press. From step 0, if step 1 is empty and
    // step 2 has a view, step_ ends at 2 and the callback gets true. On the next press s is 3,
    // which equals StepCount, so it gets false and the popup closes.
    while (true) {
        const std::int32_t s = step_ + 1;
        if (s >= StepCount) {
            if (cb) cb(nullptr, false);
            co_return;
        }
        step_ = s;
        auto fetched = std::make_shared<Held>();
        engine::Routine fetching = Fetch(s, [fetched](ArtCore::IArtPrefab* view) {
            if (view) *fetched = {view, engine::Ref<engine::GameObject>(view->ViewObject())};
        });
        co_yield std::move(fetching);
        if (!self) co_return;
        // A preloaded view is handed out once: the table forgets it.
        loaded_.erase(s);
        // The view may have been destroyed since it was answered; Get() then gives null and the
        // loop goes on to the next step, as it does for an empty one.
        next_ = *fetched;
        if (next_.Get()) {
            if (showNextImmediately) Swap();
            if (cb) cb(nullptr, true);
            co_return;
        }
    }
}

// Joins a preload of the same step if one is running, by queueing a waiter that Preload calls when
// it is done. Otherwise it goes to Load, which answers from loaded_ or runs the step.
engine::Routine ArtRemainOutletView::Fetch(std::int32_t step, Loaded done) {
    if (loading_.count(step)) {
        auto answered = std::make_shared<bool>(false);
        waiting_[step].push_back([answered, done](ArtCore::IArtPrefab* view) {
            *answered = true;
            if (done) done(view);
        });
        // Named: gcc 12 destroys temporaries of a co_yield expression twice.
        engine::WaitUntil waiting([answered] { return *answered; });
        co_yield std::move(waiting);
        co_return;
    }
    engine::Routine loading = Load(step, std::move(done));
    co_yield std::move(loading);
}

engine::Routine ArtRemainOutletView::Load(std::int32_t step, Loaded done) {
    if (auto found = loaded_.find(step); found != loaded_.end()) {
        if (done) done(found->second.Get());
        co_return;
    }
    engine::Ref<ArtRemainOutletView> self = this;
    auto result = std::make_shared<Held>();
    auto answered = std::make_shared<bool>(false);
    engine::Routine running =
        RunStep(step, [result, answered](std::exception_ptr, ArtCore::IArtPrefab* view) {
            // A step's error is not passed on: the step simply has no content.
            if (view) *result = {view, engine::Ref<engine::GameObject>(view->ViewObject())};
            *answered = true;
        });
    co_yield std::move(running);
    // The step's routine may end before its callback is called, so the answer is awaited
    // separately.
    if (!*answered) {
        engine::WaitUntil waiting([answered] { return *answered; });
        co_yield std::move(waiting);
    }
    // With the outlet gone nobody would own the view, so it is closed here and `done` is not
    // called.
    if (!self) {
        CloseView(*result);
        co_return;
    }
    // The view waits hidden under the outlet until Swap activates it.
    if (auto* view = result->Get()) {
        engine::GameObject* object = view->ViewObject();
        object->SetActive(false);
        object->SetParent(GetGameObject());
        if (auto* transform = object->GetTransform()) {
            transform->localPosition = {0, 0, 0};
            transform->localScale = {1, 1, 1};
        }
    }
    if (done) done(result->Get());
}

engine::Routine ArtRemainOutletView::RunStep(std::int32_t step, ViewCallback cb) {
    if (step == 1) return StepFirst(std::move(cb));
    if (step == 2) return StepSecond(std::move(cb));
    // The callback is a parameter and not a capture: parameters are kept in the coroutine's frame,
    // while captures would go with the temporary lambda at the end of this statement.
    return [](ViewCallback answer) -> engine::Routine {
        if (answer) answer(nullptr, nullptr);
        co_return;
    }(std::move(cb));
}

// Gathers items from the plug-ins in priority order until there are at least two, as the card
// shows no more than that. If the plug-ins give 1, 0 and 2 items, all three are asked and the card
// is built from 3 items, showing the first two. With no items the step answers null, without an
// error.
engine::Routine ArtRemainOutletView::StepFirst(ViewCallback cb) {
    OpenContextPtr ctx = context_;
    std::vector<Item> items;
    for (auto* plugin : Sorted<IArtRemainStepFirstPlugin>(&IArtRemainStepFirstPlugin::GetStepFirstPriority)) {
        auto owner = Owner(plugin);
        if (!owner) continue;
        auto answer = std::make_shared<std::vector<Item>>();
        auto answered = std::make_shared<bool>(false);
        engine::Routine asking;
        try {
            asking = plugin->ArtRemainStepFirst(
                [answer, answered](std::exception_ptr error, std::vector<Item> got) {
                    // Only the first answer counts. The flag and the list are shared pointers, so
                    // a late call still finds them alive after the loop has moved on.
                    if (*answered) return;
                    *answered = true;
                    LogPluginError(error);
                    *answer = std::move(got);
                },
                ctx);
        } catch (...) {
            LogPluginError(std::current_exception());
            continue;
        }
        co_yield std::move(asking);
        if (!*answered && owner) {
            // Also ends when the plug-in's component is destroyed, as its answer might then never
            // come and the step would hang. It then adds no items.
            engine::WaitUntil waiting([answered, owner] { return *answered || !owner; });
            co_yield std::move(waiting);
        }
        items.insert(items.end(), std::make_move_iterator(answer->begin()),
                     std::make_move_iterator(answer->end()));
        if (items.size() > 1) break;
    }
    if (items.empty()) {
        if (cb) cb(nullptr, nullptr);
        co_return;
    }
    engine::Routine building = BuildRemainCard(std::move(cb), ctx, std::move(items));
    co_yield std::move(building);
}

// Unlike the first step, this one takes a single view: the first plug-in whose list starts with a
// non-null view wins, and those after it are not asked.
engine::Routine ArtRemainOutletView::StepSecond(ViewCallback cb) {
    OpenContextPtr ctx = context_;
    ArtCore::IArtPrefab* taken = nullptr;
    for (auto* plugin :
         Sorted<IArtRemainStepSecondPlugin>(&IArtRemainStepSecondPlugin::GetStepSecondPriority)) {
        auto owner = Owner(plugin);
        if (!owner) continue;
        auto answer = std::make_shared<std::vector<ArtCore::IArtPrefab*>>();
        auto answered = std::make_shared<bool>(false);
        engine::Routine asking;
        try {
            asking = plugin->ArtRemainStepSecond(
                [answer, answered](std::exception_ptr error, std::vector<ArtCore::IArtPrefab*> views) {
                    if (*answered) return;
                    *answered = true;
                    LogPluginError(error);
                    *answer = std::move(views);
                },
                ctx, nullptr);
        } catch (...) {
            LogPluginError(std::current_exception());
            continue;
        }
        co_yield std::move(asking);
        if (!*answered && owner) {
            engine::WaitUntil waiting([answered, owner] { return *answered || !owner; });
            co_yield std::move(waiting);
        }
        if (!answer->empty() && answer->front()) {
            taken = answer->front();
            break;
        }
    }
    if (cb) {
        // Load drops this error, so for the outlet "none_step2" means the same as an empty step.
        if (taken)
            cb(nullptr, taken);
        else
            cb(std::make_exception_ptr(std::runtime_error("none_step2")), nullptr);
    }
}

// Switches the popup's own objects first, even if no view is waiting, then closes the shown view
// and puts the next one in its place.
void ArtRemainOutletView::Swap() {
    for (auto& object : remainUnActiveObjects)
        if (object) object->SetActive(false);
    for (auto& object : remainActiveObjects)
        if (object) object->SetActive(true);
    if (auto* view = next_.Get()) {
        CloseView(current_);
        engine::GameObject* object = view->ViewObject();
        if (auto* transform = object->GetTransform()) transform->localScale = {1, 1, 1};
        object->SetActive(true);
        current_ = next_;
        // Emptying next_ marks the swap as done; Show tests it after the animation to avoid
        // swapping again.
        next_ = {};
    }
}

// Shrinks the card to 0.6 in 0.133 s, swaps the content, then grows it from 0.7 to full size in
// 0.167 s, about 0.3 s in all. Without a card, or if the animation cannot be built, it swaps at
// once. While the outlet lives, these paths all end by raising onRemain.
engine::Routine ArtRemainOutletView::Show() {
    engine::Ref<ArtRemainOutletView> self = this;
    engine::GameObject* card = contentView.Get();
    engine::Transform* cardTransform = card ? card->GetTransform() : nullptr;
    if (!cardTransform) {
        Swap();
        onRemain();
        co_return;
    }
    std::shared_ptr<engine::tween::Sequence> sequence;
    try {
        engine::Ref<engine::GameObject> cardRef(card);
        sequence = engine::tween::MakeSequence();
        auto shrink = engine::tween::DOScale(cardTransform, 0.6f, 0.133f);
        shrink->SetEase(engine::tween::Ease::InOutQuad);
        sequence->Append(shrink);
        sequence->AppendCallback([self, cardRef] {
            if (!self) return;
            self->Swap();
            if (cardRef) cardRef->GetTransform()->localScale = {0.7f, 0.7f, 0.7f};
        });
        auto grow = engine::tween::DOScale(cardTransform, 1.0f, 0.167f);
        grow->SetEase(engine::tween::Ease::OutCubic);
        sequence->Append(grow);
        // Ties the sequence to the card's life, so the tweens do not go on with a destroyed
        // transform.
        sequence->SetLink([cardRef] { return static_cast<bool>(cardRef); });
    } catch (...) {
        engine::Debug::LogError("ArtRemainOutletView: the card animation failed: " +
                                engine::ExceptionMessage(std::current_exception()));
        // A half-built sequence must not play on, or its callback would swap a second time after
        // the direct swap below.
        if (sequence) sequence->Kill();
        Swap();
        onRemain();
        co_return;
    }
    // Tests for inactive as well as complete, since a killed sequence does not complete and the
    // wait would otherwise not end.
    engine::WaitUntil playing([sequence] { return !sequence->IsActive() || sequence->IsComplete(); });
    co_yield std::move(playing);
    if (!self) co_return;
    // A card destroyed mid-way kills the sequence before its swap.
    if (next_.Get()) Swap();
    onRemain();
}

engine::Routine ArtRemainOutletView::ResetOutlet(ResetCallback cb, OpenContextPtr) {
    CloseView(current_);
    CloseView(next_);
    // A closed view is never handed out again.
    for (auto& [s, held] : loaded_) CloseView(held);
    loaded_.clear();
    // With the step at 0, the next press looks for content from step 1 again, asking the plug-ins
    // anew.
    step_ = 0;
    if (cb) cb(nullptr, true);
    co_return;
}

void RegisterRemainOutletComponents() {
    using engine::view::ComponentFields;
    engine::view::ComponentRegistry::Register<ArtRemainOutletView>(
        "ArtRemainOutletView", [](engine::Component& c, const ComponentFields& f) {
            auto& outlet = static_cast<ArtRemainOutletView&>(c);
            // Null references are left out, so a list may be shorter than the one set in the view.
            auto objects = [&f](const char* name) {
                std::vector<engine::Ref<engine::GameObject>> list;
                for (engine::Component* ref : f.Refs(name))
                    if (ref) list.emplace_back(ref->GetGameObject());
                return list;
            };
            outlet.remainUnActiveObjects = objects("remainUnActiveObjects");
            outlet.remainActiveObjects = objects("remainActiveObjects");
            outlet.contentView = engine::Ref<engine::GameObject>(f.RefObject("contentView"));
            outlet.remainDidShowActType = static_cast<ArtConst::ActType>(
                f.Int("remainDidShowActType", static_cast<int>(outlet.remainDidShowActType)));
            outlet.btnCloseClickActType = static_cast<ArtConst::ActType>(
                f.Int("btnCloseClickActType", static_cast<int>(outlet.btnCloseClickActType)));
            outlet.preloadMode =
                static_cast<PreloadMode>(f.Int("preloadMode", static_cast<int>(outlet.preloadMode)));
        });
}

}  // namespace ArtRemain
