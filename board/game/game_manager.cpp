/*
 * Takes a level from its templates to a playable board and runs each tap and booster use on it.
 * InitGame loads the boards of the whole level first; entering a part then drops the old handlers
 * and services and builds new ones in a fixed order: status, random seed, services, handlers,
 * opening step. A tap or booster use passes through the handlers, which fill one shared action
 * list and reach the services through the data locator, and the part status is updated afterwards.
 * Callbacks about eliminated, transformed or removed tiles go on to the blocker service or the
 * automatic handler.
 */
#include "board/game/game_manager.h"

#include <stdexcept>
#include <utility>

#include "board/blockers/blocker_handlers.h"
#include "board/blockers/blocker_service.h"
#include "board/blockers/debuff_service.h"
#include "board/boosters/skill_service.h"
#include "board/data/data_persist_helper.h"
#include "board/game/revive_service.h"
#include "board/generators/coin_tile_generator.h"
#include "board/generators/replace_tile_generator.h"
#include "board/services/bag_service.h"
#include "board/services/expansion_bag_service.h"
#include "board/services/stage_service.h"
#include "core/log/log_manager.h"
#include "engine/log.h"
#include "state/rules/bag_spring_boosters.h"

namespace Corvane::GamePlayer::Data::Managers {

using Corvane::Data::LevelPlayData;
using Corvane::Data::TileDataPtr;
using Corvane::Data::LevelGenerator::LevelDupParameter;
using Home::Level::LevelInfo;
using Home::Level::LevelType;

namespace {

// Unsigned, so that adding it to a seed wraps around instead of overflowing a signed number.
constexpr std::uint32_t kLevelRandomSeedOffset = 1611232022u;

bool IsBagSpring(ServerData::Actions::AssetEnum propType) {
    return ServerData::Actions::IsBagSpringBooster(propType);
}

// A non-owning handle: the manager outlives every locator it registers itself in.
template <class T>
std::shared_ptr<T> Unowned(T* object) {
    // The aliasing constructor with an empty owner yields a pointer without a control block:
    // copies count nothing, and dropping the last one does not delete the object.
    return std::shared_ptr<T>(std::shared_ptr<void>(), object);
}

// One service object under its data interface and its view interface.
template <class DataInterface, class ViewInterface, class T>
void RegisterBoth(QxLib::Basic::Pattern::ServiceLocator& data, QxLib::Basic::Pattern::ServiceLocator& view,
                  const std::shared_ptr<T>& service) {
    // Both locators hold the same object, so a change made through the data interface shows at
    // once through the view interface.
    data.RegisterService<DataInterface>(service);
    view.RegisterService<ViewInterface>(service);
}

// The pass's list is the automatic handler's current list only while the pass runs, also when a
// rule throws.
struct ActiveActions {
    // The guard hands over a plain pointer, so the list must be declared before the guard and
    // outlive it. The destructor sets null and does not restore an earlier list, so two guards on
    // one handler must not nest.
    Handlers::TileAutoHandler& handler;
    ActiveActions(Handlers::TileAutoHandler& h, ActionModels::TileActionList& actions) : handler(h) {
        handler.SetCurrentActiveActions(&actions);
    }
    ~ActiveActions() { handler.SetCurrentActiveActions(nullptr); }
};

// The player's booster facts as the rules of this game see them: a use is free only while the
// game still owes the booster its guided use.
class GamePropFacts final : public Services::Prop::IPropFacts {
public:
    GamePropFacts(std::shared_ptr<Services::Prop::IPropFacts> player, const GameManager& game)
        : player_(std::move(player)), game_(game) {}
    std::int32_t GetPropLeftCount(AssetEnum propType) override { return player_->GetPropLeftCount(propType); }
    std::int32_t GetTargetCount(AssetEnum propType) override { return player_->GetTargetCount(propType); }
    std::int32_t GetUnlockLevel(AssetEnum propType) override { return player_->GetUnlockLevel(propType); }
    std::int32_t GetCurrentLevelIndex() override { return player_->GetCurrentLevelIndex(); }
    std::int32_t GetCurrentLevelCost() override { return player_->GetCurrentLevelCost(); }
    // The one answer that is not simply forwarded: the manager adds the uses already taken this
    // level and the guide's own check.
    bool IsFreeGuidedUse(AssetEnum propType) override { return game_.IsFreeGuidedUse(propType); }
    void SpendProp(AssetEnum propType) override { player_->SpendProp(propType); }
    std::int32_t GetShuffleUseTimes() override { return player_->GetShuffleUseTimes(); }
    void SetShuffleUseTimes(std::int32_t times) override { player_->SetShuffleUseTimes(times); }
    void ReportEvent(const std::string& eventName, const Services::Prop::ReportParams& params) override {
        player_->ReportEvent(eventName, params);
    }
    void LogAbAction(const std::string& actionName, std::int32_t count) override {
        player_->LogAbAction(actionName, count);
    }

private:
    // Shared, so the facts stay alive for this part's services even when SetPlayerSources replaces
    // the manager's own handle.
    std::shared_ptr<Services::Prop::IPropFacts> player_;
    const GameManager& game_;
};

}  // namespace

// No level is loaded here: until InitGame has entered a part there are no locators, and a tap
// throws. The blocker handler factory is made once and registered again for each part.
GameManager::GameManager(Config::BoardModelsPtr models,
                         std::shared_ptr<const Persist::ILevelTemplateSource> templates, PlayerSources player)
    : models_(std::move(models)),
      templates_(std::move(templates)),
      blockerHandlers_(std::make_shared<Handlers::Blocker::BlockerHandlerFactory>()) {
    if (!models_) throw std::invalid_argument("a game needs its tile and debuff models");
    if (!templates_) throw std::invalid_argument("a game needs a template source");
    SetPlayerSources(std::move(player));
}

// The check comes before the move, so a rejected set leaves the earlier sources in place.
void GameManager::SetPlayerSources(PlayerSources player) {
    if (!player.PropFacts || !player.TowerFacts || !player.TowerPreferences)
        throw std::invalid_argument("a game needs every player source");
    player_ = std::move(player);
}
GameManager::~GameManager() = default;

// Both functions are replaced together: leaving out the second argument also removes an earlier
// notice.
void GameManager::SetFreeGuidedUseCheck(FreeGuidedUseCheck check, FreeGuidedUseTaken taken) {
    freeGuidedUse_ = std::move(check);
    freeGuidedUseTaken_ = std::move(taken);
}

bool GameManager::IsFreeGuidedUse(AssetEnum propType) const {
    // Free once: a guide that goes on offering it is not asked again this level.
    if (freeGuidedUsed_.contains(propType)) return false;
    // The guide's check is asked only when the player facts say no, and only when it is set, since
    // calling an empty std::function throws.
    return player_.PropFacts->IsFreeGuidedUse(propType) || (freeGuidedUse_ && freeGuidedUse_(propType));
}

bool GameManager::CanBeAddUp(AssetEnum propType) {
    return !IsBagSpring(propType);
}

void GameManager::InitGame(const LevelInfo& levelInfo) {
    if (levelInfo.PartInfos().empty()) throw LevelStartError("the level has no part to play");
    // Everything is loaded before anything is replaced: a level that fails to load leaves the
    // level being played as it was.
    LevelPlayDataList boards = LoadLevelData(levelInfo);

    // Has to come before boards_ is replaced below, because that frees the old boards the handlers
    // and services still refer to.
    ResetPart();
    currentLevel_ = std::make_unique<LevelInfo>(levelInfo);
    boards_ = std::move(boards);
    // GotoNextPart adds one before it enters, so -1 leads to part 0. It also needs currentLevel_
    // set already, because the part count is read from there.
    curPartIndex_ = -1;
    levelStatistics_.reset();
    freeGuidedUsed_.clear();
    GotoNextPart();
    // The shuffle's use count is per level.
    player_.PropFacts->SetShuffleUseTimes(0);
    // Built last: it takes the loaded boards, and its callback reads the replacement counts that
    // LoadLevelData left in replaceTiles_.
    levelStatistics_ = std::make_unique<Service::LevelStatistics>(
        *currentLevel_, boards_, [this](std::int32_t tileId) { return GetNumberByTileId(tileId); });
}

// Boards are added in part order, one for each part, so curPartIndex_ indexes parts and boards
// alike. A throw at a later part discards the boards made so far. A coin level goes through the
// coin generator and then the variant generator; other levels go through the variant generator and
// then the tile replacement.
LevelPlayDataList GameManager::LoadLevelData(const LevelInfo& levelInfo) {
    LevelPlayDataList boards;
    for (const auto& part : levelInfo.PartInfos()) {
        const auto& row = part.PartRawMeta();
        if (!row) throw LevelStartError("a part of the level has no level row");
        const std::string& levelId = row->LevelId();
        const std::string& templateId = row->TemplateId();
        const std::string& parameterText = row->GetDupPara(part.DupIndex());

        const auto found = templates_->FindTemplate(templateId);
        if (!found) engine::Debug::LogError("关卡文件不存在：  templateId: " + templateId);
        const LevelPlayData* decoded = found ? DecodedTemplate(templateId, *found) : nullptr;
        // A template that was not found and one that decodes to nothing both end here.
        if (!decoded) {
            const std::string message = "LeveId:" + levelId + " TemplateId:" + templateId + " 关卡不存在.";
            Basic::Log::LogManager::LogFatal(message, nullptr, "CorvaneData", "P0");
            throw LevelStartError(message);
        }
        // The decoded template is only read from: every board of play is a clone of it.
        std::unique_ptr<LevelPlayData> board;
        // A fresh coin generator per part: its random is never seeded, so a template always gets
        // the same coin tiles.
        if (levelInfo.LevelType() == LevelType::Coin)
            board =
                Corvane::Data::LevelGenerator::LevelCoinTileGenerator().GetCoinTileLevelPlayData(*decoded);
        // Shared because the board keeps it after this loop: InitCurrentPart reads its RandomSeed
        // again to seed the level random.
        auto parameter = std::make_shared<LevelDupParameter>(part.DupIndex(), levelId, parameterText);
        try {
            // The variant is made from the coin board when there is one, else straight from the
            // decoded template. The coin board stays alive until the assignment replaces it, after
            // the call has read it.
            board = dupGenerator_.GetRandomLevelPlayData(board ? *board : *decoded, *parameter);
        } catch (const Corvane::Data::LevelGenerator::LevelVariantError& e) {
            // The id inside a file need not be its name: the error names the file that was read.
            if (found->Origin.empty()) throw;
            throw Corvane::Data::LevelGenerator::LevelVariantError(templateId, found->Origin, e.Reason());
        }
        board->SetDupParameter(parameter);
        board->ReportInfo().UpdateBasicInfo(levelId, parameterText, part.DupIndex());
        board->ReportInfo().UpdateDDAInfo(levelInfo.DDALevelId(), levelInfo.DDALevelStatus());
        // The replacement runs on the finished variant and is given the same seed.
        if (levelInfo.LevelType() != LevelType::Coin)
            board = replaceTiles_.ReplaceTiles(*board, levelInfo.ReplaceTiles(), parameter->RandomSeed);
        boards.push_back(std::move(board));
    }
    return boards;
}

const LevelPlayData* GameManager::DecodedTemplate(const std::string& templateId,
                                                  const Persist::LevelTemplateBytes& found) {
    // The bytes are read on every start and compared whole: a replaced file, however quickly and
    // to whatever size, is decoded again, and only the decoding is saved.
    auto cached = decodedTemplates_.find(templateId);
    // The pointer stays good while other templates are added, since the map entry holds the board
    // by unique_ptr. It ends when this id comes with different bytes, so callers should not keep
    // it beyond the part they are loading.
    if (cached != decodedTemplates_.end() && cached->second.bytes == found.Bytes)
        return cached->second.board.get();
    // The outdated entry goes before the decoding, so a failure leaves no old board under this id.
    if (cached != decodedTemplates_.end()) decodedTemplates_.erase(cached);
    // A broken template throws here and is never kept.
    auto board = Persist::DataPersistHelper::LevelPlayDataFromTemplate(found, templateId, models_);
    if (!board) return nullptr;
    auto& entry = decodedTemplates_[templateId];
    entry.bytes = found.Bytes;
    entry.board = std::move(board);
    return entry.board.get();
}

void GameManager::GotoNextPart() {
    if (!HasNextPart()) return;
    ++curPartIndex_;
    InitCurrentPart();
}

bool GameManager::HasNextPart() const {
    // With one part, -1 < 0 lets part 0 be entered and 0 < 0 then ends the level. With no level
    // the count is 0, and -1 < -1 is false.
    return curPartIndex_ < GetLevelsCount() - 1;
}

std::int32_t GameManager::GetLevelsCount() const {
    // The cast to a signed count matters: an unsigned 0 minus 1 in HasNextPart would become a huge
    // number.
    return currentLevel_ ? static_cast<std::int32_t>(currentLevel_->PartInfos().size()) : 0;
}

std::int32_t GameManager::GetNumberByTileId(std::int32_t tileId) const {
    return replaceTiles_.GetNumberByTileId(tileId);
}

// Resetting an empty pointer does nothing, so this may run before the first part, and twice in a
// row as InitGame and InitCurrentPart do.
void GameManager::ResetPart() {
    // Handlers and services of the old part refer to its board: they go first.
    towerRandomHandler_.reset();
    boosterReward_.reset();
    propClickHandler_.reset();
    tileAutoHandler_.reset();
    tileClickHandler_.reset();
    tileClickPreHandler_.reset();
    // The status manager was built on the data locator, so it is dropped before the locator is.
    partStatus_.reset();
    viewLocator_.reset();
    dataLocator_.reset();
}

// Expects curPartIndex_ to name an existing board already. The booster count and click record
// start anew with each part, while freeGuidedUsed_ lasts for the whole level.
void GameManager::InitCurrentPart() {
    ResetPart();
    propUseCount_ = 0;
    clickRecord_ = ClickRecordInfo{};
    viewLocator_ = std::make_unique<ServiceLocator>();
    dataLocator_ = std::make_unique<ServiceLocator>();
    const bool onlySuccess = currentLevel_ && currentLevel_->LevelType() == LevelType::Coin;
    // Receives the locator while it is still empty; services can be found in it only after
    // BuildServices.
    partStatus_ = std::make_unique<PartStatusManager>(*dataLocator_, onlySuccess);

    const auto& parameter = boards_[static_cast<std::size_t>(curPartIndex_)]->DupParameter();
    const std::uint32_t seed = static_cast<std::uint32_t>(parameter ? parameter->RandomSeed : 0);
    // Each part restarts the level random from its own seed, so the same seed gives the same
    // sequence. A seed of 0 gives 1611232022; a seed of 2000000000 sums to 3611232022, which as a
    // signed number is -683735274.
    levelRandom_.SetSeed(static_cast<std::int32_t>(seed + kLevelRandomSeedOffset));

    // This order is needed: the handlers are made with the filled locator, and the opening step
    // uses both a handler and a service.
    BuildServices();
    BuildHandlers();
    RunStartOfPartStep();
}

// Services that take another as an argument come after it: stage and bag both need the expansion
// service. What is registered in the data locator alone cannot be reached through GetViewService.
void GameManager::BuildServices() {
    auto& data = *dataLocator_;
    auto& view = *viewLocator_;
    using namespace IServices;

    RegisterBoth<Game::IGameDataService, Game::IGameViewService>(data, view, Unowned(this));
    data.RegisterService<Game::ILevelRandom>(Unowned(this));
    data.RegisterService<Services::Prop::IPropFacts>(
        std::make_shared<GamePropFacts>(player_.PropFacts, *this));
    data.RegisterService<Handlers::Blocker::BlockerHandlerFactory>(blockerHandlers_);
    auto tiles = std::make_shared<Services::Dori::TileService>(boards_, curPartIndex_, *this, *this);
    RegisterBoth<Dori::ITileDataService, Dori::ITileViewService>(data, view, tiles);
    auto expansion = std::make_shared<Services::Dori::ExpansionBagService>(curPartIndex_, expansionNum_);
    RegisterBoth<Dori::IExpansionBagDataService, Dori::IExpansionBagViewService>(data, view, expansion);
    auto stage = std::make_shared<Services::Dori::StageService>(*expansion);
    RegisterBoth<Dori::IStageDataService, Dori::IStageViewService>(data, view, stage);
    auto bag = std::make_shared<Services::Dori::BagService>(*this, *expansion);
    // Makes room for one more history entry than the board has tiles. The tile service must exist
    // by now, because the board is read through it.
    bag->ReserveHistory(tiles->GetLevelPlayData().TileDatas().size() + 1);
    RegisterBoth<Dori::IBagDataService, Dori::IBagViewService>(data, view, bag);
    // Given the locator itself, which at this point holds the facts, tiles, expansion, stage and
    // bag, but not yet the skill, blocker, revive and debuff services.
    auto prop = Handlers::Prop::MakePropService(data);
    RegisterBoth<Prop::IPropDataService, Prop::IPropViewService>(data, view, prop);
    auto skill = Services::Skill::MakeSkillService();
    RegisterBoth<Skill::ISkillDataService, Skill::ISkillViewService>(data, view, skill);
    // The same skill object under a third interface, for the data side only; the blocker service
    // below is handled likewise.
    data.RegisterService<Skill::ISkillRules>(skill);
    auto blocker = Services::Blocker::MakeBlockerService();
    RegisterBoth<Blocker::IBlockerDataService, Blocker::IBlockerViewService>(data, view, blocker);
    data.RegisterService<Blocker::IBlockerRules>(blocker);
    auto revive = std::make_shared<Services::Revive::ReviveService>(*this);
    RegisterBoth<Revive::IReviveDataService, Revive::IReviveViewService>(data, view, revive);
    data.RegisterService<Debuff::IDebuffRules>(Handlers::Debuff::MakeDebuffRules());
}

void GameManager::BuildHandlers() {
    tileClickPreHandler_ = std::make_unique<Handlers::TileClickPreHandler>();
    tileClickHandler_ = std::make_unique<Handlers::TileClickHandler>();
    tileAutoHandler_ = std::make_unique<Handlers::TileAutoHandler>();
    // The maker is asked again for each part, so no booster handler carries state from one part
    // into the next unless the maker shares it.
    propClickHandler_ =
        propClickHandlerMaker_ ? propClickHandlerMaker_() : Handlers::Prop::MakePropClickHandler();
    towerRandomHandler_ = Handlers::TowerRandom::MakeTowerRandomHandler(
        *boards_[static_cast<std::size_t>(curPartIndex_)], *dataLocator_, player_.TowerFacts,
        player_.TowerPreferences);
    boosterReward_ = Handlers::MakeBoosterRewardHandler(*dataLocator_);
}

void GameManager::RunStartOfPartStep() {
    // The play screen draws the part from the board as it then stands: these models are dropped.
    ActionModels::TileActionList actions;
    // Automatic rules run first and the explode rules second, on the same list. The list ends with
    // this method, but the changes made to the board remain.
    tileAutoHandler_->DoHandle(actions, *dataLocator_);
    dataLocator_->LocateService<IServices::Debuff::IDebuffRules>()->DoHandleExplodeType(
        actions, *dataLocator_, nullptr);
}

// The single gate for work that needs a part: a call before the first part gets a logic_error
// instead of a null dereference.
GameManager::ServiceLocator& GameManager::RequireDataLocator() const {
    if (!dataLocator_) throw std::logic_error("no level part is being played");
    return *dataLocator_;
}

GameManager::ServiceLocator& GameManager::GetDataLocatorForAutoTest() {
    return RequireDataLocator();
}

Handlers::ClickTileResult GameManager::OnClickTile(const TileDataPtr& tile) {
    auto& locator = RequireDataLocator();
    if (!tile) throw std::invalid_argument("a tap needs a tile");
    // A refused tap is tested before anything runs: it leaves the board, the debuffs, the click
    // record and both histories exactly as they were.
    if (!Handlers::TileClickHandler::TakesTap(*tile, locator)) return {};
    // Cleared before the pass, so the record afterwards describes this tap alone; OnPropClick
    // clears it after its pass instead.
    clickRecord_.Reset();
    Handlers::ClickTileResult result;
    // Room for a move, a match and what follows them, so that the list grows once.
    result.Actions.reserve(4);
    {
        // The inner block ends the guard before the status and history updates, so the automatic
        // handler no longer points at the list when it is returned.
        ActiveActions active(*tileAutoHandler_, result.Actions);
        // The handlers run in this order on one list, and the play screen replays the list in
        // order: preparation, the tap itself, automatic follow-ups, then the tower re-deal.
        tileClickPreHandler_->PreTileClick(result.Actions, locator, tile);
        tileClickHandler_->OnTileClick(tile, locator, result);
        tileAutoHandler_->DoHandle(result.Actions, locator);
        towerRandomHandler_->RandomizeTiles(result.Actions, tile);
    }
    // Status, bag history and highlights are read from the settled board, so they wait until all
    // four handlers are done.
    partStatus_->UpdatePartStatus();
    locator.LocateService<IServices::Dori::IBagDataService>()->UpdateBagHistory();
    locator.LocateService<IServices::Dori::ITileDataService>()->UpdateHighlightNormalTiles();
    return result;
}

Handlers::PropClickResult GameManager::OnPropClick(AssetEnum propType) {
    auto& locator = RequireDataLocator();
    // Asked before the pass, because the pass may change the player facts the answer depends on.
    // The use is noted only afterwards, so rules that ask during the pass do not find it marked as
    // used.
    const bool free = IsFreeGuidedUse(propType);
    Handlers::PropClickResult result;
    {
        ActiveActions active(*tileAutoHandler_, result.Actions);
        propClickHandler_->OnPropClick(propType, locator, result);
        tileAutoHandler_->DoHandle(result.Actions, locator);
    }
    // Runs for a refused use as well, as does the click record reset.
    partStatus_->UpdatePartStatus();
    clickRecord_.Reset();
    // Only a use the booster handler took counts: a refused use leaves the list without its
    // booster model.
    const bool accepted = !result.Actions.empty() &&
                          result.Actions.front()->GetActionType() == ActionModels::TileActionType::Prop;
    if (!accepted) return result;
    // A free use is noted and not counted, and a bag spring is never counted. For another booster,
    // one free use followed by two more leaves the count at 2, since the noted use makes
    // IsFreeGuidedUse answer false from then on.
    if (free) {
        freeGuidedUsed_.insert(propType);
        if (freeGuidedUseTaken_) freeGuidedUseTaken_(propType);
    } else if (!IsBagSpring(propType)) {
        ++propUseCount_;
    }
    return result;
}

GameManager::PartStatus GameManager::GetPartStatus() const {
    // Before a part is entered there is no status manager, and the answer is OnGoing.
    return partStatus_ ? partStatus_->GetPartStatus() : PartStatus::OnGoing;
}

bool GameManager::IsBagFull() const {
    return partStatus_ && partStatus_->IsBagFull();
}

bool GameManager::IsOnlySuccess() const {
    return currentLevel_ && currentLevel_->LevelType() == LevelType::Coin;
}

void GameManager::ForceSetPartStatusSuccess() {
    if (partStatus_) partStatus_->ForceSetPartStatusSuccess();
}

void GameManager::ForceSetGameStatusOngoing() {
    if (partStatus_) partStatus_->ForceSetPartStatusOngoing();
}

void GameManager::OnTileEliminated(const TileDataPtr& tile) {
    // Clicks are turned off before the blocker service is told, so whatever runs in response finds
    // the tile no longer clickable. The tile must not be null.
    tile->SetResponseToPointerClick(false);
    RequireDataLocator().LocateService<IServices::Blocker::IBlockerDataService>()->OnTileEliminated(*tile);
}

void GameManager::OnTileTransformed(const TileDataPtr& tile, std::int32_t previousTileId) {
    // The tile holds only one id, so the former one has to be passed along by the caller.
    RequireDataLocator().LocateService<IServices::Blocker::IBlockerDataService>()->OnTileTransformed(
        *tile, previousTileId);
}

void GameManager::OnTileRemovedFromCore(const TileDataPtr& tile) {
    // Without an automatic handler this does nothing, whereas the two callbacks above throw when
    // there is no part. During a tap or booster pass the handler already has that pass's list, so
    // none is passed here.
    if (tileAutoHandler_) tileAutoHandler_->DoAutoHandleWhenTileRemovedFromCore(RequireDataLocator(), tile);
}

}  // namespace Corvane::GamePlayer::Data::Managers
