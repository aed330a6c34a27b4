#pragma once
// The player's pre-level booster choice: the magic hat and the super magnet, each possibly running
// as its timed unlimited variant. The choice lives for the run; it is cleared only when the
// pre-level popup opens again. Main thread only.
#include <cstdint>
#include <string>
#include <vector>

#include "core/pattern/singleton.h"
#include "level/pregame/pre_game_prop_meta.h"

namespace Corvane::Home::PreGame::Ui {

enum class PreGamePopupSource : std::int32_t {
    none = 0,
    home = 1,
    Level_failed = 2,
    story = 3,
    activity_golden_cup = 4,
    activity_flower_festival = 5,
    activity_bounty_treasure = 6,
    activity_golden_treasure = 7,
    activity_bumper_duel = 8,
    zur = 9,
};

const char* ToString(PreGamePopupSource source);

}  // namespace Corvane::Home::PreGame::Ui

namespace Corvane::Home::PreGame::Data {

class PreGamePopupManager : public QxLib::Basic::Pattern::Singleton<PreGamePopupManager> {
public:
    using AssetEnum = ServerData::Actions::AssetEnum;

    PreGamePopupManager();

    // Clears the choice, then picks the recorded one again when auto-select is on.
    void InitSelectedPreGameTypes();
    // Picks the booster shown as `id` when one of its counted kind is owned.
    void SetSelectedPreGameType(AssetEnum id);
    // Drops the booster shown as `id` when one of its counted kind is owned.
    void RemoveSelectedPreGameType(AssetEnum id);
    bool CanUsePreGamePropById(std::int32_t id) const;
    PreGamePropMeta* GetPreGamePropMetaById(AssetEnum id);
    const std::vector<PreGamePropMeta>& GetPreGamePropMetas() const { return _preGamePropMetas; }
    std::int32_t GetUsePreGamePropCount() const;
    void SetEnterGamePlayerSource(Ui::PreGamePopupSource source) { _source = source; }
    // The source's name, for the level-enter report.
    std::string GetEnterGamePlayerSource() const { return Ui::ToString(_source); }
    // Records the choice as "boosters" ("602_1,603_1"; a comma leads when the first is not picked).
    void UseBoosters();

private:
    std::vector<PreGamePropMeta> _preGamePropMetas;
    Ui::PreGamePopupSource _source = Ui::PreGamePopupSource::none;
};

}  // namespace Corvane::Home::PreGame::Data
