/*
 * Gives each request type a wrapper, RnNetBase, and each use of it an operator, RnOperator, which
 * joins a request node and a response node to the shared chains. RuvelNet::Create makes the
 * operator once StartConnection has run. Send passes the wrapper's JSON down the request chain to
 * the link, and the answer climbs the receive chain to the operator's node, which picks the
 * callbacks. The framing version decides how answers arrive: under V1 an operator is subscribed
 * from its creation, under V2 a send has its own answer and subscribing is a choice. CheckDestroy
 * ties subscriptions to the life of a scene object.
 */
#pragma once
// The networking facade over the game-server link: modules told of the link's events, and typed
// requests that pass chains of interceptor nodes on their way to the link and back. Main thread
// only, like the link.
#include <cstdint>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <mutex>
#include <nlohmann/json.hpp>
#include <string>
#include <utility>
#include <vector>

#include "core/pattern/type_name.h"
#include "engine/behaviour.h"
#include "engine/game_object.h"
#include "engine/ref.h"
#include "net/ws/frame_codec.h"
#include "net/ws/network.h"
#include "net/ws/rn_log.h"

namespace RuvelNet {

// One object travels the whole chain and is changed in place, so a node sees what the nodes before
// it wrote, and the response points back to it.
struct RnRequest {
    std::int32_t Code = 0;
    nlohmann::json Json;  // null: none
};

struct RnResponse {
    // Null for subscribed frames, so a failure callback used for both kinds must check it before
    // reading.
    std::shared_ptr<RnRequest> Request;
    std::int32_t Code = 0;
    // 0 is success; any other value leads to the failure callback.
    std::int32_t ErrorCode = 0;
    std::string ErrorMsg;
    // The "data" member of the answer alone, or null when there was none.
    nlohmann::json Json;
    std::string RequestId;
    // True for the answer to a send, false for a subscribed frame. It selects the set of
    // callbacks.
    bool IsSend = false;
};

using RnRequestPtr = std::shared_ptr<RnRequest>;
using RnResponsePtr = std::shared_ptr<RnResponse>;

// What a request chain returns when the request went to the link and its answer comes later.
const RnResponsePtr& ResponseNull();

namespace detail {
void Log(const std::string& text);
void LogError(const std::string& text);
// JSON as a console line shows it: advertising and device ids are masked.
std::string LoggedJson(const nlohmann::json& json);
// A frame's result code and text read as the server writes its answers: {"data": ...,
// "request_id": ..., "message": ...}. A text nested too deep is refused as a failure.
RnResponsePtr ReadAnswer(std::int32_t code, std::int32_t errorCode, const std::string& text);
}  // namespace detail

// One step on the way to the link. Nodes kept in a RequestChain serve every send, so data about a
// single request belongs in the request and not in the node. Nodes ahead of the wrapper's node may
// be given a null request.
class RnRequestNode {
public:
    virtual ~RnRequestNode() = default;
    const std::shared_ptr<RnRequestNode>& Next() const { return next_; }
    void SetNext(std::shared_ptr<RnRequestNode> next) { next_ = std::move(next); }
    // Passes the request on by default; a node that returns its own response stops the send.
    virtual RnResponsePtr Intercept(RnRequestPtr request) {
        // The end of a chain returns null, which NodeManager::Send takes as a finished result and
        // not as an answer still to come.
        return next_ ? next_->Intercept(std::move(request)) : nullptr;
    }

private:
    std::shared_ptr<RnRequestNode> next_;
};

// One step on the way back. A node that does not pass the response on keeps it from the operator's
// callbacks, and a node may be handed null.
class RnResponseNode {
public:
    virtual ~RnResponseNode() = default;
    const std::shared_ptr<RnResponseNode>& Next() const { return next_; }
    void SetNext(std::shared_ptr<RnResponseNode> next) { next_ = std::move(next); }
    virtual RnResponsePtr Intercept(RnResponsePtr response) {
        return next_ ? next_->Intercept(std::move(response)) : response;
    }

private:
    std::shared_ptr<RnResponseNode> next_;
};

class IResponseChainExecutor {
public:
    virtual ~IResponseChainExecutor() = default;
    virtual void Execute(RnResponsePtr response) = 0;
};

// Ties one operator's node to the shared receive chain, and serves one send or all the frames of a
// subscription.
class ResponseChainExecutor final : public IResponseChainExecutor {
public:
    explicit ResponseChainExecutor(std::function<std::shared_ptr<RnResponseNode>()> head)
        : head_(std::move(head)) {}
    void Execute(RnResponsePtr response) override;

private:
    // A function and not a node, because the first node and the links behind it can change between
    // two answers.
    std::function<std::shared_ptr<RnResponseNode>()> head_;
};

// The last request node: hands the request's JSON text to the link.
class NetworkRequestNode final : public RnRequestNode {
public:
    NetworkRequestNode(engine::Ref<Network> network, std::shared_ptr<IResponseChainExecutor> executor)
        : network_(std::move(network)), chainExecutor_(std::move(executor)) {}
    RnResponsePtr Intercept(RnRequestPtr request) override;

private:
    engine::Ref<Network> network_;
    std::shared_ptr<IResponseChainExecutor> chainExecutor_;
};

// Frames of one code, for one subscribed response node.
class NetworkResponseNode final : public std::enable_shared_from_this<NetworkResponseNode> {
public:
    NetworkResponseNode(std::int32_t code, engine::Ref<Network> network,
                        std::shared_ptr<IResponseChainExecutor> executor);
    void Register();
    void Unregister();
    void OnResponse(std::int32_t errorCode, const std::string& text);

private:
    std::int32_t code_;
    engine::Ref<Network> network_;
    std::shared_ptr<IResponseChainExecutor> chainExecutor_;
    // The callback given to the link, kept so that Unregister can name it for removal.
    Network::Callback callback_;
    bool registered_ = false;
};

// Keeps the nodes that run around the wrapper's own node: the pre nodes before its JSON is made,
// the post nodes after.
class RequestChain {
public:
    void AddPreSendNode(const std::shared_ptr<RnRequestNode>& node);
    void AddPostSendNode(const std::shared_ptr<RnRequestNode>& node);
    // Links the chain for one send and returns its first node.
    std::shared_ptr<RnRequestNode> CreateChain(const std::shared_ptr<RnRequestNode>& netBaseNode,
                                               const std::shared_ptr<RnRequestNode>& networkNode) const;

private:
    std::vector<std::shared_ptr<RnRequestNode>> preSendNodes_;
    std::vector<std::shared_ptr<RnRequestNode>> postSendNodes_;
};

// Keeps the nodes that see each response before the operator does, for sends and subscriptions
// alike.
class ResponseChain {
public:
    void AddPreReceiveNode(const std::shared_ptr<RnResponseNode>& node);
    std::shared_ptr<RnResponseNode> CreateChain(const std::shared_ptr<RnResponseNode>& responseNode) const;

private:
    std::vector<std::shared_ptr<RnResponseNode>> preReceiveNodes_;
};

class INodeManager {
public:
    virtual ~INodeManager() = default;
    virtual void Subscribe(std::int32_t code, const std::shared_ptr<RnResponseNode>& responseNode) = 0;
    // The pointer serves only as a key and is not followed, so an unknown node or code is simply
    // ignored.
    virtual void Dispose(std::int32_t code, const RnResponseNode* responseNode) = 0;
    virtual void Send(const std::shared_ptr<RnRequestNode>& netBaseNode,
                      const std::shared_ptr<RnResponseNode>& responseNode) = 0;
};

// Shared by the facade and every operator it makes, so it lives until the last of them is gone.
class NodeManager final : public INodeManager {
public:
    explicit NodeManager(engine::Ref<Network> network);
    ~NodeManager() override;

