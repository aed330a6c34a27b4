#pragma once
// Small per-device values by string key, each store one file in the data folder.
//
//   engine::Preferences::Named("qx_default_prefs").SetInt("k", 5);   // read back at once
//   engine::Preferences::EngineStore().GetInt("GrantedState", 0);
//
// Values are texts, 32-bit integers or 32-bit floats; a key holds one value of one type, and
// reading it as another type throws PreferenceTypeError (no conversion). A change is seen by
// every read at once and reaches the file on the process's preference writer thread, so no
// caller waits on the disk: the changes the main thread makes in a frame are handed over
// together at the end of its update (with the manual clock of tests the frame then waits for
// them, so it returns with them on the disk), those of other threads at once. The writer writes
// a store's newest values whole and atomically (temporary file in the same folder, flush and
// fsync, rename, folder fsync), so a process killed during a write leaves the previous file
// intact; changes handed over while it writes go into its next write. Save waits for a store's
// changes; every store is saved when the app goes to the background and when it quits
// (engine::Lifecycle), and when it is destroyed. A file that cannot be read is logged and gives
// an empty store; it stays untouched until the first change, whose write first moves it aside to
// "<file>.bad". Any thread: each store serialises its own calls.
#include <cstdint>
#include <filesystem>
#include <map>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace engine {

namespace detail {
class PreferencesWriter;
}

class PreferenceTypeError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class Preferences {
public:
    using Value = std::variant<std::string, std::int32_t, float>;

    // The file of the engine's own store ("engine.prefs") and of named stores ("<name>.prefs").
    static constexpr const char* kEngineStoreName = "engine";
    static constexpr const char* kFileExtension = ".prefs";

    // The engine's own store, in the current data folder (AppPaths::DataPath()).
    static Preferences& EngineStore();
    // The store `name` in the current data folder; one instance per file for the process.
    static Preferences& Named(const std::string& name);
    // Tests only: forgets every instance made by EngineStore and Named, so that the next call
    // loads its file again (as a new process would).
    static void ResetForTests();

    // A store on `file`, loaded now.
    explicit Preferences(std::filesystem::path file);
    // Saves what is still to be written.
    ~Preferences();
    Preferences(const Preferences&) = delete;
    Preferences& operator=(const Preferences&) = delete;

    const std::filesystem::path& File() const { return file_; }

    void SetString(const std::string& key, std::string value);
    void SetInt(const std::string& key, std::int32_t value);
    void SetFloat(const std::string& key, float value);
    // The stored value, or `defaultValue` when the key is absent; PreferenceTypeError when the
    // key holds a value of another type.
    std::string GetString(const std::string& key, const std::string& defaultValue = {}) const;
    std::int32_t GetInt(const std::string& key, std::int32_t defaultValue = 0) const;
    float GetFloat(const std::string& key, float defaultValue = 0.0f) const;
    std::optional<Value> Get(const std::string& key) const;
    bool HasKey(const std::string& key) const;
    // Removing an absent key changes nothing and writes nothing.
    void DeleteKey(const std::string& key);
    void DeleteAll();
    std::vector<std::string> Keys() const;

    // Hands the changes made so far to the writer and waits for them (an earlier write that
    // failed is tried again); true when the file holds every value. The wait is for another
    // thread's write: the caller makes no sync of its own.
    bool Save();
    // Saves every store of the process (the app goes to the background or quits): waits for the
    // deferred syncs (engine::DeferredSyncs), whose records go into it, then until the writer has
    // nothing left to write.
    static void SaveAll();

    // Changes made together: Commit applies them in order with one write; an editor dropped
    // without Commit changes nothing.
    class Editor {
    public:
        Editor& PutString(const std::string& key, std::string value);
        Editor& PutInt(const std::string& key, std::int32_t value);
        Editor& PutFloat(const std::string& key, float value);
        Editor& Remove(const std::string& key);
        Editor& Clear();
        // Applies the changes and hands them to the writer; false when the store's last write
        // failed (the values are kept and go into the next write).
        bool Commit();

    private:
        friend class Preferences;
        explicit Editor(Preferences& store) : store_(&store) {}
        struct Op {
            enum Kind { Put, Remove, Clear } kind;
            std::string key;
            Value value;
        };
        Preferences* store_;
        std::vector<Op> ops_;
    };
    Editor Edit() { return Editor(*this); }

private:
    friend class detail::PreferencesWriter;

    template <class T>
    T GetTyped(const std::string& key, const T& defaultValue, const char* typeName) const;
    void Load();
    bool Change(const std::vector<Editor::Op>& ops);
    // The bytes of the newest values and the count of changes they hold; false when an
    // unreadable file is in the way and could not be moved aside. The writer's thread.
    bool Snapshot(std::string& bytes, std::uint64_t& changes);

    std::filesystem::path file_;
    mutable std::mutex mutex_;
    std::map<std::string, Value> values_;
    std::uint64_t changes_ = 0;  // changes made, under mutex_
    bool broken_ = false;        // the file on disk could not be read and is kept as it is

    // The writer's, under its lock.
    std::uint64_t written_ = 0;     // changes the file holds
    std::uint64_t takes_ = 0;       // writes begun
    std::uint64_t failedTake_ = 0;  // the last write begun that failed
    bool lastFailed_ = false;       // the last write ended in failure
    bool held_ = false;             // changed by the main thread in this frame
    bool queued_ = false;           // waiting for the writer
};

namespace detail {
// Replaces `file` with `bytes` so that a reader sees the old or the new content, never a mix:
// temporary file beside it, written, flushed and fsynced, renamed over it, folder fsynced.
// False with `error` set when that failed (the old file is then unchanged).
bool WriteFileAtomically(const std::filesystem::path& file, std::string_view bytes, std::string& error);
}  // namespace detail

}  // namespace engine
