#pragma once
// The client activities' records: protobuf bytes, rebuilt only after a change.
//
// ZurSerializable is the envelope; ProtoSerializable a flat record of one message; Record (in
// record.h) the first-generation base whose derived parts nest under the tags their bases name.
// Every member is set before each write, so a member holding 0, false or "" is in the bytes.
#include <functional>
#include <optional>
#include <string>

namespace google::protobuf {
class Message;
}

namespace ActivityCore {

class IZurSerializable {
public:
    virtual ~IZurSerializable() = default;
    virtual bool IsDirty() const = 0;
    virtual const std::string& GetBytes() = 0;
};

class ZurSerializable : public IZurSerializable {
public:
    void MarkDirty() { _isDirty = true; }
    bool IsDirty() const override { return _isDirty; }
    // Serialises first when the record changed or never was serialised.
    const std::string& GetBytes() override;
    void Serialize(bool force);
    // Reads stored bytes into this record; std::runtime_error when they do not decode.
    virtual void ParseFrom(const std::string& bytes) = 0;

protected:
    virtual void WriteTo(std::string& out) = 0;

private:
    std::optional<std::string> _bytes;
    bool _isDirty = false;
    std::string _memoryStream;  // reused by each serialisation
};

// Sets every singular member of the message (and of its nested messages) that is not set yet to
// its value, so the bytes carry it.
void FillMembers(google::protobuf::Message& message);
// `message` from bytes; std::runtime_error naming `what` when they do not decode.
void ParseMessage(google::protobuf::Message& message, const std::string& bytes, const std::string& what);

template <class TMessage>
class ProtoSerializable : public ZurSerializable {
public:
    TMessage Data;
    void ParseFrom(const std::string& bytes) override { ParseMessage(Data, bytes, Data.GetTypeName()); }

protected:
    void WriteTo(std::string& out) override {
        FillMembers(Data);
        Data.SerializeToString(&out);
    }
};

// A part of a second-generation record: its message and the owner's mark-dirty action.
template <class TMessage>
class RecordPart {
public:
    void SetMarkDirtyAction(std::function<void()> markDirty) { markDirty_ = std::move(markDirty); }
    TMessage& Message() { return data_; }

protected:
    void Changed() {
        if (markDirty_) markDirty_();
    }
    TMessage data_;

private:
    std::function<void()> markDirty_;
};

}  // namespace ActivityCore
