#pragma once
// The client side of the user survey: started once per launch, it moves results of an older
// version into the survey record, downloads the contents the rules name, reads a survey's
// questions in the device's language (the basic questions in front of the first survey ever
// displayed), keeps the basic answers, runs the survey actions and decides which popup opens.
//
//   UserSurveyMgr::Instance().Init();
//   if (UserSurveyMgr::Instance().CanShowUserSurvey()) UserSurveyMgr::Instance().DoShowUserSurvey(done);
//
// Main thread only.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/pattern/singleton.h"
#include "home/survey/user_survey_download_helper.h"
#include "home/survey/user_survey_model.h"
#include "home/survey/user_survey_popup_param.h"
#include "home/survey/user_survey_system.h"

namespace Corvane::UserSurvey {

class UserSurveyMgr : public QxLib::Basic::Pattern::Singleton<UserSurveyMgr> {
public:
    // Opens the invitation (false) or the question popup (true).
    using PopupOpener = std::function<void(UserSurveyPopupParam param, bool questionPopup)>;
    using ProgressListener =
        std::function<void(std::int32_t surveyId, std::int32_t finished, std::int32_t total)>;

    static constexpr const char* JsonReleaseUrlKey = "survey_json_release_url";
    static constexpr const char* JsonDebugUrlKey = "survey_json_debug_url";
    static constexpr const char* ImageReleaseUrlKey = "survey_image_release_url";
    static constexpr const char* ImageDebugUrlKey = "survey_image_debug_url";

    UserSurveyMgr() = default;

    // Once per launch, after the player state and the tables are up.
    void Init();
    // The language code of a system language name ("default" for the rest).
    static std::string LanguageCodeOf(const std::string& systemLanguage);
    const std::string& CurrentLanguage() const { return language_; }

    // The activity manager's survey system; it follows a relaunch of the activities.
    UserSurveySystem* System() const;
    UserSurveyDownloadHelper* DownloadHelper() const { return helper_.get(); }

    bool CanShowUserSurvey();
    void DoShowUserSurvey(std::function<void()> finishCb);
    void ShowUserSurveyPopup(const SurveyMeta& surveyMeta, std::int32_t finishedCount,
                             std::function<void()> finishCb);
    // The popups install how they open; without one nothing opens and the finish action runs.
    void SetPopupOpener(PopupOpener opener) { opener_ = std::move(opener); }

    std::vector<UserSurveyQuestionMeta> GetDisplayQuestionMetas(const SurveyMeta& surveyMeta);
    std::vector<UserSurveyQuestionMeta> GetSurveyQuestionMetas(std::int32_t surveyId,
                                                               const std::string& surveyJsonId,
                                                               bool isDefaultLanguage);
    std::vector<UserSurveyQuestionMeta> ParseSurveyJson(std::int32_t surveyId,
                                                        const std::string& surveyJsonId,
                                                        bool isDefaultLanguage);

    void PostQuestionFinished(std::int32_t surveyId, std::int32_t finishedCount, std::int32_t totalCount);
    void PostSurveyError(std::int32_t surveyId);
    void DownloadSurveySuccess(std::int32_t surveyId);

    void SaveBasicUserProperty(std::int32_t questionId, std::int32_t answerIndex);
    std::string GetBasicUserProperty(const std::string& key);
    std::string GetUserGender();
    std::string GetUserAge();

    // Returns a token for RemoveSurveyProgressListener.
    int AddSurveyProgressListener(ProgressListener listener);
    void RemoveSurveyProgressListener(int token);

private:
    void MigrateOldResults();

    std::string language_ = "default";
    mutable std::shared_ptr<UserSurveySystem> system_;
    std::unique_ptr<UserSurveyDownloadHelper> helper_;
    std::optional<UserSurveyModel> basicDefaultModel_;
    std::map<std::string, std::string> basicAnswers_;
    std::map<int, ProgressListener> listeners_;
    int nextToken_ = 1;
    PopupOpener opener_;
};

}  // namespace Corvane::UserSurvey
