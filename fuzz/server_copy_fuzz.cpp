// Feeds arbitrary text to the reader of the server's copy of the player state and merges what it
// reads into a running store. A form that does not read must end in RootAttrFormException and a
// refused copy in ServerMergeException, leaving the live tree exactly as it was. A form that reads
// writes back to a form that reads to the same tree, and a copy that is taken leaves no count
// below zero and no state beyond its range. Anything else, or a crash, is a fault.
#include <google/protobuf/util/message_differencer.h>
#include <stdlib.h>

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <system_error>

#include "core/platform/date_time_utils.h"
#include "core/platform/file_utils.h"
#include "engine/app_paths.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "state/store/action_collection.h"
#include "state/store/corvane_durnel.h"
#include "state/store/root_attr_json_helper.h"
#include "state/store/server_merge.h"

namespace {

namespace fs = std::filesystem;
using Corvane::ServerData::RootAttrFormException;
using Corvane::ServerData::RootAttrJsonHelper;
using Corvane::ServerData::ServerMerge;
using Corvane::ServerData::ServerMergeException;
using Corvane::ServerData::UploadRootAttr;
using Corvane::ServerData::Attributes::RootAttr;
using google::protobuf::util::MessageDifferencer;

void Check(bool holds) {
    if (!holds) std::abort();
}

RootAttr& Live() {
    return *Corvane::ServerData::Durnel::RootAttr();
}

// The tree every input is merged into: something in the members the server copy may change.
RootAttr Baseline() {
    RootAttr root = Live();
    root.mutable_level()->set_current_level(7);
    (*root.mutable_level()->mutable_per_level_cost())[3] = 10;
    root.mutable_life()->set_current_life(3);
    (*root.mutable_iap()->mutable_products_count())["gem"] = 2;
    (*root.mutable_asset()->mutable_current_assets())[100] = 120;
    (*root.mutable_asset()->mutable_end_timestamps())[801] = 1773150000;
    (*root.mutable_kvpairs()->mutable_ints())["module"] = -4;
    return root;
}

struct Store;
Store* store = nullptr;

struct Store {
    engine::Engine engine;
    std::unique_ptr<Corvane::ServerData::Durnel> durnel = std::make_unique<Corvane::ServerData::Durnel>();
    RootAttr baseline;
    fs::path folder;

    Store() {
        // The store saves at every merge: a memory-backed folder keeps that cheap.
        fs::path base = fs::exists("/dev/shm") ? fs::path("/dev/shm") : fs::temp_directory_path();
        std::string pattern = (base / "server_copy_fuzz-XXXXXX").string();
        if (!::mkdtemp(pattern.data())) std::abort();
        folder = pattern;
        std::atexit([] {
            std::error_code ec;
            fs::remove_all(store->folder, ec);
        });
        engine::AppPaths::SetDataPath(pattern);
        QxFramework::FileUtils::ResetForTests();
        QxFramework::DateTimeUtils::SetUtcNowForTests(1773144000000);
        QxFramework::DateTimeUtils::SetLocalOffsetForTests(std::chrono::seconds(0));
        Corvane::ServerData::Durnel::SetupProtoHierarchy();
        Infrastructure::Durnel::Config config;
        config.PersistentFilePath = Corvane::ServerData::Durnel::SaveFilePath();
        config.RootAttrType = Corvane::ServerData::Durnel::RootAttrType();
        config.ActionCollectionType = [] {
            return std::make_unique<Infrastructure::Durnel::Action::Actions::ActionCollection>();
        };
        durnel->Init(std::move(config), nullptr);
        baseline = Baseline();
    }
};

// States are enumerations of three members; counts, lives and times are never negative.
void CheckTaken(const RootAttr& root) {
    Check(root.level().state() >= 0 && root.level().state() <= 2);
    Check(root.life().state() >= 0 && root.life().state() <= 2);
    Check(root.life().current_life() >= 0 && root.level().current_level() >= 1);
    for (const auto& [id, count] : root.asset().current_assets()) Check(count >= 0);
    for (const auto& [id, time] : root.asset().end_timestamps()) Check(time >= 0);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::Debug::SetConsoleOutput(false);
    store = new Store();  // lives as long as the process
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    UploadRootAttr server;
    try {
        server = RootAttrJsonHelper::FromJson(text);
        RootAttrJsonHelper::ReCompoundRemoteRootAttr(server);
    } catch (const RootAttrFormException&) {
        return 0;
    }

    // What reads writes back to a form that reads the same (a member the form leaves unset may
    // come back set to its default).
    UploadRootAttr upload{server.Root, {}, server.zur};
    RootAttrJsonHelper::GetCompoundedRootAttr(upload);
    UploadRootAttr again;
    try {
        again = RootAttrJsonHelper::FromJson(RootAttrJsonHelper::ToJson(upload));
        RootAttrJsonHelper::ReCompoundRemoteRootAttr(again);
    } catch (const RootAttrFormException&) {
        std::abort();
    }
    Check(MessageDifferencer::Equivalent(again.Root, server.Root));

    Live().CopyFrom(store->baseline);
    try {
        ServerMerge::UpdateDurnelRootAttr(server);
    } catch (const ServerMergeException&) {
        Check(MessageDifferencer::Equals(Live(), store->baseline));
        return 0;
    }
    CheckTaken(Live());
    return 0;
}
