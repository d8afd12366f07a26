#include "runtime/Sound.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdint>
#include <iterator>
#include <map>
#include <thread>

#include <SDL.h>
#include <SDL_mixer.h>

#include "runtime/LazyLib.h"
#include "runtime/Log.h"

namespace rt {

namespace {

constexpr double PI = 3.14159265358979323846;

// The sounds the program makes itself. "HomeScreenMusic" is another name of the menu music.
const char* const KNOWN_SOUNDS[] = {"Meow1", "Meow2",   "Meow3",           "Meow4", "Meow5",
                                    "Meow6", "BgSound", "HomeScreenMusic", "Click", "Pop"};

bool knownSound(const std::string& name) {
    return std::any_of(std::begin(KNOWN_SOUNDS), std::end(KNOWN_SOUNDS), [&](const char* k) { return name == k; });
}

// The shared part of both systems: history, channels, stop-all and mute bookkeeping.
// A backend only starts, halts and watches voices.
class BasicSound : public SoundSystem {
public:
    // The token owns a small cell holding this pointer, not the system itself. Channels keep a
    // weak reference to it, so they neither prolong the system's life nor follow a dangling
    // pointer after it is destroyed.
    BasicSound() : token_(std::make_shared<BasicSound*>(this)) {}

    std::shared_ptr<SoundChannel> play(const std::string& sound, double startMs, int loops) override;
    void stopAll() override {
        history_.push_back("stopAll");
        // Ends all channels handed out so far without keeping a list: one made at generation 0 no
        // longer matches once this becomes 1, and its playing() turns false even where no device
        // exists.
        ++stopAllGen_;
        haltAll();
    }
    void setMuted(bool muted) override {
        muted_ = muted;
        history_.push_back(muted ? "mute" : "unmute");
        applyMute(muted);
    }
    bool muted() const override { return muted_; }
    bool has(const std::string& sound) const override { return knownSound(sound); }
    std::uint64_t stopAllGen() const { return stopAllGen_; }
    void record(const std::string& line) { history_.push_back(line); }

    // Voice hooks; a voice is identified by its slot and the serial it got when it started.
    virtual int startVoice(const std::string& sound, double startMs, int loops, std::uint64_t serial) { return 0; }
    virtual void haltVoice(int slot, std::uint64_t serial) {}
    // With no device nothing ends by itself, so a recorded voice counts as playing until stop() or
    // stopAll().
    virtual bool voicePlaying(int slot, std::uint64_t serial) const { return true; }
    virtual void haltAll() {}
    virtual void applyMute(bool muted) {}

protected:
    std::shared_ptr<BasicSound*> token_;  // channels notice that the system is gone
    std::uint64_t stopAllGen_ = 0;
    std::uint64_t serial_ = 0;
    bool muted_ = false;
};

class BasicChannel : public SoundChannel {
public:
    BasicChannel(std::weak_ptr<BasicSound*> sys, std::string name, int slot, std::uint64_t serial, std::uint64_t gen)
        : sys_(std::move(sys)), name_(std::move(name)), slot_(slot), serial_(serial), gen_(gen) {}

    void stop() override {
        auto s = sys_.lock();
        if (!s) return;
        (*s)->record("stop " + name_);
        // Repeated calls are each recorded, but the voice is halted only on the first.
        if (!stopped_ && slot_ >= 0) (*s)->haltVoice(slot_, serial_);
        stopped_ = true;
    }
    bool playing() const override {
        auto s = sys_.lock();
        if (!s || stopped_ || slot_ < 0) return false;
        return gen_ == (*s)->stopAllGen() && (*s)->voicePlaying(slot_, serial_);
    }

private:
    std::weak_ptr<BasicSound*> sys_;
    std::string name_;
    int slot_;
    std::uint64_t serial_;
    std::uint64_t gen_;
    bool stopped_ = false;
};

// ---- Synthesised placeholder sounds ---------------------------------------------------------

struct Pcm {
    std::vector<std::int16_t> samples;  // interleaved
};

class Synth {
public:
    Synth(int rate, int channels) : rate_(rate), channels_(channels) {}

