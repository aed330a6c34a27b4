/*
 * Works through a file-backed queue of finished batches, one HTTP POST at a time. AddUploadItem
 * stores a batch as a JSON item; TryUploadNext claims the single upload slot, reads the head item,
 * builds a signed or encrypted request and passes it to a pool thread. Fail ends an attempt that
 * got no answer, Finish one that did, and both release the slot before they call back, so the
 * callback may start the next upload. Init has to open the queue before items can be added or
 * sent.
 */
#include "remote_config/drosk/dk_record_uploader.h"

#include <exception>
#include <functional>
#include <nlohmann/json.hpp>
#include <optional>
#include <stdexcept>
#include <string_view>
#include <utility>
#include <vector>

#include "core/log/log_manager.h"
#include "engine/exception_text.h"
#include "engine/log.h"
#include "engine/platform/web_request.h"
#include "engine/thread_pool.h"
#include "engine/uuid.h"
#include "remote_config/drosk/dk_utils.h"

namespace Infrastructure::Drosk::ArchCode {
namespace {

using Json = nlohmann::ordered_json;

constexpr const char* kAbTestTag = "AbTestKit";
constexpr const char* kDevErrorTag = "DevErrorKit";

const char* ReasonName(long status) {
    switch (status) {
        case 400:
            return "BadRequest";
        case 401:
            return "Unauthorized";
        case 402:
            return "PaymentRequired";
        case 403:
            return "Forbidden";
        case 404:
            return "NotFound";
        case 405:
            return "MethodNotAllowed";
        case 406:
            return "NotAcceptable";
        case 408:
            return "RequestTimeout";
        case 409:
            return "Conflict";
        case 410:
            return "Gone";
        case 411:
            return "LengthRequired";
        case 412:
            return "PreconditionFailed";
        case 413:
            return "RequestEntityTooLarge";
        case 414:
            return "RequestUriTooLong";
        case 415:
            return "UnsupportedMediaType";
        case 422:
            return "UnprocessableEntity";
        case 429:
            return "TooManyRequests";
        case 500:
            return "InternalServerError";
        case 501:
            return "NotImplemented";
        case 502:
            return "BadGateway";
        case 503:
            return "ServiceUnavailable";
        case 504:
            return "GatewayTimeout";
        case 505:
            return "HttpVersionNotSupported";
        default:
            return nullptr;
    }
}

std::string StatusText(long status) {
    const char* name = ReasonName(status);
    // Codes without a name are shown as digits: 404 gives "NotFound", 418 gives "418".
    return name ? std::string(name) : std::to_string(status);
}

}  // namespace

struct DKRecordUploader::Attempt {
    std::string itemText;  // cleared once an answer arrived
    std::string stored;    // the item as queued, for a counted retry
    std::string url;
    std::string content;
    std::string tag;
};

DKRecordUploader::DKRecordUploader(std::shared_ptr<Interface::IDroskConfigProvider> configProvider,
                                   KeyOfTag keyOfTag)
    : configProvider_(std::move(configProvider)), keyOfTag_(std::move(keyOfTag)) {}

void DKRecordUploader::Init() {
    recorder_ = std::make_unique<FileRecordQueue>(DKUtils::GetFileRecordPath(kName), kRecordSize, kCount);
}

bool DKRecordUploader::IsUploading() const {
    std::lock_guard guard(lock_);
    return isUploading_;
}

void DKRecordUploader::AddUploadItem(const std::string& url, const std::string& key,
                                     const Kits::HeaderDict* kitHeaders, const std::string& content,
                                     const std::string& tagName) {
    try {
        // These checks throw into the catch below, so a bad item is logged and never reaches the
        // queue. The key is checked here but not stored; TryUploadNext looks it up again by tag.
        if (url.empty()) throw std::invalid_argument("drosk上传url为空");
        if (key.empty()) throw std::invalid_argument("drosk上传key为空");
        if (content.empty()) throw std::invalid_argument("drosk上传content为空");
        if (!recorder_) throw std::runtime_error("upload queue not open");
        Json headers = Json::object();
        if (kitHeaders)
            for (const auto& [name, value] : *kitHeaders) headers[name] = value;
        Json item;
        item["url"] = url;
        item["content"] = content;
        item["headersDict"] = std::move(headers);
        item["tag"] = tagName;
        // Broken UTF-8 is replaced, as dump would otherwise throw and the batch would be lost.
        recorder_->WriteRecord(item.dump(-1, ' ', false, Json::error_handler_t::replace));
    } catch (...) {
        engine::Debug::LogError("temp_error drosk-写入上传项失败:" +
                                engine::ExceptionMessage(std::current_exception()));
    }
}

// Called on the starting thread when a request cannot be built, and on the pool thread when no
// answer came. An empty `remembered` means no item had been read, so the queue stays as it is.
void DKRecordUploader::Fail(const std::string& remembered, const std::string& message,
                            const Kits::OnUploadRecordCallback& callback) {
    {
        std::lock_guard guard(lock_);
        isUploading_ = false;
    }
    // Not sent (no answer): it goes back to the tail, with no count kept. Added there before it
    // leaves the head, so that a kill in between sends it twice rather than never.
    if (!remembered.empty() && recorder_) {
        try {
            // With A, B, C queued and A failing, the queue becomes A, B, C, A and then B, C, A, so
            // one stuck item does not hold up the others.
            recorder_->WriteRecord(remembered);
            recorder_->RemoveRecordIf(remembered);
        } catch (...) {
            engine::Debug::LogError("temp_error drosk-写入上传项失败:" +
                                    engine::ExceptionMessage(std::current_exception()));
        }
    }
    if (callback) callback(false, message);
}

void DKRecordUploader::TryUploadNext(Kits::OnUploadRecordCallback callback) {
    {
        std::lock_guard guard(lock_);
        // Test and claim happen under one lock, so two callers cannot both start. From here each
        // way out has to clear the flag, or no later upload would start.
        if (isUploading_) return;
        isUploading_ = true;
    }
    auto attempt = std::make_shared<Attempt>();
    engine::WebRequestSpec spec;
    try {
        if (!recorder_) throw std::runtime_error("upload queue not open");
        auto items = recorder_->FetchRecord(1, false);
        // An empty queue is no failure: the slot is freed and the callback is not called.
        if (!items || items->empty()) {
            std::lock_guard guard(lock_);
            isUploading_ = false;
            return;
        }
        // It stays at the head until an answer comes: a kill while the request is out loses
        // nothing.
        attempt->itemText = items->front();
        attempt->stored = attempt->itemText;

        const Json item = Json::parse(attempt->itemText);
        attempt->url = item.at("url").get<std::string>();
        attempt->content = item.at("content").get<std::string>();
        attempt->tag = item.at("tag").get<std::string>();
        // The key is asked for at send time, so an item left from an earlier run uses the key its
        // kit has now. A tag without a key ends in Fail, which queues the item again.
        const std::string key = keyOfTag_ ? keyOfTag_(attempt->tag) : std::string();
        if (key.empty()) throw std::runtime_error("drosk: no key for the tag " + attempt->tag);

        spec.method = "POST";
        spec.url = attempt->url;
        if (attempt->tag == kAbTestTag) {
            // The signature covers the raw content; the form encoding is applied afterwards.
            spec.body = DKUtils::SignedFormBody(attempt->content,
                                                DKUtils::GetEncryptHsa256String(key, attempt->content));
            spec.headers.push_back({"Content-Type", "application/x-www-form-urlencoded; charset=utf-8"});
        } else {
            spec.body = DKUtils::GetEncryptContent(key, attempt->content);
            spec.headers.push_back({"Content-Type", "application/json; charset=utf-8"});
            // A new token is made per attempt, so a retry of the same item carries a different
            // one.
            spec.headers.push_back({"X-Vesk-Token", engine::NewUuid()});
            if (auto headers = item.find("headersDict"); headers != item.end() && headers->is_object())
                for (const auto& [name, value] : headers->items())
                    if (value.is_string() && !value.get<std::string>().empty())
                        spec.headers.push_back({name, value.get<std::string>()});
        }
    } catch (...) {
        Fail(attempt->itemText, engine::ExceptionMessage(std::current_exception()), callback);
        return;
    }

    // Keeps the uploader alive until the pool task ends. It needs an uploader owned by a
    // shared_ptr; otherwise shared_from_this throws.
    auto self = shared_from_this();
    engine::ThreadPool::Run([self, attempt, spec = std::move(spec),
                             callback = std::move(callback)]() mutable {
        engine::WebResponse response;
        try {
            response = engine::WebRequests::SendBlocking(std::move(spec));
        } catch (...) {
            self->Fail(attempt->itemText, engine::ExceptionMessage(std::current_exception()), callback);
            return;
        }
        // Status 0 stands for no answer at all, so the item is requeued without touching the retry
        // count.
        if (response.status == 0) {
            self->Fail(attempt->itemText, response.error.empty() ? "no answer" : response.error, callback);
            return;
        }
        self->Finish(attempt, response.status, response.body, callback);
    });
}

void DKRecordUploader::Finish(const std::shared_ptr<Attempt>& attempt, long status, const std::string& body,
                              const Kits::OnUploadRecordCallback& callback) {
    attempt->itemText.clear();  // answered: from here on the item is not put back
    bool done = false;
    std::optional<std::string> doneFailure;
    try {
        // A 204 is done at once, a 403 is left to IgnoreThisRecord, and a 404 goes on to the retry
        // decision.
        done = (status >= 200 && status <= 299) ||
               IgnoreThisRecord(attempt->url, status, attempt->tag, body, attempt->content);
    } catch (...) {
        done = true;  // an answer that cannot be read is not sent again
        doneFailure = engine::ExceptionMessage(std::current_exception());
    }
    bool again = false;
    // A 400 skips the retry decision, so `again` stays false and the item is dropped after its
    // first answer.
    if (!done && status != 400) {
        const int limit = GetRetryCount(status);
        // Counts are kept per content and in memory only: batches with equal content share one
        // count, and a restart begins from zero.
        const std::size_t hash = std::hash<std::string>{}(attempt->content);
        std::lock_guard guard(lock_);
        int& count = retryCounter_[hash];
        again = count <= limit;
        ++count;
    }
    // The item leaves the head only now that it was answered; a retry is at the tail first, so
    // that a kill in between sends it twice rather than never.
    try {
        // Uses `stored` because `itemText` is already cleared. Without a retry the item is only
        // removed.
        if (again) recorder_->WriteRecord(attempt->stored);
        recorder_->RemoveRecordIf(attempt->stored);
    } catch (...) {
        engine::Debug::LogError("temp_error drosk-写入上传项失败:" +
                                engine::ExceptionMessage(std::current_exception()));
    }
    {
        // Freed only after the queue was updated, so that the next attempt does not start from an
        // item that is still being moved.
        std::lock_guard guard(lock_);
        isUploading_ = false;
    }
    if (done) {
        // An ignored 403 or 422 counts as success here; an exception from IgnoreThisRecord gives
        // false with its text, although that item is not retried either.
        if (callback) callback(!doneFailure, doneFailure ? *doneFailure : body);
        return;
    }

    // Reported before the outcome, so that whoever waits for the outcome sees the report too. A
    // failed fatal-error batch is not reported as a new fatal error: that record would fail the
    // same way and report again, without end while the collector answers errors.
    try {
        std::string message = "drosk-上传失败：";
        message += StatusText(status);
        message += "-";
        message += attempt->url;
        if (status == 400 && attempt->tag != kDevErrorTag) message += attempt->content;
        if (attempt->tag == kDevErrorTag)
            engine::Debug::LogError(message);
        else
            Basic::Log::LogManager::LogFatal(message, nullptr, "ArchDrosk", "P2");
    } catch (...) {
    }
    // Errors while reporting are swallowed above, so the outcome still reaches the callback.
    // `body` is the answer as received, not the message built for the report.
    if (callback) callback(false, body);
}

int DKRecordUploader::GetRetryCount(long statusCode) {
    if (statusCode == 400) return 0;
    if (statusCode < 500) return 2;
    return 5;
}

bool DKRecordUploader::IgnoreThisRecord(const std::string&, long httpStatusCode, const std::string& tagName,
                                        const std::string& responseString, const std::string&) {
    // A result of true means the answer settles the item although its status is an error. Only 403
    // and 422 for these two tags get as far as the body.
    if (httpStatusCode != 403 && httpStatusCode != 422) return false;
    if (tagName != "PmKit" && tagName != kDevErrorTag) return false;
    // Without a provider the key is empty, which CipherFor refuses, so the call throws and Finish
    // reports a failure without a retry.
    const std::string secret = configProvider_ ? configProvider_->GetEsSecret() : std::string();
    // Only whether it decrypts matters; a body that does not throws.
    (void)DKUtils::GetAESDecryptString(responseString, secret);
    return true;
}

void DKRecordUploader::ShowErrorDialog(const std::string& responseString) {
    // Writes to the engine log only.
    engine::Debug::LogError(responseString);
}

}  // namespace Infrastructure::Drosk::ArchCode
