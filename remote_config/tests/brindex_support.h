#pragma once
// Shared by the remote-configuration tests: a temp data and content folder per test, zip
// archives made on the fly, the error log and the app actions recorded, and a loopback
// content server that publishes table indexes and archives.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <zip.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "core/crypto/md5.h"
#include "core/log/log_manager.h"
#include "core/pattern/singleton_registry.h"
#include "core/platform/file_utils.h"
#include "core/platform/qx_f_app_info.h"
#include "engine/app_paths.h"
#include "engine/engine.h"
#include "engine/platform/device_info.h"
#include "engine/platform/preferences.h"
#include "engine/platform/web_request.h"
#include "engine/testing/content_server.h"
#include "engine/testing/local_http_server.h"
#include "remote_config/brindex/brindex_event_log.h"
#include "remote_config/brindex/network_report_helper.h"
#include "remote_config/brindex/qx_config_path_util.h"
#include "remote_config/brindex/rough_downloader.h"
#include "testing/files.h"
#include "testing/log/log_recorder.h"
#include "testing/temp_dir.h"

namespace brindextest {

namespace fs = std::filesystem;
namespace B = Infrastructure::Brindex::ArchCode::Brindex;

// The table archive the build packs from the repository's tables, in the content folder ctest
// names (tests move the game's own content folder elsewhere).
inline fs::path BuiltRemoteCsvZip() {
    const char* dir = std::getenv("CORVANE_CONTENT_DIR");
    return dir && *dir ? fs::path(dir) / "config" / "RemoteCSV.zip" : fs::path();
}

using corvane::testing::ReadFile;
using corvane::testing::WriteFile;

using Files = std::vector<std::pair<std::string, std::string>>;  // name → content

// A zip archive holding the entries as given (names unchecked, so tests can make bad ones).
inline std::string MakeZip(const Files& entries) {
    std::vector<corvane::testing::ContentFile> files;
    for (const auto& [name, content] : entries) files.push_back({name, content});
    return corvane::testing::ContentServer::MakeZip(files);
}

// The archive with every header of the entry `name` claiming `claimed` unpacked bytes, whatever
// the entry really holds.
inline std::string WithClaimedSize(std::string zip, const std::string& name, std::uint32_t claimed) {
    auto u16 = [&](std::size_t at) {
        return static_cast<std::size_t>(static_cast<unsigned char>(zip[at])) |
               static_cast<std::size_t>(static_cast<unsigned char>(zip[at + 1])) << 8;
    };
    auto claim = [&](std::size_t at) {
        for (int i = 0; i < 4; ++i) zip[at + i] = static_cast<char>((claimed >> (8 * i)) & 0xff);
    };
    // Local header: name length at 26, name at 30, size at 22; central header: 28, 46 and 24.
    int patched = 0;
    for (std::size_t at = 0; at + 46 <= zip.size(); ++at) {
        if (zip.compare(at, 4, "PK\x03\x04") == 0 && u16(at + 26) == name.size() &&
            zip.compare(at + 30, name.size(), name) == 0) {
            claim(at + 22);
            ++patched;
        } else if (zip.compare(at, 4, "PK\x01\x02") == 0 && u16(at + 28) == name.size() &&
                   zip.compare(at + 46, name.size(), name) == 0) {
            claim(at + 24);
            ++patched;
        }
    }
    if (patched != 2) throw std::runtime_error("no headers of " + name + " to patch");
    return zip;
}

// A small archive whose every entry unpacks to `bytes` zeros: the data is compressed once and
// copied as it is into each entry.
inline std::string Bomb(const std::vector<std::string>& names, std::size_t bytes) {
    const std::string one = MakeZip({{names.front(), std::string(bytes, '0')}});
    zip_t* from = zip_open_from_source(zip_source_buffer_create(one.data(), one.size(), 0, nullptr),
                                       ZIP_RDONLY, nullptr);
    const corvane::testing::TempDir dir{"brindex-bomb"};
    const fs::path file = dir / "bomb.zip";
    int error = 0;
    zip_t* to = from ? zip_open(file.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error) : nullptr;
    if (!to) throw std::runtime_error("zip_open failed");
    for (const std::string& name : names) {
        zip_source_t* source = zip_source_zip(to, from, 0, 0, 0, -1);
        if (!source || zip_file_add(to, name.c_str(), source, ZIP_FL_ENC_UTF_8) < 0)
            throw std::runtime_error("cannot add " + name);
    }
    if (zip_close(to) != 0) throw std::runtime_error("zip_close failed");
    zip_discard(from);
    return ReadFile(file);
}

// The start of a file, so that a failure never prints a huge one.
inline std::string Head(const fs::path& file) {
    std::string text = ReadFile(file);
    return text.size() > 256 ? text.substr(0, 256) + "..." : text;
}

// A remote index over the files' texts.
inline std::string IndexText(int version, const Files& files) {
    std::string text = "{\"Data\":{\"version\":" + std::to_string(version) + "},\"Resource\":{";
    for (std::size_t i = 0; i < files.size(); ++i) {
        if (i) text += ",";
        text += "\"" + files[i].first + "\":{\"md5\":\"" + core::Md5Hex(files[i].second) + "\"}";
    }
    return text + "}}";
}

inline std::string Table(const std::string& value) {
    return "Key,Value\nkey,value\nstring,string\nk," + value + "\n";
}

struct Event {
    std::string name;
    B::BrindexEventParams params;
    B::BrindexEventValue Param(const std::string& key) const {
        for (const auto& [k, v] : params)
            if (k == key) return v;
        throw std::out_of_range("no parameter " + key);
    }
};

class BrindexTest : public ::testing::Test {
protected:
    static constexpr const char* kVersion = "2.15.3.7";