    // A tone whose pitch moves from f0 to f1 (and back to fEnd) with a soft envelope.
    void sweep(Pcm& out, double seconds, double f0, double fPeak, double fEnd, double gain) const {
        size_t n = static_cast<size_t>(seconds * rate_);
        size_t base = out.samples.size();
        out.samples.resize(base + n * channels_);
        double phase = 0;
        for (size_t i = 0; i < n; ++i) {
            double t = static_cast<double>(i) / n;
            // The pitch reaches its peak at 35% of the length and then moves to the end pitch. For
            // Meow1 that is 520 Hz up to 780 Hz, then down to 430 Hz.
            double f = t < 0.35 ? f0 + (fPeak - f0) * (t / 0.35) : fPeak + (fEnd - fPeak) * ((t - 0.35) / 0.65);
            // Adding up the phase keeps the wave continuous while the frequency changes; computing
            // it from f and the time directly would make it jump.
            phase += 2 * PI * f / rate_;
            // Rises over the first 6% and falls to nearly zero at the end, which avoids a click at
            // either edge.
            double env = std::min(1.0, t / 0.06) * std::pow(1.0 - t, 1.5);
            // The three weights add up to 1.5, so the division keeps the sum within -1 to 1.
            double v = (std::sin(phase) + 0.35 * std::sin(2 * phase) + 0.15 * std::sin(3 * phase)) / 1.5;
            put(out, base + i * channels_, v * env * gain);
        }
    }

    // A plain note with a gentle attack and decay, mixed into what is already there.
    void note(Pcm& out, double at, double seconds, double freq, double gain) const {
        size_t start = static_cast<size_t>(at * rate_);
        size_t n = static_cast<size_t>(seconds * rate_);
        // Grows the buffer but never shrinks it. New samples are zero, so mixing into them equals
        // writing.
        if (out.samples.size() < (start + n) * channels_) out.samples.resize((start + n) * channels_);
        for (size_t i = 0; i < n; ++i) {
            double t = static_cast<double>(i) / n;
            double env = std::min(1.0, t / 0.08) * (1.0 - t);
            double v = std::sin(2 * PI * freq * i / rate_) * env * gain;
            for (int c = 0; c < channels_; ++c) {
                auto& s = out.samples[(start + i) * channels_ + c];
                // The sum is formed as an int and clamped, so overlapping notes that get too loud
                // flatten out instead of wrapping to the opposite sign.
                s = static_cast<std::int16_t>(std::clamp<int>(s + static_cast<int>(v * 32767), -32768, 32767));
            }
        }
    }

