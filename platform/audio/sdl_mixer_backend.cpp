/*
 * Plays clips through SDL_mixer, with one mixer channel per slot. Opening starts SDL audio, opens
 * the device and reads back its format; the destructor undoes this in reverse. Before its first
 * play a clip is turned into a chunk in the device's format, either pointing straight at the
 * clip's samples or at a converted copy. Chunks stay in prepared_ until the backend is destroyed,
 * so later starts only look them up.
 */
#include "platform/audio/sdl_mixer_backend.hpp"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>

#include "platform/core/log.hpp"

namespace manja::audio {

namespace {

// SDL_mixer's device and channels are global to the process, so this allows one live backend at a
// time; the destructor clears it.
bool device_open = false;

int mixer_volume(float volume) {
    // MIX_MAX_VOLUME is 128, so 0.5 becomes 64; values outside 0..1 are clamped first.
    return static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}

SDL_AudioFormat sdl_format(SampleFormat f) {
    return f == SampleFormat::Float32 ? AUDIO_F32SYS : AUDIO_S16SYS;
}

}  // namespace

std::unique_ptr<SdlMixerBackend> SdlMixerBackend::open(const SdlMixerOptions& options,
                                                       std::string& error) {
    if (device_open) {
        error = "the audio device is already open";
        return nullptr;
    }
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        error = SDL_GetError();
        return nullptr;
    }
    // No changes allowed: SDL converts to the hardware, so our clips' format is the mix format.
    if (Mix_OpenAudioDevice(options.rate, AUDIO_S16SYS, 2, options.buffer_frames, nullptr, 0) !=
        0) {
        error = Mix_GetError();
        // Balances the SDL_InitSubSystem above, as no backend exists yet whose destructor would do
        // it.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    // SDL_mixer marks a paused channel with the SDL tick count of the pause, and a count of 0
    // reads as "not paused": a pause in SDL's first millisecond would be lost.
    while (SDL_GetTicks() == 0) SDL_Delay(1);
    int rate = 0;
    Uint16 format = 0;
    int channels = 0;
    // These values, not the options, decide later whether a clip can be used without conversion.
    Mix_QuerySpec(&rate, &format, &channels);
    const int voices = std::max(options.voices, 1);
    Mix_AllocateChannels(voices);
    device_open = true;
    std::unique_ptr<SdlMixerBackend> backend(new SdlMixerBackend(voices, rate, format, channels));
    log::info("audio: " + backend->driver_ + " device, " + std::to_string(rate) + " Hz, " +
              std::to_string(voices) + " voices");
    return backend;
}

SdlMixerBackend::SdlMixerBackend(int voices, int rate, unsigned short format, int channels)
    : voices_(voices), rate_(rate), format_(format), channels_(channels) {
    const char* d = SDL_GetCurrentAudioDriver();
    driver_ = d ? d : "unknown";
}

SdlMixerBackend::~SdlMixerBackend() {
    // Channels must be silent before the chunks are freed, and the chunks go before the sample
    // memory they point into.
    Mix_HaltChannel(-1);
    for (auto& [clip, p] : prepared_) Mix_FreeChunk(p.chunk);
    prepared_.clear();
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    device_open = false;
}

void SdlMixerBackend::prepare(const ClipPtr& clip) {
    if (clip) chunk_for(clip);
}

Mix_Chunk* SdlMixerBackend::chunk_for(const ClipPtr& clip) {
    // Keyed by the clip's address. The entry also holds a ClipPtr, so the address cannot pass to
    // another clip while it is in the map.
    if (const auto it = prepared_.find(clip.get()); it != prepared_.end()) return it->second.chunk;
    Prepared p;
    p.clip = clip;
    const SDL_AudioFormat from = sdl_format(clip->format());
    // All three must match, because the mixer plays a chunk's bytes as they are: a mono clip on a
    // stereo device takes the conversion path.
    const bool same =
        from == format_ && clip->channels() == channels_ && clip->sample_rate() == rate_;
    if (same) {
        // SDL_mixer only reads a chunk's samples.
        auto* bytes = static_cast<Uint8*>(const_cast<void*>(clip->data()));
        // The chunk refers to these bytes without copying them, which is why the entry has to keep
        // the clip alive.
        p.chunk = Mix_QuickLoad_RAW(bytes, static_cast<Uint32>(clip->byte_size()));
    } else {
        SDL_AudioStream* stream =
            SDL_NewAudioStream(from, static_cast<Uint8>(clip->channels()), clip->sample_rate(),
                               format_, static_cast<Uint8>(channels_), rate_);
        if (stream) {
            SDL_AudioStreamPut(stream, clip->data(), static_cast<int>(clip->byte_size()));
            // Pushes out samples the converter still holds back, so the available size below
            // covers the end of the clip too.
            SDL_AudioStreamFlush(stream);
            p.converted.resize(static_cast<std::size_t>(SDL_AudioStreamAvailable(stream)));
            const int got = SDL_AudioStreamGet(stream, p.converted.data(),
                                               static_cast<int>(p.converted.size()));
            // Trims to what was really delivered; an error returns -1, which becomes an empty
            // buffer and so no chunk.
            p.converted.resize(static_cast<std::size_t>(std::max(got, 0)));
            SDL_FreeAudioStream(stream);
        }
        if (!p.converted.empty()) {
            p.chunk =
                Mix_QuickLoad_RAW(p.converted.data(), static_cast<Uint32>(p.converted.size()));
        }
    }
    // Failures are not stored, so the next request for this clip tries again.
    if (!p.chunk) {
        log::warning("audio: cannot prepare " + clip->name() + ": " + SDL_GetError());
        return nullptr;
    }
    Mix_Chunk* chunk = p.chunk;
    // Moving the entry hands over the vector's heap buffer without relocating it, so the chunk's
    // pointer into converted stays valid.
    prepared_.emplace(clip.get(), std::move(p));
    return chunk;
}

void SdlMixerBackend::start(int slot, const ClipPtr& clip, float volume, bool loop) {
    Mix_Chunk* chunk = clip ? chunk_for(clip) : nullptr;
    if (!chunk) {
        // Silences whatever the slot played before, so a clip that cannot be prepared does not
        // leave the old sound running.
        Mix_HaltChannel(slot);
        return;
    }
    // Set before playing, so the first samples do not come out at the volume of the slot's
    // previous sound.
    Mix_Volume(slot, mixer_volume(volume));
    // The mixer counts extra repeats: 0 plays once and -1 repeats until halted. Only the first
    // failure is logged.
    if (Mix_PlayChannel(slot, chunk, loop ? -1 : 0) < 0 && !warned_play_) {
        warned_play_ = true;
        log::warning("audio: cannot play " + clip->name() + ": " + Mix_GetError());
    }
}

void SdlMixerBackend::stop(int slot) {
    Mix_HaltChannel(slot);
}

void SdlMixerBackend::set_volume(int slot, float volume) {
    Mix_Volume(slot, mixer_volume(volume));
}

void SdlMixerBackend::set_paused(int slot, bool paused) {
    if (paused) {
        Mix_Pause(slot);
    } else {
        Mix_Resume(slot);
    }
}

int SdlMixerBackend::channel_volume(int slot) const {
    // A volume of -1 asks for the current value without changing it; the result is on the mixer's
    // 0..128 scale.
    return Mix_Volume(slot, -1);
}

bool SdlMixerBackend::channel_playing(int slot) const {
    // A paused channel still counts as playing here, so tell the two apart with channel_paused.
    return Mix_Playing(slot) != 0;
}

bool SdlMixerBackend::channel_paused(int slot) const {
    return Mix_Paused(slot) != 0;
}

}  // namespace manja::audio
