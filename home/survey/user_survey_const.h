/*
 * Constants that the survey code shares: survey and question ids, preference keys and log labels.
 */
#pragma once
// Fixed names and ids of the user survey.
#include <cstdint>

namespace Corvane::UserSurvey {

struct UserSurveyConst {
    static constexpr std::int32_t BasicSurveyId = 10000;
    // Text form of BasicSurveyId that names its content file, so the two must stay in step.
    static constexpr const char* BasicSurveyJsonId = "10000";
    static constexpr const char* LanguageDefault = "default";
    static constexpr const char* UserGender = "user_gender";
    static constexpr std::int32_t UserGenderQuestionId = 10001;
    static constexpr const char* UserAge = "user_age";
    static constexpr std::int32_t UserAgeQuestionId = 10002;
    static constexpr const char* Unknown = "Unknown";
    // Prefix of the saved basic answers, as in "UserSurveyKeyuser_age".
    static constexpr const char* UserSurveyKey = "UserSurveyKey";
    static constexpr const char* UserSurveyKeyStatus = "UserSurveyKeyStatus";
    // Preference holding the id of the survey that the basic questions are shown with.
    static constexpr const char* SurveyIdBindByBasicSurvey = "SurveyIdBindByBasicSurvey";
    static constexpr const char* Module = "UserSurvey";
    static constexpr const char* Priority = "P3";
};

}  // namespace Corvane::UserSurvey
