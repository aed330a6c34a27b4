/*
 * Plays queued pack rewards through the pack-opening view. Open moves the queue out of the shared
 * config and waits for OpenCardPackUiPrefab to end before it takes the next reward, so the views
 * do not overlap. That routine opens the view, fills its keys from the card data and then waits
 * for the view's action. Callbacks hand their results back through shared holders, which the
 * routine reads once the nested one has ended.
 */
#include "cards/logic/card_pack_show_logic_script.h"

#include <exception>
#include <string>
#include <utility>

#include "cards/logic/adapters/card_ui_data_adapters.h"
#include "cards/logic/card_pack_view_prefab.h"
#include "core/logic/pb/boot.h"
#include "engine/exception_text.h"
#include "engine/ui/view/component_registry.h"
#include "launch/language/language_manager.h"
#include "ui_binding/views/art_open_context.h"

namespace ZurCard::LogicSystem {

using ArtCardCollection::Def::ICardPackViewPrefab;

// No field reader is given, as the script takes its input from Open's data alone.
void CardPackShowLogicScript::Register() {
    engine::view::ComponentRegistry::Register<CardPackShowLogicScript>(ComponentName, {});
}

engine::Routine CardPackShowLogicScript::Open(std::shared_ptr<Zur::IZurLogicContext>, Logic::Object data) {
    std::shared_ptr<ICardPackShowLogicScriptConfig> config;
    if (const auto* held = data.As<std::shared_ptr<ICardPackShowLogicScriptConfig>>()) config = *held;
    if (!config) co_return;
    _dataSystemEntry = config->DataSystemEntry();
    // The getter returns a reference, so this takes the rewards out of the config itself; one
    // config serves one open.
    _cardPackRewardQueue = std::move(config->CardPackRewardQueue());
    while (!_cardPackRewardQueue.empty()) {
        // Moved out before the pop, which destroys the front element.
        Meta::OtherMeta::CardPackReward reward = std::move(_cardPackRewardQueue.front());
        _cardPackRewardQueue.pop_front();
        // No finish callback is needed here, since the loop goes on when the yielded routine ends.
        engine::Routine showing = OpenCardPackUiPrefab(_dataSystemEntry, std::move(reward), nullptr);
        co_yield std::move(showing);
    }
}

// The reward and the callback are taken by value because a coroutine outlives the call that made
// it, and references to temporaries would dangle.
engine::Routine CardPackShowLogicScript::OpenCardPackUiPrefab(IDataSystemEntry* entry,
                                                              Meta::OtherMeta::CardPackReward reward,
                                                              std::function<void()> finish,
                                                              std::int32_t starFlyEndType) {
    const std::string name = "ArtCardPackViewPrefab.Open";
    auto boot = Logic::Pb::IBoot::GetInstance();
    if (!boot || !entry) {
        if (finish) finish();
        co_return;
    }
    auto ctx = ArtCore::ArtOpenContext::Make(boot->NewContext(name, ""));
    // Shares the pointer variable, not the view: the holder does not own what it points to.
    auto view = std::make_shared<ICardPackViewPrefab*>(nullptr);
    auto error = std::make_shared<std::exception_ptr>();
    ArtCore::OpenResult<ICardPackViewPrefab> onOpened = [view, error](ICardPackViewPrefab* opened,
                                                                      std::exception_ptr e) {
        *view = opened;
        *error = e;
    };
    engine::Routine opening = ArtCore::IArtPrefab::Open<ICardPackViewPrefab>(
        ctx, ICardPackViewPrefab::Address, Logic::Object(Logic::Dictionary{}), std::move(onOpened));
    co_yield std::move(opening);
    // A null view without an error counts as a failure too, but only an error leaves a log line.
    // finish still runs, so a waiting caller is not left hanging.
    if (*error || !*view) {
        if (*error) ctx->Log(name + ": " + engine::ExceptionMessage(*error));
        if (finish) finish();
        co_return;
    }
    auto& data = *(*view)->Data();
    // The keys can be set only now, because the data belongs to the opened view. Cards get the
    // fixed CardTabView target, while stars take the caller's value, which defaults to the same
    // number.
    ICardPackViewPrefab::CardFlyEndType.Set(ctx, data, Logic::Object(CardTabView));
    ICardPackViewPrefab::StarFlyEndType.Set(ctx, data, Logic::Object(starFlyEndType));
    ICardPackViewPrefab::Item.Set(ctx, data,
                                  Logic::Object::Make<ArtCardCollection::Def::CardPackUiData>(
                                      Adapters::CardPackUiDataAdapter(*entry).CreateCardPackUiData(reward)));
    ICardPackViewPrefab::TapText.Set(ctx, data,
                                     Logic::Object(Basic::Language::LanguageManager::Instance().GetTextWithId(
                                         TapTextId, "Tap to Collect")));

    auto observer = ctx->On({&ICardPackViewPrefab::ActionOnFlyCardItemEnd});
    for (bool done = false; !done;) {
        // A new holder for each wait starts at null, so a key heard in an earlier pass cannot be
        // mistaken for this one.
        auto heard = std::make_shared<const ArtCore::IArtKey<>*>(nullptr);
        engine::Routine next = observer->Next([heard](const ArtCore::IArtKey<>* key) { *heard = key; });
        co_yield std::move(next);
        // The fly end, or the end marker: the view is gone.
        done = *heard == nullptr || *heard == &ICardPackViewPrefab::ActionOnFlyCardItemEnd;
    }
    // Reached on both ways out of the loop, so the subscription is closed before finish runs.
    observer->Dispose();
    if (finish) finish();
}

}  // namespace ZurCard::LogicSystem
