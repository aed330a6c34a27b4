/*
 * Fetches survey contents as a chain: for the front entry of metas_ it gets the content file,
 * reads the questions through questionsOf_, gets the images they name, reports the survey and
 * moves on to the next entry. A survey without questions is dropped and the chain continues, while
 * a failed file or image stops it with the entry still in front. Files already on disk are checked
 * and reused, and then the steps call each other directly, so a whole chain can finish inside
 * DownloadSurveys. Callbacks that arrive later test a weak pointer to alive_ before they touch the
 * helper.
 */
#include "home/survey/user_survey_download_helper.h"

#include <filesystem>
#include <set>
#include <system_error>
#include <utility>

#include "core/log/log_manager.h"
#include "core/platform/file_utils.h"
#include "engine/file_name.h"
#include "engine/read_file.h"
#include "engine/ui/texture.h"
#include "home/survey/user_survey_const.h"
#include "net/download/qx_download_queue.h"
#include "net/download/qx_file_downloader.h"

namespace Corvane::UserSurvey {
namespace {

namespace fs = std::filesystem;
using Basic::Downloader::ArchCode::QxDownloaderInterface;
using Basic::Downloader::ArchCode::QxFileDownloader;
using Basic::Log::LogManager;
using Qx::Lib::Download::QxDownloadQueue;

constexpr const char* kJsonEnding = ".json";

// Logs under the survey's module and priority. The callers carry on afterwards and report the
// failure through their own callback.
void LogError(const std::string& message) {
    LogManager::LogFatal(message, nullptr, UserSurveyConst::Module, UserSurveyConst::Priority);
}

// The error_code overload keeps a file system failure from throwing out of a download step. A
// folder that already exists is no error.
void MakeFolder() {
    std::error_code ignored;
    fs::create_directories(UserSurveyDownloadHelper::DesFileFolder(), ignored);
}

// A missing file is no error here, and a failed removal is ignored rather than thrown.
void Remove(const std::string& path) {
    std::error_code ignored;
    fs::remove(path, ignored);
}

}  // namespace

UserSurveyDownloadHelper::UserSurveyDownloadHelper(std::string jsonBase, std::string imageBase,
                                                   QuestionsOf questionsOf)
    : jsonBase_(std::move(jsonBase)),
      imageBase_(std::move(imageBase)),
      questionsOf_(std::move(questionsOf)) {}

// Destroying alive_ with the other members expires the weak pointers held by pending callbacks,
// which then return without using the helper.
UserSurveyDownloadHelper::~UserSurveyDownloadHelper() = default;

// An empty `a` still gets the slash: Join("", "x") is "/x", and Join("a/", "b") is "a/b".
std::string UserSurveyDownloadHelper::Join(const std::string& a, const std::string& b) {
    if (!a.empty() && a.back() == '/') return a + b;
    std::string joined = a;
    joined += '/';
    joined += b;
    return joined;
}

std::string UserSurveyDownloadHelper::DesFileFolder() {
    return Join(QxFramework::FileUtils::RootPersistentDataPath(), "UserSurvey");
}

// The id is checked before the ending is added, so "10000" gives "10000.json" under jsonBase_.
std::string UserSurveyDownloadHelper::SurveyJsonUrl(const std::string& surveyJsonId) const {
    if (!engine::IsPlainFileName(surveyJsonId)) return {};
    return Join(jsonBase_, surveyJsonId + kJsonEnding);
}

std::string UserSurveyDownloadHelper::SurveyJsonDesPath(const std::string& surveyJsonId) {
    if (!engine::IsPlainFileName(surveyJsonId)) return {};
    return Join(DesFileFolder(), surveyJsonId + kJsonEnding);
}

std::string UserSurveyDownloadHelper::SurveyImgUrl(const std::string& imageName) const {
    if (!engine::IsPlainFileName(imageName)) return {};
    return Join(imageBase_, imageName);
}

std::string UserSurveyDownloadHelper::SurveyImgDesPath(const std::string& imageName) {
    if (!engine::IsPlainFileName(imageName)) return {};
    return Join(DesFileFolder(), imageName);
}

// Parsing is the whole test. A file that parses may still hold no usable questions, which
// DownloadData finds out when it reads them.
bool UserSurveyDownloadHelper::IsGoodJson(const std::string& path) {
    if (path.empty()) return false;
    const std::optional<std::string> text = engine::ReadWholeFile(path);
    if (!text || text->empty()) return false;
    try {
        ParseSurveyRoot(*text);
        return true;
    } catch (const SurveyParseError&) {
        return false;
    }
}

// Decodes the picture and discards the result, so a cut-off or foreign file that cannot be decoded
// does not count as stored.
bool UserSurveyDownloadHelper::IsGoodImage(const std::string& path) {
    if (path.empty()) return false;
    const std::optional<std::string> bytes = engine::ReadWholeFile(path);
    if (!bytes || bytes->empty()) return false;
    return engine::DecodeImage(*bytes).has_value();
}

// Replaces the pending list and the callback of an earlier chain. The callback is kept for the
// whole chain and runs once for each survey that completes.
void UserSurveyDownloadHelper::DownloadSurveys(std::vector<SurveyMeta> metas,
                                               std::function<void(std::int32_t)> downloadSuccess) {
    metas_ = std::move(metas);
    downloadSuccess_ = std::move(downloadSuccess);
    queues_.clear();
    Download();
}

void UserSurveyDownloadHelper::Download() {
    if (metas_.empty()) return;
    // A copy, because with stored files the steps below run at once and may erase the front entry
    // while its id is still in use.
    const SurveyMeta first = metas_.front();
    DownloadData(first.SurveyId, first.SurveyJsonId, [this] { DownloadSuccess(); });
}

// Runs content file, questions and images in that order, since the image names come out of the
// questions. successCb runs only when all three steps succeed.
void UserSurveyDownloadHelper::DownloadData(std::int32_t surveyId, const std::string& surveyJsonId,
                                            std::function<void()> successCb) {
    std::weak_ptr<int> alive = alive_;
    DownLoadSurveyJson(surveyJsonId, [this, alive, surveyId, surveyJsonId, successCb](bool ok) {
        // On failure the entry stays at the front of metas_ and nothing calls Download, which is
        // how the chain ends. The alive test must come before any member is used.
        if (!ok || alive.expired()) return;
        auto questions =
            questionsOf_ ? questionsOf_(surveyId, surveyJsonId) : std::vector<UserSurveyQuestionMeta>{};
        if (questions.empty()) {
            // Marked erroneous by the read; it is not offered, and the chain goes on with the next.
            if (!metas_.empty() && metas_.front().SurveyId == surveyId) {
                metas_.erase(metas_.begin());
                Download();
            }
            return;
        }
        // successCb may hold a bare pointer to the helper, as the one from Download does, so it
        // must not run once alive has expired.
        DownLoadAllImgs(questions, [alive, successCb](bool imagesOk) {
            if (imagesOk && !alive.expired() && successCb) successCb();
        });
    });
}

void UserSurveyDownloadHelper::DownLoadSurveyJson(const std::string& surveyJsonId,
                                                  std::function<void(bool)> success) {
    const std::string url = SurveyJsonUrl(surveyJsonId);
    const std::string des = SurveyJsonDesPath(surveyJsonId);
    // Refuses bad names only. An empty base address still gives a url such as "/10000.json", so a
    // stored file is found even when no address is configured.
    if (url.empty() || des.empty()) {
        LogError("Survey Json name refused: " + surveyJsonId);
        success(false);
        return;
    }
    // A good stored file is reported at once, before this method returns. A broken one is removed
    // and then fetched like a missing one.
    if (fs::exists(des)) {
        if (IsGoodJson(des)) {
            success(true);
            return;
        }
        LogError("Survey Json " + surveyJsonId + " stored broken, fetched again");
        Remove(des);
    }
    MakeFolder();
    auto downloader = std::make_shared<QxFileDownloader>();
    downloader->SetUrl(url, des);
    std::weak_ptr<int> alive = alive_;
    downloader->successCallbacks().Add(
        Basic::Downloader::ArchCode::Success([alive, des, surveyJsonId, success](QxDownloaderInterface&) {
            if (alive.expired()) return;
            // A finished transfer does not prove the content, as the server may have sent
            // something else. The file is parsed from disk and removed if it fails, so no later
            // run finds it there.
            if (!IsGoodJson(des)) {
                LogError("Survey Json " + surveyJsonId + " is not correct!");
                Remove(des);
                success(false);
                return;
            }
            success(true);
        }));
    downloader->failCallbacks().Add(
        Basic::Downloader::ArchCode::Fail([alive, success](QxDownloaderInterface&, const std::string&) {
            if (!alive.expired()) success(false);
        }));
    downloader->Start();
}

// Collects the image names, checks them, queues those not yet stored and reports one result for
// the whole set. With nothing to fetch it reports before returning.
void UserSurveyDownloadHelper::DownLoadAllImgs(const std::vector<UserSurveyQuestionMeta>& allQuestionMetas,
                                               std::function<void(bool)> downloadImgSuccess) {
    std::vector<std::string> names;
    for (const auto& question : allQuestionMetas) {
        // For image answers the Value of each answer is the file name, while an attached image is
        // one name per question. Plain single choice needs no image, and an unknown type fails the
        // survey.
        if (question.question_type == UserSurveyQuestionMeta::TypeImageSingle) {
            for (const auto& answer : question.answer_list) names.push_back(answer.Value);
        } else if (question.question_type == UserSurveyQuestionMeta::TypeAttachImage) {
            names.push_back(question.attach_image);
        } else if (question.question_type != UserSurveyQuestionMeta::TypeSingle) {
            std::string message = "unexpected survey question type surveyId: ";
            message += question.SurveyJsonId;
            message += " 问题id: ";
            message += std::to_string(question.question_id);
            message += " 问题类型: ";
            message += question.question_type;
            LogError(message);
            downloadImgSuccess(false);
            return;
        }
    }
    // Every name is checked before the first download is queued, so one bad name fails the survey
    // without fetching part of its images.
    for (const auto& name : names)
        if (!engine::IsPlainFileName(name)) {
            LogError("Survey image name refused: " + name);
            downloadImgSuccess(false);
            return;
        }
    if (names.empty()) {
        downloadImgSuccess(true);
        return;
    }
    // Shared by the queue's callbacks, which run after this method has returned. `counted` is
    // final before the queue starts.
    struct Progress {
        int counted = 0;
        int succeeded = 0;
        bool reported = false;
    };
    MakeFolder();
    auto progress = std::make_shared<Progress>();
    auto queue = std::make_shared<QxDownloadQueue>();
    queue->SetMaxConcurrent(1);
    std::set<std::string> queued;
    for (const auto& name : names) {
        const std::string des = SurveyImgDesPath(name);
        // A picture used by two answers is not on disk yet at the second one, so without this it
        // would be queued and counted twice. For names a, b, b, c with c stored, counted is 2.
        if (queued.count(des)) continue;
        if (fs::exists(des)) {
            if (IsGoodImage(des)) continue;
            LogError("Survey image " + name + " stored broken, fetched again");
            Remove(des);
        }
        queued.insert(des);
        queue->Add(SurveyImgUrl(name), des);
        ++progress->counted;
    }
    // Every image is already stored, so the result is given here instead of waiting on an empty
    // queue.
    if (progress->counted == 0) {
        downloadImgSuccess(true);
        return;
    }
    std::weak_ptr<int> alive = alive_;
    queue->oneItemSuccess().Add(
        Qx::Lib::Download::OneItemSuccess([progress](QxDownloadQueue&, QxDownloaderInterface& item) {
            // Success of the transfer counts only if the picture decodes. Otherwise succeeded
            // stays behind counted and the set fails.
            if (IsGoodImage(item.Des())) {
                ++progress->succeeded;
                return;
            }
            LogError("Download img fail: " + item.Url() + " msg: the image does not decode");
            Remove(item.Des());
        }));
    queue->oneItemFail().Add(Qx::Lib::Download::OneItemFail(
        [](QxDownloadQueue&, QxDownloaderInterface& item, const std::string& message) {
            LogError("Download img fail: " + item.Url() + " msg: " + message);
        }));
    queue->queueFinished().Add(Qx::Lib::Download::QueueFinished([progress, alive, downloadImgSuccess] {
        if (progress->reported || alive.expired()) return;
        progress->reported = true;
        // With 3 counted and 2 succeeded the survey fails, but the two good images stay on disk
        // and the next attempt fetches just the third.
        downloadImgSuccess(progress->succeeded == progress->counted);
    }));
    // Keeps the queue alive after the local pointer goes. The handlers are attached before Resume
    // so that no event is missed.
    queues_.push_back(queue);
    queue->Resume();
}

void UserSurveyDownloadHelper::DownloadSuccess() {
    if (metas_.empty()) return;
    const std::int32_t surveyId = metas_.front().SurveyId;
    if (downloadSuccess_) downloadSuccess_(surveyId);
    // The callback may have started another chain and replaced metas_, so the front entry is
    // removed only if it is still the reported survey.
    if (!metas_.empty() && metas_.front().SurveyId == surveyId) metas_.erase(metas_.begin());
    Download();
}

}  // namespace Corvane::UserSurvey
