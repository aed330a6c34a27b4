#pragma once
// A step done once per app version keeps, under its own preference key, the version it last ran
// for. Main thread.
#include <string>

namespace Infrastructure::Brindex::ArchCode::Brindex {

class AppVersionStamp {
public:
    AppVersionStamp() = delete;

    // True when the stamp under `key` names the running app version; a stamp that is not a text
    // reads as none, so the step runs again.
    static bool IsCurrent(const std::string& key);
    // Records the running app version under `key`.
    static void Mark(const std::string& key);
};

}  // namespace Infrastructure::Brindex::ArchCode::Brindex
