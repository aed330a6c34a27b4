#pragma once
// The game's texts by numeric text id, in the device's language: the one lookup behind every
// text the game shows.
//
//   LanguageManager::Instance().SetCmsProvider(
//       [] { return ClientConfig::GetRawMetas<CmsLanguageRawMeta>(); });   // at launch
//   std::string title = LanguageManager::Instance().GetTextWithId(100001, "Level {0}");
//
// The table is "cms_language". The first lookup once the configuration tables are loaded (their
// source's Generation() is no longer 0, which in the game is the end of the remote
// configuration's start-up) reads the whole table once: the device's language is chosen then,
// once per process, and each row's text in that language is kept with its escapes turned into
// what they stand for (backslash and "m" a line feed, "^" a comma, the table's own separator).
// An empty cell is no text: the lookup answers the caller's default. Before the tables are
// loaded every lookup answers its default and nothing is kept. The table is read again only
// after ClearAndResetUserData; a table that cannot be read then is reported and the texts read
// before stay. Main thread only.
#include <cstdint>
#include <functional>
#include <string>
#include <unordered_map>

#include "core/pattern/singleton.h"
#include "launch/language/system_language.h"
#include "state/config/client_tables.h"
#include "state/config/config_base.h"

namespace Basic::Language {

// The row's text for a language: "fr", "de", "it", "jp_new", "ko_new", "pt", "ru" and "es" for
// their languages, "en" for every other one.
const std::string& GetContent(const Corvane::Config::CmsLanguageRawMeta& row, SystemLanguage systemLanguage);

class LanguageManager : public QxLib::Basic::Pattern::Singleton<LanguageManager> {
public:
    using CmsProvider = std::function<Corvane::Config::RawMetaList<Corvane::Config::CmsLanguageRawMeta>()>;

    // The text of `id` in the device's language, else `defaultValue`.
    std::string GetTextWithId(std::int32_t id, const std::string& defaultValue);
    // The row's English text as the table writes it, else `defaultValue`.
    std::string GetEnTextWithId(std::int32_t id, const std::string& defaultValue);
    // The language the texts were chosen for; Afrikaans (0) until they are read.
    SystemLanguage GetCurrentSystemLanguage();
    void SetCmsProvider(CmsProvider provider);
    // The table is read again at the next lookup (the English texts stay meanwhile).
    void ClearAndResetUserData();

private:
    void LoadLanguageDic();

    CmsProvider _cmsProvider;
    std::unordered_map<std::int32_t, std::string> _languageDic;
    std::unordered_map<std::int32_t, std::string> _enDic;
    SystemLanguage _systemLanguage = SystemLanguage::Afrikaans;
    // Set by ClearAndResetUserData; the texts in _languageDic serve until a read replaces them.
    bool reloadPending_ = false;
    // A read that failed is not tried again until ClearAndResetUserData.
    bool readFailed_ = false;
};

}  // namespace Basic::Language