    void Subscribe(std::int32_t code, const std::shared_ptr<RnResponseNode>& responseNode) override;
    void Dispose(std::int32_t code, const RnResponseNode* responseNode) override;
    void Send(const std::shared_ptr<RnRequestNode>& netBaseNode,
              const std::shared_ptr<RnResponseNode>& responseNode) override;

    RequestChain& Requests() { return *requestChain_; }
    ResponseChain& Responses() { return *responseChain_; }

private:
    std::shared_ptr<RequestChain> requestChain_ = std::make_shared<RequestChain>();
    std::shared_ptr<ResponseChain> responseChain_ = std::make_shared<ResponseChain>();
    engine::Ref<Network> network_;
    // By code, then by the operator's node: several operators can listen to one code, each with
    // its own registration on the link.
    std::map<std::int32_t, std::map<const RnResponseNode*, std::shared_ptr<NetworkResponseNode>>>
        subscribers_;
};

// OnInitialize comes once, from StartConnection, while the success, failure and terminate calls
// follow the link's events and can repeat in any number.
class IRnModule {
public:
    virtual ~IRnModule() = default;
    virtual void OnInitialize() = 0;
    virtual void OnConnectionSuccess() = 0;
    virtual void OnConnectionFailure() = 0;
    virtual void OnReconnect() = 0;
    virtual void OnTerminate() = 0;
};

template <class T>
class RnModule : public IRnModule {
public:
    // One object per T, made under the lock so that two first callers cannot both create it. T's
    // constructor must not call Instance itself: the lock is not recursive and is still held.
    static T& Instance() {
        static std::mutex lock;
        static std::unique_ptr<T> instance;
        std::lock_guard guard(lock);
        if (!instance) instance = std::make_unique<T>();
        return *instance;
    }
    void OnInitialize() override {}
    void OnConnectionSuccess() override {}
    void OnConnectionFailure() override {}
    void OnReconnect() override {}
    void OnTerminate() override {}
};

// A request wrapper: its code, and how its parameter and answer convert to and from JSON.
template <class TNet, class TParam, class TRes>
class RnNetBase {
public:
    using Param = TParam;
    using Result = TRes;