    Pcm make(const std::string& name) const {
        Pcm p;
        if (name.size() == 5 && name.compare(0, 4, "Meow") == 0 && name[4] >= '1' && name[4] <= '6') {
            // Six distinct meows: each its own pitch, rise and length.
            static const double shape[6][4] = {{520, 780, 430, 0.55},  {600, 900, 480, 0.48}, {450, 640, 360, 0.70},
                                               {700, 1050, 560, 0.42}, {560, 700, 620, 0.60}, {820, 1200, 640, 0.38}};
            const double* s = shape[name[4] - '1'];
            sweep(p, s[3], s[0], s[1], s[2], 0.5);
        } else if (name == "BgSound" || name == "HomeScreenMusic") {
            // A slow pentatonic tune over a soft bass, about eight seconds, made to loop.
            static const double tune[] = {523.25, 587.33, 659.25, 783.99, 659.25, 587.33, 523.25, 440.00,
                                          523.25, 659.25, 783.99, 880.00, 783.99, 659.25, 587.33, 523.25};
            static const double bass[] = {130.81, 110.00, 130.81, 98.00};
            const double beat = 0.5;
            for (size_t i = 0; i < std::size(tune); ++i) note(p, i * beat, beat * 0.95, tune[i], 0.18);
            for (size_t i = 0; i < std::size(bass); ++i) note(p, i * beat * 4, beat * 4, bass[i], 0.10);
        } else if (name == "Click") {
            sweep(p, 0.04, 1800, 1500, 1200, 0.3);
        } else if (name == "Pop") {
            sweep(p, 0.09, 300, 900, 700, 0.35);
        } else {
            sweep(p, 0.12, 880, 880, 880, 0.15);  // any other name: a short soft beep
        }
        return p;
    }

private:
    // Overwrites the frame's samples, unlike note(), which adds to them.
    void put(Pcm& out, size_t at, double v) const {
        auto s = static_cast<std::int16_t>(std::clamp(v, -1.0, 1.0) * 32767);
        for (int c = 0; c < channels_; ++c) out.samples[at + c] = s;
    }
    int rate_;
    int channels_;
};

// ---- Backends ------------------------------------------------------------------------------

// SDL_mixer, loaded when a mixer opens (never by the headless program).
struct MixApi {
    // decltype takes just the function types from the header, so these fields create no link-time
    // need for the library.
    decltype(&Mix_OpenAudioDevice) OpenAudioDevice = nullptr;
    decltype(&Mix_AllocateChannels) AllocateChannels = nullptr;
    decltype(&Mix_HaltChannel) HaltChannel = nullptr;
    decltype(&Mix_FreeChunk) FreeChunk = nullptr;
    decltype(&Mix_CloseAudio) CloseAudio = nullptr;
    decltype(&Mix_QuickLoad_RAW) QuickLoad_RAW = nullptr;
    decltype(&Mix_PlayChannel) PlayChannel = nullptr;
    decltype(&Mix_Playing) Playing = nullptr;
    decltype(&Mix_Volume) Volume = nullptr;
};

const MixApi* mixApi(std::string* why) {
    static MixApi api;
    static bool ok =
        lazyBindAll("libSDL2_mixer-2.0.so.0",
                    {lazyEntry(api.OpenAudioDevice, "Mix_OpenAudioDevice"),
                     lazyEntry(api.AllocateChannels, "Mix_AllocateChannels"),
                     lazyEntry(api.HaltChannel, "Mix_HaltChannel"), lazyEntry(api.FreeChunk, "Mix_FreeChunk"),
                     lazyEntry(api.CloseAudio, "Mix_CloseAudio"), lazyEntry(api.QuickLoad_RAW, "Mix_QuickLoad_RAW"),
                     lazyEntry(api.PlayChannel, "Mix_PlayChannel"), lazyEntry(api.Playing, "Mix_Playing"),
                     lazyEntry(api.Volume, "Mix_Volume")});
    if (!ok && why) *why = "SDL_mixer cannot be loaded";
    return ok ? &api : nullptr;
}

// Dereferences without a check, so it may be used only after mixApi() has succeeded, as
// openDevice() makes sure before anything else here calls it.
const MixApi& mix() { return *mixApi(nullptr); }

// Uses the default hooks unchanged: voices get slot 0 and nothing is sounded.
class Recorder : public BasicSound {};

// A Mixer calls mix() only once openDevice() has seen mixApi() bind every function: none is null.
// NOLINTBEGIN(clang-analyzer-core.CallAndMessage)
class Mixer : public BasicSound {
public:
    static constexpr int VOICES = 16;

    bool open() {
        std::string why;
        if (openDevice(why)) return true;
        log(why);
        return false;
    }

    // Opens the device without logging (it may run on another thread); false with the
    // line to log.
    bool openDevice(std::string& why) {
        if (!mixApi(&why)) {
            why = "Sound: " + why + "; sounds are recorded only";
            return false;
        }
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return fail(why);
        // This flag and mixUp_ record how far the opening got, so the destructor undoes exactly
        // the steps that succeeded.
        sdlUp_ = true;
        // No changes allowed: SDL converts, so the sounds are made in exactly this format.
        if (mix().OpenAudioDevice(RATE, AUDIO_S16SYS, CHANNELS, 1024, nullptr, 0) != 0) return fail(why);
        mixUp_ = true;
        mix().AllocateChannels(VOICES);
        serials_.assign(VOICES, 0);
        return true;
    }

