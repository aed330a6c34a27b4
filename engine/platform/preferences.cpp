#include "engine/platform/preferences.h"

#include <pthread.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <condition_variable>
#include <cstring>
#include <deque>
#include <fstream>
#include <memory>
#include <sstream>
#include <system_error>
#include <thread>

#include "engine/app_paths.h"
#include "engine/atomic_file.h"
#include "engine/deferred_syncs.h"
#include "engine/engine.h"
#include "engine/file_name.h"
#include "engine/lifecycle.h"
#include "engine/log.h"
#include "engine/main_thread.h"
#include "engine/time.h"

namespace engine {
namespace fs = std::filesystem;

// --- atomic file replacement -----------------------------------------------------------------

namespace detail {

bool WriteFileAtomically(const fs::path& file, std::string_view bytes, std::string& error) {
    auto fail = [&](const char* step, int err) {
        error = std::string(step) + ": " + std::strerror(err);
        return false;
    };
    std::error_code ec;
    fs::path folder = file.parent_path().empty() ? fs::path(".") : file.parent_path();
    fs::create_directories(folder, ec);
    if (ec) {
        error = "cannot create the folder: " + ec.message();
        return false;
    }
    // Readable by the app's own user only.
    AtomicWrite how;
    how.mode = 0600;
    if (auto failure = TryWriteFileAtomically(file, bytes, how))
        return fail(failure->step.c_str(), failure->error.value());
    return true;
}

}  // namespace detail

// --- file format ---------------------------------------------------------------------------
// A header line, one line per value ("s", "i" or "f", the key, the value, separated by tabs,
// in key order) and an end line with the number of values, so that a cut-off file is told
// from a complete one.

namespace {

constexpr std::string_view kHeader = "corvane-preferences 1";
constexpr std::string_view kEnd = "end";

void Escape(std::string& out, std::string_view text) {
    for (char c : text) {
        switch (c) {
            case '\\':
                out += "\\\\";
                break;
            case '\t':
                out += "\\t";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\r':
                out += "\\r";
                break;
            case '\0':
                out += "\\0";
                break;
            default:
                out += c;
        }
    }
}

bool Unescape(std::string_view text, std::string& out) {
    out.clear();
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\\') {
            out += text[i];
            continue;
        }
        if (++i == text.size()) return false;
        switch (text[i]) {
            case '\\':
                out += '\\';
                break;
            case 't':
                out += '\t';
                break;
            case 'n':
                out += '\n';
                break;
            case 'r':
                out += '\r';
                break;
            case '0':
                out += '\0';
                break;
            default:
                return false;
        }
    }
    return true;
}

std::string FloatText(float v) {
    char buf[64];
    auto r = std::to_chars(buf, buf + sizeof buf, v);
    return std::string(buf, r.ptr);
}

template <class T>
bool ParseNumber(std::string_view text, T& out) {
    if (text.empty()) return false;
    auto r = std::from_chars(text.data(), text.data() + text.size(), out);
    return r.ec == std::errc() && r.ptr == text.data() + text.size();
}

std::string Serialize(const std::map<std::string, Preferences::Value>& values) {
    std::string out(kHeader);
    out += '\n';
    for (auto& [key, value] : values) {
        if (auto* s = std::get_if<std::string>(&value)) {
            out += "s\t";
            Escape(out, key);
            out += '\t';
            Escape(out, *s);
        } else if (auto* i = std::get_if<std::int32_t>(&value)) {
            out += "i\t";
            Escape(out, key);
            out += '\t';
            out += std::to_string(*i);
        } else {
            out += "f\t";
            Escape(out, key);
            out += '\t';
            out += FloatText(std::get<float>(value));
        }
        out += '\n';
    }
    out += kEnd;
    out += '\t';
    out += std::to_string(values.size());
    out += '\n';
    return out;
}

