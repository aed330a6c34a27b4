// game_server [--port N] [--magic 0xHHHH]: serves the game server on loopback until interrupted:
// the check-in, the event uploads and the account sync's progress reports and syncs. The first
// line it prints is its websocket address; the last, when it stops, what it served.
#include <csignal>
#include <cstdint>
#include <cstdlib>
#include <exception>
#include <iostream>
#include <string>
#include <string_view>

#include "net/gs/testing/gs_local_server.h"

namespace {

int Usage(int code) {
    (code == 0 ? std::cout : std::cerr)
        << "usage: game_server [--port N] [--magic 0xHHHH]\n"
           "  --port N      loopback port to listen on (default: any free one)\n"
           "  --magic HEX   the handshake magic the game sends (default 0x0000)\n";
    return code;
}

// "0x" and one to four hexadecimal digits, as the build settings write the magic.
bool ReadMagic(std::string_view text, std::uint16_t& magic) {
    if (text.size() < 3 || text.size() > 6 || text[0] != '0' || (text[1] != 'x' && text[1] != 'X'))
        return false;
    std::uint32_t value = 0;
    for (char c : text.substr(2)) {
        int digit;
        if (c >= '0' && c <= '9')
            digit = c - '0';
        else if (c >= 'a' && c <= 'f')
            digit = c - 'a' + 10;
        else if (c >= 'A' && c <= 'F')
            digit = c - 'A' + 10;
        else
            return false;
        value = value * 16 + static_cast<std::uint32_t>(digit);
    }
    magic = static_cast<std::uint16_t>(value);
    return true;
}

bool ReadPort(std::string_view text, std::uint16_t& port) {
    if (text.empty() || text.size() > 5) return false;
    std::uint32_t value = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return false;
        value = value * 10 + static_cast<std::uint32_t>(c - '0');
    }
    if (value > 65535) return false;
    port = static_cast<std::uint16_t>(value);
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    std::uint16_t port = 0;
    std::uint16_t magic = 0;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (arg == "--help" || arg == "-h") return Usage(0);
        if (i + 1 >= argc) return Usage(2);
        const std::string_view value = argv[++i];
        if (arg == "--port") {
            if (!ReadPort(value, port)) return Usage(2);
        } else if (arg == "--magic") {
            if (!ReadMagic(value, magic)) return Usage(2);
        } else {
            return Usage(2);
        }
    }

    // Blocked before the server's thread starts, so that only sigwait takes them.
    sigset_t stop;
    sigemptyset(&stop);
    sigaddset(&stop, SIGINT);
    sigaddset(&stop, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &stop, nullptr);

    try {
        Logic::Gs::testing::GsLocalServer server(magic, port);
        std::cout << server.Url() << std::endl;
        int signal = 0;
        sigwait(&stop, &signal);
        // The purchase reports that reached the server, with the store's transaction.
        for (const auto& upload : server.Events().Uploads())
            for (std::size_t i = 0; i < upload.types.size(); ++i)
                if (upload.types[i].rfind("gs_iap_", 0) == 0)
                    std::cout << "game_server: " << upload.types[i] << " receipt_id "
                              << (upload.receiptIds[i].empty() ? "-" : upload.receiptIds[i]) << std::endl;
        for (std::int32_t code : server.Unanswered())
            std::cout << "game_server: no answer for request code " << code << std::endl;
        std::cout << "game_server: " << server.Summary() << std::endl;
    } catch (const std::exception& e) {
        std::cerr << "game_server: " << e.what() << '\n';
        return 1;
    }
    return 0;
}