    ~Mixer() override {
        if (mixUp_) {
            // Playback has to stop before the chunks are freed, because the mixer reads from them.
            // The sample buffers outlive this body, as members are destroyed after it.
            mix().HaltChannel(-1);
            for (auto& [name, s] : sounds_) mix().FreeChunk(s.chunk);
            for (auto* c : offsetChunks_) mix().FreeChunk(c);
            mix().CloseAudio();
        }
        if (sdlUp_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }

    int startVoice(const std::string& sound, double startMs, int loops, std::uint64_t serial) override {
        const Made& m = made(sound);
        Mix_Chunk* chunk = m.chunk;
        if (startMs > 0) {
            size_t frame = static_cast<size_t>(startMs * RATE / 1000.0);
            size_t at = std::min(frame * CHANNELS, m.pcm.samples.size());
            if (at >= m.pcm.samples.size()) return -1;
            chunk = mix().QuickLoad_RAW(reinterpret_cast<Uint8*>(const_cast<std::int16_t*>(m.pcm.samples.data() + at)),
                                        static_cast<Uint32>((m.pcm.samples.size() - at) * sizeof(std::int16_t)));
            if (chunk) offsetChunks_.push_back(chunk);
        }
        if (!chunk) return -1;
        int slot = mix().PlayChannel(-1, chunk, loops < 0 ? -1 : loops);
        if (slot < 0 || slot >= VOICES) return -1;
        serials_[slot] = serial;
        return slot;
    }
    void haltVoice(int slot, std::uint64_t serial) override {
        if (serials_[slot] == serial) mix().HaltChannel(slot);
    }
    bool voicePlaying(int slot, std::uint64_t serial) const override {
        return serials_[slot] == serial && mix().Playing(slot);
    }
    void haltAll() override { mix().HaltChannel(-1); }
    void applyMute(bool muted) override { mix().Volume(-1, muted ? 0 : MIX_MAX_VOLUME); }

private:
    static constexpr int RATE = 44100;
    static constexpr int CHANNELS = 2;
    struct Made {
        Pcm pcm;
        Mix_Chunk* chunk = nullptr;
    };

    bool fail(std::string& why) {
        why = std::string("Sound: the audio device cannot be opened (") + SDL_GetError() +
              "); sounds are recorded only";
        return false;
    }

    const Made& made(const std::string& sound) {
        const std::string key = knownSound(sound) ? sound : std::string();  // every unknown name: one beep
        auto it = sounds_.find(key);
        if (it != sounds_.end()) return it->second;
        Made m;
        m.pcm = Synth(RATE, CHANNELS).make(key);
        auto& slot = sounds_[key] = std::move(m);
        slot.chunk = mix().QuickLoad_RAW(reinterpret_cast<Uint8*>(slot.pcm.samples.data()),
                                         static_cast<Uint32>(slot.pcm.samples.size() * sizeof(std::int16_t)));
        return slot;
    }

    std::map<std::string, Made> sounds_;
    std::vector<Mix_Chunk*> offsetChunks_;
    // The serial of the voice last started in each slot. It begins as 0, which matches no voice,
    // since play() hands out serials from 1.
    std::vector<std::uint64_t> serials_;
    bool sdlUp_ = false;
    bool mixUp_ = false;
};
// NOLINTEND(clang-analyzer-core.CallAndMessage)

// A mixer whose device opens on another thread, so that a slow or failing open stays off
// the start. Sounds asked for meanwhile wait and start once it is open; when it cannot
// open, it records sounds as the recorder does.
class DeferredMixer : public BasicSound {
public:
    DeferredMixer() {
        opener_ = std::thread([this] {
            auto m = std::make_unique<Mixer>();
            ok_ = m->openDevice(why_);
            mixer_ = std::move(m);
            SDL_TLSCleanup();  // SDL's per-thread state (its error text) of this thread
            // Must come last: ok_, why_ and mixer_ are plain fields, and the game thread reads
            // them only after it has seen done_ set or has joined this thread.
            done_.store(true);
        });
    }
    ~DeferredMixer() override {
        // Destroying a joinable std::thread ends the program, and the opener writes to this
        // object, so destruction waits for the open to finish.
        if (opener_.joinable()) opener_.join();
    }

