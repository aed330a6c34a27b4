#pragma once
// A feature module's own record, kept as protobuf bytes in the player state under the module's
// save key and written back in every frame in which it changed.
//
//   class CardUserData : public ZurTile::DataSave::ProtoRecord<pb::CardUserData> {
//       void Init() override {}
//   };
//   class CardDataSaver : public ZurTile::DataSave::AutoSaver<CardUserData> {
//       std::string SaveKey() const override { return "ZurKey_CardUserData"; }
//   };
//   saver->Init([&](auto& key) { return durnel.LoadBytes(key); },
//               [&](auto& key, auto& bytes) { durnel.SaveBytes(key, bytes); });
//   saver->Record().Data.set_stars(3);
//   saver->Record().MarkDirty();          // written once, at the end of this frame
//
// Stored bytes that do not read as the record are logged and kept aside under the save key
// followed by UnreadableSuffix before a new record replaces them, so they are never lost.
// Main thread only.
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>

#include "core/pattern/type_name.h"
#include "engine/behaviour.h"

namespace google::protobuf {
class Message;
}

namespace ZurTile::DataSave {

class ISerializable {
public:
    virtual ~ISerializable() = default;
    virtual bool IsDirty() const = 0;
    virtual const std::string& GetBytes() = 0;
};

// The base of module records; each record is a protobuf contract (see ProtoRecord).
class Serializable : public ISerializable {
public:
    bool IsDirty() const override { return _isDirty; }
    // The bytes of the last serialisation; serialises first when the record is dirty or has none.
    const std::string& GetBytes() override;
    void MarkDirty() { _isDirty = true; }
    // Serialises when dirty or forced and clears the dirty mark.
    void Serialize(bool force);
    // Called once, after the record was loaded or made new.
    virtual void Init() = 0;
    // Reads the record from stored bytes; std::runtime_error when they are not such a record.
    void ParseFrom(const std::string& bytes);

protected:
    virtual google::protobuf::Message& Contract() = 0;

private:
    std::optional<std::string> _bytes;
    bool _isDirty = false;
    std::string _memoryStream;  // the previous bytes' buffer, reused by the next serialisation
};

template <class TMessage>
class ProtoRecord : public Serializable {
public:
    TMessage Data;

protected:
    google::protobuf::Message& Contract() override { return Data; }
};

class AutoSaverBase : public engine::Behaviour {
public:
    using LoadFunc = std::function<std::optional<std::string>(const std::string& key)>;
    using SaveFunc = std::function<void(const std::string& key, const std::string& bytes)>;

    static constexpr const char* UnreadableSuffix = ".unreadable";

    virtual std::string SaveKey() const = 0;
    bool IsInitialized() const { return _isInitialized; }

    // The save check, at the end of every frame while the saver is live.
    void LateUpdate() override;

protected:
    void Load(LoadFunc loadFunc, SaveFunc saveFunc,
              const std::function<std::unique_ptr<Serializable>()>& make, const std::string& typeName);
    Serializable* RecordBase() const { return record_.get(); }

private:
    LoadFunc _loadFunc;
    SaveFunc _saveFunc;
    std::unique_ptr<Serializable> record_;
    bool _isInitialized = false;
    bool saveFailing_ = false;
};

template <class T>
class AutoSaver : public AutoSaverBase {
    static_assert(std::is_base_of_v<Serializable, T>, "a module record derives from Serializable");

public:
    // Loads the record under SaveKey() (or makes a new one) and calls its Init().
    void Init(LoadFunc loadFunc, SaveFunc saveFunc) {
        Load(
            std::move(loadFunc), std::move(saveFunc), [] { return std::make_unique<T>(); },
            core::TypeName<T>());
    }
    // The record; std::logic_error before Init.
    T& Record() const {
        if (!RecordBase()) throw std::logic_error("AutoSaver: the record is read before Init");
        return static_cast<T&>(*RecordBase());
    }
};

}  // namespace ZurTile::DataSave
