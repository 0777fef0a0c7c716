// The sample voices, spoken or synthesised.
#include "tools/sample_voices.h"

#include <cmath>
#include <optional>

#include "core/resource_archive.h"
#include "core/resource_names.h"
#include "os/run_program.h"
#include "tools/wave_file.h"

namespace tools {
namespace {

// Turns a fixed table of lines into sound resources. AddSampleVoices walks the table and hands
// each line to a speaker function, which is either the outside speech program or the tone
// generator. SpeakLine falls back on the tones when the program's answer is unusable, so a caller
// gets samples either way. Speakers and writer share one format, mono at kRate, and nothing
// converts between rates.
constexpr int kRate = 22050;
constexpr size_t kMaxSpeechBytes = 4 << 20;  // a line is a few seconds: 88 KB a second

}  // namespace

const std::vector<SampleVoiceLine>& SampleVoiceLines() {
  // Built on the first call and kept until the program ends, so callers may hold the reference.
  static const std::vector<SampleVoiceLine> lines = {
      // A selected unit tells what it does: 1982 to 1996.
      {1982, "Awaiting orders.", "en-gb", 40},
      {1983, "Standing by.", "en-gb", 40},
      {1984, "Construction under way.", "en-gb", 40},
      {1985, "No movement left this turn.", "en-gb", 40},
      {1986, "Unit damaged.", "en-gb", 40},
      {1987, "Unit critically damaged.", "en-gb", 40},
      {1988, "Ready.", "en-gb", 40},
      {1989, "Under construction.", "en-gb", 40},
      {1990, "Still being built.", "en-gb", 40},
      {1991, "Ready to be placed.", "en-gb", 40},
      {1992, "Clearing the site.", "en-gb", 40},
      {1993, "Laying mines.", "en-gb", 40},
      {1994, "Lifting mines.", "en-gb", 40},
      {1995, "Attacking.", "en-gb", 40},
      {1996, "On your command.", "en-gb", 40},
      {2031, "Twenty seconds left.", "en-gb", 40},
      {2033, "Victory is ours.", "en-gb", 35},
      // The first clan's units when selected: in a panic, at ease, spoiling for a fight.
      {2135, "We are under fire!", "en-us", 60},
      {2136, "Get us out of here!", "en-us", 60},
      {2137, "Yes, commander?", "en-us", 50},
      {2138, "Orders?", "en-us", 50},
      {2139, "Point us at the enemy.", "en-us", 45},
      {2140, "Ready to fight.", "en-us", 45},
      // The second clan's.
      {2141, "Help us, commander!", "en-gb-scotland", 65},
      {2142, "We cannot hold!", "en-gb-scotland", 65},
      {2143, "Reporting.", "en-gb-scotland", 45},
      {2144, "Awaiting your word.", "en-gb-scotland", 45},
      {2145, "Let them come.", "en-gb-scotland", 35},
      {2146, "Give the order.", "en-gb-scotland", 35},
  };
  return lines;
}

std::vector<int16_t> SyntheticVoice(const SampleVoiceLine& line) {
  // 45 ms a character, rounded down to 992 samples: "Ready." has six characters and lasts 5,952
  // samples, about 0.27 s.
  constexpr int kLetterFrames = kRate * 45 / 1000;
  std::vector<int16_t> samples;
  // Counted in cycles and carried from letter to letter, so the buzz does not jump when the pitch
  // changes.
  double phase = 0;
  // Seeded by the id, so a line's noise is the same on every run.
  uint32_t seed = static_cast<uint32_t>(line.id);
  for (const char* letter = line.text; *letter != '\0'; ++letter) {
    // Setting this bit makes capitals lower case and leaves spaces and the table's punctuation
    // outside a to z, where they become silence of full length.
    const char c = static_cast<char>(*letter | 0x20);
    const bool vowel = c == 'a' || c == 'e' || c == 'i' || c == 'o' || c == 'u';
    const bool sounding = c >= 'a' && c <= 'z';
    // The letter adds 0 to 36 Hz: 'a' is 97, 97 % 7 is 6, so at pitch 40 it buzzes at 90 + 40 + 36
    // = 166 Hz.
    const double hz = 90.0 + line.pitch + (c % 7) * 6.0;
    for (int i = 0; i < kLetterFrames; ++i) {
      double value = 0;
      if (vowel) {
        phase += hz / kRate;
        // A buzz with two vowel-like peaks above it.
        value = 5000 * std::sin(2 * M_PI * phase) + 2500 * std::sin(2 * M_PI * phase * (5 + c % 3)) +
                1200 * std::sin(2 * M_PI * phase * (14 + c % 5));
      } else if (sounding) {
        seed = seed * 1664525 + 1013904223;
        // The upper 16 bits, centred on zero and divided by 16, give consonants a hiss within
        // 2,048 either way, quieter than the vowels' limit of 8,700.
        value = (static_cast<int>(seed >> 16) - 32768) / 16.0;
      }
      // Each letter swells and fades, so they do not click into each other.
      value *= std::sin(M_PI * i / kLetterFrames);
      samples.push_back(static_cast<int16_t>(value));
    }
  }
  return samples;
}

std::vector<int16_t> SpeakLine(const std::string& program, const SampleVoiceLine& line) {
  const std::optional<std::vector<uint8_t>> wave =
      os::RunProgramOutput({program, "--stdout", "-v", line.voice, "-p",
                            std::to_string(line.pitch), "-s", "150", line.text},
                           kMaxSpeechBytes);
  WaveSound sound;
  std::string error;
  // The order matters: the output is read only if the program gave any, and the sound's fields
  // only once it has parsed. Another rate is refused because the resource is labelled kRate and
  // would play at the wrong speed.
  if (!wave || !ReadWave(*wave, &sound, &error) || sound.rate != kRate || sound.channels != 1 ||
      sound.samples.empty()) {
    return SyntheticVoice(line);
  }
  return sound.samples;
}

std::vector<int16_t> SpokenVoice(const SampleVoiceLine& line) { return SpeakLine("espeak-ng", line); }

// The speaker is called once a line, in table order, and must return mono samples at kRate, since
// the header is written with those values unchecked.
void AddSampleVoices(ResourceFileWriter* file, const VoiceSpeaker& speak) {
  for (const SampleVoiceLine& line : SampleVoiceLines()) {
    file->Add(core::ResourceName(line.id), core::kResourceKindSound,
              WriteSoundResource(speak(line), 1, kRate));
  }
}

}  // namespace tools
