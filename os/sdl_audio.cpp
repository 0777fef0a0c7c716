// SDL2 audio output.
#include "os/sdl_audio.h"

#include <SDL.h>

#include <cstdio>

namespace os {
namespace {

// Opens an SDL output that calls back for samples whenever it needs more, and each callback mixes
// straight into SDL's buffer under the device mutex.
constexpr int kDeviceFrames = 512;  // about 23 ms a callback

}  // namespace

// Called here because CloseOutput of this class can no longer be reached once the base destructor
// runs.
SdlAudioDevice::~SdlAudioDevice() { Shutdown(); }

bool SdlAudioDevice::OpenOutput() {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    std::fprintf(stderr, "SDL audio: %s; playing without sound\n", SDL_GetError());
    return false;
  }
  SDL_AudioSpec wanted = {};
  wanted.freq = kAudioOutputRate;
  wanted.format = AUDIO_S16SYS;
  wanted.channels = kAudioOutputChannels;
  wanted.samples = kDeviceFrames;
  wanted.callback = Fill;
  wanted.userdata = this;
  SDL_AudioSpec obtained = {};
  device_ = SDL_OpenAudioDevice(nullptr, 0, &wanted, &obtained, 0);
  if (device_ == 0) {
    std::fprintf(stderr, "SDL audio: %s; playing without sound\n", SDL_GetError());
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
  }
  // SDL opens a device paused, so no callback comes before this.
  SDL_PauseAudioDevice(device_, 0);
  return true;
}

void SdlAudioDevice::CloseOutput() {
  SDL_CloseAudioDevice(device_);  // waits for a running callback
  device_ = 0;
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlAudioDevice::Fill(void* self, uint8_t* stream, int length) {
  auto* device = static_cast<SdlAudioDevice*>(self);
  // Closing waits for this callback, so a thread that closes the output must not hold this mutex.
  std::lock_guard<std::mutex> lock(device->Mutex());
  // Bytes become stereo frames of two 16-bit samples: 2,048 / 4 = 512.
  device->Mixer().Mix(reinterpret_cast<int16_t*>(stream),
                      static_cast<size_t>(length) / (2 * kAudioOutputChannels));
}

}  // namespace os