// False with `why` set when `text` is not a complete preference file.
bool Parse(std::string_view text, std::map<std::string, Preferences::Value>& values, std::string& why) {
    values.clear();
    std::size_t pos = 0, lineNo = 0;
    auto nextLine = [&](std::string_view& line) {
        if (pos >= text.size()) return false;
        std::size_t nl = text.find('\n', pos);
        if (nl == std::string_view::npos) return false;  // every line ends with a newline
        line = text.substr(pos, nl - pos);
        pos = nl + 1;
        ++lineNo;
        return true;
    };
    auto bad = [&](const std::string& what) {
        why = "line " + std::to_string(lineNo) + ": " + what;
        values.clear();
        return false;
    };
    std::string_view line;
    if (!nextLine(line) || line != kHeader) {
        why = text.empty() ? "the file is empty" : "not a preference file (unknown first line)";
        return false;
    }
    while (true) {
        if (!nextLine(line)) return bad("the file ends before its end line (cut off?)");
        std::size_t tab1 = line.find('\t');
        if (tab1 == std::string_view::npos) return bad("no tab");
        std::string_view tag = line.substr(0, tab1);
        if (tag == kEnd) {
            std::size_t count = 0;
            if (!ParseNumber(line.substr(tab1 + 1), count) || count != values.size())
                return bad("the end line does not match the " + std::to_string(values.size()) +
                           " values read");
            if (pos != text.size()) return bad("text after the end line");
            return true;
        }
        std::size_t tab2 = line.find('\t', tab1 + 1);
        if (tab2 == std::string_view::npos) return bad("no value");
        std::string key, raw;
        if (!Unescape(line.substr(tab1 + 1, tab2 - tab1 - 1), key) || !Unescape(line.substr(tab2 + 1), raw))
            return bad("bad escape");
        if (values.count(key)) return bad("a key appears twice");
        if (tag == "s") {
            values.emplace(std::move(key), std::move(raw));
        } else if (tag == "i") {
            std::int32_t v = 0;
            if (!ParseNumber(std::string_view(raw), v)) return bad("not a 32-bit integer");
            values.emplace(std::move(key), v);
        } else if (tag == "f") {
            float v = 0;
            if (!ParseNumber(std::string_view(raw), v)) return bad("not a float");
            values.emplace(std::move(key), v);
        } else {
            return bad("unknown value type");
        }
    }
}

bool SameValue(const Preferences::Value& a, const Preferences::Value& b) {
    if (a.index() != b.index()) return false;
    if (auto* fa = std::get_if<float>(&a)) {
        float fb = std::get<float>(b);
        return std::memcmp(fa, &fb, sizeof fb) == 0;  // tells -0 from 0 and keeps NaN payloads
    }
    return a == b;
}

const char* TypeName(const Preferences::Value& v) {
    switch (v.index()) {
        case 0:
            return "string";
        case 1:
            return "int";
        default:
            return "float";
    }
}

}  // namespace

// --- the writer ------------------------------------------------------------------------------

namespace detail {

// One thread for the process's stores: it takes them in the order they were handed over and
// writes each one's newest values, so a store changed many times while it waits is written once.
class PreferencesWriter {
public:
    static PreferencesWriter& Instance() {
        static PreferencesWriter writer;
        return writer;
    }

    // The store is going: out of every list, once its write under way has ended.
    void Forget(Preferences& store) {
        std::unique_lock lock(mutex_);
        std::erase(held_, &store);
        std::erase(queue_, &store);
        finished_->wait(lock, [&] { return busy_ != &store; });
    }

    // After a change: the main thread's wait for the end of its frame's update, so that one
    // write holds them all; other threads' go at once.
    void Changed(Preferences& store) {
        const bool frame = MainThread::IsCurrent();
        std::lock_guard lock(mutex_);
        if (store.queued_) return;  // the write to come takes the newest values
        if (frame) {
            if (!store.held_) {
                store.held_ = true;
                held_.push_back(&store);
            }
            return;
        }
        QueueLocked(store);
    }

    // The main thread's frame step: hands over the frame's changes.
    void EndOfFrame() {
        bool handed = false;
        {
            std::lock_guard lock(mutex_);
            handed = !held_.empty();
            QueueHeldLocked();
        }
        // With the manual clock a frame returns with its changes on the disk.
        if (handed && !Time::RealClock()) WaitIdle();
    }

    bool LastWriteSucceeded(const Preferences& store) {
        std::lock_guard lock(mutex_);
        return !store.lastFailed_;
    }

