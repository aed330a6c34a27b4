// Feeds arbitrary bytes to the game client as the game server's check-in answers. Input that starts
// with the framing version byte (2) is a received stream, cut into frames as the link cuts it, each
// frame's result and text an answer; anything else is one answer text. Each answer is read as the
// facade reads it, converted as the client converts it and taken into the user information as the
// check-in takes it, then stored and read back as the client stores it. A text nested deeper than
// the limit is refused before anything walks it; a logged answer never shows a session secret; the
// stored user information reads back the same. Anything else, or a crash, is a fault.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <exception>
#include <string>
#include <string_view>
#include <vector>

#include "core/json/json_read.h"
#include "core/logic/value.h"
#include "engine/log.h"
#include "net/gs/gs_rn_net_request.h"
#include "net/gs/gs_user_info.h"
#include "net/gs/gs_ws_client.h"
#include "net/ws/frame_codec.h"
#include "net/ws/memory_buffer.h"
#include "net/ws/ruvel_net.h"

namespace {

using Logic::Object;
using Logic::Value;
using Logic::Gs::GsCheckin;
using Logic::Gs::GsUserInfo;

constexpr std::int32_t kCheckin = 1000;

void Check(bool holds) {
    if (!holds) std::abort();
}

// Every session secret of a log line is masked.
void CheckMasked(const std::string& line) {
    const std::string key = "\"session_secret\":";
    for (auto at = line.find(key); at != std::string::npos; at = line.find(key, at + 1))
        Check(line.compare(at + key.size(), 5, "\"***\"") == 0);
}

void Answer(std::int32_t result, const std::string& text) {
    const auto response = RuvelNet::detail::ReadAnswer(kCheckin, result, text);
    bool tooDeep = false;
    try {
        core::ReadJson(text);
    } catch (const core::JsonTooDeep&) {
        tooDeep = true;
    } catch (const core::JsonReadError&) {
    }
    if (tooDeep) Check(response->ErrorCode != 0);
    if (response->ErrorCode != 0) return;

    Logic::Gs::GsRnNetRequest net;
    const auto data = net.ResponseTypecasting(response->Json);
    if (!data) return;
    CheckMasked(Logic::Gs::detail::LoggedData(Object(*data)));

    const auto checkin = Value::GetValue(Object(*data), Logic::TypeOf<GsCheckin>()).Share<GsCheckin>();
    if (!checkin) return;
    GsUserInfo held;
    held.SessionSecret = "held-secret";
    held.Set(*checkin);
    Check(held.Id == checkin->Id && held.Region == checkin->Region);
    Check(!held.SessionSecret.empty());

    const auto again =
        Value::GetObject<GsUserInfo>(Value::FromJson(Value::ToJson(Object::Make<GsUserInfo>(held))));
    Check(again != nullptr);
    Check(again->Id == held.Id && again->SessionSecret == held.SessionSecret &&
          again->Region == held.Region && again->Time == held.Time);
}

void Stream(const std::uint8_t* data, std::size_t size) {
    RuvelNet::MemoryBuffer stash;
    stash.Append(data, 0, size);
    const std::size_t header = RuvelNet::HeaderSize(2);
    while (stash.Size() > 3) {
        const RuvelNet::Cut cut = RuvelNet::CutFrame(stash.Data(), stash.Size(), 2);
        if (cut.status != RuvelNet::CutStatus::Frame) break;
        if (cut.header.length > 0) {
            RuvelNet::MemoryBuffer payload(
                std::vector<std::uint8_t>(stash.Data() + header, stash.Data() + header + cut.header.length),
                0, cut.header.length);
            try {
                payload.ReadInt();
                const std::int32_t result = payload.ReadInt();
                const std::string text = payload.ReadString();
                Answer(result, text);
            } catch (const std::runtime_error&) {
                // An unreadable payload: the link answers with a failure of its own.
            }
        }
        stash.Consume(cut.size);
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::Debug::SetConsoleOutput(false);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size > 0 && data[0] == 2) {
        Stream(data, size);
    } else {
        Answer(0, std::string(reinterpret_cast<const char*>(data), size));
    }
    return 0;
}
