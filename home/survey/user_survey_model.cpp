/*
 * Turns the text of a survey content file into plain structs, going down from the root through
 * language models and content to questions and answers. The small readers at the top decide what
 * counts as absent and what counts as broken, and the walk below is built on them. A missing or
 * null member gives an empty value, while a member of the wrong type throws SurveyParseError and
 * ends the whole read. Callers therefore get either a complete root or an exception, never a
 * half-filled one.
 */
#include "home/survey/user_survey_model.h"

#include <nlohmann/json.hpp>
#include <utility>

#include "engine/json_nesting.h"

namespace Corvane::UserSurvey {
namespace {

using Json = nlohmann::ordered_json;

constexpr int kNestingLimit = 32;

std::string Text(const Json& node, const char* key) {
    auto found = node.find(key);
    if (found == node.end() || found->is_null()) return {};
    if (!found->is_string()) throw SurveyParseError(std::string(key) + " is not a string");
    return found->get<std::string>();
}

std::int32_t Int(const Json& node, const char* key) {
    auto found = node.find(key);
    if (found == node.end() || found->is_null()) return 0;
    if (!found->is_number_integer()) throw SurveyParseError(std::string(key) + " is not an integer");
    return found->get<std::int32_t>();
}

// The pointer refers into node, so it is valid only while the parsed document lives. Null means
// the member is missing or null; an empty array still gives a pointer.
const Json* Array(const Json& node, const char* key) {
    auto found = node.find(key);
    if (found == node.end() || found->is_null()) return nullptr;
    if (!found->is_array()) throw SurveyParseError(std::string(key) + " is not an array");
    return &*found;
}

UserSurveyQuestionMeta ReadQuestion(const Json& node) {
    if (!node.is_object()) throw SurveyParseError("question is not an object");
    UserSurveyQuestionMeta meta;
    meta.question_title = Text(node, "question_title");
    meta.question_id = Int(node, "question_id");
    meta.question_type = Text(node, "question_type");
    meta.answer_sort = Text(node, "answer_sort");
    meta.attach_image = Text(node, "attach_image");
    meta.option_count = Int(node, "option_count");
    if (const Json* answers = Array(node, "answer_list"))
        for (const Json& answer : *answers) {
            if (!answer.is_object() || answer.empty()) throw SurveyParseError("answer is not a named value");
            // ordered_json keeps members in file order, which makes "first" meaningful: {"b":
            // "Yes", "a": "No"} gives Id "b" and Value "Yes". A key-sorted json type would pick
            // "a" instead.
            const auto first = answer.begin();
            if (!first.value().is_string()) throw SurveyParseError("answer value is not a string");
            meta.answer_list.push_back({first.key(), first.value().get<std::string>()});
        }
    return meta;
}

}  // namespace

UserSurveyRootModel ParseSurveyRoot(std::string_view text) {
    // Checked before parsing, so text that is nested too deeply never reaches the parser.
    if (!engine::JsonNestingWithin(text, kNestingLimit)) throw SurveyParseError("nested too deeply");
    Json doc;
    try {
        doc = Json::parse(text);
    } catch (const Json::exception& error) {
        // Library exceptions are translated here, so callers need to catch only SurveyParseError
        // for malformed text.
        throw SurveyParseError(error.what());
    }
    UserSurveyRootModel root;
    if (doc.is_null()) return root;
    if (!doc.is_object()) throw SurveyParseError("document is not an object");
    const Json* set = Array(doc, "survey_set");
    if (!set) return root;
    // Set even when the array is empty, so a file with no models differs from one without
    // survey_set.
    root.survey_set.emplace();
    for (const Json& node : *set) {
        if (!node.is_object()) throw SurveyParseError("survey model is not an object");
        UserSurveyModel model;
        model.language = Text(node, "language");
        auto content = node.find("content");
        if (content != node.end() && !content->is_null()) {
            if (!content->is_object()) throw SurveyParseError("content is not an object");
            UserSurveyContent body;
            body.survey_number = Int(*content, "survey_number");
            body.reward_count = Int(*content, "reward_count");
            if (const Json* questions = Array(*content, "question_list")) {
                body.question_list.emplace();
                for (const Json& question : *questions) body.question_list->push_back(ReadQuestion(question));
            }
            model.content = std::move(body);
        }
        root.survey_set->push_back(std::move(model));
    }
    return root;
}

}  // namespace Corvane::UserSurvey
