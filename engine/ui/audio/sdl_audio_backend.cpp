/*
 * Plays voices through an SDL audio device. Backend calls on the main thread append commands to a
 * locked queue; SDL's callback takes the queue, applies it in order to the mixer and fills the
 * device buffer. Both sides share one heap object, which the backend owns and must keep alive
 * until the device is closed. Opening goes through loading SDL, starting its audio subsystem and
 * opening the device, and a failure at any step returns null with a reason.
 */
#include "engine/ui/audio/sdl_audio_backend.h"

#include <mutex>
#include <utility>
#include <vector>

#include "engine/ui/audio/mixer.h"
#include "engine/ui/sdl/sdl_library.h"

namespace engine::audio {
namespace {

constexpr int kRate = 48000;
constexpr int kChannels = 2;

// The main thread only queues commands; the device thread applies them before each mix, so the
// mixer itself belongs to that thread alone.
struct Shared {
    // Seek is an Update that also takes the voice's position.
    enum class Kind { Start, Update, Seek, Stop };
    struct Command {
        Kind kind;
        VoiceId id;
        Voice voice;
    };
    std::mutex mutex;
    std::vector<Command> commands;
    // Used by the callback alone. Swapping holds the lock only briefly, so the main thread never
    // waits for a mix, and the two vectors keep reusing their storage.
    std::vector<Command> batch;
    Mixer mixer{kRate, kChannels};

    void Push(Command command) {
        std::lock_guard lock(mutex);
        commands.push_back(std::move(command));
    }

    static void Callback(void* user, Uint8* stream, int len) {
        auto& self = *static_cast<Shared*>(user);
        {
            std::lock_guard lock(self.mutex);
            self.batch.swap(self.commands);
        }
        for (auto& c : self.batch) {
            switch (c.kind) {
                case Kind::Start:
                    self.mixer.Start(c.id, c.voice);
                    break;
                case Kind::Update:
                    self.mixer.Update(c.id, c.voice, false);
                    break;
                case Kind::Seek:
                    self.mixer.Update(c.id, c.voice, true);
                    break;
                case Kind::Stop:
                    self.mixer.Stop(c.id);
                    break;
            }
        }
        self.batch.clear();  // clips released here, off the main thread, is fine: they are immutable
        // len counts bytes: 8192 bytes / 4 / 2 channels = 1024 frames.
        self.mixer.Mix(reinterpret_cast<float*>(stream),
                       static_cast<std::size_t>(len) / sizeof(float) / kChannels);
    }
};

class SdlAudioBackend final : public IAudioBackend {
public:
    SdlAudioBackend(std::unique_ptr<Shared> shared, SDL_AudioDeviceID device)
        : shared_(std::move(shared)), device_(device) {
        // SDL opens devices paused; callbacks begin with this call, when shared_ already owns the
        // state.
        sdl::Sdl().PauseAudioDevice(device_, 0);
    }
    ~SdlAudioBackend() override {
        // Closing joins the device thread, so the shared state outlives every callback.
        sdl::Sdl().CloseAudioDevice(device_);
        // Balances the InitSubSystem call in OpenSdlAudioBackend.
        sdl::Sdl().QuitSubSystem(SDL_INIT_AUDIO);
    }

    std::string Name() const override { return "sdl"; }
    VoiceId Start(const Voice& voice) override {
        // The id is handed out before the mixer knows it. Later commands for it queue behind this
        // Start, so they find the voice.
        const VoiceId id = next_++;
        shared_->Push({Shared::Kind::Start, id, voice});
        return id;
    }
    void Update(VoiceId id, const Voice& voice, bool seek) override {
        shared_->Push({seek ? Shared::Kind::Seek : Shared::Kind::Update, id, voice});
    }
    // The mixer reads only the id of a Stop, so the voice stays empty.
    void Stop(VoiceId id) override { shared_->Push({Shared::Kind::Stop, id, {}}); }

private:
    std::unique_ptr<Shared> shared_;
    SDL_AudioDeviceID device_;
    VoiceId next_ = 1;
};

}  // namespace

std::unique_ptr<IAudioBackend> OpenSdlAudioBackend(std::string* why) {
    auto fail = [why](std::string reason) -> std::unique_ptr<IAudioBackend> {
        if (why) *why = std::move(reason);
        return nullptr;
    };
    if (std::string missing; !sdl::SdlLibrary::Load(&missing)) return fail("SDL: " + missing);
    if (sdl::Sdl().InitSubSystem(SDL_INIT_AUDIO) != 0)
        return fail(std::string("SDL audio: ") + sdl::Sdl().GetError());
    auto shared = std::make_unique<Shared>();
    SDL_AudioSpec want{};
    want.freq = kRate;
    want.format = AUDIO_F32SYS;
    want.channels = kChannels;
    // 1024 frames at 48000 Hz last about 21 ms, so commands take effect in steps of roughly that
    // length.
    want.samples = 1024;
    want.callback = &Shared::Callback;
    // Moving the unique_ptr later does not move the object, so this pointer stays valid.
    want.userdata = shared.get();
    SDL_AudioSpec have{};
    // No allowed changes: SDL converts to the device's own format behind the callback.
    const SDL_AudioDeviceID device = sdl::Sdl().OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (device == 0) {
        // Copied before QuitSubSystem, since further SDL calls may change the error text.
        std::string reason = std::string("SDL audio device: ") + sdl::Sdl().GetError();
        sdl::Sdl().QuitSubSystem(SDL_INIT_AUDIO);
        return fail(std::move(reason));
    }
    return std::make_unique<SdlAudioBackend>(std::move(shared), device);
}

}  // namespace engine::audio
