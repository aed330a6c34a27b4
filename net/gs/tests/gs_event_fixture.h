/*
 * Gives the event tests a real boot, storage and table, and turns their callbacks into plain
 * return values. A helper posts a routine, then runs frames until its callback has filled a shared
 * result. Storage works in wall time while game time stands still, so a test decides with Pass
 * when a timed wait is over.
 */
#pragma once
// A fresh boot with the storage service over a temp folder and the "gs_event" table created,
// frames driven by hand: Settle runs frames without moving the clock, Pass moves it on.
#include <gtest/gtest.h>

#include <chrono>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "core/logic/boot.h"
#include "core/logic/pb/boot.h"
#include "core/logic/pb/route_context.h"
#include "core/logic/storage/storage.h"
#include "core/logic/storage/storage_service.h"
#include "engine/engine.h"
#include "engine/exception_text.h"
#include "net/gs/gs.h"
#include "net/gs/gs_event_table.h"
#include "testing/log_capture.h"
#include "testing/temp_dir.h"
#include "testing/waiting.h"

namespace gseventtest {

using Logic::Gs::GsEventTable;

class GsEventTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The boot and Gs outlive a single test, so both are reset before use as well as after.
        Logic::Gs::Gs::ResetForTests();
        Logic::Boot::ResetForTests();
        Logic::Boot::OnInit();
        boot = Logic::Pb::IBoot::GetInstance();
        ASSERT_NE(boot, nullptr);
        storage = std::make_shared<Logic::Storage::StorageService>((temp.Path() / "logic-storage").string());
        boot->Use(Logic::Storage::Storage::Pattern, storage);
        // The table can be created once the storage reports ready, so frames run until then.
        ASSERT_TRUE(Until([&] { return storage->IsReady(); }));
        ctx = boot->NewContext("GsEventTest");
        boot->Post(GsEventTable::CreateTable(ctx));
        Rows();  // the creation has run
    }
    void TearDown() override {
        // The fixture lets go of its own references before the boot they belong to is reset.
        ctx.reset();
        storage.reset();
        boot.reset();
        Logic::Boot::ResetForTests();
        Logic::Gs::Gs::ResetForTests();
    }

    // Frames with the clock standing still until `done`; the storage queue works meanwhile.
    bool Until(const std::function<bool()>& done) {
        // Runs at least one frame before it looks at the condition, and gives up after 20 seconds
        // of wall time. The short sleep leaves time to the storage thread.
        return corvane::testing::Eventually(
            [&] {
                engine.Tick(0);
                if (done()) return true;
                std::this_thread::sleep_for(std::chrono::microseconds(200));
                return false;
            },
            std::chrono::seconds(20));
    }
    // Frames with the clock standing still for a while of wall time.
    void Settle(std::chrono::milliseconds span = std::chrono::milliseconds(150)) {
        // For checking that something does not happen, where there is no condition to wait for.
        const auto end = std::chrono::steady_clock::now() + span;
        while (std::chrono::steady_clock::now() < end) {
            engine.Tick(0);
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
    }
    void Pass(double seconds) { engine.Tick(seconds); }

    std::exception_ptr Insert(const std::string& type, const std::string& json) {
        // Two levels: the optional is empty until the callback runs, and the pointer inside is
        // null on success. The callback shares ownership, so it may run after this function has
        // given up. A timeout also returns null, but the expectation below has failed the test by
        // then.
        auto outcome = std::make_shared<std::optional<std::exception_ptr>>();
        boot->Post(
            GsEventTable::Insert(ctx, type, json, [outcome](std::exception_ptr ex) { *outcome = ex; }));
        EXPECT_TRUE(Until([&] { return outcome->has_value(); })) << type;
        return outcome->value_or(nullptr);
    }
    void InsertMany(int count, const std::string& json = R"({"level":1})") {
        // One insert finishes before the next starts, so on a fresh table the ids run 1 to count
        // in order.
        for (int i = 0; i < count; ++i) {
            const std::exception_ptr error = Insert("level_end", json);
            ASSERT_EQ(error, nullptr) << engine::ExceptionMessage(error);
        }
    }
    // Every queued row, oldest first.
    std::vector<GsEventTable> Rows() {
        // Shared with the callback for the same reason as in Insert. A failed query gives an empty
        // list, the same as an empty queue.
        auto rows = std::make_shared<std::optional<std::vector<GsEventTable>>>();
        auto done = std::make_shared<bool>(false);
        boot->Post(GsEventTable::Oldest(
            ctx, 100000, [rows, done](std::optional<std::vector<GsEventTable>> found, std::exception_ptr) {
                *rows = std::move(found);
                *done = true;
            }));
        EXPECT_TRUE(Until([&] { return *done; }));
        return rows->value_or(std::vector<GsEventTable>{});
    }
    std::vector<std::int32_t> RowIds() {
        std::vector<std::int32_t> ids;
        for (const GsEventTable& row : Rows()) ids.push_back(row.Id);
        return ids;
    }
    bool Logged(const std::string& part) const {
        for (const auto& entry : log.Entries())
            if (entry.message.find(part) != std::string::npos) return true;
        return false;
    }

    std::string Lines() const {
        std::string lines;
        for (const auto& entry : log.Entries()) lines += entry.message + "\n";
        return lines;
    }

    // Members are destroyed from the bottom up, so the capture outlasts the engine and the
    // storage, and the temp folder outlasts the storage that writes in it.
    corvane::testing::LogCapture log;
    corvane::testing::TempDir temp{"gs-event"};
    engine::Engine engine;
    std::shared_ptr<Logic::Pb::IBoot> boot;
    std::shared_ptr<Logic::Storage::StorageService> storage;
    std::shared_ptr<Logic::Pb::IRouteContext> ctx;
};

}  // namespace gseventtest
