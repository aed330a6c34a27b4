/*
 * Runs game requests over the shared RuvelNet facade, as coroutines that poll shared state once a
 * frame. For the main client, an opened link moves the state to Connected and posts a check-in;
 * its success moves the state to Checkin, which releases the waiting requests. A lost link fails
 * the requests under way and, after a delay, is reported as closed. The check-in also creates,
 * updates and stores the held user info. The second client has no check-in and gets its user from
 * a callback before each request.
 */
#include "net/gs/gs_ws_client.h"

#include <stdexcept>
#include <utility>

#include "core/logic/logic_exception.h"
#include "core/logic/pb/boot.h"
#include "core/logic/pb/route_context.h"
#include "core/logic/storage/storage.h"
#include "core/logic/value.h"
#include "engine/lifecycle.h"
#include "engine/log.h"
#include "engine/platform/connectivity.h"
#include "engine/waits.h"
#include "net/gs/gs.h"
#include "net/gs/gs_rn_net_request.h"
#include "net/gs/gs_task.h"

namespace Logic::Gs {

using State = GsWsClient::State;

// State shared by the client and its routines. Each routine holds it by shared pointer, so one
// still waiting can finish after the client is destroyed. The net pointer is not owned and must
// outlive them all.
struct GsWsClient::Shared {
    RuvelNet::RuvelNet* net = nullptr;
    std::string url;
    std::uint16_t magic = 0;
    State state = State::Connecting;
    // Goes up at each opening of the link, so a routine can tell the link it sent on from a later
    // one.
    std::int64_t connectCount = 0;
    // Counts rejections of the held user id since the last check-in that succeeded.
    int checkinCount = 0;
    // A check-in is on its way: the next one waits, so that it leaves with what this one brings.
    bool checkinBusy = false;
};

namespace {

constexpr const char* kUserInfoKeyPath = "gs.userinfo";

std::shared_ptr<Pb::IBoot> TheBoot() {
    auto boot = Pb::IBoot::GetInstance();
    if (!boot) throw std::logic_error("GsWsClient: the boot is not published");
    return boot;
}

// True while the link is up, whether or not the check-in has been answered.
bool Linked(State state) {
    return state == State::Connected || state == State::Checkin;
}

// The result slot shared by a waiting routine and the callbacks of its request. The routine polls
// done, so answer or error must be set before it.
struct Outcome {
    bool done = false;
    std::shared_ptr<Dictionary> answer;
    std::exception_ptr error;
};

// Holds the check-in turn until the routine that took it ends, however it ends.
struct CheckinTurn {
    // Stays null until SendRoutine takes the turn. A check-in that gives up while still waiting
    // therefore does not release the turn of another.
    std::shared_ptr<GsWsClient::Shared> s;
    ~CheckinTurn() {
        if (s) s->checkinBusy = false;
    }
};

// Called as a send routine starts, before any wait, so the line shows that a request was asked
// for, not that it left.
void LogRequest(const std::shared_ptr<Pb::IContext>& ctx, const std::string& path, const Dictionary& data) {
    if (!ctx) return;
    std::string line = "[GS] ";
    line += path;
    line += ' ';
    line += detail::LoggedData(Object(data));
    ctx->Log(line);
}

// Logs how a request ended and then calls the caller's result: on success with a non-null answer
// and no error, on failure with a null answer and the error. Both the context and the result may
// be empty.
void SetResult(const std::shared_ptr<Pb::IContext>& ctx, const std::string& path,
               std::shared_ptr<Dictionary> answer, std::exception_ptr error, const IGsClient::Result& result,
               bool logAnswer) {
    std::string line;
    if (!error) {
        line = "[GS] [code:200] ";
        line += path;
        if (logAnswer) {
            line += ' ';
            line += detail::LoggedData(answer ? Object(*answer) : Object());
        }
        // A success without data becomes an empty dictionary, so that a null answer means failure
        // to the caller.
        if (!answer) answer = std::make_shared<Dictionary>();
    } else {
        // The text is taken before the answer is dropped below, since the error lines still print
        // it.
        const std::string answerText = detail::LoggedData(answer ? Object(*answer) : Object());
        try {
            // Rethrowing is the way to read the type held in an exception_ptr. A LogicException
            // logs its own number and the rest log 500; the caller gets the original error either
            // way.
            std::rethrow_exception(error);
        } catch (const LogicException& e) {
            line = "[GS] [code:";
            line += std::to_string(e.Errno());
            line += "] ";
            line += path;
            line += ' ';
            line += e.what();
            line += ' ';
            line += answerText;
        } catch (const std::exception& e) {
            line = "[GS] [code:500] ";
            line += path;
            line += ' ';
            line += e.what();
            line += ' ';
            line += answerText;
        } catch (...) {
            line = "[GS] [code:500] ";
            line += path;
            line += " unknown error ";
            line += answerText;
        }
        answer.reset();
    }
    if (ctx) ctx->Log(line);
    if (result) result(std::move(answer), std::move(error));
}

// Sends one request on the facade; the outcome fills in when a callback fires.
std::shared_ptr<Outcome> SendOperator(RuvelNet::RuvelNet& net, const std::shared_ptr<Pb::IContext>& ctx,
                                      std::int32_t code, Dictionary data) {
    // Both callbacks own the outcome too, so a late one can still write to it after the routine
    // has given up.
    auto outcome = std::make_shared<Outcome>();
    auto op = net.Create<GsRnNetRequest>();
    if (!op) {
        // Already done with an error, so the caller's wait loop ends without a single frame of
        // waiting.
        outcome->done = true;
        outcome->error =
            std::make_exception_ptr(LogicException("not connected", GsWsClient::ErrnoNotConnected));
        return outcome;
    }
    // The link may keep an unanswered request until it times out: it must not keep the caller.
    std::weak_ptr<Pb::IContext> weakCtx = ctx;
    // The first callback to fire decides the outcome; the done check makes later ones do nothing.
    // The request id is tagged only if the context is still alive.
    op->SetOnFailure([outcome, weakCtx](const RuvelNet::RnResponse& response) {
          if (outcome->done) return;
          if (auto ctx = weakCtx.lock()) ctx->SetTag("requestId", [id = response.RequestId] { return id; });
          outcome->error = std::make_exception_ptr(LogicException(response.ErrorMsg, response.ErrorCode));
          outcome->done = true;
      }).SetOnSuccessToTransform([outcome](const std::shared_ptr<Dictionary>& answer) {
        if (outcome->done) return;
        outcome->answer = answer;
        outcome->done = true;
    });
    GsNetRequest request;
    request.Code = code;
    request.Data = std::move(data);
    op->Send(request);
    return outcome;
}

// The life of one request: wait for the link, wait for its turn, send, then poll the outcome. The
// parameters are taken by value because the coroutine goes on after its caller has returned.
engine::Routine SendRoutine(std::shared_ptr<GsWsClient::Shared> s, std::shared_ptr<Pb::IContext> ctx,
                            std::string path, Dictionary data, IGsClient::Result result) {
    LogRequest(ctx, path, data);
    while (s->state == State::Connecting) co_yield engine::WaitForEndOfFrame();
    const bool checkin = path == GsWsClient::CheckinPath;
    // Declared at routine scope so that its destructor runs at every co_return below, and also
    // when the coroutine is destroyed while suspended.
    CheckinTurn turn;
    if (checkin) {
        while (s->checkinBusy && Linked(s->state)) co_yield engine::WaitForEndOfFrame();
    } else {
        // Requests queue behind the check-in.
        while (s->state == State::Connecting || s->state == State::Connected)
            co_yield engine::WaitForEndOfFrame();
    }
    // The waits above also end when the link is lost, so the state is checked again before
    // anything is sent.
    if (!Linked(s->state)) {
        SetResult(ctx, path, nullptr,
                  std::make_exception_ptr(LogicException("not connected", GsWsClient::ErrnoNotConnected)),
                  result, false);
        co_return;
    }
    std::int32_t code = 0;
    std::exception_ptr error;
    try {
        // A failure to get the code is handed to the result like any other error instead of
        // escaping the routine.
        code = GsRnNetRequest::GetCode(path);
    } catch (...) {
        error = std::current_exception();
    }
    if (error) {
        SetResult(ctx, path, nullptr, error, result, false);
        co_return;
    }
    if (checkin) {
        // No yield lies between the wait for checkinBusy and this line. Of two check-ins resumed
        // in the same frame, the first sets the flag and the second goes on waiting.
        s->checkinBusy = true;
        turn.s = s;
    }
    // Remembered before sending. If the link drops and reopens between two frames the state looks
    // linked again, but the count has gone from, say, 3 to 4, and the request sent on the old link
    // is failed.
    const std::int64_t connectCount = s->connectCount;
    auto outcome = SendOperator(*s->net, ctx, code, std::move(data));
    while (!outcome->done) {
        if (!Linked(s->state) || s->connectCount != connectCount) {
            // A drop says nothing about the user id: even a check-in fails as unsent.
            SetResult(ctx, path, nullptr,
                      std::make_exception_ptr(LogicException("not connected", GsWsClient::ErrnoNotConnected)),
                      result, false);
            co_return;
        }
        co_yield engine::WaitForEndOfFrame();
    }
    // The answer is kept out of the log, since a check-in answer can carry the session secret.
    SetResult(ctx, path, outcome->answer, outcome->error, result, false);
}

// Stores a copy of the info, or an empty object for null, which is how a rejected user is wiped.
engine::Routine WriteUserInfo(std::shared_ptr<Pb::IRouteContext> ctx, std::shared_ptr<GsUserInfo> info) {
    Object value = info ? Object::Make<GsUserInfo>(*info) : Object();
    engine::Routine write = Storage::Storage::Set(std::move(ctx), kUserInfoKeyPath, std::move(value));
    co_yield std::move(write);
}

void PostCheckin(const std::shared_ptr<GsWsClient::Shared>& s);
void OnCheckinResult(const std::shared_ptr<GsWsClient::Shared>& s, std::int64_t connectCount,
                     const std::shared_ptr<GsCheckin>& answer, const std::exception_ptr& error);

engine::Routine RecheckinRoutine(std::shared_ptr<GsWsClient::Shared> s) {
    // Post-increment: the first two rejections see 0 and 1 and only wait before trying again; the
    // third sees 2 and drops the user.
    const int n = s->checkinCount++;
    if (n >= 2) {
        // The third rejection in a row: the server will not take this user back; it makes a new one.
        Gs::SetUserInfo(nullptr);
        auto ctx = TheBoot()->NewContext("GsWsClient.Checkin");
        engine::Routine write = WriteUserInfo(ctx, nullptr);
        co_yield std::move(write);
    } else {
        co_yield engine::WaitSeconds(GsWsClient::RecheckinSeconds);
    }
    // A link that dropped meanwhile checks in again when it reopens.
    if (s->state == State::Connected) PostCheckin(s);
}

engine::Routine RetryCheckinRoutine(std::shared_ptr<GsWsClient::Shared> s, std::int64_t connectCount) {
    co_yield engine::WaitSeconds(GsWsClient::CheckinRetrySeconds);
    // A changed count means the link reopened and LinkOpened has already posted a check-in, so
    // this retry would be a second one.
    if (s->state == State::Connected && s->connectCount == connectCount) PostCheckin(s);
}

// Decides what follows a check-in. A rejected user id leads to RecheckinRoutine, other errors
// except a lost link to a timed retry, and an answer to updating the user and opening the way for
// requests.
void OnCheckinResult(const std::shared_ptr<GsWsClient::Shared>& s, std::int64_t connectCount,
                     const std::shared_ptr<GsCheckin>& answer, const std::exception_ptr& error) {
    auto boot = TheBoot();
    if (error) {
        const int errorNumber = LogicException::GetErrno(error, 0);
        if (errorNumber == GsWsClient::ErrnoInvalidUserId) {
            // Only a held user can be given up, so the recheck is not started without one.
            if (Gs::GetUserInfo()) boot->Post(RecheckinRoutine(s));
        } else if (errorNumber != GsWsClient::ErrnoNotConnected) {
            // Unanswered or refused otherwise: requests wait behind the check-in, so it is tried
            // again while this link lasts (a new link checks in by itself).
            boot->Post(RetryCheckinRoutine(s, connectCount));
        }
        return;
    }
    if (!answer) return;
    auto held = Gs::GetUserInfo();
    if (held) {
        // Updates the held object in place: its profile stays, and whoever shares the pointer sees
        // the new check-in fields.
        held->Set(*answer);
    } else {
        held = std::make_shared<GsUserInfo>();
        held->Set(*answer);
        // The user is set before the event goes out, so that listeners already find it through
        // Gs::GetUserInfo.
        Gs::SetUserInfo(held);
        boot->Emit(boot->NewContext("GsWsClient.Checkin"), Gs::EventNewUser, Object());
    }
    // Written after every answered check-in, for old users as well, so that changed fields and a
    // newly issued secret survive a restart.
    boot->Post(WriteUserInfo(boot->NewContext("GsWsClient.Checkin"), held));
    if (s->state == State::Connected) {
        // Lets go the requests waiting in SendRoutine. If the link was lost before the answer was
        // handled, the user is still kept but the state is left alone.
        s->state = State::Checkin;
        s->checkinCount = 0;
        Gs::SetNetworkState(Gs::NetworkStateOpen);
    }
}

engine::Routine CheckinRoutine(std::shared_ptr<GsWsClient::Shared> s) {
    auto ctx = TheBoot()->NewContext("GsWsClient.Checkin");
    // Read when the routine runs, not when it was posted, so a later retry is tied to the link of
    // this attempt.
    const std::int64_t connectCount = s->connectCount;
    Gs::Result<GsCheckin> onResult = [s, connectCount](std::shared_ptr<GsCheckin> answer,
                                                       std::exception_ptr error) {
        OnCheckinResult(s, connectCount, answer, error);
    };
    engine::Routine send =
        Gs::SendTask<GsLoginCheckinTask, GsCheckin>(ctx, GsLoginCheckinTask(), std::move(onResult));
    co_yield std::move(send);
}

void PostCheckin(const std::shared_ptr<GsWsClient::Shared>& s) {
    TheBoot()->Post(CheckinRoutine(s));
}

engine::Routine CloseReportRoutine(std::shared_ptr<GsWsClient::Shared> s) {
    co_yield engine::WaitSeconds(GsWsClient::CloseReportSeconds);
    // A link that came back during the wait is no longer in Error or None, so a short drop is
    // never reported as closed.
    if (s->state == State::Error || s->state == State::None) Gs::SetNetworkState(Gs::NetworkStateClose);
}

void PostCloseReport(const std::shared_ptr<GsWsClient::Shared>& s) {
    // No report is posted during shutdown. The boot is looked up without TheBoot because that
    // would throw if it were already gone.
    if (engine::Lifecycle::IsQuitting()) return;
    if (auto boot = Pb::IBoot::GetInstance()) boot->Post(CloseReportRoutine(s));
}

void LinkOpened(const std::shared_ptr<GsWsClient::Shared>& s) {
    // On a reconnect this also takes the state back from Checkin, so requests queue again until
    // the new link has checked in.
    s->state = State::Connected;
    ++s->connectCount;
    PostCheckin(s);
}

// Loads the stored user first and only then connects, so that the first check-in can name that
// user.
engine::Routine StartRoutine(std::shared_ptr<GsWsClient::Shared> s) {
    auto ctx = TheBoot()->NewContext("GsWsClient.");
    if (!Gs::GetUserInfo()) {
        auto stored = std::make_shared<Object>();
        Pb::ResultCallback onStored = [stored](const Object& value, std::exception_ptr ex) {
            // A failed read leaves the object empty, and the start goes on as if nothing had been
            // stored.
            if (!ex) *stored = value;
        };
        engine::Routine read = Storage::Storage::Get(ctx, kUserInfoKeyPath, std::move(onStored));
        co_yield std::move(read);
        // A check-in may have made a user meanwhile; it wins over the stored one.
        if (!Gs::GetUserInfo()) {
            // A stored info without an id cannot identify a user, so it is ignored.
            if (auto info = Value::GetObject<GsUserInfo>(*stored); info && !info->Id.empty())
                Gs::SetUserInfo(std::make_shared<GsUserInfo>(*info));
        }
    }
    if (!engine::Connectivity::IsReachable()) Gs::SetNetworkState(Gs::NetworkStateClose);
    s->net->StartConnection(s->url, s->magic, RuvelNet::NetVersion::V2);
    // A facade started before (an earlier client of the process) reports no open or failure for
    // the link as it stands: take its state now.
    if (s->state != State::Connecting) co_return;
    // A link that is neither connected nor broken is still opening: the state stays Connecting
    // until a callback changes it.
    RuvelNet::Network* link = s->net->Net();
    if (!link) {
        s->state = State::Error;
        PostCloseReport(s);
    } else if (link->Connected()) {
        LinkOpened(s);
    } else if (link->Status() == RuvelNet::WSockStatus::Broken) {
        s->state = State::Error;
        PostCloseReport(s);
    }
}

}  // namespace

namespace detail {

std::string LoggedData(const Object& data) {
    return RuvelNet::detail::LoggedJson(GsRnNetRequest::ToJsonNode(data));
}

}  // namespace detail

// --- the interceptor and the logger ----------------------------------------------------------

RuvelNet::RnResponsePtr GsWsClientInterceptor::Intercept(RuvelNet::RnRequestPtr request) {
    // Adds the held user's id to each outgoing JSON object, and the secret only when the request
    // is a check-in with a secret held. This happens after SendRoutine has logged the request
    // data, so the secret is not in that line.
    if (request && request->Json.is_object()) {
        if (auto held = Gs::GetUserInfo()) {
            request->Json["user_id"] = held->Id;
            if (request->Code == GsRnNetRequest::GetCode(GsWsClient::CheckinPath) &&
                !held->SessionSecret.empty())
                request->Json["session_secret"] = held->SessionSecret;
        }
    }
    return RnRequestNode::Intercept(std::move(request));
}

// Ordinary messages are dropped; errors and asserts are still written.
void GsWsClientLogger::Log(const std::string&, const std::string&) {}

void GsWsClientLogger::LogError(const std::string& tag, const std::string& text) {
    std::string line = "[Logic] [GsWsClient] ";
    line += tag;
    line += ' ';
    line += text;
    engine::Debug::Log(line);
}

// Writes a line whether the condition holds or not, with its value at the end.
void GsWsClientLogger::DebugAssert(const std::string& tag, const std::string& text, bool condition) {
    std::string line = "[Logic] [GsWsClient] ";
    line += tag;
    line += ' ';
    line += text;
    line += ' ';
    line += condition ? "True" : "False";
    engine::Debug::Log(line);
}

// --- the client --------------------------------------------------------------------------------

GsWsClient::GsWsClient(std::string url, std::uint16_t magic)
    : GsWsClient(std::move(url), magic, RuvelNet::RuvelNet::Instance()) {}

GsWsClient::GsWsClient(std::string url, std::uint16_t magic, RuvelNet::RuvelNet& net)
    : s_(std::make_shared<Shared>()) {
    s_->net = &net;
    s_->url = std::move(url);
    s_->magic = magic;
    // Fetched before the module is registered: if it throws, the destructor does not run and
    // nothing would unregister this.
    auto boot = TheBoot();
    net.SetLogger(std::make_shared<GsWsClientLogger>());
    net.RegisterModule(this);
    // Posted last, so the module is registered before StartRoutine opens the connection.
    boot->Post(StartRoutine(s_));
}

GsWsClient::~GsWsClient() {
    // Only stops the callbacks. Routines already posted go on with their own share of the state.
    s_->net->UnRegisterModule(this);
}

engine::Routine GsWsClient::Send(std::shared_ptr<Pb::IContext> ctx, std::string path, Dictionary data,
                                 Result result) {
    return SendRoutine(s_, std::move(ctx), std::move(path), std::move(data), std::move(result));
}

void GsWsClient::OnInitialize() {
    s_->net->AddPostSendNode(std::make_shared<GsWsClientInterceptor>());
}

void GsWsClient::OnConnectionSuccess() {
    LinkOpened(s_);
}

void GsWsClient::OnReconnect() {
    OnConnectionSuccess();
}

void GsWsClient::OnConnectionFailure() {
    // Requests in SendRoutine see this state at their next frame and fail as not connected.
    s_->state = State::Error;
    PostCloseReport(s_);
}

void GsWsClient::OnTerminate() {
    s_->state = State::None;
    PostCloseReport(s_);
}

const std::string& GsWsClient::Url() const {
    return s_->url;
}

std::uint16_t GsWsClient::Magic() const {
    return s_->magic;
}

GsWsClient::State GsWsClient::GetState() const {
    return s_->state;
}

std::int64_t GsWsClient::ConnectCount() const {
    return s_->connectCount;
}

// --- the client without check-in -------------------------------------------------------------

namespace {

// Sends without waiting for a link state or a check-in. A null user, or no callback to supply one,
// fails the request as not connected before anything is sent.
engine::Routine NoLoginSendRoutine(RuvelNet::RuvelNet* net,
                                   std::shared_ptr<GsWsNoLoginClient::GetUserInfoFunc> getUserInfo,
                                   std::shared_ptr<Pb::IContext> ctx, std::string path, Dictionary data,
                                   IGsClient::Result result) {
    LogRequest(ctx, path, data);
    auto info = (getUserInfo && *getUserInfo) ? (*getUserInfo)() : nullptr;
    if (!info) {
        SetResult(
            ctx, path, nullptr,
            std::make_exception_ptr(LogicException("not connected", GsWsNoLoginClient::ErrnoNotConnected)),
            result, true);
        co_return;
    }
    // Replaces the held user at each request, so the rest of the Gs code works with the one the
    // callback just gave.
    Gs::SetUserInfo(info);
    std::int32_t code = 0;
    std::exception_ptr error;
    try {
        code = GsRnNetRequest::GetCode(path);
    } catch (...) {
        error = std::current_exception();
    }
    if (error) {
        SetResult(ctx, path, nullptr, error, result, true);
        co_return;
    }
    // The wait below does not watch the link as SendRoutine does; it ends only when one of the
    // request's callbacks fires.
    auto outcome = SendOperator(*net, ctx, code, std::move(data));
    while (!outcome->done) co_yield engine::WaitForEndOfFrame();
    SetResult(ctx, path, outcome->answer, outcome->error, result, true);
}

}  // namespace

GsWsNoLoginClient::GsWsNoLoginClient(GetUserInfoFunc getUserInfo)
    : GsWsNoLoginClient(std::move(getUserInfo), RuvelNet::RuvelNet::Instance()) {}

GsWsNoLoginClient::GsWsNoLoginClient(GetUserInfoFunc getUserInfo, RuvelNet::RuvelNet& net)
    : getUserInfo_(std::make_shared<GetUserInfoFunc>(std::move(getUserInfo))), net_(&net) {
    net.RegisterModule(this);
}

GsWsNoLoginClient::~GsWsNoLoginClient() {
    net_->UnRegisterModule(this);
}

engine::Routine GsWsNoLoginClient::Send(std::shared_ptr<Pb::IContext> ctx, std::string path, Dictionary data,
                                        Result result) {
    return NoLoginSendRoutine(net_, getUserInfo_, std::move(ctx), std::move(path), std::move(data),
                              std::move(result));
}

void GsWsNoLoginClient::OnConnectionSuccess() {
    // With no check-in to wait for, an opened link counts as open at once.
    Gs::SetNetworkState(Gs::NetworkStateOpen);
}

void GsWsNoLoginClient::OnConnectionFailure() {
    // Unlike the main client this reports the close without a delay, but only while the app is
    // focused and running; a drop in the background is not reported.
    if (engine::Lifecycle::IsFocused() && engine::Lifecycle::IsPlayerRunning())
        Gs::SetNetworkState(Gs::NetworkStateClose);
}

void GsWsNoLoginClient::OnTerminate() {
    OnConnectionFailure();
}

}  // namespace Logic::Gs
