// The audio device on SDL2: one output opened at 22,050 Hz, 16-bit stereo, whose callback (on
// SDL's audio thread) mixes the buffers. SDL converts for hardware that wants another format;
// where no output opens the game runs silent. SDL never loses a buffer.
#pragma once

#include <cstdint>

#include "os/audio_device.h"

namespace os {

class SdlAudioDevice : public AudioDevice {
 public:
  SdlAudioDevice() = default;
  ~SdlAudioDevice() override;

 protected:
  bool OpenOutput() override;
  void CloseOutput() override;

 private:
  static void Fill(void* self, uint8_t* stream, int length);

  uint32_t device_ = 0;
};

}  // namespace os
