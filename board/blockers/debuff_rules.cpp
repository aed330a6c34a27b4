/*
 * Forwards the debuff calls made through the IDebuffRules interface to the static functions of
 * DebuffHelper. The adapter keeps no state: the tile and the locator come in as arguments, and the
 * caller's action list is handed on by reference, so the results of several calls can collect in
 * one list.
 */
#include "board/blockers/debuff_helper.h"
#include "board/blockers/debuff_service.h"

namespace Corvane::GamePlayer::Data::Handlers::Debuff {

namespace {

// Sits in the unnamed namespace, so other sources can reach it only as the interface pointer that
// MakeDebuffRules returns.
class DebuffRules final : public IServices::Debuff::IDebuffRules {
public:
    void ForceRemoveDebuffOfTile(ActionModels::TileActionList& actions,
                                 QxLib::Basic::Pattern::ServiceLocator& locator,
                                 const Corvane::Data::TileDataPtr& tile) override {
        Helper::DebuffHelper::ForceRemoveDebuffOfTile(actions, locator, tile);
    }
    void DoHandleAutoType(ActionModels::TileActionList& actions,
                          QxLib::Basic::Pattern::ServiceLocator& locator) override {
        Helper::DebuffHelper::DoHandleAutoType(actions, locator);
    }
    void DoHandleExplodeType(ActionModels::TileActionList& actions,
                             QxLib::Basic::Pattern::ServiceLocator& locator,
                             const Corvane::Data::TileDataPtr& triggerTile) override {
        Helper::DebuffHelper::DoHandleExplodeType(actions, locator, triggerTile);
    }
    void DoHandleStateChangeType(ActionModels::TileActionList& actions,
                                 QxLib::Basic::Pattern::ServiceLocator& locator,
                                 const Corvane::Data::TileDataPtr& triggerTile) override {
        Helper::DebuffHelper::DoHandleStateChangeType(actions, locator, triggerTile);
    }
};

}  // namespace

// Builds a new object on each call. With no fields in it, two instances behave alike.
std::shared_ptr<IServices::Debuff::IDebuffRules> MakeDebuffRules() {
    return std::make_shared<DebuffRules>();
}

}  // namespace Corvane::GamePlayer::Data::Handlers::Debuff