    void SetUp() override {
        data = root / "data";
        content = root / "content";
        fs::create_directories(content);
        engine::AppPaths::SetDataPath(data);
        engine::AppPaths::SetContentPath(content);
        SetAppVersion(kVersion);
        B::QxConfigPathUtil::SetStreamingAssetsPath("jar:file:///base.apk!/assets");
        B::BrindexEventLog::SetSink([this](const std::string& name, const B::BrindexEventParams& params) {
            events.push_back({name, params});
        });
        NewProcess();
    }

    void TearDown() override {
        server.reset();
        if (engine) engine->RunUntil([] { return engine::WebRequests::ActiveTransfers() == 0; }, 2000);
        QxLib::Basic::Pattern::ResetAllSingletonsForTests();
        engine.reset();
        B::BrindexEventLog::SetSink(nullptr);
        B::NetworkReportHelper::ResetForTests();
        B::QxConfigPathUtil::SetStreamingAssetsPath({});
        B::RoughDownloader::SetTimeoutSeconds(B::RoughDownloader::DefaultTimeoutSeconds);
        engine::DeviceInfo::ClearOverrides();
        QxFramework::QxFAppInfo::ResetForTests();
        QxFramework::FileUtils::ResetForTests();
        engine::Preferences::ResetForTests();
        engine::AppPaths::SetDataPath({});
        engine::AppPaths::SetContentPath({});
    }

    // As a new start of the app: managers and settings made again, preferences read from disk.
    void NewProcess() {
        if (engine) engine->RunUntil([] { return engine::WebRequests::ActiveTransfers() == 0; }, 2000);
        QxLib::Basic::Pattern::ResetAllSingletonsForTests();
        engine.reset();
        QxFramework::QxFAppInfo::ResetForTests();
        QxFramework::FileUtils::ResetForTests();
        engine::Preferences::ResetForTests();
        B::NetworkReportHelper::ResetForTests();
        Basic::Log::LogManager::Instance().AddLogger(std::make_unique<corvane::testing::LogRecorder>(&lines));
        engine = std::make_unique<engine::Engine>();
    }

    void SetAppVersion(const std::string& version) {
        engine::DeviceFacts facts;
        facts.appVersion = version;
        engine::DeviceInfo::SetOverrides(facts);
        QxFramework::QxFAppInfo::ResetForTests();
    }

    // Frames until `done`, letting the network threads work between them.
    bool RunUntil(const std::function<bool()>& done) {
        return engine->RunUntil(
            [&] {
                if (done()) return true;
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
                return false;
            },
            20000);
    }

    // Fatal records whose message contains `part`.
    int Fatals(const std::string& part) const {
        int n = 0;
        for (const auto& line : lines) n += line.fatal && line.msg.find(part) != std::string::npos;
        return n;
    }
    std::string AllFatals() const {
        std::string all;
        for (const auto& line : lines)
            if (line.fatal) all += line.msg + "\n";
        return all;
    }
    std::vector<Event> EventsNamed(const std::string& name) const {
        std::vector<Event> found;
        for (const auto& e : events)
            if (e.name == name) found.push_back(e);
        return found;
    }

    // The package's table archive: "Config" and "CMS" with their indexes.
    void WritePackage(int configVersion, const Files& config, int cmsVersion = 1, const Files& cms = {}) {
        Files entries{{"Config/", ""}, {"CMS/", ""}};
        entries.emplace_back("Config/config_index.json", IndexText(configVersion, config));
        for (const auto& [name, text] : config) entries.emplace_back("Config/" + name, text);
        entries.emplace_back("CMS/cms_index.json", IndexText(cmsVersion, cms));
        for (const auto& [name, text] : cms) entries.emplace_back("CMS/" + name, text);
        WriteFile(content / "config" / "RemoteCSV.zip", MakeZip(entries));
    }

    std::string InFiles(const std::string& relative) const {
        return (fs::path(QxFramework::FileUtils::InternalPersistentDataPath()) / relative).string();
    }

    corvane::testing::TempDir temp{"brindex"};
    const fs::path root = temp.Path();
    fs::path data, content;
    std::vector<corvane::testing::LoggedLine> lines;
    std::vector<Event> events;
    std::unique_ptr<corvane::testing::LocalHttpServer> server;
    std::unique_ptr<engine::Engine> engine;
};

}  // namespace brindextest
