#pragma once
// Decides after every pass whether the current part goes on, is won, is lost with a full tray, or
// is stuck with nothing left to tap.
#include "board/core/part_status.h"
#include "core/pattern/service_locator.h"

namespace Corvane::GamePlayer::Data::Managers {

class PartStatusManager {
public:
    using PartStatus = IServices::Game::PartStatus;

    // onlySuccess: the level can only be won (a coin level).
    PartStatusManager(QxLib::Basic::Pattern::ServiceLocator& locator, bool onlySuccess)
        : locator_(locator), onlySuccess_(onlySuccess) {}

    void UpdatePartStatus();
    PartStatus GetPartStatus() const { return status_; }
    void ForceSetPartStatusOngoing() { status_ = PartStatus::OnGoing; }
    void ForceSetPartStatusSuccess() { status_ = PartStatus::Success; }
    bool IsBagFull() const;
    bool IsOnlySuccess() const { return onlySuccess_; }

private:
    bool AnythingLeft() const;
    bool IsDeadEnd() const;

    QxLib::Basic::Pattern::ServiceLocator& locator_;
    bool onlySuccess_;
    PartStatus status_ = PartStatus::OnGoing;
};

}  // namespace Corvane::GamePlayer::Data::Managers
