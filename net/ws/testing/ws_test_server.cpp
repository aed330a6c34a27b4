#include "net/ws/testing/ws_test_server.h"

#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/post.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/websocket.hpp>
#include <deque>
#include <map>
#include <mutex>
#include <thread>

#include "net/ws/memory_buffer.h"

namespace RuvelNet::testing {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace websocket = beast::websocket;
using tcp = asio::ip::tcp;

namespace {

class Session;

}  // namespace

struct WsTestServer::Impl {
    Impl(std::uint16_t magic, NetVersion version)
        : magic(magic), version(static_cast<std::uint8_t>(version)), replyMagic(magic) {}

    asio::io_context io;
    tcp::acceptor acceptor{io};
    std::thread thread;
    const std::uint16_t magic;
    const std::uint8_t version;

    mutable std::mutex mutex;
    std::uint16_t replyMagic;
    bool withholdHandshake = false;
    bool dropAfterHandshake = false;
    std::map<std::int32_t, Handler> handlers;
    std::vector<Request> requests;
    std::vector<std::weak_ptr<Session>> sessions;
    std::weak_ptr<Session> newest;
    int accepted = 0;
    int handshakes = 0;
    int heartbeats = 0;
    int badFrames = 0;

    void Accept();
};

namespace {

class Session : public std::enable_shared_from_this<Session> {
public:
    Session(tcp::socket socket, WsTestServer::Impl& server) : ws_(std::move(socket)), server_(server) {}

    std::uint8_t serial = 0;  // under the server's lock

    void Start() {
        auto self = shared_from_this();
        ws_.binary(true);
        ws_.async_accept([self](beast::error_code ec) {
            if (ec) return;
            std::uint16_t replyMagic;
            bool withhold = false;
            {
                std::lock_guard lock(self->server_.mutex);
                ++self->server_.accepted;
                replyMagic = self->server_.replyMagic;
                withhold = self->server_.withholdHandshake;
                self->dropAfterHandshake_ = self->server_.dropAfterHandshake;
            }
            if (!withhold) {
                const auto reply = HandshakeBytes(0x1234, replyMagic);
                self->Write(std::vector<std::uint8_t>(reply.begin(), reply.end()));
            }
            self->Read();
        });
    }

    void Write(std::vector<std::uint8_t> bytes) {
        if (closed_) return;
        queue_.push_back(std::move(bytes));
        if (queue_.size() == 1) WriteNext();
    }

    void Drop() {
        closed_ = true;
        beast::error_code ignored;
        beast::get_lowest_layer(ws_).socket().close(ignored);
    }

private:
    void WriteNext() {
        auto self = shared_from_this();
        ws_.async_write(asio::buffer(queue_.front()), [self](beast::error_code ec, std::size_t) {
            if (ec) return self->Drop();
            self->queue_.pop_front();
            if (!self->queue_.empty())
                self->WriteNext();
            else if (self->dropWhenWritten_)
                self->Drop();
        });
    }

    void Read() {
        auto self = shared_from_this();
        ws_.async_read(buffer_, [self](beast::error_code ec, std::size_t) {
            if (ec) return self->Drop();
            const auto data = self->buffer_.cdata();
            const auto* bytes = static_cast<const std::uint8_t*>(data.data());
            self->stash_.Append(bytes, 0, data.size());
            self->buffer_.consume(self->buffer_.size());
            if (self->Parse()) self->Read();
        });
    }

    // False when the connection was closed over bytes it cannot read.
    bool Parse() {
        if (!handshaken_) {
            if (stash_.Size() < kHandshakeSize) return true;
            if (HandshakeMagic(stash_.Data()) != server_.magic) {
                Drop();
                return false;
            }
            handshaken_ = true;
            stash_.Consume(kHandshakeSize);
            {
                std::lock_guard lock(server_.mutex);
                ++server_.handshakes;
            }
            if (dropAfterHandshake_) {
                // Both handshakes are through: the connection goes once the reply has left.
                if (queue_.empty()) {
                    Drop();
                    return false;
                }
                dropWhenWritten_ = true;
            }
        }
        for (;;) {
            const Cut cut = CutFrame(stash_.Data(), stash_.Size(), server_.version, true);
            if (cut.status == CutStatus::NeedMore) return true;
            if (cut.status == CutStatus::BadVersion) return Bad();
            if (cut.status == CutStatus::Heartbeat) {
                stash_.Consume(cut.size);
                std::lock_guard lock(server_.mutex);
                ++server_.heartbeats;
                continue;
            }
            WsTestServer::Request request;
            try {
                const RequestPayload payload =
                    ReadRequestPayload(stash_.Data() + HeaderSize(server_.version), cut.header.length);
                request.code = payload.code;
                request.content = payload.content;
            } catch (const std::exception&) {
                return Bad();
            }
            request.serial = cut.header.serial;
            request.key = cut.header.key;
            stash_.Consume(cut.size);
            Answer(request);
        }
    }

