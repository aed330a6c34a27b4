/*
 * Gives the player and their team as read-only facts: two interfaces for readers and, behind each,
 * a record that answers from the Values struct it was built with. A caller fills a Values, moves
 * it into the record and shares the record as a pointer to const. The records have no setters, so
 * new facts mean a new record, and a reader who kept the old one still sees the old facts.
 */
#pragma once
// The player as teams knows them: the game-server user, their level and their team.
#include <cstdint>
#include <memory>
#include <string>
#include <utility>

namespace Teams {

class IMyTeamBasicInfo {
public:
    virtual ~IMyTeamBasicInfo() = default;
    // Strings are returned by value, so what a reader got stays valid after the record is gone.
    virtual std::string ClanID() const = 0;
    virtual std::string ClanName() const = 0;
    virtual std::string ClanRegion() const = 0;
    virtual std::int32_t Job() const = 0;
    virtual std::string Icon() const = 0;
    virtual std::int32_t OnlineNum() const = 0;
    // The team record has been loaded in full.
    virtual bool IsDataComplete() const = 0;
};

class IMyUserBasicInfo {
public:
    virtual ~IMyUserBasicInfo() = default;
    virtual std::string UserID() const = 0;
    virtual std::string Name() const = 0;
    virtual std::int32_t MainLevel() const = 0;
    // Null while there is no team record.
    virtual std::shared_ptr<const IMyTeamBasicInfo> MyTeamBasicInfo() const = 0;
    virtual bool TeamUnlocked() const = 0;
    virtual bool LeaderBoardUnlocked() const = 0;
    virtual std::int32_t TeamRequireLevel() const = 0;
    virtual std::int32_t LeaderBoardRequireLevel() const = 0;
};

// Plain records behind the two interfaces.
class MyTeamBasicInfo final : public IMyTeamBasicInfo {
public:
    struct Values {
        std::string ClanID;
        std::string ClanName;
        std::string ClanRegion;
        std::int32_t Job = 0;
        std::string Icon;
        std::int32_t OnlineNum = 0;
        bool IsDataComplete = false;
    };

    // Empty strings, zeros and an IsDataComplete of false: the default record reads as a team not
    // loaded yet.
    MyTeamBasicInfo() = default;
    explicit MyTeamBasicInfo(Values values) : values_(std::move(values)) {}

    std::string ClanID() const override { return values_.ClanID; }
    std::string ClanName() const override { return values_.ClanName; }
    std::string ClanRegion() const override { return values_.ClanRegion; }
    std::int32_t Job() const override { return values_.Job; }
    std::string Icon() const override { return values_.Icon; }
    std::int32_t OnlineNum() const override { return values_.OnlineNum; }
    bool IsDataComplete() const override { return values_.IsDataComplete; }

private:
    Values values_;
};

class MyUserBasicInfo final : public IMyUserBasicInfo {
public:
    struct Values {
        std::string UserID;
        std::string Name;
        std::int32_t MainLevel = 0;
        // Shared with the readers who ask for it, so the team record can outlive this user record.
        std::shared_ptr<const IMyTeamBasicInfo> Team;
        bool TeamUnlocked = false;
        bool LeaderBoardUnlocked = false;
        std::int32_t TeamRequireLevel = 0;
        std::int32_t LeaderBoardRequireLevel = 0;
    };

    // No ID, level 0, both features locked and a null team; UserServiceStandIn hands out this
    // state, so readers must test the team before use.
    MyUserBasicInfo() = default;
    explicit MyUserBasicInfo(Values values) : values_(std::move(values)) {}

    std::string UserID() const override { return values_.UserID; }
    std::string Name() const override { return values_.Name; }
    std::int32_t MainLevel() const override { return values_.MainLevel; }
    // Inside this class the name means this method, so the record class has to be written
    // Teams::MyTeamBasicInfo here.
    std::shared_ptr<const IMyTeamBasicInfo> MyTeamBasicInfo() const override { return values_.Team; }
    bool TeamUnlocked() const override { return values_.TeamUnlocked; }
    bool LeaderBoardUnlocked() const override { return values_.LeaderBoardUnlocked; }
    std::int32_t TeamRequireLevel() const override { return values_.TeamRequireLevel; }
    std::int32_t LeaderBoardRequireLevel() const override { return values_.LeaderBoardRequireLevel; }

private:
    Values values_;
};

}  // namespace Teams
