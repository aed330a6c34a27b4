/*
 * Fetches one small JSON record over HTTP, keeps it on disk and answers queries from the saved
 * copy. Init either finishes at once or starts a download into a temporary file; OnDownloaded
 * parses that file as a check and then copies it over the saved one. The getters go through Model,
 * which reads the saved file on demand and holds the parsed result, so they depend on the disk and
 * not on the download having ended. The flags stored by Init steer both the getters and the
 * request report, so Init has to come first.
 */
#include "remote_config/ab/conservative_mgr.h"

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <stdexcept>

#include "core/json/json_read.h"
#include "core/platform/file_utils.h"
#include "engine/atomic_file.h"
#include "engine/log.h"
#include "net/download/qx_file_downloader.h"
#include "remote_config/ab/ab_test_utils.h"
#include "remote_config/brindex/brindex_event_log.h"
#include "remote_config/brindex/brindex_server_info.h"
#include "remote_config/brindex/qx_brindex.h"

namespace Infrastructure::Brindex::ArchCode::Conservative {

namespace fs = std::filesystem;
using Brindex::InitStatus;
using Downloader = Basic::Downloader::ArchCode::QxFileDownloader;
using Basic::Downloader::ArchCode::QxDownloaderInterface;

namespace {

// Folds ASCII letters without consulting the locale; other bytes, including those of UTF-8
// sequences, pass through unchanged.
char Lower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

// A null member is skipped and the search goes on, so for {"Info": null, "info": "x"} the result
// is "x". The pointer refers into the object and lives no longer than it does.
const nlohmann::json* Member(const nlohmann::json& object, std::string_view name) {
    for (auto it = object.begin(); it != object.end(); ++it) {
        const std::string& key = it.key();
        if (key.size() != name.size()) continue;
        bool same = true;
        for (std::size_t i = 0; i < key.size() && same; ++i) same = Lower(key[i]) == Lower(name[i]);
        if (same && !it->is_null()) return &*it;
    }
    return nullptr;
}

// Opened as binary so that no line-ending translation alters the bytes before parsing.
std::string ReadWhole(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error("cannot open " + path.string());
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

}  // namespace

// Absent or null members keep the model's defaults: {} gives HasInfo false and no Info, which is
// still a model, unlike the text null.
std::optional<ConservativeModel> ConservativeModelFromText(std::string_view text) {
    nlohmann::json root = core::ReadJson(text);
    if (root.is_null()) return std::nullopt;
    if (!root.is_object()) throw std::runtime_error("the conservative file is not an object");
    ConservativeModel model;
    if (const auto* hasInfo = Member(root, "HasInfo")) {
        if (!hasInfo->is_boolean()) throw std::runtime_error("HasInfo is not a boolean");
        model.HasInfo = hasInfo->get<bool>();
    }
    if (const auto* info = Member(root, "Info")) {
        if (!info->is_string()) throw std::runtime_error("Info is not a text");
        model.Info = info->get<std::string>();
    }
    return model;
}

ConservativeMgr::ConservativeMgr() = default;

// Stops a download still under way, since its callbacks point back into this object.
ConservativeMgr::~ConservativeMgr() {
    if (_indexJsonDownloader &&
        _indexJsonDownloader->State() == Basic::Downloader::ArchCode::DownloaderState::Ongoing)
        _indexJsonDownloader->Stop();
}

std::string ConservativeMgr::Url() {
    return Brindex::BrindexServerInfo::ConservativeCsvUrl();
}

std::string ConservativeMgr::SavePath() const {
    return QxFramework::FileUtils::InternalPersistentDataPath() + "/" + Folder + "/file.bin";
}

std::string ConservativeMgr::TempPath() const {
    return QxFramework::FileUtils::InternalPersistentDataPath() + "/" + Folder + "/file_temp.bin";
}

void ConservativeMgr::Init(bool isFirstInstall, bool isUpgradeUser, bool dontUpdate,
                           FinishAction finishAction) {
    _isFirstInstall = isFirstInstall;
    _isUpgradeUser = isUpgradeUser;
    _dontUpdate = dontUpdate;
    // Reports success without any request; Model checks the same flag, so an override saved by an
    // earlier run is ignored too.
    if (dontUpdate) {
        if (finishAction) finishAction(InitStatus::SuccessNotUpdate);
        return;
    }
    RequestAsync(std::move(finishAction));
}

void ConservativeMgr::RequestAsync(FinishAction asyncFinish) {
    const std::string url = Url();
    if (url.empty()) {
        if (asyncFinish) asyncFinish(InitStatus::Fail);
        return;
    }
    const auto started = std::chrono::steady_clock::now();
    std::error_code ec;
    fs::create_directories(fs::path(TempPath()).parent_path(), ec);
    _indexJsonDownloader = std::make_shared<Downloader>();
    _indexJsonDownloader->SetUrl(url, TempPath());
    // The callbacks may run after this object is gone. The weak pointer expires together with
    // alive_, so it must be tested before any use of this.
    std::weak_ptr<char> alive = alive_;
    _indexJsonDownloader->successCallbacks().Add([this, alive, asyncFinish, started](QxDownloaderInterface&) {
        if (!alive.expired()) OnDownloaded(asyncFinish, started);
    });
    _indexJsonDownloader->failCallbacks().Add(
        [alive, asyncFinish](QxDownloaderInterface&, const std::string&) {
            if (!alive.expired() && asyncFinish) asyncFinish(InitStatus::Fail);
        });
    // Started last, once both callbacks are attached, so that neither outcome can be missed.
    _indexJsonDownloader->Start();
}

void ConservativeMgr::OnDownloaded(const FinishAction& asyncFinish,
                                   std::chrono::steady_clock::time_point started) {
    // A file that does not read as the override's form never replaces the one in use.
    try {
        // The parsed model is dropped; the call matters for its exceptions. A file holding just
        // null passes and replaces the saved override with none.
        ConservativeModelFromText(ReadWhole(TempPath()));
    } catch (const std::exception& e) {
        engine::Debug::LogError(std::string("ConservativeCsv download refused: ") + e.what());
        if (asyncFinish) asyncFinish(InitStatus::Fail);
        return;
    }
    try {
        engine::CopyFileAtomically(TempPath(), SavePath());
    } catch (const std::exception& e) {
        engine::Debug::LogError(std::string("ConservativeCsv copy failed: ") + e.what());
    }
    if (asyncFinish) asyncFinish(InitStatus::SuccessUpdated);
    // The duration runs from before the downloader was created and includes the check, the copy
    // and the finish action.
    ReportRequestFinish2Es(
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - started)
            .count());
}

void ConservativeMgr::ReportRequestFinish2Es(std::int64_t time) const {
    Brindex::BrindexEventLog::LogAppAction(
        "brindex_request",
        {{"brindex_start_type", Brindex::QxBrindex::StartType(_isFirstInstall, _isUpgradeUser)},
         {"brindex_request_time", ABTest::AbTestUtils::RoundRequestTime(time)},
         {"brindex_request_type", std::string("ConservativeCsv")}});
}

const std::optional<ConservativeModel>& ConservativeMgr::Model() {
    static const std::optional<ConservativeModel> none;
    if (_dontUpdate) return none;
    // Once parsed, the model stays for the life of this object, even if a later download replaces
    // the file.
    if (_modelRead) return _model;
    std::error_code ec;
    // Absence is not remembered, so a call made after the first download has been copied finds the
    // file.
    if (!fs::exists(SavePath(), ec)) return none;
    try {
        _model = ConservativeModelFromText(ReadWhole(SavePath()));
        _modelRead = true;
    } catch (const std::exception& e) {
        engine::Debug::LogError(std::string("ConservativeCsv read failed: ") + e.what());
        _model.reset();
    }
    return _model;
}

bool ConservativeMgr::IsConservativeInfoValid() {
    const auto& model = Model();
    return model && model->HasInfo;
}

// HasInfo is not consulted here; a caller that cares asks IsConservativeInfoValid first.
std::optional<std::string> ConservativeMgr::GetConservativeInfo() {
    const auto& model = Model();
    if (!model) return std::nullopt;
    return model->Info;
}

}  // namespace Infrastructure::Brindex::ArchCode::Conservative
