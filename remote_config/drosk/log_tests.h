#pragma once
// The developer screen that checks the log road: its buttons make an information line, a fatal
// report, an exception report, a long text, a background task, or all of them three seconds
// apart.
//
//   RegisterLogTestsScene(engine.Scenes());
//   engine.Scenes().LoadScene(LogTestsSceneName);
//
// Main thread.
#include <string>
#include <vector>

#include "engine/behaviour.h"
#include "engine/routine.h"
#include "engine/scene.h"

namespace Basic::Log {

inline constexpr const char* LogTestsSceneName = "LogTests";

class LogTests : public engine::Behaviour {
public:
    // The button names it binds, in the order "OneForAll" runs them ("OneForAll" last).
    static const std::vector<std::string>& ButtonNames();

    static void Info() {}
    static void FatalError();
    static void Exception();
    static void LongText() {}
    // A background task that sleeps a random 0 to 4,999 ms.
    static void Thread();

    // How many buttons Start found and bound.
    int BoundCount() const { return bound_; }

protected:
    void Start() override;

private:
    static engine::Routine OneForAll();

    int bound_ = 0;
};

// The scene: a canvas with one button per check, each named after it.
void RegisterLogTestsScene(engine::SceneManager& scenes);

}  // namespace Basic::Log
