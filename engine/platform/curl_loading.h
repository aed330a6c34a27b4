#pragma once
// The start of libcurl's load (curl_library.h), without curl's header: for the program's main,
// and for tests of code that uses curl.
#include <string>

namespace engine::curl {

// Loads libcurl on a thread of its own and returns at once, so its mapping and binding overlap
// whatever the caller does next; later calls do nothing. Any thread.
void StartLoading();

// A load started for the program's life, in main: the end of main waits for a load still
// running, so a start refused at once does not run the exit handlers (those of curl's TLS
// library among them) beside it.
class BackgroundLoad {
public:
    BackgroundLoad() { StartLoading(); }
    ~BackgroundLoad();
    BackgroundLoad(const BackgroundLoad&) = delete;
    BackgroundLoad& operator=(const BackgroundLoad&) = delete;
};

// Loads `soname` in place of the installed libcurl; before anything has started the load.
void UseLibraryForTests(std::string soname);

}  // namespace engine::curl
