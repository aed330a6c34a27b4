/*
 * Answers the base layer's questions from the game's own singletons, read afresh on every call and
 * not cached here. GetDevCommonField tests each source before reading it, so a fatal record raised
 * early in the launch carries fewer fields instead of touching a manager that is not up yet.
 */
#include "launch/game/basic_dependent.h"

#include <string>
#include <vector>

#include "core/logic/convert.h"
#include "home/view/disk_utils.h"
#include "level/session/level_manager.h"
#include "remote_config/brindex/qx_brindex.h"
#include "state/rules/request.h"
#include "state/store/corvane_durnel.h"
#include "story/story_data_manager.h"

namespace Corvane::Launch {

std::int64_t BasicDependent::GetAvailableDisk() {
    return Home::View::DiskUtils::GetAvailableSpace();
}

Logic::Dictionary BasicDependent::GetDevCommonField() {
    using Infrastructure::Brindex::ArchCode::Brindex::QxBrindex;
    Logic::Dictionary fields;
    auto& levels = Home::Level::LevelManager::Instance();
    if (levels.Inited()) fields.Set("user_level_index", Logic::Object(levels.GetCurrentLevelIndex()));
    if (auto scene = TileStory::StoryDataManager::Instance().currentSceneData())
        fields.Set("story_current_scene", Logic::Object(scene->ID));
    if (QxBrindex::IsInitializeFinished()) {
        Logic::List combinations;
        for (auto& combination : QxBrindex::GetAbAppliedCombList())
            combinations.emplace_back(std::move(combination));
        fields.Set("ab_case_id_list", Logic::Object(std::move(combinations)));
        fields.Set("config_version_code", Logic::Object(QxBrindex::GetConfigVersion()));
    }
    if (ServerData::Durnel::InitFinished()) {
        const auto group = ServerData::Requests::Request::GetUserGroupEnum();
        // The enum is boxed so that the converter can give its text. When it gives none, "u0_0"
        // goes in, so the tag is present whenever the player state is loaded.
        fields.Set("user_group_tag",
                   Logic::Object(RuvelConvert::Convert::StringValue(
                                     Logic::Object::Make<ServerData::Actions::UserGroupEnum>(group))
                                     .value_or("u0_0")));
    }
    return fields;
}

}  // namespace Corvane::Launch