    // Hands the store over and waits until a write has held its `changes` (true) or failed.
    bool Wait(Preferences& store, std::uint64_t changes) {
        std::unique_lock lock(mutex_);
        if (store.written_ >= changes) return true;
        QueueLocked(store);
        // The next take of the store holds these changes.
        const std::uint64_t take = store.takes_ + 1;
        finished_->wait(lock, [&] { return store.written_ >= changes || store.failedTake_ >= take; });
        return store.written_ >= changes;
    }

    // Hands every change over and waits until nothing is left to write.
    void WaitIdle() {
        std::unique_lock lock(mutex_);
        QueueHeldLocked();
        finished_->wait(lock, [&] { return queue_.empty() && !busy_; });
    }

    ~PreferencesWriter() {
        {
            std::lock_guard lock(mutex_);
            QueueHeldLocked();
            stopping_ = true;
            wake_->notify_all();
        }
        if (thread_ && thread_->joinable()) thread_->join();
    }

private:
    PreferencesWriter() {
        // A child made by fork has no writer thread: it starts its own on its first change. The
        // fork waits until every change is written, so that the child starts from the disk's
        // values and no store is left locked in it.
        ::pthread_atfork([] { Instance().BeforeFork(); }, [] { Instance().mutex_.unlock(); },
                         [] { Instance().InChild(); });
    }

    void BeforeFork() {
        std::unique_lock lock(mutex_);
        QueueHeldLocked();
        finished_->wait(lock, [&] { return queue_.empty() && !busy_; });
        lock.release();  // held across the fork
    }

    void InChild() {
        // The thread and anyone waiting on the signals stayed in the parent.
        [[maybe_unused]] auto* gone = thread_.release();
        [[maybe_unused]] auto* wake = wake_.release();
        [[maybe_unused]] auto* finished = finished_.release();
        wake_ = std::make_unique<std::condition_variable>();
        finished_ = std::make_unique<std::condition_variable>();
        mutex_.unlock();
    }

    void QueueLocked(Preferences& store) {
        if (store.held_) {
            store.held_ = false;
            std::erase(held_, &store);
        }
        if (store.queued_) return;
        store.queued_ = true;
        queue_.push_back(&store);
        if (!thread_) thread_ = std::make_unique<std::thread>([this] { Run(); });
        wake_->notify_all();
    }

    void QueueHeldLocked() {
        auto held = std::move(held_);
        held_.clear();
        for (Preferences* store : held) {
            store->held_ = false;
            QueueLocked(*store);
        }
    }

    void Run() {
        std::unique_lock lock(mutex_);
        while (true) {
            wake_->wait(lock, [&] { return stopping_ || !queue_.empty(); });
            if (queue_.empty()) return;
            Preferences* store = queue_.front();
            queue_.pop_front();
            store->queued_ = false;
            const std::uint64_t take = ++store->takes_;
            busy_ = store;
            const std::uint64_t written = store->written_;
            lock.unlock();
            std::uint64_t changes = 0;
            const bool ok = Write(*store, written, changes);
            lock.lock();
            if (ok)
                store->written_ = std::max(store->written_, changes);
            else
                store->failedTake_ = take;
            store->lastFailed_ = !ok;
            busy_ = nullptr;
            finished_->notify_all();
        }
    }

    // Writes the store's newest values when the file lacks some; false when that failed.
    static bool Write(Preferences& store, std::uint64_t written, std::uint64_t& changes) {
        std::string bytes;
        if (!store.Snapshot(bytes, changes)) return false;
        if (changes <= written) return true;
        std::string error;
        if (WriteFileAtomically(store.file_, bytes, error)) return true;
        Debug::LogError("preferences: cannot write " + store.file_.string() + " (" + error +
                        "); the change is kept in memory and written with the next one");
        return false;
    }

    std::mutex mutex_;
    std::unique_ptr<std::condition_variable> wake_ = std::make_unique<std::condition_variable>();
    std::unique_ptr<std::condition_variable> finished_ = std::make_unique<std::condition_variable>();
    std::vector<Preferences*> held_;
    std::deque<Preferences*> queue_;
    Preferences* busy_ = nullptr;
    bool stopping_ = false;
    std::unique_ptr<std::thread> thread_;  // started with the first write
};

}  // namespace detail

