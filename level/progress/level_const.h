/*
 * Keeps event and action strings in one place; LevelBaseMgr triggers LevelFinish and LevelFail on
 * the event bus, so a listener must register under exactly the same text.
 */
#pragma once
// Names shared by the level session.
namespace Corvane::Home::Level {

struct LevelConst {
    static constexpr const char* LevelBegin = "LevelBegin";
    static constexpr const char* LevelFinish = "LevelFinish";
    static constexpr const char* LevelFail = "LevelFail";
    static constexpr const char* ActionNameLevelClick = "level_click";
    static constexpr const char* ActionNameLevelEnter = "level_enter";
    static constexpr const char* ActionNameLevelBegin = "level_begin";
    static constexpr const char* ActionNameLevelEnd = "level_end";
};

}  // namespace Corvane::Home::Level
