#pragma once
// The board model of one game: it loads every part of a level into a board, enters the parts one
// after another with a fresh set of board services and handlers each, seeds the level random, and
// answers every tap and booster use with the ordered list of action models the play screen
// replays. It reads no file: its templates come from the source it is given. Everything a game changes (the
// random, the boards, services, handler tables, the extra tray slots) is its own, so games on different
// threads do not meet; one pass at a time per game.
#include <cstdint>
#include <functional>
#include <memory>
#include <set>
#include <stdexcept>
#include <string>
#include <unordered_map>
#include <vector>

#include "board/boosters/booster_reward_service.h"
#include "board/boosters/prop_facts.h"
#include "board/boosters/prop_service.h"
#include "board/boosters/tower_random_service.h"
#include "board/boosters/tower_random_sources.h"
#include "board/core/click_record_info.h"
#include "board/core/game_services.h"
#include "board/core/level_random.h"
#include "board/data/level_template_source.h"
#include "board/game/level_statistics.h"
#include "board/game/part_status_manager.h"
#include "board/game/tile_auto_handler.h"
#include "board/game/tile_click_handler.h"
#include "board/generators/custom_random.h"
#include "board/generators/level_dup_generator.h"
#include "board/generators/replace_tile_generator.h"
#include "board/services/tile_service.h"
#include "core/pattern/service_locator.h"
#include "level/progress/level_info.h"
#include "state/store/asset_enum.h"

namespace Corvane::GamePlayer::Data::Handlers::Blocker {
class BlockerHandlerFactory;
}

