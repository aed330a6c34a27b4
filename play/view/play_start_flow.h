#pragma once
// The popups and rewards that follow the appearance of each board, in the order the play view
// runs them. The level popups, the in-level guides and the pre-level boosters fill them in;
// until then every step is empty and the play view completes it at once.
//
//   PlayStartFlow::Current().levelStar = [](auto complete) { LevelStarPopup::TryShow(complete); };
//
// Main thread only.
#include <exception>
#include <functional>
#include <optional>
#include <string>

#include "board/core/action_models.h"

namespace Corvane::GamePlayer::View {

struct PlayStartFlow {
    using Complete = std::function<void()>;
    using Step = std::function<void(Complete complete)>;
    // (error, reward text, source) of a let-help offer that closed.
    using LetHelpClose = std::function<void(std::exception_ptr error, const std::string& rewardStr,
                                            const std::string& source)>;

    Step levelTips;
    // The pre-level booster rewards as actions to replay; none completes at once.
    std::function<std::optional<GamePlayer::Data::ActionModels::TileActionList>()> preLevelRewards;
    Step newStoryItem;
    bool newStoryItemBlocksInput = false;
    Step levelStar;
    std::function<bool()> canShowLevelStar;
    // The running unlimited extra slot, used at once.
    Step autoUseUnlimitedProp;
    std::function<void(LetHelpClose onClose)> letHelp;
    std::function<bool()> canShowLetHelp;

    static PlayStartFlow& Current() {
        static PlayStartFlow flow;
        return flow;
    }
};

}  // namespace Corvane::GamePlayer::View