    void Answer(const WsTestServer::Request& request) {
        WsTestServer::Handler handler;
        {
            std::lock_guard lock(server_.mutex);
            server_.requests.push_back(request);
            if (auto it = server_.handlers.find(request.code); it != server_.handlers.end())
                handler = it->second;
        }
        if (!handler) return;
        const std::optional<WsTestServer::Reply> reply = handler(request);
        if (!reply) return;
        std::vector<std::uint8_t> frame;
        {
            std::lock_guard lock(server_.mutex);
            frame =
                EncodeReply(server_.version, ++serial, request.key, request.code, reply->result, reply->text);
        }
        Write(std::move(frame));
    }

    bool Bad() {
        {
            std::lock_guard lock(server_.mutex);
            ++server_.badFrames;
        }
        Drop();
        return false;
    }

    websocket::stream<beast::tcp_stream> ws_;
    WsTestServer::Impl& server_;
    beast::flat_buffer buffer_;
    MemoryBuffer stash_;
    std::deque<std::vector<std::uint8_t>> queue_;
    bool handshaken_ = false;
    bool closed_ = false;
    bool dropAfterHandshake_ = false;
    bool dropWhenWritten_ = false;
};

}  // namespace

void WsTestServer::Impl::Accept() {
    acceptor.async_accept([this](beast::error_code ec, tcp::socket socket) {
        if (ec) return;
        auto session = std::make_shared<Session>(std::move(socket), *this);
        {
            std::lock_guard lock(mutex);
            sessions.push_back(session);
            newest = session;
        }
        session->Start();
        Accept();
    });
}

WsTestServer::WsTestServer(std::uint16_t magic, NetVersion version, std::uint16_t port)
    : impl_(std::make_shared<Impl>(magic, version)) {
    const tcp::endpoint endpoint(asio::ip::make_address("127.0.0.1"), port);
    impl_->acceptor.open(endpoint.protocol());
    impl_->acceptor.set_option(tcp::acceptor::reuse_address(true));
    impl_->acceptor.bind(endpoint);
    impl_->acceptor.listen();
    impl_->Accept();
    impl_->thread = std::thread([impl = impl_.get()] { impl->io.run(); });
}

WsTestServer::~WsTestServer() {
    asio::post(impl_->io, [impl = impl_.get()] {
        beast::error_code ignored;
        impl->acceptor.close(ignored);
        std::vector<std::shared_ptr<Session>> live;
        {
            std::lock_guard lock(impl->mutex);
            for (auto& weak : impl->sessions)
                if (auto s = weak.lock()) live.push_back(s);
        }
        for (auto& s : live) s->Drop();
        impl->io.stop();
    });
    impl_->thread.join();
}

std::string WsTestServer::Url() const {
    return "ws://127.0.0.1:" + std::to_string(impl_->acceptor.local_endpoint().port()) + "/";
}

void WsTestServer::Answer(std::int32_t code, Handler handler) {
    std::lock_guard lock(impl_->mutex);
    impl_->handlers[code] = std::move(handler);
}

void WsTestServer::SetReplyMagic(std::uint16_t magic) {
    std::lock_guard lock(impl_->mutex);
    impl_->replyMagic = magic;
}

void WsTestServer::WithholdHandshake(bool withhold) {
    std::lock_guard lock(impl_->mutex);
    impl_->withholdHandshake = withhold;
}

void WsTestServer::DropAfterHandshake(bool drop) {
    std::lock_guard lock(impl_->mutex);
    impl_->dropAfterHandshake = drop;
}

void WsTestServer::DropAll() {
    asio::post(impl_->io, [impl = impl_.get()] {
        std::vector<std::shared_ptr<Session>> live;
        {
            std::lock_guard lock(impl->mutex);
            for (auto& weak : impl->sessions)
                if (auto s = weak.lock()) live.push_back(s);
        }
        for (auto& s : live) s->Drop();
    });
}

void WsTestServer::SendRaw(std::vector<std::uint8_t> bytes) {
    asio::post(impl_->io, [impl = impl_.get(), bytes = std::move(bytes)]() mutable {
        std::shared_ptr<Session> session;
        {
            std::lock_guard lock(impl->mutex);
            session = impl->newest.lock();
        }
        if (session) session->Write(std::move(bytes));
    });
}

std::vector<std::uint8_t> WsTestServer::NextFrame(std::int32_t code, std::int32_t result,
                                                  const std::string& text, std::uint16_t key) {
    std::lock_guard lock(impl_->mutex);
    auto session = impl_->newest.lock();
    const std::uint8_t serial = session ? ++session->serial : 1;
    return EncodeReply(impl_->version, serial, key, code, result, text);
}

int WsTestServer::Accepted() const {
    std::lock_guard lock(impl_->mutex);
    return impl_->accepted;
}

int WsTestServer::Handshakes() const {
    std::lock_guard lock(impl_->mutex);
    return impl_->handshakes;
}

int WsTestServer::Heartbeats() const {
    std::lock_guard lock(impl_->mutex);
    return impl_->heartbeats;
}

int WsTestServer::BadFrames() const {
    std::lock_guard lock(impl_->mutex);
    return impl_->badFrames;
}

std::vector<WsTestServer::Request> WsTestServer::Requests() const {
    std::lock_guard lock(impl_->mutex);
    return impl_->requests;
}

}  // namespace RuvelNet::testing
