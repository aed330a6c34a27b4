/*
 * Answers text lookups by id from two maps in memory, one in the device's language and one in
 * English, both filled on demand from the provider's rows. Each lookup first runs LoadLanguageDic,
 * which returns at once when texts are held and no reload is pending. A reset only marks the texts
 * for rereading, so the old ones go on answering until a read brings new ones.
 */
#include "launch/language/language_manager.h"

#include <exception>
#include <string_view>
#include <utility>

#include "core/log/fatal_level.h"
#include "core/log/log_manager.h"
#include "core/log/log_modules.h"
#include "state/config/config_table_source.h"

namespace Basic::Language {
namespace {

using Corvane::Config::CmsLanguageRawMeta;

// Backslash and "m" is a line break, "^" a comma: the table cannot hold either as itself.
std::string DisplayText(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        // A backslash before any other letter, or at the very end, is copied as it stands.
        if (text[i] == '\\' && i + 1 < text.size() && text[i + 1] == 'm') {
            out += '\n';
            ++i;
        } else {
            out += text[i];
        }
    }
    for (char& c : out)
        if (c == '^') c = ',';
    return out;
}

bool TablesLoaded() {
    auto* source = Corvane::Config::ConfigTableSource::Get();
    return source && source->Generation() != 0;
}

}  // namespace

// Japanese and Korean read the jp_new and ko_new columns. The result refers into the row, so it
// lives no longer than the row does.
const std::string& GetContent(const CmsLanguageRawMeta& row, SystemLanguage systemLanguage) {
    switch (systemLanguage) {
        case SystemLanguage::French:
            return row.fr;
        case SystemLanguage::German:
            return row.de;
        case SystemLanguage::Italian:
            return row.it;
        case SystemLanguage::Japanese:
            return row.jp_new;
        case SystemLanguage::Korean:
            return row.ko_new;
        case SystemLanguage::Portuguese:
            return row.pt;
        case SystemLanguage::Russian:
            return row.ru;
        case SystemLanguage::Spanish:
            return row.es;
        default:
            return row.en;
    }
}

void LanguageManager::LoadLanguageDic() {
    // A failed read blocks further tries until a reset, so a broken table is logged once and not
    // at every lookup.
    if ((!_languageDic.empty() && !reloadPending_) || readFailed_ || !TablesLoaded()) return;
    // Fixed at this point: a later change of the device's language shows only after the next read.
    _systemLanguage = CurrentSystemLanguage();
    if (!_cmsProvider) return;

    // Gathered in local maps first, so that an exception halfway through leaves the held texts
    // whole.
    std::unordered_map<std::int32_t, std::string> texts;
    std::unordered_map<std::int32_t, std::string> english;
    try {
        auto rows = _cmsProvider();
        if (rows) {
            for (const auto& row : *rows) {
                if (!row) continue;
                // A later row of the same id replaces an earlier one.
                if (const std::string& content = GetContent(*row, _systemLanguage); !content.empty())
                    texts.insert_or_assign(row->TextId, DisplayText(content));
                if (!row->en.empty()) english.insert_or_assign(row->TextId, row->en);
            }
        }
    } catch (...) {
        readFailed_ = true;
        Basic::Log::LogManager::LogFatal(
            "LanguageManager: the text table \"cms_language\" cannot be read; the texts read before stay",
            std::current_exception(), Basic::Log::Interface::LogModules::Launch,
            Basic::Log::Interface::FatalLevel::P1);
        return;
    }
    // Merged and not swapped: an id gone from the table keeps its English text.
    for (auto& [id, text] : english) _enDic.insert_or_assign(id, std::move(text));
    // No text at all in this language: what was there stays, and the next lookup reads again.
    if (texts.empty()) return;
    _languageDic = std::move(texts);
    reloadPending_ = false;
}

std::string LanguageManager::GetTextWithId(std::int32_t id, const std::string& defaultValue) {
    LoadLanguageDic();
    auto it = _languageDic.find(id);
    return it == _languageDic.end() ? defaultValue : it->second;
}

std::string LanguageManager::GetEnTextWithId(std::int32_t id, const std::string& defaultValue) {
    LoadLanguageDic();
    auto it = _enDic.find(id);
    return it == _enDic.end() ? defaultValue : it->second;
}

SystemLanguage LanguageManager::GetCurrentSystemLanguage() {
    LoadLanguageDic();
    return _systemLanguage;
}

void LanguageManager::SetCmsProvider(CmsProvider provider) {
    _cmsProvider = std::move(provider);
}

void LanguageManager::ClearAndResetUserData() {
    reloadPending_ = true;
    readFailed_ = false;
}

}  // namespace Basic::Language
