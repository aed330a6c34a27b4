/*
 * Turns ad-event records into protobuf bytes and posts them to the collector, either straight from
 * memory or replayed from the event database. Both routes meet in the longer UploadEvent, which
 * picks the address, handles the reply and queues the retry. A database id of -1 marks a record
 * that has no stored row, while a stored row is deleted once the collector answers 200. The rest
 * stores records, waits for an ad to become known before running an action, and flattens records
 * into text for the debug log.
 */
#include "ads/events/ad_event_utils.h"

#include <google/protobuf/descriptor.h>
#include <google/protobuf/io/coded_stream.h>
#include <google/protobuf/io/zero_copy_stream_impl_lite.h>
#include <google/protobuf/reflection.h>

#include <cstdlib>
#include <mutex>
#include <set>

#include "ads/events/ad_helper.h"
#include "ads/events/ad_helper_ad_manager.h"
#include "ads/events/ad_helper_log.h"
#include "ads/events/c_http_utils.h"
#include "ads/events/thread_switcher.h"
#include "engine/exception_text.h"

// The collector of the shipped build: "https://" and its host. Empty: none.
#ifndef CORVANE_AD_EVENT_URL_DEFAULT
#define CORVANE_AD_EVENT_URL_DEFAULT ""
#endif
// The test collector's host (test mode, debug builds only).
#ifndef CORVANE_AD_EVENT_DEBUG_HOST
#define CORVANE_AD_EVENT_DEBUG_HOST "127.0.0.1"
#endif

