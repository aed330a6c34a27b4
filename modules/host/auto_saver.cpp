/*
 * Loads a module's record through the functions it is given and writes it back at the end of a
 * frame when it is dirty. Load has to come first, since LateUpdate does nothing until the record
 * is in place. GetBytes clears the dirty mark before the save function runs, so a save that throws
 * has to set the mark again.
 */
#include "modules/host/auto_saver.h"

#include <google/protobuf/message.h>

#include <exception>
#include <utility>

#include "core/log/fatal_level.h"
#include "core/log/log_manager.h"

namespace ZurTile::DataSave {

namespace {

constexpr const char* kModule = "AutoSave";
namespace FatalLevel = Basic::Log::Interface::FatalLevel;

}  // namespace

const std::string& Serializable::GetBytes() {
    // Forced only while there are no bytes yet, so a clean record returns its last bytes and the
    // dereference below has a value to read.
    Serialize(!_bytes.has_value());
    return *_bytes;
}

void Serializable::Serialize(bool force) {
    if (!_isDirty && !force) return;
    _memoryStream.clear();
    if (!Contract().SerializeToString(&_memoryStream))
        throw std::runtime_error("the record " + Contract().GetTypeName() + " does not serialise");
    // The two buffers trade places, so a save neither copies nor allocates once both have grown.
    if (!_bytes) _bytes.emplace();
    // Reached only when serialising worked: after a throw above, the earlier bytes and the dirty
    // mark are unchanged.
    _bytes->swap(_memoryStream);
    _isDirty = false;
}

void Serializable::ParseFrom(const std::string& bytes) {
    if (!Contract().ParseFromString(bytes))
        throw std::runtime_error("the stored bytes are not a " + Contract().GetTypeName() + " record");
}

void AutoSaverBase::Load(LoadFunc loadFunc, SaveFunc saveFunc,
                         const std::function<std::unique_ptr<Serializable>()>& make,
                         const std::string& typeName) {
    _loadFunc = std::move(loadFunc);
    _saveFunc = std::move(saveFunc);
    std::unique_ptr<Serializable> record;
    std::optional<std::string> bytes;
    try {
        if (_loadFunc) bytes = _loadFunc(SaveKey());
        // Absent and empty bytes both count as no stored record; a new one is made below and
        // nothing is logged.
        if (bytes && !bytes->empty()) {
            // Parsed in a separate object, so record stays null if ParseFrom throws and a
            // half-read record is not used.
            auto read = make();
            read->ParseFrom(*bytes);
            record = std::move(read);
        }
    } catch (const std::exception&) {
        Basic::Log::LogManager::LogFatal("Load Record Failed :" + typeName, std::current_exception(), kModule,
                                         FatalLevel::P1);
        // The new record will be saved over these bytes: they go to a side record first.
        if (bytes && !bytes->empty() && _saveFunc) {
            try {
                _saveFunc(SaveKey() + UnreadableSuffix, *bytes);
            } catch (const std::exception&) {
                Basic::Log::LogManager::LogFatal("Keep Unreadable Record Failed :" + typeName,
                                                 std::current_exception(), kModule, FatalLevel::P1);
            }
        }
    }
    if (!record) record = make();
    // Runs before record_ is set, so on the first load the saver's Record() still throws inside
    // Init. A record that marks itself dirty here is written at the next save check.
    record->Init();
    record_ = std::move(record);
    _isInitialized = true;
}

void AutoSaverBase::LateUpdate() {
    if (!_isInitialized || !record_->IsDirty() || !_saveFunc) return;
    try {
        _saveFunc(SaveKey(), record_->GetBytes());
        // Ends a run of failures, so the next one is logged again: fail, fail, success, fail gives
        // two log entries.
        saveFailing_ = false;
    } catch (const std::exception&) {
        // Still to be saved: the next frame tries again, and only the first failure is logged.
        record_->MarkDirty();
        if (!saveFailing_)
            Basic::Log::LogManager::LogFatal("Save Record Failed :" + SaveKey(), std::current_exception(),
                                             kModule, FatalLevel::P1);
        saveFailing_ = true;
    }
}

}  // namespace ZurTile::DataSave