    virtual ~RnNetBase() = default;

    // Node pointers to the wrapper stay valid because this object lives until the process ends. As
    // in RnModule, the constructor of TNet must not call Instance.
    static TNet& Instance() {
        static std::mutex SysLock;
        static std::unique_ptr<TNet> instance;
        std::lock_guard guard(SysLock);
        if (!instance) {
            instance = std::make_unique<TNet>();
            detail::Log("RuvelNet: " + core::TypeName<TNet>() + " is created");
        }
        return *instance;
    }

    // Must give the same value each time: it is asked once to subscribe and again to dispose, and
    // a changed code would not find the subscription.
    virtual std::int32_t Code() = 0;
    // preData: the JSON that earlier nodes prepared, null when none did.
    virtual nlohmann::json RequestTypecasting(const TParam& param, const nlohmann::json& preData) = 0;
    // Gets null when a successful answer has no data, so it must cope with that. It runs only when
    // a typed result callback is set.
    virtual TRes ResponseTypecasting(const nlohmann::json& json) = 0;
};

// Turns the operator's parameter into the request's JSON, as the step between the pre and post
// nodes.
template <class TNet, class TParam, class TRes>
class NetBaseRequestNode final : public RnRequestNode {
public:
    NetBaseRequestNode(TNet* netBase, TParam param) : netBase_(netBase), param_(std::move(param)) {}

    RnResponsePtr Intercept(RnRequestPtr request) override {
        // A lasting null value to refer to when there is no request, so neither branch below
        // copies JSON.
        static const nlohmann::json none;
        nlohmann::json json = netBase_->RequestTypecasting(param_, request ? request->Json : none);
        if (!request) {
            request = std::make_shared<RnRequest>();
            // The code is set only on a request made here. A pre node that makes its own request
            // must fill in Code, as it is used unchanged.
            request->Code = netBase_->Code();
        }
        detail::Log("NetBaseRequestNode intercept request, code: " + std::to_string(request->Code) +
                    ", json: " + detail::LoggedJson(json));
        request->Json = std::move(json);
        return RnRequestNode::Intercept(std::move(request));
    }

private:
    TNet* netBase_;
    TParam param_;
};

// The operator's own node, always the last of its response chain.
template <class TNet, class TParam, class TRes>
class NetBaseResponseNode final : public RnResponseNode {
public:
    using JsonCallback = std::function<void(const nlohmann::json&)>;
    using ResultCallback = std::function<void(const TRes&)>;
    using FailureCallback = std::function<void(const RnResponse&)>;

