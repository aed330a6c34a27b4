/*
 * Checks how a saver component moves a protobuf record between memory and a key-value store.
 * NoteSaver supplies the key, FakeStore supplies the load and save closures, and engine frames
 * drive the writing: a test changes Data, calls MarkDirty, runs a frame and looks at the stored
 * bytes. The last test swaps the fake for TileDurnel and restarts the game between saving and
 * loading.
 */
#include "modules/host/auto_saver.h"

#include <google/protobuf/wrappers.pb.h>
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <stdexcept>
#include <string>

#include "engine/game_object.h"
#include "modules/host/tests/host_support.h"
#include "modules/host/tile_durnel.h"
#include "state/rules/request.h"

namespace {

using ZurTile::DataSave::AutoSaver;
using ZurTile::DataSave::AutoSaverBase;
using ZurTile::DataSave::ProtoRecord;

class NoteRecord : public ProtoRecord<google::protobuf::StringValue> {
public:
    // Counted because a record must be initialised exactly once, whether it is new, loaded or
    // replaces unreadable bytes.
    void Init() override { ++inits; }
    int inits = 0;
};

class NoteSaver : public AutoSaver<NoteRecord> {
public:
    std::string SaveKey() const override { return "ZurKey_Note"; }
};

// Bytes by key, and every write in order.
struct FakeStore {
    std::map<std::string, std::string> bytes;
    std::vector<std::string> writes;
    // When set, Save throws before it touches `bytes` or `writes`, so a failed write leaves no
    // trace in the store.
    bool failSaves = false;

