// Sound files for `qor2data encode-sound` and `decode-sound`: raw 16-bit little-endian PCM to and
// from the compressed sound format of music and tag files.
#pragma once

#include <string>

namespace tools {

// Encodes without loss. False with `error` filled when the input cannot be read, is no whole
// number of frames, the channels are not 1 or 2 or the rate is outside 1,000 to 65,535 Hz (the
// header holds 16 bits), or the output cannot be written.
bool EncodeSoundFile(const std::string& rawPath, const std::string& outPath, int rate, int channels,
                     std::string* error);

// Decodes the whole stream; `facts` gets one line on its channels, rate, samples and length.
// False with `error` filled when the header is refused, a block fails, the data ends before the
// sample count, or a file cannot be read or written; what decoded is written all the same.
bool DecodeSoundFile(const std::string& inPath, const std::string& rawPath, std::string* facts,
                     std::string* error);

}  // namespace tools