namespace {

// --- the process's stores --------------------------------------------------------------------

struct Registry {
    // The writer outlives the stores: they save as they go.
    Registry() { detail::PreferencesWriter::Instance(); }

    std::mutex mutex;
    std::map<fs::path, std::unique_ptr<Preferences>> stores;
    // Stores forgotten by ResetForTests stay alive: callers may still hold references.
    std::vector<std::unique_ptr<Preferences>> retired;
};

Registry& Stores() {
    static Registry r;
    return r;
}

// Every engine hands its frame's changes over once its update is done; the app's moves to the
// background and its quit save every store.
const bool g_hooked = [] {
    Engine::AddEngineSetup([](Engine& engine) {
        engine.AddFrameStep(FrameStage::BeforeDraw,
                            [] { detail::PreferencesWriter::Instance().EndOfFrame(); });
    });
    Lifecycle::AddFlush([] { Preferences::SaveAll(); });
    return true;
}();

}  // namespace

Preferences& Preferences::EngineStore() {
    return Named(kEngineStoreName);
}

Preferences& Preferences::Named(const std::string& name) {
    if (!IsPlainFileName(name))
        throw std::invalid_argument("preferences: '" + name + "' is not a store name");
    // Only names the store: it is looked up on every access, and its writer makes the folder.
    fs::path file = AppPaths::DataFolderPath() / (name + kFileExtension);
    auto& r = Stores();
    std::lock_guard lock(r.mutex);
    auto& slot = r.stores[file];
    if (!slot) slot = std::make_unique<Preferences>(file);
    return *slot;
}

void Preferences::ResetForTests() {
    SaveAll();  // as a clean quit would
    auto& r = Stores();
    std::lock_guard lock(r.mutex);
    for (auto& [file, store] : r.stores) r.retired.push_back(std::move(store));
    r.stores.clear();
}

Preferences::Preferences(fs::path file) : file_(std::move(file)) {
    detail::PreferencesWriter::Instance();  // made first, so that it outlives the store
    Load();
}

Preferences::~Preferences() {
    Save();
    detail::PreferencesWriter::Instance().Forget(*this);
}

void Preferences::Load() {
    std::ifstream in(file_, std::ios::binary);
    if (!in) {
        std::error_code ec;
        if (!fs::exists(file_, ec) && !ec) return;  // a new store
        broken_ = true;
        Debug::LogError("preferences: cannot open " + file_.string() + "; starting with an empty store, " +
                        "the file is left as it is until a value is set");
        return;
    }
    std::ostringstream text;
    text << in.rdbuf();
    std::string why;
    if (in.bad()) {
        why = "read error";
    } else if (Parse(text.str(), values_, why)) {
        return;
    }
    broken_ = true;
    Debug::LogError("preferences: " + file_.string() + " is unreadable (" + why +
                    "); starting with an empty store, the file is left as it is until a value is set");
}

bool Preferences::Snapshot(std::string& bytes, std::uint64_t& changes) {
    std::lock_guard lock(mutex_);
    changes = changes_;
    if (broken_) {
        // Keep the unreadable file for inspection rather than overwrite it.
        fs::path aside = file_;
        aside += ".bad";
        std::error_code ec;
        fs::rename(file_, aside, ec);
        if (ec && fs::exists(file_)) {
            Debug::LogError("preferences: cannot move the unreadable " + file_.string() + " aside (" +
                            ec.message() + "); the change is kept in memory only");
            return false;
        }
        Debug::LogWarning("preferences: the unreadable file was moved to " + aside.string());
        broken_ = false;
    }
    bytes = Serialize(values_);
    return true;
}

