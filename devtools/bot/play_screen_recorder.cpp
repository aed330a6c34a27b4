/*
 * Plugs a recorder of taps and booster uses into the play screen. Registration stores a factory,
 * and each recorder it makes passes its events on to a `UserActionRecorder`. That one is given a
 * function that looks the board up, not a board, so none need exist when a recorder is made.
 */
#include "devtools/bot/play_screen_recorder.h"

#include <memory>

#include "board/core/i_tile_service.h"
#include "devtools/bot/user_action_recorder.h"
#include "play/view/current_game.h"
#include "play/view/i_user_action_recorder.h"

namespace Corvane::LevelBot {

namespace {

using GamePlayer::Data::ActionModels::TileActionList;

class PlayScreenRecorder final : public GamePlayer::View::IUserActionRecorder {
public:
    PlayScreenRecorder() : recorder_(CurrentBoard) {}
    void OnClickTileFinished(const TileActionList& actions) override {
        recorder_.OnClickTileFinished(actions);
    }
    void OnUsePropFinished(ServerData::Actions::AssetEnum propType, const TileActionList& actions) override {
        recorder_.OnUsePropFinished(propType, actions);
    }
    void ReportUserRecord() override { recorder_.ReportUserRecord(); }

private:
    // The part on screen; none before a part is entered.
    static const Data::LevelPlayData* CurrentBoard() {
        auto* game = GamePlayer::View::CurrentGame::Find();
        if (!game) return nullptr;
        // A tile service that isn't registered counts as no board; any other exception goes on to
        // the caller.
        try {
            auto* tiles = game->GetViewService<GamePlayer::Data::IServices::Dori::ITileViewService>();
            // The address of what the service returns by reference, so the caller doesn't own it.
            return tiles ? &tiles->GetLevelPlayData() : nullptr;
        } catch (const QxLib::Basic::Pattern::ServiceNotRegistered&) {
            return nullptr;
        }
    }

    UserActionRecorder recorder_;
};

}  // namespace

void RegisterPlayScreenRecorder() {
    GamePlayer::View::IUserActionRecorder::MakeForPlayScreen() = [] {
        return std::make_unique<PlayScreenRecorder>();
    };
}

}  // namespace Corvane::LevelBot