namespace Corvane::GamePlayer::Data::Managers {

// A level that cannot be played: no part, a part without its level row, or a part whose template
// is missing (every part must have its board, or the part count and the boards fall out of step).
class LevelStartError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// What a game reads of the player: the booster facts and the tower re-deal's sources (level/loading
// has the player's; tests script their own). Each is required.
struct PlayerSources {
    std::shared_ptr<Services::Prop::IPropFacts> PropFacts;
    std::shared_ptr<Handlers::TowerRandom::ITowerRandomPlayerFacts> TowerFacts;
    std::shared_ptr<Handlers::TowerRandom::ITowerRandomPreferences> TowerPreferences;
};

class GameManager final : public IServices::Game::IGameDataService,
                          public IServices::Game::IGameViewService,
                          public IServices::Game::ILevelRandom {
public:
    using AssetEnum = ServerData::Actions::AssetEnum;
    using PartStatus = IServices::Game::PartStatus;
    using ServiceLocator = QxLib::Basic::Pattern::ServiceLocator;
    // Whether a booster use would be the free guided first use of a newly unlocked booster, and
    // the notice that such a use was taken; the in-level guide plugs them in (without them only
    // the player facts make a use free). A booster's guided use is free once a level.
    using FreeGuidedUseCheck = std::function<bool(AssetEnum)>;
    using FreeGuidedUseTaken = std::function<void(AssetEnum)>;
    // Makes the booster pass of each part entered; the developer tools' bot plugs in its own.
    using PropClickHandlerMaker = std::function<std::unique_ptr<Handlers::IPropClickHandler>()>;

    // The game plays with `models` (its boards, tiles and debuffs use them) and the templates of
    // every level come from `templates`; every argument is required.
    GameManager(Config::BoardModelsPtr models, std::shared_ptr<const Persist::ILevelTemplateSource> templates,
                PlayerSources player);
    ~GameManager() override;
    GameManager(const GameManager&) = delete;
    GameManager& operator=(const GameManager&) = delete;

    // Starts a level: loads every part, enters part 0 and builds the statistics. A level that
    // cannot be loaded throws (LevelStartError, a template or variant error naming the template)
    // and leaves the level being played as it was.
    void InitGame(const Home::Level::LevelInfo& levelInfo);
    LevelPlayDataList LoadLevelData(const Home::Level::LevelInfo& levelInfo);
    // Enters the next part when there is one; otherwise nothing.
    void GotoNextPart();
    bool HasNextPart() const;
    std::int32_t CurPartIndex() const { return curPartIndex_; }
    std::int32_t GetLevelsCount() const;
    // Null before the first level.
    const Home::Level::LevelInfo* GetLevelInfo() const { return currentLevel_.get(); }
    Service::LevelStatistics* LevelStatistics() const { return levelStatistics_.get(); }
    const LevelPlayDataList& GetLevelPlayDatas() const { return boards_; }

    // The next number of the level random below max.
    std::int32_t GetRandom(std::int32_t max) override { return levelRandom_.GetRandom(max); }
    Corvane::Data::LevelGenerator::CustomRandom& LevelRandom() { return levelRandom_; }
    // How many tiles of an id the event replacement produced (none before it is built).
    std::int32_t GetNumberByTileId(std::int32_t tileId) const;

    // The tap pass; a refused tap answers an empty list and changes nothing. Before a level part
    // is entered: std::logic_error.
    Handlers::ClickTileResult OnClickTile(const Corvane::Data::TileDataPtr& tile);
    // The booster pass.
    Handlers::PropClickResult OnPropClick(AssetEnum propType);
    std::int32_t GetPropUseCount() const { return propUseCount_; }
    // False for the bag springs (507, 509 to 514).
    static bool CanBeAddUp(AssetEnum propType);
    void SetFreeGuidedUseCheck(FreeGuidedUseCheck check, FreeGuidedUseTaken taken = {});
    // Whether the next use of the booster would be its free guided use.
    bool IsFreeGuidedUse(AssetEnum propType) const;
    // From the next level part entered on; null: the game's own.
    void SetPropClickHandlerMaker(PropClickHandlerMaker maker) { propClickHandlerMaker_ = std::move(maker); }
    // Other player sources, from the next level part entered on; each must be set.
    const Config::BoardModelsPtr& Models() const { return models_; }
    void SetPlayerSources(PlayerSources player);
    const PlayerSources& GetPlayerSources() const { return player_; }

    PartStatus GetPartStatus() const override;
    bool IsBagFull() const;
    bool IsOnlySuccess() const;
    void ForceSetPartStatusSuccess();
    void ForceSetGameStatusOngoing();

    void OnTileEliminated(const Corvane::Data::TileDataPtr& tile) override;
    void OnTileTransformed(const Corvane::Data::TileDataPtr& tile, std::int32_t previousTileId) override;
    void OnTileRemovedFromCore(const Corvane::Data::TileDataPtr& tile) override;
    ClickRecordInfo& GetClickRecordInfo() override { return clickRecord_; }

    // The current part's service registered for view interface T; ServiceNotRegistered when none.
    template <class T>
    T* GetViewService() const {
        if (!viewLocator_) throw QxLib::Basic::Pattern::ServiceNotRegistered("no level part is being played");
        return viewLocator_->LocateService<T>();
    }
    ServiceLocator& GetDataLocatorForAutoTest();

    const std::shared_ptr<Handlers::IBoosterRewardHandler>& BoosterRewardHandler() const {
        return boosterReward_;
    }
    void SetBoosterRewardHandler(std::shared_ptr<Handlers::IBoosterRewardHandler> handler) {
        boosterReward_ = std::move(handler);
    }

private:
    // The template's board as decoded from these bytes, kept while the same bytes come; never
    // changed, only cloned.
    const Corvane::Data::LevelPlayData* DecodedTemplate(const std::string& templateId,
                                                        const Persist::LevelTemplateBytes& found);
    void ResetPart();
    void InitCurrentPart();
    void BuildServices();
    void BuildHandlers();
    void RunStartOfPartStep();
    ServiceLocator& RequireDataLocator() const;

    Config::BoardModelsPtr models_;
    std::shared_ptr<const Persist::ILevelTemplateSource> templates_;
    PlayerSources player_;
    std::unique_ptr<PartStatusManager> partStatus_;
    ClickRecordInfo clickRecord_;
    std::unique_ptr<Handlers::TileClickPreHandler> tileClickPreHandler_;
    std::unique_ptr<Handlers::TileClickHandler> tileClickHandler_;
    std::unique_ptr<Handlers::TileAutoHandler> tileAutoHandler_;
    std::unique_ptr<Handlers::IPropClickHandler> propClickHandler_;
    std::unique_ptr<Handlers::TowerRandom::ITowerRandomHandler> towerRandomHandler_;
    std::shared_ptr<Handlers::IBoosterRewardHandler> boosterReward_;
    // The game's blocker handlers: registered in the data locator of every part.
    std::shared_ptr<Handlers::Blocker::BlockerHandlerFactory> blockerHandlers_;
    std::unique_ptr<ServiceLocator> viewLocator_;
    std::unique_ptr<ServiceLocator> dataLocator_;
    std::unique_ptr<Home::Level::LevelInfo> currentLevel_;
    LevelPlayDataList boards_;
    std::unique_ptr<Service::LevelStatistics> levelStatistics_;
    std::int32_t curPartIndex_ = -1;
    std::int32_t propUseCount_ = 0;
    // The extra tray slots bought in the level; they last through its parts.
    std::int32_t expansionNum_ = 0;
    FreeGuidedUseCheck freeGuidedUse_;
    FreeGuidedUseTaken freeGuidedUseTaken_;
    // The boosters whose free guided use this level has had.
    std::set<AssetEnum> freeGuidedUsed_;
    PropClickHandlerMaker propClickHandlerMaker_;
    Corvane::Data::LevelGenerator::LevelDupGenerator dupGenerator_;
    Corvane::Data::LevelGenerator::CustomRandom levelRandom_;
    struct DecodedTemplateEntry {
        std::string bytes;
        std::unique_ptr<Corvane::Data::LevelPlayData> board;
    };
    // By template id.
    std::unordered_map<std::string, DecodedTemplateEntry> decodedTemplates_;
    // Kept between the loading of a level and its statistics.
    Corvane::Data::ReplaceTiles::ReplaceTileGenerator replaceTiles_;
};

}  // namespace Corvane::GamePlayer::Data::Managers