    int startVoice(const std::string& sound, double startMs, int loops, std::uint64_t serial) override {
        settle();
        if (state_ == State::READY) return mixer_->startVoice(sound, startMs, loops, serial);
        if (state_ == State::FAILED) return 0;  // recorded only, as the recorder does
        waiting_.push_back({sound, startMs, loops, serial});
        // Slots from VOICES up stand for places in waiting_: the first waiting sound gets 16, the
        // third 18. Entries are never removed, so these numbers stay valid after the device has
        // opened.
        return Mixer::VOICES + static_cast<int>(waiting_.size()) - 1;
    }
    void haltVoice(int slot, std::uint64_t serial) override {
        settle();
        if (slot >= Mixer::VOICES) {
            Waiting& w = waiting_[static_cast<size_t>(slot - Mixer::VOICES)];
            w.cancelled = true;
            // The real slot, or -1 if the sound never started, in which case there is nothing to
            // halt.
            slot = w.slot;
        }
        if (state_ == State::READY && slot >= 0) mixer_->haltVoice(slot, serial);
    }
    bool voicePlaying(int slot, std::uint64_t serial) const override {
        // A query must also notice that the open has ended, or a waiting sound would be judged by
        // an outdated state.
        const_cast<DeferredMixer*>(this)->settle();
        if (slot >= Mixer::VOICES) {
            const Waiting& w = waiting_[static_cast<size_t>(slot - Mixer::VOICES)];
            // A waiting sound counts as playing unless cancelled, as does one whose device failed
            // to open.
            if (state_ != State::READY) return !w.cancelled;
            slot = w.slot;
        }
        if (state_ == State::FAILED) return true;  // as the recorder: until stopped
        return state_ == State::READY && slot >= 0 && mixer_->voicePlaying(slot, serial);
    }
    void haltAll() override {
        settle();
        // Covers sounds that have not started yet, which settle() will then pass over.
        for (Waiting& w : waiting_) w.cancelled = true;
        if (state_ == State::READY) mixer_->haltAll();
    }
    void applyMute(bool muted) override {
        settle();
        // Before the device is ready nothing is lost: muted_ keeps the wish and settle() applies
        // it.
        if (state_ == State::READY) mixer_->applyMute(muted);
    }

    // Waits for the open to end (for tests).
    void waitForDevice() {
        if (opener_.joinable()) opener_.join();
        settle();
    }

private:
    enum class State { OPENING, READY, FAILED };
    struct Waiting {
        std::string sound;
        double startMs;
        int loops;
        std::uint64_t serial;
        bool cancelled = false;
        int slot = -1;  // its voice once started
    };

    // On the game thread: once the open has ended, starts what waited (or logs the failure).
    void settle() {
        // Does its work once, on the first call after the open has ended. Only the voice hooks and
        // waitForDevice() call it, so waiting sounds start at the next such call.
        if (state_ != State::OPENING || !done_.load()) return;
        if (opener_.joinable()) opener_.join();
        if (!ok_) {
            state_ = State::FAILED;
            log(why_);
            return;
        }
        state_ = State::READY;
        // Applied before the waiting sounds start, so none of them is heard while muted.
        if (muted_) mixer_->applyMute(true);
        for (Waiting& w : waiting_)
            if (!w.cancelled) w.slot = mixer_->startVoice(w.sound, w.startMs, w.loops, w.serial);
    }

    std::thread opener_;
    std::atomic<bool> done_{false};
    bool ok_ = false;
    std::string why_;
    std::unique_ptr<Mixer> mixer_;
    State state_ = State::OPENING;
    std::vector<Waiting> waiting_;
};

}  // namespace

// Returns a channel even when no voice could start; its slot is then -1 and playing() is false.
// The current generation goes along so that a later stopAll() can end it.
std::shared_ptr<SoundChannel> BasicSound::play(const std::string& sound, double startMs, int loops) {
    history_.push_back("play " + sound);
    std::uint64_t serial = ++serial_;
    int slot = startVoice(sound, startMs, loops, serial);
    return std::make_shared<BasicChannel>(token_, sound, slot, serial, stopAllGen_);
}

std::unique_ptr<SoundSystem> SoundSystem::makeRecorder() { return std::make_unique<Recorder>(); }

std::unique_ptr<SoundSystem> SoundSystem::makeMixerInBackground() { return std::make_unique<DeferredMixer>(); }

void SoundSystem::waitForDevice(SoundSystem& s) {
    // Any other system has no pending open, so the call does nothing for it.
    if (auto* d = dynamic_cast<DeferredMixer*>(&s)) d->waitForDevice();
}

std::unique_ptr<SoundSystem> SoundSystem::makeMixer() {
    auto m = std::make_unique<Mixer>();
    // The caller gets a working system either way; the failed mixer is destroyed on return and
    // closes whatever it had opened.
    if (!m->open()) return makeRecorder();
    return m;
}

}  // namespace rt