    explicit NetBaseResponseNode(TNet* netBase) : netBase_(netBase) {}

    // The answer to a send uses the one-time callbacks, a subscribed frame the lasting ones. When
    // neither is expected, as with a second answer to one send, the response is logged and
    // returned without a call.
    RnResponsePtr Intercept(RnResponsePtr response) override {
        if (!response) {
            detail::Log("NetBaseResponseNode intercept response is null");
            return nullptr;
        }
        const std::string code = std::to_string(response->Code);
        const bool send = response->IsSend;
        // Taken before any call: a send is answered once, even when a callback sends again.
        JsonCallback onJson;
        ResultCallback onResult;
        FailureCallback onFailure;
        if (send && isSent_) {
            onJson = std::move(onSuccess_);
            onResult = std::move(onSuccessToTransform_);
            onFailure = std::move(onFailure_);
            onSuccess_ = nullptr;
            onSuccessToTransform_ = nullptr;
            onFailure_ = nullptr;
            isSent_ = false;
        } else if (!send && isSubscribed_) {
            // Copied, not moved, because the next frame needs them again. The copies also let a
            // callback dispose of its own operator, which clears the members while the call is
            // still running.
            onJson = onSubscribeSuccess_;
            onResult = onSubscribeSuccessToTransform_;
            onFailure = onSubscribeFailure_;
        }
        if (response->ErrorCode != 0) {
            detail::Log("NetBaseResponseNode intercept response error, code: " + code +
                        ", errorCode: " + std::to_string(response->ErrorCode) +
                        ", json: " + detail::LoggedJson(response->Json));
            if (onFailure) onFailure(*response);
        } else {
            detail::Log("NetBaseResponseNode intercept response success, code: " + code +
                        ", json: " + detail::LoggedJson(response->Json));
            // The raw callback runs before the conversion, so it gets its JSON even if
            // ResponseTypecasting throws.
            if (onJson) onJson(response->Json);
            if (onResult) onResult(netBase_->ResponseTypecasting(response->Json));
        }
        if (send) detail::Log("NetBaseResponseNode intercept response is send, code: " + code);
        return response;
    }

    // Leaves the send callbacks alone: a request still under way gets its answer after the
    // subscription has ended.
    void DropSubscription() {
        onSubscribeSuccess_ = nullptr;
        onSubscribeSuccessToTransform_ = nullptr;
        onSubscribeFailure_ = nullptr;
    }

    // These three serve a single send and are emptied by its answer; the three after them serve
    // every subscribed frame.
    JsonCallback onSuccess_;
    ResultCallback onSuccessToTransform_;
    FailureCallback onFailure_;
    JsonCallback onSubscribeSuccess_;
    ResultCallback onSubscribeSuccessToTransform_;
    FailureCallback onSubscribeFailure_;
    // True from the send until its first answer.
    bool isSent_ = false;
    bool isSubscribed_ = false;

private:
    TNet* netBase_;
};

// What an operator's owner needs in order to end a subscription without knowing the operator's
// types.
class ISubscriber {
public:
    virtual ~ISubscriber() = default;
    virtual void Dispose() = 0;
};

// Named ahead because the operator asks the facade for the version; the members that do so are
// defined after the class.
class RuvelNet;

// One request or subscription of a wrapper type; used once.
template <class TNet, class TParam, class TRes>
class RnOperator final : public ISubscriber {
public:
    using Node = NetBaseResponseNode<TNet, TParam, TRes>;

    explicit RnOperator(std::shared_ptr<INodeManager> nodeManager);