    // The closure keeps this store's address, so the store must stay in place while a saver uses
    // it. A missing key gives nullopt rather than an empty string, because an empty StringValue
    // also serialises to zero bytes.
    AutoSaverBase::LoadFunc Load() {
        return [this](const std::string& key) -> std::optional<std::string> {
            auto found = bytes.find(key);
            if (found == bytes.end()) return std::nullopt;
            return found->second;
        };
    }
    AutoSaverBase::SaveFunc Save() {
        return [this](const std::string& key, const std::string& value) {
            if (failSaves) throw std::runtime_error("store down");
            bytes[key] = value;
            writes.push_back(key);
        };
    }
};

std::string Encoded(const std::string& text) {
    google::protobuf::StringValue value;
    value.set_value(text);
    return value.SerializeAsString();
}

class AutoSaverTest : public hosttest::HostTest {
protected:
    NoteSaver* MakeSaver() { return engine::GameObject::Create("saver")->AddComponent<NoteSaver>(); }
    FakeStore store;
};

TEST_F(AutoSaverTest, ANewRecordIsInitialisedAndWrittenOnlyOnceDirtyOncePerFrame) {
    NoteSaver* saver = MakeSaver();
    saver->Init(store.Load(), store.Save());
    EXPECT_EQ(saver->Record().inits, 1);
    // Init alone must not mark the record dirty, so idle frames write nothing.
    engine.RunFrames(3);
    EXPECT_TRUE(store.writes.empty());

    saver->Record().Data.set_value("a");
    // Three marks before one frame must collapse into a single write.
    saver->Record().MarkDirty();
    saver->Record().MarkDirty();
    saver->Record().MarkDirty();
    engine.RunFrames(1);
    EXPECT_EQ(store.writes, std::vector<std::string>{"ZurKey_Note"});
    EXPECT_EQ(store.bytes["ZurKey_Note"], Encoded("a"));
    // The write cleared the mark, so further frames add nothing.
    engine.RunFrames(3);
    EXPECT_EQ(store.writes.size(), 1u);
}

TEST_F(AutoSaverTest, GetBytesOfANeverDirtyRecordSerialisesOnceAndKeepsTheBytes) {
    NoteRecord record;
    record.Data.set_value("x");
    const std::string& first = record.GetBytes();
    EXPECT_EQ(first, Encoded("x"));
    record.Data.set_value("changed without a mark");
    // The cached bytes win over the changed Data until MarkDirty is called, so code that edits
    // Data without marking it would keep saving the old value.
    EXPECT_EQ(record.GetBytes(), Encoded("x"));
    record.MarkDirty();
    EXPECT_EQ(record.GetBytes(), Encoded("changed without a mark"));
    // Serialising clears the mark by itself, though no store was involved.
    EXPECT_FALSE(record.IsDirty());
}

TEST_F(AutoSaverTest, AStoredRecordIsLoaded) {
    store.bytes["ZurKey_Note"] = Encoded("kept");
    NoteSaver* saver = MakeSaver();
    saver->Init(store.Load(), store.Save());
    EXPECT_EQ(saver->Record().Data.value(), "kept");
    EXPECT_EQ(saver->Record().inits, 1);
}

TEST_F(AutoSaverTest, UnreadableBytesAreLoggedAndKeptAsideNotLostUnderTheFreshRecord) {
    // Each byte has its varint continuation bit set, so the first protobuf tag never ends and
    // parsing fails.
    const std::string bad("\xff\xff\xff\xff", 4);
    store.bytes["ZurKey_Note"] = bad;
    NoteSaver* saver = MakeSaver();
    saver->Init(store.Load(), store.Save());
    EXPECT_EQ(saver->Record().Data.value(), "");
    EXPECT_EQ(saver->Record().inits, 1);
    // An assertion, since the loop below would check nothing if no line matched.
    ASSERT_EQ(Fatal("Load Record Failed :").size(), 1u);
    for (const auto& line : lines)
        if (line.msg.find("Load Record Failed :") != std::string::npos) {
            EXPECT_EQ(line.module, "AutoSave");
            EXPECT_EQ(line.level, "P1");
            EXPECT_NE(line.msg.find("NoteRecord"), std::string::npos);
        }
    EXPECT_EQ(store.bytes["ZurKey_Note.unreadable"], bad);

    saver->Record().Data.set_value("fresh");
    saver->Record().MarkDirty();
    engine.RunFrames(1);
    EXPECT_EQ(store.bytes["ZurKey_Note"], Encoded("fresh"));
    // Saving the fresh record under the main key must leave the set-aside copy untouched.
    EXPECT_EQ(store.bytes["ZurKey_Note.unreadable"], bad);
}

TEST_F(AutoSaverTest, AFailedWriteStaysDirtyIsLoggedOnceAndLandsOnceTheStoreTakesIt) {
    NoteSaver* saver = MakeSaver();
    saver->Init(store.Load(), store.Save());
    store.failSaves = true;
    saver->Record().Data.set_value("late");
    saver->Record().MarkDirty();
    // Several frames pass with the store down, yet one log line is expected: the failure is not
    // logged anew each frame.
    engine.RunFrames(3);
    EXPECT_EQ(Fatal("Save Record Failed :ZurKey_Note").size(), 1u);
    EXPECT_TRUE(saver->Record().IsDirty());
    store.failSaves = false;
    // No new MarkDirty is needed; the mark that survived the failure is enough for the next frame
    // to write.
    engine.RunFrames(1);
    EXPECT_EQ(store.bytes["ZurKey_Note"], Encoded("late"));
}

TEST_F(AutoSaverTest, ARecordWrittenThroughTheStoreSurvivesARestart) {
    Corvane::Launch::Modules::TileDurnel durnel;
    auto load = [&durnel](const std::string& key) { return durnel.LoadBytes(key); };
    auto save = [&durnel](const std::string& key, const std::string& bytes) { durnel.SaveBytes(key, bytes); };
    NoteSaver* saver = MakeSaver();
    saver->Init(load, save);
    saver->Record().Data.set_value("across runs");
    saver->Record().MarkDirty();
    engine.RunFrames(1);
    // Reads through the request layer instead of TileDurnel, to show the bytes reached the player
    // state under the same key.
    EXPECT_EQ(Corvane::ServerData::Requests::Request::GetBytes("ZurKey_Note"), Encoded("across runs"));

    RestartGame();
    Corvane::Launch::Modules::TileDurnel again;
    NoteSaver* next = MakeSaver();
    // A fresh TileDurnel does the loading, so nothing held by the first can answer. The save
    // function may be null here because the record is never marked dirty.
    next->Init([&again](const std::string& key) { return again.LoadBytes(key); }, nullptr);
    EXPECT_EQ(next->Record().Data.value(), "across runs");
}

}  // namespace
