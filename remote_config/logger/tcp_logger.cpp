/*
 * Sends each text as one line over a blocking socket that is kept between calls. FromSetting only
 * parses the address; the network is first touched by Raw, which opens the socket through Connect
 * when tcpClient_ is -1 and then hands the line to SendAll. A failure in either step surfaces as
 * an exception that Raw catches, so it never reaches the caller's task, and Close resets
 * tcpClient_ to make the next call connect anew.
 */
#include "remote_config/logger/tcp_logger.h"

#include <netdb.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cstring>
#include <exception>
#include <stdexcept>

#include "engine/log.h"

namespace Logic::Logger {
namespace {

// A listener that never answers or stops reading must not hold the write queue for minutes.
constexpr int kSocketTimeoutSeconds = 10;

std::runtime_error SocketError(const char* step, int error) {
    return std::runtime_error(std::string(step) + ": " + std::strerror(error));
}

// send may take only part of the bytes, so the loop moves on by the accepted count until nothing
// is left. With 10 bytes and a first send of 6, the second starts at offset 6 with 4 left.
void SendAll(int fd, const std::string& bytes) {
    const char* at = bytes.data();
    std::size_t left = bytes.size();
    while (left > 0) {
        // MSG_NOSIGNAL: a listener that went away must give an error, not kill the process.
        ssize_t n = ::send(fd, at, left, MSG_NOSIGNAL);
        // A signal interrupted the call before any byte was taken, so the same range is tried
        // again.
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) throw SocketError("send", errno);
        at += n;
        left -= static_cast<std::size_t>(n);
    }
}

}  // namespace

TcpLogger::TcpLogger(std::string hostname, int port) : hostname_(std::move(hostname)), port_(port) {}

TcpLogger::~TcpLogger() {
    Close();
}

std::shared_ptr<TcpLogger> TcpLogger::FromSetting(std::string_view address) {
    if (address.empty()) return nullptr;
    // The last colon splits the address, because an IPv6 host has colons of its own: "[::1]:9000"
    // gives "[::1]" and "9000", and the brackets are cut off below since the resolver wants the
    // bare address.
    const std::size_t colon = address.rfind(':');
    std::string_view host = colon == std::string_view::npos ? std::string_view() : address.substr(0, colon);
    std::string_view portText =
        colon == std::string_view::npos ? std::string_view() : address.substr(colon + 1);
    if (host.size() >= 2 && host.front() == '[' && host.back() == ']') host = host.substr(1, host.size() - 2);
    int port = 0;
    // from_chars stops at the first character that is not a digit, so "80a" parses as 80 and is
    // caught only by the check that `end` reached the end of the text.
    auto [end, error] = std::from_chars(portText.data(), portText.data() + portText.size(), port);
    if (host.empty() || portText.empty() || error != std::errc() ||
        end != portText.data() + portText.size() || port < 1 || port > 65535) {
        engine::Debug::LogError("[Logic] [Logger] the TCP log listener address \"" + std::string(address) +
                                "\" is not host:port; the TCP sink is off");
        return nullptr;
    }
    return std::make_shared<TcpLogger>(std::string(host), port);
}

engine::Task TcpLogger::Raw(const std::string& raw) {
    std::lock_guard lock(mutex_);
    try {
        if (tcpClient_ < 0) tcpClient_ = Connect();
        SendAll(tcpClient_, raw + "\n");
    } catch (const std::exception& e) {
        // Part of the line may already be sent; on a kept connection the next text would run on
        // from that fragment.
        Close();
        engine::Debug::Log("[Logic] [Logger] TcpLogger " + hostname_ + ":" + std::to_string(port_) +
                           ": the text is dropped: " + e.what());
    }
    return engine::Task::Completed();
}

int TcpLogger::Connect() const {
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* found = nullptr;
    const std::string service = std::to_string(port_);
    if (int rc = ::getaddrinfo(hostname_.c_str(), service.c_str(), &hints, &found); rc != 0)
        throw std::runtime_error(std::string("resolve: ") + ::gai_strerror(rc));
    std::unique_ptr<addrinfo, void (*)(addrinfo*)> addresses(found, ::freeaddrinfo);

    int lastError = EADDRNOTAVAIL;  // should the resolver give no address at all
    // Addresses are tried in the resolver's order and the first that connects wins; if none does,
    // the error of the last attempt is reported.
    for (addrinfo* a = found; a; a = a->ai_next) {
        int fd = ::socket(a->ai_family, a->ai_socktype | SOCK_CLOEXEC, a->ai_protocol);
        if (fd < 0) {
            lastError = errno;
            continue;
        }
        // On Linux the send timeout bounds connect as well.
        timeval timeout{kSocketTimeoutSeconds, 0};
        ::setsockopt(fd, SOL_SOCKET, SO_SNDTIMEO, &timeout, sizeof timeout);
        if (::connect(fd, a->ai_addr, a->ai_addrlen) == 0) return fd;
        // Saved before close, which may overwrite errno.
        lastError = errno;
        ::close(fd);
    }
    throw SocketError("connect", lastError);
}

void TcpLogger::Close() {
    if (tcpClient_ >= 0) ::close(tcpClient_);
    tcpClient_ = -1;
}

}  // namespace Logic::Logger
