/*
 * Opens websocket connections with Boost.Beast and turns their asynchronous steps into the
 * caller's events. Open parses the URL and starts a plain or TLS socket, which resolves, connects,
 * does the TLS handshake when secure, then the websocket handshake. From there one read stays
 * pending while a queue feeds one write at a time. The handlers of these steps ask Stopped whether
 * to go on, so a socket closed meanwhile goes no further. They run inside Poll, so state, queue
 * and buffer need no lock as long as Send and Close are called on the polling thread.
 */
#include "net/ws/ws_socket.h"

#include <openssl/ssl.h>

#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/post.hpp>
#include <boost/asio/ssl.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/ssl.hpp>
#include <boost/beast/websocket.hpp>
#include <boost/beast/websocket/ssl.hpp>
#include <chrono>
#include <deque>

namespace RuvelNet {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace websocket = beast::websocket;
using tcp = asio::ip::tcp;

namespace {

// Covers the connection and the TLS handshake together, but not the name lookup: the deadline is
// set in Connect and lifted in WsHandshake.
constexpr auto kConnectTimeout = std::chrono::seconds(10);

using PlainStream = websocket::stream<beast::tcp_stream>;
using TlsStream = websocket::stream<beast::ssl_stream<beast::tcp_stream>>;

// Each pending operation captures `self`, so the object lives until its last handler has run.
// Dropping the caller's pointer therefore does not end an open connection; Close does.
template <class Stream>
class BeastSocket final : public WsSocket, public std::enable_shared_from_this<BeastSocket<Stream>> {
public:
    template <class... StreamArgs>
    BeastSocket(asio::io_context& io, WsUrl url, SocketEvents events, StreamArgs&... streamArgs)
        : resolver_(io), ws_(io, streamArgs...), url_(std::move(url)), events_(std::move(events)) {}

    SocketState State() const override { return state_; }

    // Kept out of the constructor because shared_from_this works only once a shared_ptr owns the
    // object.
    void Start() {
        auto self = this->shared_from_this();
        resolver_.async_resolve(url_.host, url_.port,
                                [self](beast::error_code ec, tcp::resolver::results_type r) {
                                    if (self->Stopped(ec, "resolve")) return;
                                    self->Connect(r);
                                });
    }

    void Send(std::vector<std::uint8_t> bytes) override {
        if (state_ != SocketState::Open) return;
        queue_.push_back(std::move(bytes));
        // A larger size means a write is under way whose handler will reach this message: with A
        // in flight, B makes the size 2 and waits until A is popped.
        if (queue_.size() == 1) WriteNext();
    }

    void Close() override {
        silent_ = true;
        if (state_ == SocketState::Open) {
            state_ = SocketState::Closing;
            auto self = this->shared_from_this();
            ws_.async_close(websocket::close_code::normal, [self](beast::error_code) { self->Shut(); });
        } else if (state_ == SocketState::Connecting) {
            Shut();
        }
    }

private:
    void Connect(const tcp::resolver::results_type& results) {
        auto self = this->shared_from_this();
        beast::get_lowest_layer(ws_).expires_after(kConnectTimeout);
        beast::get_lowest_layer(ws_).async_connect(results,
                                                   [self](beast::error_code ec, const tcp::endpoint&) {
                                                       if (self->Stopped(ec, "connect")) return;
                                                       if constexpr (std::is_same_v<Stream, TlsStream>) {
                                                           self->TlsHandshake();
                                                       } else {
                                                           self->WsHandshake();
                                                       }
                                                   });
    }

