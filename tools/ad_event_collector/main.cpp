// ad_event_collector --out FILE [--port N] [--status NAME=CODE]... [--late] [--slow MS]: serves
// the ad-event collector on loopback until interrupted, appending each record it takes to FILE as
// one JSON line. The first line it prints is its address; the last, when it stops, what it took.
#include <csignal>
#include <cstdlib>
#include <exception>
#include <iostream>
#include <string>
#include <string_view>
#include <thread>

#include "tools/ad_event_collector/ad_event_collector.h"

namespace {

// A signal handler may do very little, so it only sets this flag and main polls it.
volatile std::sig_atomic_t stopRequested = 0;
void OnSignal(int) {
    stopRequested = 1;
}

// Help that was asked for goes to standard output with code 0, a mistake to standard error. The
// code is handed back for main to return.
int Usage(int code) {
    (code == 0 ? std::cout : std::cerr)
        << "usage: ad_event_collector --out FILE [--port N] [--status NAME=CODE]... [--late] [--slow MS]\n"
           "  --out FILE          append each record taken to FILE, one JSON line each\n"
           "  --port N            loopback port to listen on (default: any free one)\n"
           "  --status NAME=CODE  answer CODE to records of event NAME (\"*\": every event)\n"
           "  --late              answer every request only after 30 s\n"
           "  --slow MS           answer every request after MS milliseconds\n";
    return code;
}

bool ReadNumber(std::string_view text, long long& value) {
    // Nine digits reach at most 999999999, which fits an int too, so neither the sum nor the
    // callers' casts can overflow.
    if (text.empty() || text.size() > 9) return false;
    value = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return false;
        // "503" builds up as 5, 50, 503. A sign or a space fails the digit test, and value then
        // holds only the digits before it.
        value = value * 10 + (c - '0');
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    corvane::tools::AdEventCollector::Options options;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        // An option lacking its value matches no branch that needs one and ends in the error at
        // the bottom.
        const bool hasValue = i + 1 < argc;
        long long number = 0;
        if (arg == "--help" || arg == "-h") return Usage(0);
        if (arg == "--out" && hasValue) {
            options.file = argv[++i];
        } else if (arg == "--port" && hasValue && ReadNumber(argv[i + 1], number) && number > 0 &&
                   number < 65536) {
            // Port 0 is refused here; leaving the option out is how to get any free port. The
            // index moves on only once the number is accepted, so the error below names the option
            // and not its value.
            options.port = static_cast<int>(number);
            ++i;
        } else if (arg == "--status" && hasValue) {
            const std::string_view pair = argv[++i];
            // Splits at the first '='. "click=503" gives "click" and 503, while "a=b=503" fails
            // because "b=503" is no number.
            const auto eq = pair.find('=');
            if (eq == std::string_view::npos || eq == 0 || !ReadNumber(pair.substr(eq + 1), number) ||
                number < 100 || number > 599) {
                std::cerr << "ad_event_collector: --status takes NAME=CODE with a code from 100 to 599\n";
                return Usage(2);
            }
            options.statusByEvent[std::string(pair.substr(0, eq))] = static_cast<int>(number);
        } else if (arg == "--late") {
            // Shares delayMs with --slow, so the later of the two on the command line wins.
            options.delayMs = corvane::tools::AdEventCollector::kLateMs;
        } else if (arg == "--slow" && hasValue && ReadNumber(argv[i + 1], number)) {
            options.delayMs = number;
            ++i;
        } else {
            std::cerr << "ad_event_collector: unknown or incomplete option " << arg << "\n";
            return Usage(2);
        }
    }
    if (options.file.empty()) return Usage(2);
    try {
        // An unwritable file or a taken port throws here and ends with code 1, where bad usage
        // ends with 2.
        corvane::tools::AdEventCollector collector(options);
        std::signal(SIGINT, OnSignal);
        std::signal(SIGTERM, OnSignal);
        // endl flushes, so a script reading through a pipe gets the address at once.
        std::cout << collector.BaseUrl() << std::endl;
        while (!stopRequested) std::this_thread::sleep_for(std::chrono::milliseconds(50));
        std::cout << "ad_event_collector: took " << collector.Accepted().size() << " of "
                  << collector.Posts().size() << " records" << std::endl;
    } catch (const std::exception& e) {
        std::cerr << "ad_event_collector: " << e.what() << "\n";
        return 1;
    }
    return 0;
}
