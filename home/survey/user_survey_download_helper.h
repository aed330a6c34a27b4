#pragma once
// Downloads the content files and images of the surveys due, one survey after another and one
// image at a time, into the folder "/UserSurvey" of the data folder. A stored file counts only
// once it reads back whole (a content file parses, an image decodes); a broken one is fetched
// again. Names from the content or the table are used only when they are plain file names.
// A failure ends the chain until the next launch.
//
//   helper.DownloadSurveys(metas, [](std::int32_t surveyId) { ... });
//
// Main thread only, with an engine running.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "home/survey/user_survey_model.h"
#include "home/survey/user_survey_system.h"

namespace Qx::Lib::Download {
class QxDownloadQueue;
}

namespace Corvane::UserSurvey {

class UserSurveyDownloadHelper {
public:
    // Reads a survey's questions (running the error action when there are none).
    using QuestionsOf = std::function<std::vector<UserSurveyQuestionMeta>(std::int32_t surveyId,
                                                                          const std::string& surveyJsonId)>;

    UserSurveyDownloadHelper(std::string jsonBase, std::string imageBase, QuestionsOf questionsOf);
    ~UserSurveyDownloadHelper();
    UserSurveyDownloadHelper(const UserSurveyDownloadHelper&) = delete;
    UserSurveyDownloadHelper& operator=(const UserSurveyDownloadHelper&) = delete;

    void DownloadSurveys(std::vector<SurveyMeta> metas, std::function<void(std::int32_t)> downloadSuccess);
    void Download();
    void DownloadData(std::int32_t surveyId, const std::string& surveyJsonId,
                      std::function<void()> successCb);
    void DownLoadSurveyJson(const std::string& surveyJsonId, std::function<void(bool)> success);
    void DownLoadAllImgs(const std::vector<UserSurveyQuestionMeta>& allQuestionMetas,
                         std::function<void(bool)> downloadImgSuccess);
    void DownloadSuccess();

    // Empty for a name that is not a plain file name.
    std::string SurveyJsonUrl(const std::string& surveyJsonId) const;
    static std::string SurveyJsonDesPath(const std::string& surveyJsonId);
    std::string SurveyImgUrl(const std::string& imageName) const;
    static std::string SurveyImgDesPath(const std::string& imageName);
    static std::string DesFileFolder();
    // "a" + "/" + "b", the slash only when `a` does not end with one.
    static std::string Join(const std::string& a, const std::string& b);

    // A stored content file that parses, a stored image that decodes.
    static bool IsGoodJson(const std::string& path);
    static bool IsGoodImage(const std::string& path);

    const std::string& JsonBase() const { return jsonBase_; }
    // Surveys still to download; the first is in progress.
    const std::vector<SurveyMeta>& Pending() const { return metas_; }

private:
    std::string jsonBase_;
    std::string imageBase_;
    QuestionsOf questionsOf_;
    std::vector<SurveyMeta> metas_;
    std::function<void(std::int32_t)> downloadSuccess_;
    // Queues stay until the next chain: a queue's own report may start the next survey's.
    std::vector<std::shared_ptr<Qx::Lib::Download::QxDownloadQueue>> queues_;
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

}  // namespace Corvane::UserSurvey