    void TlsHandshake() {
        if constexpr (std::is_same_v<Stream, TlsStream>) {
            auto& tls = ws_.next_layer();
            // The name goes out in the client hello, so that a server with several hosts can pick
            // the right certificate; it must be set before the handshake.
            if (!SSL_set_tlsext_host_name(tls.native_handle(), url_.host.c_str())) {
                Fail("tls: cannot set the server name");
                return;
            }
            tls.set_verify_mode(asio::ssl::verify_peer);
            // verify_peer alone checks the certificate chain; this also ties the certificate to
            // the host in the URL.
            tls.set_verify_callback(asio::ssl::host_name_verification(url_.host));
            auto self = this->shared_from_this();
            tls.async_handshake(asio::ssl::stream_base::client, [self](beast::error_code ec) {
                if (self->Stopped(ec, "tls handshake")) return;
                self->WsHandshake();
            });
        }
    }

    void WsHandshake() {
        // The websocket layer has its own timeouts, set next. Without this call the ten-second
        // deadline from Connect would stay in force under the websocket session.
        beast::get_lowest_layer(ws_).expires_never();
        ws_.set_option(websocket::stream_base::timeout::suggested(beast::role_type::client));
        ws_.binary(true);
        auto self = this->shared_from_this();
        ws_.async_handshake(url_.host, url_.target, [self](beast::error_code ec) {
            if (self->Stopped(ec, "handshake")) return;
            // Set before onOpen so that the callback can already Send; it may also Close, hence
            // the check before reading.
            self->state_ = SocketState::Open;
            if (!self->silent_ && self->events_.onOpen) self->events_.onOpen(*self);
            if (self->state_ == SocketState::Open) self->Read();
        });
    }

    void Read() {
        auto self = this->shared_from_this();
        ws_.async_read(buffer_, [self](beast::error_code ec, std::size_t) {
            // The peer's closing handshake ends in this code. It is a normal end and goes to
            // onClosed, while other read errors go to onError through Stopped.
            if (ec == websocket::error::closed) {
                self->Shut();
                if (!self->silent_ && self->events_.onClosed) self->events_.onClosed(*self, ec.message());
                return;
            }
            if (self->Stopped(ec, "read")) return;
            const auto data = self->buffer_.cdata();
            const auto* begin = static_cast<const std::uint8_t*>(data.data());
            std::vector<std::uint8_t> bytes(begin, begin + data.size());
            // async_read appends to the buffer, so without this the next message would arrive
            // behind this one.
            self->buffer_.consume(self->buffer_.size());
            if (!self->silent_ && self->events_.onBinary) self->events_.onBinary(*self, std::move(bytes));
            if (self->state_ == SocketState::Open) self->Read();
        });
    }

    // Beast allows one write at a time on a stream. asio::buffer only points at the bytes, so the
    // message stays at the front of the queue until its write completes.
    void WriteNext() {
        auto self = this->shared_from_this();
        ws_.async_write(asio::buffer(queue_.front()), [self](beast::error_code ec, std::size_t) {
            // Checked before pop_front because Shut empties the queue: a handler that runs after
            // it would pop from an empty deque.
            if (self->Stopped(ec, "write")) return;
            self->queue_.pop_front();
            if (!self->queue_.empty() && self->state_ == SocketState::Open) self->WriteNext();
        });
    }

    // True when the step failed or the socket was closed meanwhile; a failure is reported once.
    bool Stopped(const beast::error_code& ec, const char* step) {
        // After Shut the remaining handlers still come back, often with an error caused by that
        // very close, so Closed is tested before `ec`.
        if (state_ == SocketState::Closed) return true;
        if (!ec) return false;
        if (state_ == SocketState::Closing) {
            Shut();
            return true;
        }
        Fail(std::string(step) + ": " + ec.message());
        return true;
    }

    void Fail(const std::string& reason) {
        Shut();
        if (!silent_ && events_.onError) events_.onError(*this, reason);
    }

    void Shut() {
        if (state_ == SocketState::Closed) return;
        state_ = SocketState::Closed;
        queue_.clear();
        resolver_.cancel();
        beast::error_code ignored;
        beast::get_lowest_layer(ws_).socket().close(ignored);
    }

