#pragma once
// The view acts of the home screen and the story, named by their type names, that let a
// transition wait for its listeners.
#include <string>

namespace Zur {

struct ActCorePlayTriggerEnter {
    static constexpr const char* TypeName = "ActCorePlayTriggerEnter";
};
struct ActCorePlayWillEnter {
    static constexpr const char* TypeName = "ActCorePlayWillEnter";
};
struct ActStoryTriggerEnter {
    static constexpr const char* TypeName = "ActStoryTriggerEnter";
    std::string TriggerSource;
};
struct ActStoryWillEnter {
    static constexpr const char* TypeName = "ActStoryWillEnter";
};
struct ActStoryDidExit {
    static constexpr const char* TypeName = "ActStoryDidExit";
    bool NeedGotoCorePlay = false;
};

}  // namespace Zur
