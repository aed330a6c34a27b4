/*
 * Holds the one set of links the whole process shares, built on first use.
 */
#include "level/session/level_session_links.h"

namespace Corvane::Home::Level {

LevelSessionLinks& LevelSessionLinks::Current() {
    static LevelSessionLinks links;
    return links;
}

}  // namespace Corvane::Home::Level