namespace com::plovra::helper {

namespace {

using EventV1::GEvent;

// The lock guards the test override, which can be set on one thread while another is building an
// address.
struct UrlState {
    std::mutex lock;
    std::optional<std::string> forTests;
};

UrlState& Urls() {
    static auto* state = new UrlState();
    return *state;
}

bool IsLoopbackHost(const std::string& host) {
    return host == "127.0.0.1" || host == "localhost" || host == "[::1]";
}

// Creates event_meta if the record has none and overwrites an earlier mark, so the caller's record
// is changed.
void MarkDb(GEvent& gEvent, bool inDb) {
    (*gEvent.mutable_event_meta()->mutable_extra())["IsDbData"] = inDb ? "true" : "false";
}

// Id fields that a log line shows shortened.
bool IsIdField(const std::string& name) {
    static const std::set<std::string> ids = {"uuid", "customer_user_id", "idfa",           "idfv",
                                              "gaid", "appsflyer_id",     "app_instance_id"};
    return ids.count(name) > 0;
}

}  // namespace

bool AdEventUtils::IsAcceptedCollectorBase(const std::string& base) {
    std::string rest;
    bool plain = false;
    if (base.rfind("https://", 0) == 0) {
        rest = base.substr(8);
    } else if (base.rfind("http://", 0) == 0) {
        rest = base.substr(7);
        plain = true;
    } else {
        return false;
    }
    // Path is appended directly to the base, so the base must not bring its own path, query,
    // fragment or user part. Even a trailing slash is refused.
    if (rest.empty() || rest.find_first_of("/?#@ ") != std::string::npos) return false;
    std::string host = rest;
    // A bracketed IPv6 address has colons of its own, so the host ends at the closing bracket:
    // "[::1]:8012" gives "[::1]". Cutting at the first colon would leave only "[".
    if (host.front() == '[') {
        const auto close = host.find(']');
        if (close == std::string::npos) return false;
        host = host.substr(0, close + 1);
    } else if (const auto colon = host.find(':'); colon != std::string::npos) {
        host = host.substr(0, colon);
    }
    if (host.empty()) return false;
    return !plain || IsLoopbackHost(host);
}

void AdEventUtils::SetCollectorBaseForTests(std::string base) {
    std::lock_guard guard(Urls().lock);
    if (base.empty())
        Urls().forTests.reset();
    else
        Urls().forTests = std::move(base);
}

// Looks in order at the test override, the environment variable and the build setting. A refused
// environment value is logged and the build setting is used instead. The result ends in "gdpr=",
// and the caller adds the value.
std::string AdEventUtils::ADEventUrl() {
    std::string base;
    {
        std::lock_guard guard(Urls().lock);
        if (Urls().forTests) base = *Urls().forTests;
    }
    if (base.empty()) {
        if (const char* env = std::getenv(UrlVariable); env && *env) {
            if (IsAcceptedCollectorBase(env)) {
                base = env;
            } else {
                AdHelperLog::E(
                    std::string(UrlVariable) +
                    " is refused: it must be https://host[:port], or http:// with a loopback host");
            }
        }
    }
    if (base.empty()) base = CORVANE_AD_EVENT_URL_DEFAULT;
    // The override and the build setting are checked here too. A refused override therefore gives
    // an empty address and does not fall back to the other sources.
    if (base.empty() || !IsAcceptedCollectorBase(base)) return {};
    return base + Path;
}

std::string AdEventUtils::ADEventDebugUrl() {
    return std::string("http://") + CORVANE_AD_EVENT_DEBUG_HOST + ":8012" + Path;
}

std::string AdEventUtils::Serialize(const google::protobuf::Message& data) {
    std::string out;
    {
        // Both streams must be destroyed before the string is used: the coded stream hands back
        // its unused buffer in its destructor, and only then does the string have its final
        // length. Hence the inner scope.
        google::protobuf::io::StringOutputStream stream(&out);
        google::protobuf::io::CodedOutputStream coded(&stream);
        // Map entries in key order, so one record always gives the same bytes.
        coded.SetSerializationDeterministic(true);
        // The exception is caught by the callers that upload or save a record, which log it with
        // the event's name.
        if (!data.SerializeToCodedStream(&coded))
            throw std::runtime_error("cannot serialise " + data.GetTypeName());
    }
    return out;
}

// Marks the record before serialising it, so the caller's copy and the returned bytes agree.
std::string AdEventUtils::CreateUploadData(GEvent& gEvent) {
    MarkDb(gEvent, false);
    return Serialize(gEvent);
}

void AdEventUtils::UploadEvent(GEvent gEvent, FinishAction finishAction) {
    try {
        auto bytes = CreateUploadData(gEvent);
        // Runs after CreateUploadData so that the logged fields include the IsDbData mark that is
        // sent.
        if (AdHelper::IsTestModeEnabled()) LogGEvent(gEvent);
        UploadEvent(-1, gEvent, bytes, 0, std::move(finishAction));
    } catch (...) {
        if (AdHelperLog::CanErrorLog())
            AdHelperLog::E("Serialize event " + gEvent.event_name() +
                           " fail: " + engine::ExceptionMessage(std::current_exception()));
    }
}

// Makes one attempt. With retryCount 0 a failure queues a second attempt after 0 * 5000 + 5000 =
// 5000 ms; that one has retryCount 1, so another failure ends in finishAction(false). The
// completion is called only with the final outcome, not after the first failure.
void AdEventUtils::UploadEvent(std::int64_t dbEventId, const std::optional<GEvent>& gEvent,
                               const std::string& eventData, std::int32_t retryCount,
                               FinishAction finishAction) {
    // Replayed rows come as bytes without a parsed record, so their row id stands in for the event
    // name in the log.
    const std::string eventName = gEvent ? gEvent->event_name() : std::to_string(dbEventId);
    const std::string url = AdHelper::IsTestModeEnabled() ? ADEventDebugUrl() + "0" : ADEventUrl();
    // Everything is captured by value, because the reply and the retry come after this call has
    // returned.
    auto outcome = [dbEventId, gEvent, eventData, retryCount, finishAction, eventName](
                       const std::string& resp, std::int32_t status, const std::string& error) {
        if (status == 200) {
            if (AdHelperLog::CanDebugLog())
                AdHelperLog::D("AdEventHelper upload event " + eventName +
                               ", databaseID: " + std::to_string(dbEventId) + ", success: " + resp);
            // A stored row the collector took is done with.
            if (dbEventId >= 0) AdHelperEventInfoDB::GetInstance().Delete(dbEventId);
            // The completion is optional, and several callers pass nullptr.
            if (finishAction) finishAction(true);
            return;
        }
        if (AdHelperLog::CanDebugLog())
            AdHelperLog::D("AdEventHelper upload event " + eventName +
                           ", databaseID: " + std::to_string(dbEventId) +
                           ", status: " + std::to_string(status) + ", error: " + error);
        if (retryCount < 1) {
            // The retry goes through the whole method again, so the test mode and the address are
            // read afresh, while the bytes stay the same.
            ThreadSwitcher::RunOnSerialThread(
                [=] { UploadEvent(dbEventId, gEvent, eventData, retryCount + 1, finishAction); },
                retryCount * kRetryDelayMs + kRetryDelayMs);
            return;
        }
        if (AdHelperLog::CanDebugLog())
            AdHelperLog::D("AdEventHelper upload event limit max retry count " + eventName);
        if (finishAction) finishAction(false);
    };
    // Having no address counts as a failed attempt with status 0 and takes the same retry path.
    // Here outcome runs on the calling thread, not on an HTTP worker.
    if (url.empty()) {
        outcome(std::string(), 0, "no ad-event collector address");
        return;
    }
    // The debug address already got its "0" above. The normal one gets it only here, because
    // adding it earlier would make an empty address look like a usable one in the check before.
    CHttpUtils::HttpAsyncRequest(url + (AdHelper::IsTestModeEnabled() ? "" : "0"), "POST", std::move(outcome),
                                 std::nullopt, eventData);
}

// Works on its own copy, so the "true" mark does not reach the caller's record. Returns what
// Insert gives, or -1 on an exception, the same value UploadEvent takes to mean that there is no
// stored row.
std::int64_t AdEventUtils::SaveEventToDB(GEvent gEvent) {
    try {
        MarkDb(gEvent, true);
        return AdHelperEventInfoDB::GetInstance().Insert(Serialize(gEvent));
    } catch (...) {
        AdHelperLog::E("Save event " + gEvent.event_name() +
                       " fail: " + engine::ExceptionMessage(std::current_exception()));
        return -1;
    }
}

// Reads the rows once and shares them among 200 / 5 = 40 batches. Batch k covers rows 5k to 5k + 4
// and is queued with a delay of k * 5000 ms, so the last one, rows 195 to 199, waits 195 seconds.
void AdEventUtils::UploadAllDatabaseEvent() {
    ThreadSwitcher::RunOnSerialThread(
        [] {
            auto rows = std::make_shared<const std::vector<EventInfoData>>(
                AdHelperEventInfoDB::GetInstance().ReadNewestEvents(kReplayRows));
            const int batches = kReplayRows / kReplayBatch;
            for (int k = 0; k < batches; ++k)
                UploadPartDatabaseEvent(rows, kReplayBatch * k, kReplayBatch * k + kReplayBatch,
                                        k * kRetryDelayMs, k == batches - 1);
        },
        0);
}

void AdEventUtils::UploadPartDatabaseEvent(std::shared_ptr<const std::vector<EventInfoData>> events,
                                           int start, int end, std::int64_t delayMillis, bool pruneAfter) {
    ThreadSwitcher::RunOnSerialThread(
        [events, start, end, pruneAfter] {
            // All batches are queued even when fewer rows were read. With 12 rows, the third batch
            // sends rows 10 and 11 and later ones send nothing, but the last still runs to prune.
            for (int i = start; i < end && i < static_cast<int>(events->size()); ++i) {
                const auto& row = (*events)[static_cast<std::size_t>(i)];
                // A row without data is skipped. The stored bytes are sent as they are, without
                // passing through CreateUploadData, so a mark set when saving is kept.
                if (row.EventData) UploadEvent(row.EventId, std::nullopt, *row.EventData, 0, nullptr);
            }
            // Earlier days go only once every batch of this replay has been sent.
            if (pruneAfter) AdHelperEventInfoDB::GetInstance().DeletePreDayEvent();
        },
        delayMillis);
}

// Checks for the ad once a second on the serial thread and runs the action when it is found or the
// retries are used up. With retryCount 3 the checks come at about 0, 1, 2 and 3 seconds, and the
// fourth runs the action either way. The action must therefore cope with an ad that is still
// unknown.
void AdEventUtils::RetryCheckWrapAdAndRunOnSerialThread(const MaxAdInfo& adInfo, AdFormat adFormat,
                                                        std::int32_t retryCount,
                                                        std::function<void()> action) {
    ThreadSwitcher::RunOnSerialThread(
        [adInfo, adFormat, retryCount, action] {
            if (AdHelperAdManager::FindAd(&adInfo, adFormat) || retryCount < 1) {
                if (action) action();
                return;
            }
            ThreadSwitcher::RunOnSerialThread(
                [adInfo, adFormat, retryCount, action] {
                    RetryCheckWrapAdAndRunOnSerialThread(adInfo, adFormat, retryCount - 1, action);
                },
                1000);
        },
        0);
}

// Adds one text entry per field under prefix plus field name. Nested messages are not entered:
// they show as "{...}" or "null", and LogGEvent makes separate calls for those it wants. Repeated
// fields give only their count.
void AdEventUtils::AddObjectInfo2Dic(const google::protobuf::Message& obj,
                                     std::map<std::string, std::string>& dic, const std::string& prefix) {
    const auto* descriptor = obj.GetDescriptor();
    const auto* reflection = obj.GetReflection();
    // A key that is already present throws instead of being overwritten, so calls that fill the
    // same dictionary need distinct prefixes.
    auto add = [&dic](const std::string& key, std::string value) {
        if (!dic.emplace(key, std::move(value)).second) throw std::logic_error("duplicate key " + key);
    };
    for (int i = 0; i < descriptor->field_count(); ++i) {
        const auto* field = descriptor->field(i);
        const std::string key = prefix + field->name();
        // Must come before the is_repeated test, because protobuf reports map fields as repeated
        // too and they would shrink to a count.
        if (field->is_map()) {
            for (int j = 0; j < reflection->FieldSize(obj, field); ++j) {
                const auto& entry = reflection->GetRepeatedMessage(obj, field, j);
                const auto* ed = entry.GetDescriptor();
                // In a map entry, field 0 is the key and field 1 the value. Both are read as
                // strings, so only string-to-string maps may be passed.
                add(key + "." + entry.GetReflection()->GetString(entry, ed->field(0)),
                    entry.GetReflection()->GetString(entry, ed->field(1)));
            }
            continue;
        }
        if (field->is_repeated()) {
            add(key, std::to_string(reflection->FieldSize(obj, field)));
            continue;
        }
        if (field->cpp_type() == google::protobuf::FieldDescriptor::CPPTYPE_MESSAGE) {
            add(key, reflection->HasField(obj, field) ? "{...}" : "null");
            continue;
        }
        std::string value;
        switch (field->cpp_type()) {
            case google::protobuf::FieldDescriptor::CPPTYPE_STRING:
                value = reflection->GetString(obj, field);
                break;
            case google::protobuf::FieldDescriptor::CPPTYPE_INT32:
                value = std::to_string(reflection->GetInt32(obj, field));
                break;
            case google::protobuf::FieldDescriptor::CPPTYPE_INT64:
                value = std::to_string(reflection->GetInt64(obj, field));
                break;
            case google::protobuf::FieldDescriptor::CPPTYPE_UINT32:
                value = std::to_string(reflection->GetUInt32(obj, field));
                break;
            case google::protobuf::FieldDescriptor::CPPTYPE_UINT64:
                value = std::to_string(reflection->GetUInt64(obj, field));
                break;
            case google::protobuf::FieldDescriptor::CPPTYPE_DOUBLE:
                value = std::to_string(reflection->GetDouble(obj, field));
                break;
            // Types without a case above, such as bool, float and enum, are shown as "?".
            default:
                value = "?";
                break;
        }
        // The mask depends on the bare field name, so it applies under any prefix.
        add(key, IsIdField(field->name()) ? AdHelperLog::MaskId(value) : value);
    }
}

void AdEventUtils::LogGEvent(const GEvent& gEvent) {
    if (!AdHelperLog::CanDebugLog()) return;
    std::map<std::string, std::string> dic;
    AddObjectInfo2Dic(gEvent, dic, "gEvent.");
    if (gEvent.has_event_meta()) {
        AddObjectInfo2Dic(gEvent.event_meta(), dic, "gEvent.EventMeta.");
        // The index in the prefix, as in "gEvent.EventMeta.RequestLists.0.", keeps the keys of
        // different requests apart; without it the second request would throw on a duplicate key.
        for (int i = 0; i < gEvent.event_meta().request_list_size(); ++i)
            AddObjectInfo2Dic(gEvent.event_meta().request_list(i), dic,
                              "gEvent.EventMeta.RequestLists." + std::to_string(i) + ".");
    }
    // Taken once, so that the lines of one record share a stamp and can be grouped in the log.
    const auto stamp = std::to_string(EventParamUtils::GetCurrentTimestamp());
    for (const auto& [key, value] : dic) AdHelperLog::D("GEvent Data " + stamp + " , " + key + " : " + value);
}

}  // namespace com::plovra::helper