    // Each setter replaces the earlier callback and returns the operator for chaining. After the
    // operator is used it changes nothing, and under V1 the three send setters are refused with a
    // log line.
    RnOperator& SetOnSuccess(typename Node::JsonCallback callback) {
        if (!done_ && AllowsSendCallbacks("SetOnSuccess", "SetOnSubscribeSuccess"))
            node_->onSuccess_ = std::move(callback);
        return *this;
    }
    RnOperator& SetOnSuccessToTransform(typename Node::ResultCallback callback) {
        if (!done_ && AllowsSendCallbacks("SetOnSuccessToTransform", "SetOnSubscribeSuccessToTransform"))
            node_->onSuccessToTransform_ = std::move(callback);
        return *this;
    }
    RnOperator& SetOnFailure(typename Node::FailureCallback callback) {
        if (!done_ && AllowsSendCallbacks("SetOnFailure", "SetOnSubscribeFailure"))
            node_->onFailure_ = std::move(callback);
        return *this;
    }
    // Accepted under both versions, since V1 answers arrive as subscribed frames.
    RnOperator& SetOnSubscribeSuccess(typename Node::JsonCallback callback) {
        if (!done_) node_->onSubscribeSuccess_ = std::move(callback);
        return *this;
    }
    RnOperator& SetOnSubscribeSuccessToTransform(typename Node::ResultCallback callback) {
        if (!done_) node_->onSubscribeSuccessToTransform_ = std::move(callback);
        return *this;
    }
    RnOperator& SetOnSubscribeFailure(typename Node::FailureCallback callback) {
        if (!done_) node_->onSubscribeFailure_ = std::move(callback);
        return *this;
    }

    void Send(const TParam& param) {
        if (done_) return;
        auto requestNode = std::make_shared<NetBaseRequestNode<TNet, TParam, TRes>>(netBase_, param);
        // Both flags are set before the request leaves, because a failure can be reported inside
        // the call below. Set later, isSent_ would make the node ignore that failure, and done_
        // would let a callback send this operator again.
        node_->isSent_ = true;
        done_ = true;
        nodeManager_->Send(requestNode, node_);
    }

    ISubscriber& SendAndSubscribe(const TParam& param) {
        if (done_) return *this;
        // Subscribed first, so that a frame or failure delivered during the send already finds the
        // subscription. SubscribeOnce leaves done_ unset, or Send would return without sending.
        SubscribeOnce();
        Send(param);
        return *this;
    }

    ISubscriber& Subscribe() {
        if (done_) return *this;
        SubscribeOnce();
        done_ = true;
        return *this;
    }

    void Dispose() override;

    // True as soon as the operator is used, not when its answer has arrived.
    bool IsDone() const { return done_; }

private:
    bool V1() const;
    bool AllowsSendCallbacks(const char* setter, const char* instead) const {
        if (!V1()) return true;
        detail::Log(std::string("RuvelNet.NetVersion is V1, can't use ") + setter + ", please user " +
                    instead + ".");
        return false;
    }
    void SubscribeOnce() {
        // Under V1 the constructor has subscribed already, so there is nothing left to register.
        if (V1()) {
            detail::Log("RuvelNet.NetVersion is V1, auto Subscribe");
            return;
        }
        InnerSubscribe();
    }
    void InnerSubscribe() {
        // Set before registering, so that the node does not ignore a frame that comes at once.
        node_->isSubscribed_ = true;
        nodeManager_->Subscribe(netBase_->Code(), node_);
    }

    // Declared before node_, which is built from it: members are initialised in the order of
    // declaration.
    TNet* netBase_;
    bool done_ = false;
    std::shared_ptr<INodeManager> nodeManager_;
    std::shared_ptr<Node> node_;
};

// Ends the subscriptions of its owner's operators when the owner is destroyed.
class CheckDestroy final : public engine::Behaviour {
public:
    ~CheckDestroy() override { DisposeAll(); }
    // Holds the operator until the object goes, even when its answer has come, so the caller may
    // drop its own pointer.
    void Add(std::shared_ptr<ISubscriber> subscriber) { subscribers_.push_back(std::move(subscriber)); }

protected:
    void OnDestroy() override { DisposeAll(); }

private:
    void DisposeAll();
    std::vector<std::shared_ptr<ISubscriber>> subscribers_;
};

// Used in a fixed order: StartConnection first, then chain nodes and operators, which need its
// manager. The logger, modules and connection callbacks can be set earlier, and should be if they
// are to catch the start.
class RuvelNet {
public:
    // The facade of the process, made on first use.
    static RuvelNet& Instance();
    // The framing version of the started connection; V2 until one is started.
    static NetVersion CurrentNetVersion() { return netVersion_; }