    tcp::resolver resolver_;
    Stream ws_;
    WsUrl url_;
    SocketEvents events_;
    beast::flat_buffer buffer_;
    std::deque<std::vector<std::uint8_t>> queue_;
    SocketState state_ = SocketState::Connecting;
    bool silent_ = false;
};

// A URL that cannot be opened: fails from the next poll, as an unreachable server would.
class FailedSocket final : public WsSocket {
public:
    SocketState State() const override { return SocketState::Closed; }
    void Send(std::vector<std::uint8_t>) override {}
    void Close() override { silent_ = true; }
    bool silent_ = false;
};

}  // namespace

bool ParseWsUrl(const std::string& url, WsUrl& out) {
    std::string rest;
    if (url.rfind("ws://", 0) == 0) {
        out.secure = false;
        rest = url.substr(5);
    } else if (url.rfind("wss://", 0) == 0) {
        out.secure = true;
        rest = url.substr(6);
    } else {
        return false;
    }
    const auto slash = rest.find('/');
    std::string authority = rest.substr(0, slash);
    out.target = slash == std::string::npos ? "/" : rest.substr(slash);
    const auto colon = authority.rfind(':');
    const bool bracketed = !authority.empty() && authority.front() == '[';
    // A colon inside brackets belongs to an IPv6 address. In "[::1]:9000" the last colon is at 5,
    // after the bracket at 4, so the port is 9000 and the host becomes ::1. In "[::1]" the last
    // colon is at 2, before the bracket, so the default port applies.
    if (colon != std::string::npos && (!bracketed || authority.find(']') < colon)) {
        out.port = authority.substr(colon + 1);
        authority.resize(colon);
        if (out.port.empty() || out.port.find_first_not_of("0123456789") != std::string::npos) return false;
    } else {
        out.port = out.secure ? "443" : "80";
    }
    if (bracketed) {
        if (authority.size() < 3 || authority.back() != ']') return false;
        authority = authority.substr(1, authority.size() - 2);
    }
    out.host = authority;
    return !out.host.empty();
}

struct WsContext::Impl {
    // The sockets run on this io_context, so the WsContext must outlive them.
    asio::io_context io;
    asio::ssl::context tls{asio::ssl::context::tls_client};
    bool tlsReady = false;
};

WsContext::WsContext() : impl_(std::make_unique<Impl>()) {}

WsContext::~WsContext() = default;

std::shared_ptr<WsSocket> WsContext::Open(const std::string& url, SocketEvents events) {
    WsUrl parsed;
    if (!ParseWsUrl(url, parsed)) {
        auto failed = std::make_shared<FailedSocket>();
        // Weak, unlike the captures in BeastSocket: if the caller drops the socket before the next
        // Poll, no error is reported.
        std::weak_ptr<FailedSocket> weak = failed;
        asio::post(impl_->io, [weak, events = std::move(events), url] {
            auto socket = weak.lock();
            if (socket && !socket->silent_ && events.onError)
                events.onError(*socket, "not a websocket URL: " + url);
        });
        return failed;
    }
    if (parsed.secure) {
        if (!impl_->tlsReady) {
            impl_->tls.set_default_verify_paths();
            impl_->tls.set_verify_mode(asio::ssl::verify_peer);
            impl_->tlsReady = true;
        }
        auto socket = std::make_shared<BeastSocket<TlsStream>>(impl_->io, std::move(parsed),
                                                               std::move(events), impl_->tls);
        socket->Start();
        return socket;
    }
    auto socket = std::make_shared<BeastSocket<PlainStream>>(impl_->io, std::move(parsed), std::move(events));
    socket->Start();
    return socket;
}

void WsContext::Poll() {
    impl_->io.poll();
    // poll stops the context once it runs out of work, and a stopped context runs nothing until it
    // is restarted.
    if (impl_->io.stopped()) impl_->io.restart();
}

}  // namespace RuvelNet
