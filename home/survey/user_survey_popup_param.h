#pragma once
// What a survey popup is opened with.
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "home/survey/user_survey_model.h"
#include "state/rules/reward2.h"

namespace Corvane::UserSurvey {

struct UserSurveyPopupParam {
    std::int32_t SurveyId = 0;
    std::string SurveyJsonId;
    // Basic questions first when they are bound to this survey.
    std::vector<UserSurveyQuestionMeta> QuestionMetas;
    std::optional<ServerData::Model::Reward2> Reward;
    std::function<void()> FinishCb;
    std::int32_t ReportInfo_SurveyId = 0;
    std::int32_t ReportInfo_SurveyChance = 0;
    std::int32_t ReportInfo_SurveyChanceParam = 0;
    // Answered already: a fixed-entrance survey resumes there.
    std::int32_t FinishedCount = 0;

    std::map<std::string, std::int32_t> GetCommonDict() const {
        return {{"survey_id", ReportInfo_SurveyId},
                {"survey_chance", ReportInfo_SurveyChance},
                {"survey_chance_param", ReportInfo_SurveyChanceParam}};
    }
};

}  // namespace Corvane::UserSurvey