    RuvelNet() = default;
    ~RuvelNet();
    RuvelNet(const RuvelNet&) = delete;
    RuvelNet& operator=(const RuvelNet&) = delete;

    // One connection per facade: a later call is ignored.
    RuvelNet& StartConnection(const std::string& url, std::uint16_t magic, NetVersion netVersion);
    RuvelNet& SetLogger(std::shared_ptr<IRnLogger> logger);
    RuvelNet& RegisterModule(IRnModule* module);
    RuvelNet& UnRegisterModule(IRnModule* module);
    RuvelNet& AddPreSendNode(const std::shared_ptr<RnRequestNode>& node);
    RuvelNet& AddPostSendNode(const std::shared_ptr<RnRequestNode>& node);
    RuvelNet& AddPreReceiveNode(const std::shared_ptr<RnResponseNode>& node);
    RuvelNet& SetOnConnectionOpen(std::function<void()> action);
    RuvelNet& SetOnConnectionError(std::function<void()> action);
    RuvelNet& SetOnConnectionClose(std::function<void()> action);

    // None before StartConnection. Without an owner the operator hangs on the facade's own object.
    template <class TNet, class TParam = typename TNet::Param, class TRes = typename TNet::Result>
    std::shared_ptr<RnOperator<TNet, TParam, TRes>> Create(engine::GameObject* owner = nullptr) {
        if (!nodeManager_) {
            detail::Log("RuvelNet not start connection");
            return nullptr;
        }
        auto op = std::make_shared<RnOperator<TNet, TParam, TRes>>(nodeManager_);
        // The owner now shares the operator, so its callbacks still work if the caller ignores the
        // returned pointer. They must not outlive what they capture, which is why the owner should
        // be the object that uses them.
        Hold(owner, op);
        detail::Log("RuvelNet create operator");
        return op;
    }

    // Null before StartConnection, and again once the link's object is gone.
    Network* Net() const { return net_.Get(); }

private:
    void Hold(engine::GameObject* owner, std::shared_ptr<ISubscriber> op);
    void NetworkOpen();
    void NetworkError();
    void NetworkClose();

    // Static, so that an operator can read the version without holding a facade.
    static NetVersion netVersion_;

    std::vector<std::function<void()>> onConnectionOpen_;
    std::vector<std::function<void()>> onConnectionError_;
    std::vector<std::function<void()>> onConnectionClose_;
    // Null until StartConnection; Create and the node setters test it.
    std::shared_ptr<NodeManager> nodeManager_;
    engine::Ref<Network> net_;
    engine::Ref<engine::GameObject> obj_;
    // Not owned, and called in the order of registration.
    std::vector<IRnModule*> modules_;
    std::vector<engine::Signal<Network&>::Token> tokens_;
};

// Under V1 the node is registered from here on, so frames of this code can reach it before the
// operator sends anything.
template <class TNet, class TParam, class TRes>
RnOperator<TNet, TParam, TRes>::RnOperator(std::shared_ptr<INodeManager> nodeManager)
    : netBase_(&TNet::Instance()),
      nodeManager_(std::move(nodeManager)),
      node_(std::make_shared<Node>(netBase_)) {
    // Version 1 answers carry no request key: every answer arrives as a subscribed frame.
    if (V1()) InnerSubscribe();
}

template <class TNet, class TParam, class TRes>
bool RnOperator<TNet, TParam, TRes>::V1() const {
    return RuvelNet::CurrentNetVersion() == NetVersion::V1;
}

// Callable more than once, and from inside a callback: a node that is no longer registered is not
// found, and a running callback is a copy. Under V1 the subscription made in the constructor stays
// in place.
template <class TNet, class TParam, class TRes>
void RnOperator<TNet, TParam, TRes>::Dispose() {
    if (V1()) {
        detail::Log("RuvelNet.NetVersion is V1, can't use Dispose");
        return;
    }
    nodeManager_->Dispose(netBase_->Code(), node_.get());
    node_->DropSubscription();
    node_->isSubscribed_ = false;
}

}  // namespace RuvelNet
