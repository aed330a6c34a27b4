#pragma once
// The content of one survey file: one model per language, each with its questions in display
// order. The first member of each answer object is the answer: its name is the answer id, its
// value the answer text (for "image_single" the image's file name).
//
//   auto root = ParseSurveyRoot(ReadFile(path));   // SurveyParseError on a broken file
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace Corvane::UserSurvey {

class SurveyParseError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct UserSurveyAnswer {
    std::string Id;
    std::string Value;
    friend bool operator==(const UserSurveyAnswer&, const UserSurveyAnswer&) = default;
};

struct UserSurveyQuestionMeta {
    static constexpr const char* TypeSingle = "single";
    static constexpr const char* TypeImageSingle = "image_single";
    static constexpr const char* TypeAttachImage = "attach_image";

    std::string question_title;
    std::int32_t question_id = 0;
    std::string question_type;
    std::string answer_sort;
    std::vector<UserSurveyAnswer> answer_list;
    std::string attach_image;
    std::int32_t option_count = 0;
    // Not in the file: set after reading.
    std::string SurveyJsonId;
    bool IsBasic = false;
};

struct UserSurveyContent {
    std::int32_t survey_number = 0;
    std::int32_t reward_count = 0;
    std::optional<std::vector<UserSurveyQuestionMeta>> question_list;
};

struct UserSurveyModel {
    std::string language;
    std::optional<UserSurveyContent> content;
};

struct UserSurveyRootModel {
    std::optional<std::vector<UserSurveyModel>> survey_set;
};

// Reads a content file's text; SurveyParseError for text that is not a whole, well-formed
// document of this shape (a file cut short included) or that nests too deeply.
UserSurveyRootModel ParseSurveyRoot(std::string_view text);

}  // namespace Corvane::UserSurvey
