#pragma once
// IconData: the one record that drives an event's home entrance icon. The event's code fills a
// fresh one and writes it under "iconData" of the icon's data.
#include <cstdint>
#include <string>

#include "core/logic/fields.h"
#include "ui_binding/views/art_key.h"

namespace ArtTile::ArtActivityIcon {

struct IconData {
    static constexpr const char* StatusUiTypeOpen = "Open";
    static constexpr const char* StatusUiTypeActivity = "Activity";
    static constexpr const char* StatusUiTypeCountdown = "Countdown";
    static constexpr const char* AngleMaskDirectionLeft = "Left";
    static constexpr const char* AngleMaskDirectionRight = "Right";
    static constexpr const char* AngleMaskDirectionTop = "Top";
    static constexpr const char* AngleMaskTypeNoReward = "NoReward";
    static constexpr const char* AngleMaskTypeReward = "Reward";
    static constexpr const char* AngleMaskTypeWarning = "Warning";
    static constexpr const char* ActivityTypePve = "pve";
    static constexpr const char* ActivityTypePvp = "pvp";
    static constexpr const char* IconAnimatorStateStop = "Stop";
    static constexpr const char* IconAnimatorStateIdle = "Idle";
    static constexpr const char* IconAnimatorStateCollect = "Collect";

    // The event's activity type id; the view does not show it.
    std::int32_t Id = 0;
    // The event's end as whole seconds after 1970-01-01 00:00:00 on the device's local clock.
    std::int32_t CountdownTime = 0;
    std::string StatusText;
    std::string StatusUiType;
    bool ProgressState = false;
    std::int32_t Progress = 0;
    std::int32_t Total = 0;
    std::int32_t RewardNumber = 0;
    std::string AngleMaskDirection;
    std::string AngleMaskType;
    std::int32_t Rank = 0;
    bool ShowRank = false;
    std::string ActivityType;
    std::string IconAnimatorState;

    // The record's keys below the key it is stored under.
    class Scheme : public ArtCore::ArtKey<IconData> {
    public:
        explicit Scheme(std::string key = {}, const ArtCore::IArtKey<>* keyParent = nullptr)
            : ArtCore::ArtKey<IconData>(std::move(key), keyParent) {}
        Scheme(const Scheme&) = delete;
        Scheme& operator=(const Scheme&) = delete;

        const ArtCore::ArtKey<std::int32_t> id{"id", this};
        const ArtCore::ArtKey<std::int32_t> countdownTime{"countdownTime", this};
        const ArtCore::ArtKey<std::string> statusText{"statusText", this};
        const ArtCore::ArtKey<std::string> statusUiType{"statusUiType", this};
        const ArtCore::ArtKey<bool> progressState{"progressState", this};
        const ArtCore::ArtKey<std::int32_t> progress{"progress", this};
        const ArtCore::ArtKey<std::int32_t> total{"total", this};
        const ArtCore::ArtKey<std::int32_t> rewardNumber{"rewardNumber", this};
        const ArtCore::ArtKey<std::string> angleMaskDirection{"angleMaskDirection", this};
        const ArtCore::ArtKey<std::string> angleMaskType{"angleMaskType", this};
        const ArtCore::ArtKey<std::int32_t> rank{"rank", this};
        const ArtCore::ArtKey<bool> showRank{"showRank", this};
        const ArtCore::ArtKey<std::string> activityType{"activityType", this};
        const ArtCore::ArtKey<std::string> iconAnimatorState{"iconAnimatorState", this};
    };
};

// Fields are named by their data keys, so that key paths into the record read them.
LOGIC_FIELDS(IconData, {"id", &IconData::Id}, {"countdownTime", &IconData::CountdownTime},
             {"statusText", &IconData::StatusText}, {"statusUiType", &IconData::StatusUiType},
             {"progressState", &IconData::ProgressState}, {"progress", &IconData::Progress},
             {"total", &IconData::Total}, {"rewardNumber", &IconData::RewardNumber},
             {"angleMaskDirection", &IconData::AngleMaskDirection},
             {"angleMaskType", &IconData::AngleMaskType}, {"rank", &IconData::Rank},
             {"showRank", &IconData::ShowRank}, {"activityType", &IconData::ActivityType},
             {"iconAnimatorState", &IconData::IconAnimatorState});

}  // namespace ArtTile::ArtActivityIcon
