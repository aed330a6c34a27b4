#pragma once
// The harness of the kill tests: a helper program started with its output on a pipe, to be
// killed in the middle of its writes while the test reads how far it got.
#include <sys/types.h>

#include <string>
#include <vector>

namespace corvane::testing {

// A program built beside the running test binary (the kill tests' helper programs are).
std::string BesideThisProgram(const std::string& name);

class ChildProcess {
public:
    // Starts `program` with `args`; throws when it cannot be started. Killed if still running
    // when destroyed.
    ChildProcess(const std::string& program, const std::vector<std::string>& args);
    ~ChildProcess();
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    // The next line of its output; false at the end of the output.
    bool ReadLine(std::string& line);
    // Kills the program and answers whether it died of the kill (not of a failure of its own).
    bool Kill();
    // Asks the program to end (SIGTERM), so that it can clean up, and waits for it.
    void Terminate();

private:
    pid_t pid_ = -1;
    int out_ = -1;
};

}  // namespace corvane::testing
