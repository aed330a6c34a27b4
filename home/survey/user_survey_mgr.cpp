/*
 * Runs the survey feature between the survey system, the downloader and the popups. Init finds or
 * launches the system, converts old results, picks the language and starts the downloads; each
 * survey that completes is reported to the system as an action. Showing a survey reads its
 * questions from the stored file, puts the basic questions in front for one bound survey and hands
 * a parameter object to opener_. Answers come back through PostQuestionFinished, which informs the
 * system and then the listeners. The binding and the basic answers live in the preferences and so
 * outlast a session.
 */
#include "home/survey/user_survey_mgr.h"

#include <algorithm>
#include <filesystem>
#include <utility>

#include "activities/core/activity_manager.h"
#include "core/log/log_manager.h"
#include "core/logic/object.h"
#include "core/platform/qx_preferences.h"
#include "engine/platform/device_info.h"
#include "engine/random.h"
#include "engine/read_file.h"
#include "home/survey/user_survey_const.h"
#include "launch/framework/infrastructure/infrastructure_config_mgr.h"
#include "state/config/client_config.h"
#include "state/rules/request.h"
#include "state/store/corvane_durnel.h"

namespace Corvane::UserSurvey {
namespace {

using Basic::Log::LogManager;
using QxFramework::QxPreferences;

void LogError(const std::string& message) {
    LogManager::LogFatal(message, nullptr, UserSurveyConst::Module, UserSurveyConst::Priority);
}

// Saved answers are found again by this exact text, so changing the prefix or a key would lose
// them.
std::string PrefKey(const std::string& key) {
    std::string full = UserSurveyConst::UserSurveyKey;
    full += key;
    return full;
}

// The first match wins. The pointer leads into `set` and is valid only as long as that vector is
// unchanged.
const UserSurveyModel* FindModel(const std::vector<UserSurveyModel>& set, const std::string& language) {
    for (const auto& model : set)
        if (model.language == language) return &model;
    return nullptr;
}

// Reorders the answers by the question's sort setting; any other setting keeps the file's order.
// Whole answers move, so a position on screen need not be the position in the file.
void SortAnswers(UserSurveyQuestionMeta& question) {
    auto& answers = question.answer_list;
    if (question.answer_sort == "random") {
        std::vector<UserSurveyAnswer> shuffled;
        for (auto& answer : answers) {
            // Each answer goes to a random place among those already taken over. The + 1 allows
            // the place behind the last one, and makes the range valid for the first answer, when
            // nothing has been placed yet.
            const auto at = engine::Random::Range(0, static_cast<std::int32_t>(shuffled.size()) + 1);
            shuffled.insert(shuffled.begin() + at, std::move(answer));
        }
        answers = std::move(shuffled);
    } else if (question.answer_sort == "random_order") {
        // Either keeps the order or turns it round as a whole, so neighbouring answers stay
        // neighbours, as a graded scale needs.
        if (engine::Random::Range(0, 99) <= 49) std::reverse(answers.begin(), answers.end());
    }
}

// Looks at the content files, not at the images. A refused name gives an empty path, which counts
// as not stored.
bool AllStored(const std::vector<SurveyMeta>& metas) {
    for (const auto& meta : metas)
        if (!UserSurveyDownloadHelper::IsGoodJson(
                UserSurveyDownloadHelper::SurveyJsonDesPath(meta.SurveyJsonId)))
            return false;
    return true;
}

}  // namespace

// The codes must match the language texts in the content files. An unlisted system language gives
// "default", which selects the default model directly.
std::string UserSurveyMgr::LanguageCodeOf(const std::string& systemLanguage) {
    // Built on the first call and never freed, so it stays usable while other static objects are
    // being destroyed.
    static const std::map<std::string, std::string>* const codes =
        new std::map<std::string, std::string>{{"Chinese", "zh-CN"},
                                               {"ChineseSimplified", "zh-CN"},
                                               {"ChineseTraditional", "zh-CN"},
                                               {"English", "en"},
                                               {"French", "fr"},
                                               {"German", "de"},
                                               {"Indonesian", "idn"},
                                               {"Italian", "it"},
                                               {"Japanese", "jp"},
                                               {"Portuguese", "pt"},
                                               {"Russian", "ru"},
                                               {"Spanish", "es"},
                                               {"Thai", "th"},
                                               {"Vietnamese", "vi"}};
    auto found = codes->find(systemLanguage);
    return found == codes->end() ? UserSurveyConst::LanguageDefault : found->second;
}

// The order matters: the system must exist before old results are posted and the due surveys read,
// and the helper and language must be set before the downloads start.
void UserSurveyMgr::Init() {
    using ServerData::Requests::Request;
    using ServerData::Requests::ActivityRelated::ActivityType;
    system_ = Request::GetSystem<UserSurveySystem>(ActivityType::UserSurvey);
    if (!system_) {
        // The activities were not launched (a survey on its own): launch them with the survey's
        // row, so the survey actions reach it as they do in the game.
        RegisterUserSurveyActivity();
        ServerData::Requests::ActivityRelated::Data::ActivityManager::Install();
        Request::LaunchActivitySystems(nullptr, {});
        system_ = Request::GetSystem<UserSurveySystem>(ActivityType::UserSurvey);
    }
    MigrateOldResults();
    const bool test = Basic::Infrastructure::InfrastructureConfigMgr::Instance().IsTestEnv();
    auto jsonBase = Config::ClientConfig::GameStringValue(test ? JsonDebugUrlKey : JsonReleaseUrlKey, "");
    auto imageBase = Config::ClientConfig::GameStringValue(test ? ImageDebugUrlKey : ImageReleaseUrlKey, "");
    // The helper reads questions through this manager, so a survey without any is reported as an
    // error during the download chain already.
    helper_ = std::make_unique<UserSurveyDownloadHelper>(
        std::move(jsonBase), std::move(imageBase), [this](std::int32_t surveyId, const std::string& jsonId) {
            return GetSurveyQuestionMetas(surveyId, jsonId, false);
        });
    // Must come before DownloadSurveys: with stored files the chain runs inside that call and
    // parses the questions with language_.
    language_ = LanguageCodeOf(engine::DeviceInfo::SystemLanguage());
    // Without an address one missing content file among the due surveys is enough to keep the
    // whole chain from starting.
    auto due = system_->GetNeedDownloadSurveys();
    // No address configured: nothing can be fetched, and stored contents still count.
    if (!due.empty() && (!helper_->JsonBase().empty() || AllStored(due)))
        helper_->DownloadSurveys(std::move(due),
                                 [this](std::int32_t surveyId) { DownloadSurveySuccess(surveyId); });
}

// Asks for the managed system on each call and adopts a new one if it was replaced; if none is
// managed, the last known one stays. The pointer is kept alive by system_, so callers should fetch
// it anew rather than hold on to it.
UserSurveySystem* UserSurveyMgr::System() const {
    using ServerData::Requests::ActivityRelated::ActivityType;
    auto managed = ServerData::Requests::Request::GetSystem<UserSurveySystem>(ActivityType::UserSurvey);
    if (managed && managed != system_) system_ = managed;
    return system_.get();
}

// Turns old marks such as "UserSurveyKeyStatus10003" into finished results. Only the presence of a
// key counts, not its value, and deleting it makes the conversion happen once.
void UserSurveyMgr::MigrateOldResults() {
    for (std::int32_t id = 10001; id <= 10006; ++id) {
        const std::string key = std::string(UserSurveyConst::UserSurveyKeyStatus) + std::to_string(id);
        if (!QxPreferences::HasKey(key)) continue;
        // An old mark covers both parts, so the basic survey is posted as 2 of 2 and the survey
        // itself as 1 of 1.
        PostQuestionFinished(UserSurveyConst::BasicSurveyId, 2, 2);
        PostQuestionFinished(id, 1, 1);
        QxPreferences::DeleteKey(key);
        // Binds the basic questions to this old survey, so later surveys do not ask them again.
        // With several marks the highest id stays bound.
        QxPreferences::SetInt(UserSurveyConst::SurveyIdBindByBasicSurvey, id);
    }
}

bool UserSurveyMgr::CanShowUserSurvey() {
    return System() && System()->GetAutoPopSurveyTask() && System()->GetAutoPopSurveyTask()->GetValidSurvey();
}

// finishCb must run on every path, shown or not, because the popup flow waits for it. With nothing
// due it runs here; otherwise it is passed on.
void UserSurveyMgr::DoShowUserSurvey(std::function<void()> finishCb) {
    std::optional<SurveyMeta> survey;
    if (System() && System()->GetAutoPopSurveyTask())
        survey = System()->GetAutoPopSurveyTask()->GetValidSurvey();
    if (!survey) {
        if (finishCb) finishCb();
        return;
    }
    ShowUserSurveyPopup(*survey, 0, std::move(finishCb));
}

void UserSurveyMgr::ShowUserSurveyPopup(const SurveyMeta& surveyMeta, std::int32_t finishedCount,
                                        std::function<void()> finishCb) {
    auto questions = GetDisplayQuestionMetas(surveyMeta);
    // Unreadable questions or a missing opener end the request at once, with finishCb run so that
    // the caller can go on.
    if (questions.empty() || !opener_) {
        if (finishCb) finishCb();
        return;
    }
    UserSurveyPopupParam param;
    param.SurveyId = surveyMeta.SurveyId;
    param.SurveyJsonId = surveyMeta.SurveyJsonId;
    param.QuestionMetas = std::move(questions);
    param.Reward = surveyMeta.Reward;
    param.FinishCb = std::move(finishCb);
    param.ReportInfo_SurveyId = surveyMeta.SurveyId;
    param.ReportInfo_SurveyChance = surveyMeta.SurveyChance;
    param.ReportInfo_SurveyChanceParam = surveyMeta.SurveyChanceParam;
    param.FinishedCount = finishedCount;
    // Both conditions are needed to skip the invitation: two answers given at the fixed entrance
    // resume, while the automatic popup passes 0 and starts with the invitation. The guide action
    // is sent only in that second case.
    const bool resume = finishedCount >= 1 &&
                        surveyMeta.SurveyChance == static_cast<std::int32_t>(SurveyChance::FixedEntrance);
    if (!resume) ServerData::Durnel::DoAction("user_survey_auto_pop_guide_show");
    opener_(std::move(param), resume);
}

// Builds the list a player sees. The first survey asked about becomes the bound one: if that is
// 10003, it gets the basic questions in front, and 10004 later gets just its own. Counting the
// questions for the icon is enough to set the binding.
std::vector<UserSurveyQuestionMeta> UserSurveyMgr::GetDisplayQuestionMetas(const SurveyMeta& surveyMeta) {
    std::int32_t bound = QxPreferences::GetInt(UserSurveyConst::SurveyIdBindByBasicSurvey, -1);
    if (bound < 0) {
        bound = surveyMeta.SurveyId;
        QxPreferences::SetInt(UserSurveyConst::SurveyIdBindByBasicSurvey, bound);
    }
    std::vector<UserSurveyQuestionMeta> out;
    if (bound == surveyMeta.SurveyId)
        out =
            GetSurveyQuestionMetas(UserSurveyConst::BasicSurveyId, UserSurveyConst::BasicSurveyJsonId, false);
    for (auto& question : GetSurveyQuestionMetas(surveyMeta.SurveyId, surveyMeta.SurveyJsonId, false))
        out.push_back(std::move(question));
    return out;
}

// The single place where an empty result becomes an error action. A missing file, a broken one and
// one without questions are treated alike, and each failed read posts again.
std::vector<UserSurveyQuestionMeta> UserSurveyMgr::GetSurveyQuestionMetas(std::int32_t surveyId,
                                                                          const std::string& surveyJsonId,
                                                                          bool isDefaultLanguage) {
    auto questions = ParseSurveyJson(surveyId, surveyJsonId, isDefaultLanguage);
    if (questions.empty()) PostSurveyError(surveyId);
    return questions;
}

// Reads and parses the file on every call, so randomly sorted answers may come in a different
// order each time. Every failure gives an empty list.
std::vector<UserSurveyQuestionMeta> UserSurveyMgr::ParseSurveyJson(std::int32_t surveyId,
                                                                   const std::string& surveyJsonId,
                                                                   bool isDefaultLanguage) {
    const std::string path = UserSurveyDownloadHelper::SurveyJsonDesPath(surveyJsonId);
    if (path.empty() || !std::filesystem::exists(path)) return {};
    const std::string text = engine::ReadWholeFile(path).value_or(std::string());
    UserSurveyRootModel root;
    try {
        root = ParseSurveyRoot(text);
    } catch (const SurveyParseError&) {
        LogManager::LogFatal("Survey Json " + surveyJsonId + " is not correct!", std::current_exception(),
                             UserSurveyConst::Module, UserSurveyConst::Priority);
        return {};
    }
    if (!root.survey_set) return {};
    const bool basic = surveyId == UserSurveyConst::BasicSurveyId;
    if (basic) {
        const auto* model = FindModel(*root.survey_set, UserSurveyConst::LanguageDefault);
        // Copied before the answers are sorted, and from the default language, so the values saved
        // from it do not depend on the display language or the shuffled order.
        // SaveBasicUserProperty relies on this copy.
        basicDefaultModel_ = model ? std::optional<UserSurveyModel>(*model) : std::nullopt;
    }
    // Falls back in steps: with "fr" set but no French model the default one is used, and without
    // that the survey has no questions.
    const UserSurveyModel* chosen = isDefaultLanguage ? nullptr : FindModel(*root.survey_set, language_);
    if (!chosen) chosen = FindModel(*root.survey_set, UserSurveyConst::LanguageDefault);
    if (!chosen || !chosen->content || !chosen->content->question_list) return {};
    auto questions = *chosen->content->question_list;
    for (auto& question : questions) {
        // The file's own data is completed here: the id lets later messages name the content file,
        // and the flag tells basic questions from the survey's own once both are in one list.
        question.SurveyJsonId = surveyJsonId;
        question.IsBasic = basic;
        SortAnswers(question);
    }
    return questions;
}

// Sends the progress to the survey system first and to the listeners after it, with the same three
// numbers.
void UserSurveyMgr::PostQuestionFinished(std::int32_t surveyId, std::int32_t finishedCount,
                                         std::int32_t totalCount) {
    ServerData::Durnel::DoAction(
        "user_survey_question_finished",
        Logic::List{Logic::Object(surveyId), Logic::Object(finishedCount), Logic::Object(totalCount)});
    // Works on a copy because a listener may add or remove listeners while it runs. The lookup
    // skips one removed during this round, and one added now waits for the next message.
    auto copy = listeners_;
    for (auto& [token, listener] : copy)
        if (listener && listeners_.count(token)) listener(surveyId, finishedCount, totalCount);
}

void UserSurveyMgr::PostSurveyError(std::int32_t surveyId) {
    ServerData::Durnel::DoAction("user_survey_error", Logic::List{Logic::Object(surveyId)});
}

// Reached from the download chain once the survey's content file and all its images are stored.
void UserSurveyMgr::DownloadSurveySuccess(std::int32_t surveyId) {
    ServerData::Durnel::DoAction("user_survey_download_finished", Logic::List{Logic::Object(surveyId)});
}

// Needs the basic survey to have been parsed before, since that fills basicDefaultModel_; until
// then it returns without saving. answerIndex counts in the file's order, not in a shuffled one.
void UserSurveyMgr::SaveBasicUserProperty(std::int32_t questionId, std::int32_t answerIndex) {
    if (!basicDefaultModel_ || !basicDefaultModel_->content || !basicDefaultModel_->content->question_list)
        return;
    const UserSurveyQuestionMeta* question = nullptr;
    for (const auto& candidate : *basicDefaultModel_->content->question_list)
        if (candidate.question_id == questionId) {
            question = &candidate;
            break;
        }
    if (!question) return;
    std::string key;
    // Question 10001 is stored as "user_gender" and 10002 as "user_age". Another basic question
    // needs its own branch here, or its answer is logged and not kept.
    if (questionId == UserSurveyConst::UserGenderQuestionId) {
        key = UserSurveyConst::UserGender;
    } else if (questionId == UserSurveyConst::UserAgeQuestionId) {
        key = UserSurveyConst::UserAge;
    } else {
        LogError("No basic user property questionId: " + std::to_string(questionId));
        return;
    }
    // An index outside the answer list is ignored and leaves the earlier saved value in place.
    if (answerIndex < 0 || answerIndex >= static_cast<std::int32_t>(question->answer_list.size())) return;
    const std::string value = question->answer_list[static_cast<std::size_t>(answerIndex)].Value;
    // Cache and preferences are written together, so GetBasicUserProperty returns the new value at
    // once, even if "Unknown" was cached earlier.
    basicAnswers_[key] = value;
    QxPreferences::SetString(PrefKey(key), value);
}

// Reads the preferences on the first request for a key and answers from the cache afterwards. A
// key without a saved answer gives "Unknown", which is cached as well.
std::string UserSurveyMgr::GetBasicUserProperty(const std::string& key) {
    auto found = basicAnswers_.find(key);
    if (found != basicAnswers_.end()) return found->second;
    std::string value = QxPreferences::GetString(PrefKey(key), UserSurveyConst::Unknown);
    basicAnswers_[key] = value;
    return value;
}

std::string UserSurveyMgr::GetUserGender() {
    return GetBasicUserProperty(UserSurveyConst::UserGender);
}

std::string UserSurveyMgr::GetUserAge() {
    return GetBasicUserProperty(UserSurveyConst::UserAge);
}

// Tokens count upwards and are not reused after a removal, so an old token cannot hit a newer
// listener.
int UserSurveyMgr::AddSurveyProgressListener(ProgressListener listener) {
    const int token = nextToken_++;
    listeners_[token] = std::move(listener);
    return token;
}

// An unknown token has no effect. Calling this from inside a listener is allowed, as
// PostQuestionFinished walks a copy.
void UserSurveyMgr::RemoveSurveyProgressListener(int token) {
    listeners_.erase(token);
}

}  // namespace Corvane::UserSurvey
