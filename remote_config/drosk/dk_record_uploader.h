#pragma once
// Sends finished batches to their collectors, oldest first, one request at a time. Each batch
// is an item of the upload queue (the record file "upload"), so pending uploads survive a
// restart. Analytics and fatal-error batches go as an AES-encrypted body with a fresh
// "X-Vesk-Token"; AB action batches as a form signed with HMAC-SHA256. A failed item goes back
// to the tail of the queue: never after a 400, at most twice more after another status below
// 500, five times after 500 and above, and without limit when no answer came. An item leaves
// the head of the queue only once its request was answered, so a kill while it is out loses
// nothing.
//
// TryUploadNext starts on the loop thread; the request runs as a pool task and its outcome is
// reported on that task's thread.
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>

#include "remote_config/drosk/dk_record_kit.h"
#include "remote_config/drosk/file_record_queue.h"
#include "remote_config/drosk/i_drosk_config_provider.h"

namespace Infrastructure::Drosk::ArchCode {

class DKRecordUploader : public std::enable_shared_from_this<DKRecordUploader> {
public:
    static constexpr const char* kName = "upload";
    static constexpr int kRecordSize = 20480;
    static constexpr int kCount = 1000;

    // The key of a tag's kit; empty when no kit of that id is registered.
    using KeyOfTag = std::function<std::string(const std::string& tag)>;

    DKRecordUploader(std::shared_ptr<Interface::IDroskConfigProvider> configProvider, KeyOfTag keyOfTag);

    // Opens the upload queue; throws when its file cannot be opened (a damaged one is set aside).
    void Init();
    // Queues an item (the key is not stored). Failures go to the engine log and lose the item.
    void AddUploadItem(const std::string& url, const std::string& key, const Kits::HeaderDict* kitHeaders,
                       const std::string& content, const std::string& tagName);
    // One attempt; reports nothing when one is in flight already or the queue is empty.
    void TryUploadNext(Kits::OnUploadRecordCallback callback);

    static int GetRetryCount(long statusCode);
    bool IgnoreThisRecord(const std::string& url, long httpStatusCode, const std::string& tagName,
                          const std::string& responseString, const std::string& content);
    static void ShowErrorDialog(const std::string& responseString);

    const std::shared_ptr<Interface::IDroskConfigProvider>& ConfigProvider() const { return configProvider_; }
    FileRecordQueue* Recorder() const { return recorder_.get(); }
    bool IsUploading() const;

private:
    struct Attempt;
    void Finish(const std::shared_ptr<Attempt>& attempt, long status, const std::string& body,
                const Kits::OnUploadRecordCallback& callback);
    void Fail(const std::string& remembered, const std::string& message,
              const Kits::OnUploadRecordCallback& callback);

    std::shared_ptr<Interface::IDroskConfigProvider> configProvider_;
    KeyOfTag keyOfTag_;
    std::unique_ptr<FileRecordQueue> recorder_;
    mutable std::mutex lock_;  // isUploading_, retryCounter_
    bool isUploading_ = false;
    std::unordered_map<std::size_t, int> retryCounter_;
};

}  // namespace Infrastructure::Drosk::ArchCode