bool Preferences::Change(const std::vector<Editor::Op>& ops) {
    std::unique_lock lock(mutex_);
    bool changed = false;
    for (auto& op : ops) {
        switch (op.kind) {
            case Editor::Op::Put: {
                auto it = values_.find(op.key);
                if (it == values_.end()) {
                    values_.emplace(op.key, op.value);
                    changed = true;
                } else if (!SameValue(it->second, op.value)) {
                    it->second = op.value;
                    changed = true;
                }
                break;
            }
            case Editor::Op::Remove:
                changed |= values_.erase(op.key) > 0;
                break;
            case Editor::Op::Clear:
                changed |= !values_.empty();
                values_.clear();
                break;
        }
    }
    if (!changed) return true;
    ++changes_;
    lock.unlock();
    auto& writer = detail::PreferencesWriter::Instance();
    writer.Changed(*this);
    return writer.LastWriteSucceeded(*this);
}

void Preferences::SetString(const std::string& key, std::string value) {
    Edit().PutString(key, std::move(value)).Commit();
}
void Preferences::SetInt(const std::string& key, std::int32_t value) {
    Edit().PutInt(key, value).Commit();
}
void Preferences::SetFloat(const std::string& key, float value) {
    Edit().PutFloat(key, value).Commit();
}
void Preferences::DeleteKey(const std::string& key) {
    Edit().Remove(key).Commit();
}
void Preferences::DeleteAll() {
    Edit().Clear().Commit();
}

template <class T>
T Preferences::GetTyped(const std::string& key, const T& defaultValue, const char* typeName) const {
    std::lock_guard lock(mutex_);
    auto it = values_.find(key);
    if (it == values_.end()) return defaultValue;
    if (const T* v = std::get_if<T>(&it->second)) return *v;
    throw PreferenceTypeError("preferences: '" + key + "' holds a " + TypeName(it->second) + ", not a " +
                              typeName);
}

std::string Preferences::GetString(const std::string& key, const std::string& defaultValue) const {
    return GetTyped<std::string>(key, defaultValue, "string");
}
std::int32_t Preferences::GetInt(const std::string& key, std::int32_t defaultValue) const {
    return GetTyped<std::int32_t>(key, defaultValue, "int");
}
float Preferences::GetFloat(const std::string& key, float defaultValue) const {
    return GetTyped<float>(key, defaultValue, "float");
}

std::optional<Preferences::Value> Preferences::Get(const std::string& key) const {
    std::lock_guard lock(mutex_);
    auto it = values_.find(key);
    if (it == values_.end()) return std::nullopt;
    return it->second;
}

bool Preferences::HasKey(const std::string& key) const {
    std::lock_guard lock(mutex_);
    return values_.count(key) > 0;
}

std::vector<std::string> Preferences::Keys() const {
    std::lock_guard lock(mutex_);
    std::vector<std::string> keys;
    keys.reserve(values_.size());
    for (auto& [key, value] : values_) keys.push_back(key);
    return keys;
}

bool Preferences::Save() {
    std::uint64_t changes = 0;
    {
        std::lock_guard lock(mutex_);
        changes = changes_;
    }
    return detail::PreferencesWriter::Instance().Wait(*this, changes);
}

void Preferences::SaveAll() {
    // What a sync still to make would record goes into this save.
    DeferredSyncs::WaitIdle();
    detail::PreferencesWriter::Instance().WaitIdle();
}

// --- editor ----------------------------------------------------------------------------------

Preferences::Editor& Preferences::Editor::PutString(const std::string& key, std::string value) {
    ops_.push_back({Op::Put, key, Value(std::move(value))});
    return *this;
}
Preferences::Editor& Preferences::Editor::PutInt(const std::string& key, std::int32_t value) {
    ops_.push_back({Op::Put, key, Value(value)});
    return *this;
}
Preferences::Editor& Preferences::Editor::PutFloat(const std::string& key, float value) {
    ops_.push_back({Op::Put, key, Value(value)});
    return *this;
}
Preferences::Editor& Preferences::Editor::Remove(const std::string& key) {
    ops_.push_back({Op::Remove, key, Value()});
    return *this;
}
Preferences::Editor& Preferences::Editor::Clear() {
    ops_.push_back({Op::Clear, {}, Value()});
    return *this;
}

bool Preferences::Editor::Commit() {
    auto ops = std::move(ops_);
    ops_.clear();
    return store_->Change(ops);
}

}  // namespace engine
