/*
 * Carries requests through the request chain to the link, and turns what comes back into
 * RnResponse objects that pass the receive chain to an operator's node. The answer to a send
 * returns through the callback that NetworkRequestNode gives the link, while frames of a
 * subscribed code return through NetworkResponseNode. Both read the text with ReadAnswer and hand
 * the result to an executor, which links the receive chain at that moment because its nodes are
 * shared between requests. The facade at the end starts one connection and passes the link's
 * events on, calling from copies of its lists since a callback may change them.
 */
#include "net/ws/ruvel_net.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "core/json/json_read.h"

namespace RuvelNet {

namespace detail {

// Both helpers write at High, so a logger set to Low or Medium gets none of these lines, errors
// included.
void Log(const std::string& text) {
    RnLog::Log(LogLevel::High, RnLog::Tag, text);
}

void LogError(const std::string& text) {
    RnLog::LogError(LogLevel::High, RnLog::Tag, text);
}

namespace {

// Ids that identify the device or its advertising profile, and the game server's session secret;
// their values never reach a console line.
constexpr std::array<std::string_view, 8> kMaskedKeys{
    "uuid", "cuid", "gaid", "idfa", "idfv", "afid", "app_instance_id", "session_secret"};

// Works in place and at any depth: {"user":{"uuid":"x"}} becomes {"user":{"uuid":"***"}}. A
// matching key loses its whole value, even an object or array, so nothing below it is visited.
// Keys must match exactly, case included.
void Mask(nlohmann::json& json) {
    if (json.is_object()) {
        for (auto it = json.begin(); it != json.end(); ++it) {
            if (std::find(kMaskedKeys.begin(), kMaskedKeys.end(), it.key()) != kMaskedKeys.end())
                it.value() = "***";
            else
                Mask(it.value());
        }
    } else if (json.is_array()) {
        for (auto& item : json) Mask(item);
    }
}

// A string comes back without the quotes that dump would add, and a number such as 7 becomes the
// text 7. Bytes that are not valid UTF-8 are replaced, where dump would throw by default.
std::string Text(const nlohmann::json& value) {
    if (value.is_string()) return value.get<std::string>();
    if (value.is_null()) return {};
    return value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

}  // namespace

std::string LoggedJson(const nlohmann::json& json) {
    // Masking overwrites values, so it is done on a copy: the caller's JSON still goes on to the
    // link or to a callback with its real ids.
    nlohmann::json copy = json;
    Mask(copy);
    return copy.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

// Always returns a response, whatever the text holds. With error code 0,
// {"data":{"a":1},"request_id":7} gives Json {"a":1}, RequestId "7" and an empty ErrorMsg. Request
// and IsSend are left for the caller to set.
RnResponsePtr ReadAnswer(std::int32_t code, std::int32_t errorCode, const std::string& text) {
    auto response = std::make_shared<RnResponse>();
    response->Code = code;
    response->ErrorCode = errorCode;
    nlohmann::json parsed;
    try {
        parsed = core::ReadJson(text);
    } catch (const core::JsonTooDeep& e) {
        // Refused before anything walks it: a failure, never a success without its data.
        LogError("answer refused, code: " + std::to_string(code) + ": " + e.what());
        // An error code that came with the frame is kept: 5 stays 5, and only 0 turns into -1.
        if (response->ErrorCode == 0) response->ErrorCode = Network::kFailed;
        response->ErrorMsg = e.what();
        return response;
    } catch (const core::JsonReadError&) {
        // Not JSON: no data, and only the result code decides.
    }
    // A failed parse leaves null here, and an array or a plain value has no members to look up, so
    // in these cases Json stays null and both texts stay empty.
    if (parsed.is_object()) {
        if (auto it = parsed.find("data"); it != parsed.end()) response->Json = *it;
        if (auto it = parsed.find("request_id"); it != parsed.end()) response->RequestId = Text(*it);
        if (auto it = parsed.find("message"); it != parsed.end()) response->ErrorMsg = Text(*it);
    }
    return response;
}

}  // namespace detail

// Recognised by its pointer, not by its fields, so a node that means "the answer comes later" must
// return this very object. It is shared by the whole process and must not be changed.
const RnResponsePtr& ResponseNull() {
    static const RnResponsePtr null = [] {
        auto response = std::make_shared<RnResponse>();
        response->Code = std::numeric_limits<std::int32_t>::min();
        return response;
    }();
    return null;
}

// The chain is linked here, when the response is ready, so the shared receive nodes lead to this
// answer's own end node even if other answers came first. What the chain returns is dropped.
void ResponseChainExecutor::Execute(RnResponsePtr response) {
    if (auto head = head_()) head->Intercept(std::move(response));
}

RnResponsePtr NetworkRequestNode::Intercept(RnRequestPtr request) {
    if (!request) {
        detail::Log("NetworkRequestNode intercept request, request is null");
        return nullptr;
    }
    const std::int32_t code = request->Code;
    auto executor = chainExecutor_;
    // Holds the executor and the request rather than this node, because the node belongs to one
    // send and may be gone when the answer arrives.
    auto answered = [executor, request](std::int32_t errorCode, const std::string& text) {
        detail::Log("NetworkRequestNode is received, code: " + std::to_string(request->Code) +
                    ", errorCode: " + std::to_string(errorCode) + ", jsonString: " + text);
        if (errorCode != 0)
            detail::LogError("NetworkRequestNode receive error, code: " + std::to_string(request->Code) +
                             ", jsonString: " + text);
        auto response = detail::ReadAnswer(request->Code, errorCode, text);
        response->Request = request;
        // Marks the answer to a send, so that the operator's node uses its one-time callbacks and
        // not those of a subscription.
        response->IsSend = true;
        executor->Execute(std::move(response));
    };
    Network* network = network_.Get();
    if (!network) {
        // The link is gone with its scene object: the request fails as one sent while the link is down.
        answered(Network::kFailed, "");
        return ResponseNull();
    }
    // A request without JSON is sent as an empty text, since dump would write the word null.
    const std::string text =
        request->Json.is_null()
            ? std::string()
            : request->Json.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    // The callback may run before Send returns, as when the socket is not open, so the caller's
    // state must be ready for an answer by now.
    network->Send(code, text, std::move(answered));
    return ResponseNull();
}

NetworkResponseNode::NetworkResponseNode(std::int32_t code, engine::Ref<Network> network,
                                         std::shared_ptr<IResponseChainExecutor> executor)
    : code_(code), network_(std::move(network)), chainExecutor_(std::move(executor)) {}

// Needs the node to be owned by a shared_ptr already: otherwise the weak pointer is empty and no
// frame is ever answered. The callback is kept as a member because Unregister must hand the same
// one back to the link.
void NetworkResponseNode::Register() {
    // The link delivers from a copy of its chain, so a node disposed by an earlier callback of the
    // same frame may still be called: it answers only while registered and alive.
    std::weak_ptr<NetworkResponseNode> self = weak_from_this();
    callback_ = Network::Callback([self](std::int32_t errorCode, const std::string& text) {
        if (auto node = self.lock(); node && node->registered_) node->OnResponse(errorCode, text);
    });
    registered_ = true;
    if (Network* network = network_.Get()) network->Recv(code_, callback_);
    detail::Log("NetworkResponseNode is executed, code: " + std::to_string(code_));
}

// The flag drops first, so a delivery already under way skips this node even though its copy of
// the chain still holds the callback.
void NetworkResponseNode::Unregister() {
    registered_ = false;
    if (Network* network = network_.Get()) network->Dispose(code_, callback_);
    detail::Log("NetworkResponseNode is disposed, code: " + std::to_string(code_));
}

// Request stays null and IsSend false, which is how later nodes tell a subscribed frame from the
// answer to a send.
void NetworkResponseNode::OnResponse(std::int32_t errorCode, const std::string& text) {
    detail::Log("NetworkResponseNode is received, code: " + std::to_string(code_) +
                ", errorCode: " + std::to_string(errorCode) + ", jsonString: " + text);
    auto response = detail::ReadAnswer(code_, errorCode, text);
    // A subscriber did not send the request, so the id is not passed on.
    response->RequestId.clear();
    chainExecutor_->Execute(std::move(response));
}

// The link set here on the previous last node replaces the one CreateChain left there at the last
// send. A node has a single next, so it must be added only once: after A, B, A the chain would run
// from A straight to the wrapper's node and skip B.
void RequestChain::AddPreSendNode(const std::shared_ptr<RnRequestNode>& node) {
    if (!node) return;
    if (!preSendNodes_.empty()) preSendNodes_.back()->SetNext(node);
    preSendNodes_.push_back(node);
    detail::Log("RequestChain add pre send node: " + core::TypeName(typeid(*node)));
}

void RequestChain::AddPostSendNode(const std::shared_ptr<RnRequestNode>& node) {
    if (!node) return;
    if (!postSendNodes_.empty()) postSendNodes_.back()->SetNext(node);
    postSendNodes_.push_back(node);
    detail::Log("RequestChain add post send node: " + core::TypeName(typeid(*node)));
}

// With pre nodes A and B and post node C, the order is A, B, netBaseNode, C, networkNode. Post
// nodes thus see the finished JSON but still run before it goes to the link. The kept nodes are
// linked anew for each send, so the chain has to be walked before the next call.
std::shared_ptr<RnRequestNode> RequestChain::CreateChain(
    const std::shared_ptr<RnRequestNode>& netBaseNode,
    const std::shared_ptr<RnRequestNode>& networkNode) const {
    if (!preSendNodes_.empty()) preSendNodes_.back()->SetNext(netBaseNode);
    if (postSendNodes_.empty()) {
        netBaseNode->SetNext(networkNode);
    } else {
        netBaseNode->SetNext(postSendNodes_.front());
        postSendNodes_.back()->SetNext(networkNode);
    }
    return preSendNodes_.empty() ? netBaseNode : preSendNodes_.front();
}

// The order of adding is the order of running, and the operator's node comes after them all. As in
// the request chain, a node must be added only once.
void ResponseChain::AddPreReceiveNode(const std::shared_ptr<RnResponseNode>& node) {
    if (!node) return;
    if (!preReceiveNodes_.empty()) preReceiveNodes_.back()->SetNext(node);
    preReceiveNodes_.push_back(node);
    detail::Log("ResponseChain add pre receive node: " + core::TypeName(typeid(*node)));
}

// Only the last kept node is linked anew. It goes on holding responseNode until the next answer or
// added node replaces that link.
std::shared_ptr<RnResponseNode> ResponseChain::CreateChain(
    const std::shared_ptr<RnResponseNode>& responseNode) const {
    if (preReceiveNodes_.empty()) return responseNode;
    preReceiveNodes_.back()->SetNext(responseNode);
    return preReceiveNodes_.front();
}

NodeManager::NodeManager(engine::Ref<Network> network) : network_(std::move(network)) {}

// The callbacks are taken off the link here, because a link that outlives the manager would
// otherwise keep them in its chain.
NodeManager::~NodeManager() {
    for (auto& [code, nodes] : subscribers_)
        for (auto& [node, networkNode] : nodes) networkNode->Unregister();
}

void NodeManager::Subscribe(std::int32_t code, const std::shared_ptr<RnResponseNode>& responseNode) {
    detail::Log("NodeManager subscribe, code: " + std::to_string(code));
    auto& nodes = subscribers_[code];
    // Subscribing the same node twice to one code is ignored; a second registration would call it
    // twice for each frame.
    if (nodes.contains(responseNode.get())) return;
    auto chain = responseChain_;
    // The lambda owns responseNode, so the node lives as long as its entry and the raw pointer
    // used as key cannot come to mean another node. It holds the chain itself and does not depend
    // on this manager.
    auto executor = std::make_shared<ResponseChainExecutor>(
        [chain, responseNode] { return chain->CreateChain(responseNode); });
    auto networkNode = std::make_shared<NetworkResponseNode>(code, network_, std::move(executor));
    nodes[responseNode.get()] = networkNode;
    networkNode->Register();
}

void NodeManager::Dispose(std::int32_t code, const RnResponseNode* responseNode) {
    detail::Log("NodeManager dispose, code: " + std::to_string(code));
    auto it = subscribers_.find(code);
    if (it == subscribers_.end()) return;
    auto found = it->second.find(responseNode);
    if (found == it->second.end()) return;
    // This copy keeps the node alive after the erase, so that it can still be taken off the link
    // once the map is in order.
    auto networkNode = found->second;
    it->second.erase(found);
    if (it->second.empty()) subscribers_.erase(it);
    networkNode->Unregister();
}

void NodeManager::Send(const std::shared_ptr<RnRequestNode>& netBaseNode,
                       const std::shared_ptr<RnResponseNode>& responseNode) {
    detail::Log("NodeManager execute request chain");
    auto chain = responseChain_;
    auto executor = std::make_shared<ResponseChainExecutor>(
        [chain, responseNode] { return chain->CreateChain(responseNode); });
    auto networkNode = std::make_shared<NetworkRequestNode>(network_, executor);
    auto head = requestChain_->CreateChain(netBaseNode, networkNode);
    // The chain starts with a null request; the wrapper's node makes one if no earlier node has.
    // An answer returned by a node must have IsSend set, or the operator treats it as a subscribed
    // frame. A null result is delivered too, and no callback runs for it.
    auto result = head->Intercept(nullptr);
    // A node answered or stopped the request itself: its answer is delivered at once.
    if (result != ResponseNull()) executor->Execute(std::move(result));
}

// Runs from both OnDestroy and the destructor, so the list is emptied first and the second call
// finds nothing. Working from a local list also lets a Dispose add to the member without upsetting
// the loop.
void CheckDestroy::DisposeAll() {
    auto subscribers = std::move(subscribers_);
    subscribers_.clear();
    for (auto& subscriber : subscribers) subscriber->Dispose();
}

NetVersion RuvelNet::netVersion_ = NetVersion::V2;

RuvelNet& RuvelNet::Instance() {
    static RuvelNet instance;
    return instance;
}

// The handlers hold this facade's address, so they must be taken off a link that outlives it.
// Three tokens mean that StartConnection has added all the handlers, in the order open, close,
// error.
RuvelNet::~RuvelNet() {
    if (Network* network = net_.Get()) {
        if (tokens_.size() == 3) {
            network->OnOpen.Remove(tokens_[0]);
            network->OnClose.Remove(tokens_[1]);
            network->OnError.Remove(tokens_[2]);
        }
    }
}

RuvelNet& RuvelNet::StartConnection(const std::string& url, std::uint16_t magic, NetVersion netVersion) {
    detail::Log("RuvelNet start connection, url: " + url +
                ", version: " + std::to_string(static_cast<int>(netVersion)));
    // The manager doubles as the mark of a started connection.
    if (nodeManager_) return *this;
    Network* network = Network::GetConnection(url, magic, netVersion);
    net_ = network;
    tokens_ = {network->OnOpen.Add([this](Network&) { NetworkOpen(); }),
               network->OnClose.Add([this](Network&) { NetworkClose(); }),
               network->OnError.Add([this](Network&) { NetworkError(); })};
    nodeManager_ = std::make_shared<NodeManager>(net_);
    netVersion_ = netVersion;
    if (!obj_) {
        auto* obj = engine::GameObject::Create("RuvelNet");
        obj->DontDestroyOnLoad();
        obj_ = obj;
    }
    detail::Log("RuvelNet initialize modules");
    // Modules come last because OnInitialize may create operators, which need the manager and read
    // the version in their constructor. A module registered after this point gets later events but
    // no OnInitialize.
    const auto modules = modules_;
    for (auto* module : modules) module->OnInitialize();
    return *this;
}

RuvelNet& RuvelNet::SetLogger(std::shared_ptr<IRnLogger> logger) {
    RnLog::SetLogger(std::move(logger));
    return *this;
}

// The pointer is not owned: the module must live until it is unregistered. Registering it twice
// means two calls for each event, and UnRegisterModule removes one entry at a time.
RuvelNet& RuvelNet::RegisterModule(IRnModule* module) {
    if (module) modules_.push_back(module);
    return *this;
}

RuvelNet& RuvelNet::UnRegisterModule(IRnModule* module) {
    if (auto it = std::find(modules_.begin(), modules_.end(), module); it != modules_.end())
        modules_.erase(it);
    return *this;
}

// Before StartConnection there is no manager to hold the node, so this call and the two below do
// nothing then.
RuvelNet& RuvelNet::AddPreSendNode(const std::shared_ptr<RnRequestNode>& node) {
    if (nodeManager_) nodeManager_->Requests().AddPreSendNode(node);
    return *this;
}

RuvelNet& RuvelNet::AddPostSendNode(const std::shared_ptr<RnRequestNode>& node) {
    if (nodeManager_) nodeManager_->Requests().AddPostSendNode(node);
    return *this;
}

RuvelNet& RuvelNet::AddPreReceiveNode(const std::shared_ptr<RnResponseNode>& node) {
    if (nodeManager_) nodeManager_->Responses().AddPreReceiveNode(node);
    return *this;
}

// Adds to the earlier actions instead of replacing them. An action added while the link is already
// open first runs at the next opening.
RuvelNet& RuvelNet::SetOnConnectionOpen(std::function<void()> action) {
    if (action) onConnectionOpen_.push_back(std::move(action));
    detail::Log("RuvelNet set on connection open");
    return *this;
}

RuvelNet& RuvelNet::SetOnConnectionError(std::function<void()> action) {
    if (action) onConnectionError_.push_back(std::move(action));
    detail::Log("RuvelNet set on connection error");
    return *this;
}

RuvelNet& RuvelNet::SetOnConnectionClose(std::function<void()> action) {
    if (action) onConnectionClose_.push_back(std::move(action));
    detail::Log("RuvelNet set on connection close");
    return *this;
}

// Puts the operator in the owner's one CheckDestroy, added when first needed, so its subscriptions
// end with that object.
void RuvelNet::Hold(engine::GameObject* owner, std::shared_ptr<ISubscriber> op) {
    if (!owner) {
        if (!obj_) {
            auto* obj = engine::GameObject::Create("RuvelNet");
            obj->DontDestroyOnLoad();
            obj_ = obj;
        }
        owner = obj_.Get();
    }
    auto* check = owner->GetComponent<CheckDestroy>();
    if (!check) check = owner->AddComponent<CheckDestroy>();
    check->Add(std::move(op));
}

// Plain callbacks run before modules. Both loops use copies, so one that is removed during the
// round is still called in it, and one that is added waits for the next event.
void RuvelNet::NetworkOpen() {
    detail::Log("RuvelNet network open");
    const auto callbacks = onConnectionOpen_;
    for (auto& callback : callbacks) callback();
    const auto modules = modules_;
    for (auto* module : modules) module->OnConnectionSuccess();
}

void RuvelNet::NetworkError() {
    detail::Log("RuvelNet network error");
    const auto callbacks = onConnectionError_;
    for (auto& callback : callbacks) callback();
    const auto modules = modules_;
    for (auto* module : modules) module->OnConnectionFailure();
}

// Runs at each close of the link, not only at the end, so a module can get OnTerminate and later
// OnConnectionSuccess with no new OnInitialize between them.
void RuvelNet::NetworkClose() {
    detail::Log("RuvelNet network close");
    const auto callbacks = onConnectionClose_;
    for (auto& callback : callbacks) callback();
    detail::Log("RuvelNet terminate modules");
    const auto modules = modules_;
    for (auto* module : modules) module->OnTerminate();
}

}  // namespace RuvelNet
