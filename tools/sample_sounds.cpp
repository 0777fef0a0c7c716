// Sound synthesis for the sample data set: triangle tones that fall away, a noise burst, an
// engine that spins up and then hums in a seamless loop, and a short piece of music of our own.
#include "tools/sample_sounds.h"

#include <algorithm>
#include <cmath>

#include "core/resource_archive.h"
#include "sound/acm_encoder.h"

namespace tools {
namespace {

constexpr int kRate = 22050;

// A tone with a straight fall to silence: a triangle wave of `period` samples.
std::vector<int16_t> Tone(int samples, int period, int amplitude) {
  std::vector<int16_t> out;
  for (int i = 0; i < samples; ++i) {
    const int phase = i % period;
    const int triangle = phase < period / 2 ? 4 * phase - period : 3 * period - 4 * phase;
    const int level = amplitude * (samples - i) / samples;
    out.push_back(static_cast<int16_t>(triangle * level / period));
  }
  return out;
}

std::vector<int16_t> Join(std::vector<int16_t> first, const std::vector<int16_t>& second) {
  first.insert(first.end(), second.begin(), second.end());
  return first;
}

// A gunshot: noise from a fixed generator, falling away fast.
std::vector<int16_t> Shot(int samples, int amplitude) {
  std::vector<int16_t> out;
  uint32_t seed = 12345;
  for (int i = 0; i < samples; ++i) {
    seed = seed * 1664525 + 1013904223;
    const int noise = static_cast<int>(seed >> 16) - 32768;
    const int level = amplitude * (samples - i) / samples * (samples - i) / samples;
    out.push_back(static_cast<int16_t>(noise * level / 32768));
  }
  return out;
}

// An engine: an intro whose pitch rises to the hum, then the hum itself, a whole number of
// periods long so that it loops without a click.
constexpr int kEngineIntroFrames = kRate * 2 / 5;
constexpr int kEngineLoopFrames = kRate / 2;
constexpr int kEnginePeriod = 75;  // 294 Hz; 147 periods make the loop

std::vector<int16_t> Engine() {
  std::vector<int16_t> out;
  double phase = 0;
  for (int i = 0; i < kEngineIntroFrames; ++i) {
    const double period = 150.0 - 75.0 * i / kEngineIntroFrames;
    phase += 1.0 / period;
    const double level = 9000.0 * i / kEngineIntroFrames;
    out.push_back(static_cast<int16_t>(level * std::sin(2 * M_PI * phase)));
  }
  for (int i = 0; i < kEngineLoopFrames; ++i) {
    const double hum =
        std::sin(2 * M_PI * i / kEnginePeriod) + 0.3 * std::sin(2 * M_PI * 3 * i / kEnginePeriod);
    out.push_back(static_cast<int16_t>(7000 * hum));
  }
  return out;
}

// A plucked note: a sine with a second harmonic, falling away over its length.
void AddNote(std::vector<double>* track, double start, double seconds, double hz, double level) {
  const size_t first = static_cast<size_t>(start * kRate);
  const size_t count = static_cast<size_t>(seconds * kRate);
  for (size_t i = 0; i < count && first + i < track->size(); ++i) {
    const double t = static_cast<double>(i) / kRate;
    const double envelope = std::exp(-3.0 * t / seconds) * std::min(1.0, t * 200);
    (*track)[first + i] +=
        level * envelope * (std::sin(2 * M_PI * hz * t) + 0.25 * std::sin(4 * M_PI * hz * t));
  }
}

double NoteHz(int semitonesFromA4) { return 440.0 * std::pow(2.0, semitonesFromA4 / 12.0); }

}  // namespace

void AddSampleSounds(ResourceFileWriter* file) {
  const int kSound = core::kResourceKindSound;
  // Interface sounds.
  file->Add("ERRDING", kSound, WriteSoundResource(Tone(kRate / 5, 25, 12000), 1, kRate));
  file->Add("MBUTT0", kSound, WriteSoundResource(Tone(kRate / 25, 18, 9000), 1, kRate));
  file->Add("MENUOP", kSound, WriteSoundResource(Tone(kRate / 8, 30, 10000), 1, kRate));
  file->Add(
      "ENEMBEEP", kSound,
      WriteSoundResource(Join(Join(Tone(kRate / 10, 22, 11000), std::vector<int16_t>(kRate / 20)),
                              Tone(kRate / 10, 22, 11000)),
                         1, kRate));
  file->Add("RADRPING", kSound, WriteSoundResource(Tone(kRate / 3, 14, 9000), 1, kRate));
  // Unit sounds.
  file->Add("TANK14", kSound, WriteSoundResource(Shot(kRate / 4, 20000), 1, kRate));
  file->Add("SCOUT14", kSound, WriteSoundResource(Tone(kRate / 6, 60, 12000), 1, kRate));
  file->Add("TANK1", kSound,
            WriteSoundResource(Engine(), 1, kRate, {kEngineIntroFrames, kEngineLoopFrames, true}));
  // Music: the track's file name.
  file->Add("MENU_MSC", core::kResourceKindFileName, WriteFileNameResource(kSampleMusicFileName));
}

std::vector<uint8_t> BuildSampleMusic() {
  constexpr double kSeconds = 20.0;
  constexpr double kBeat = 0.25;
  std::vector<double> left(static_cast<size_t>(kSeconds * kRate));
  std::vector<double> right(left.size());
  // Four chords, two bars each, as semitones from A4: A minor, F, C, G.
  const int chords[4][3] = {{0, 3, 7}, {-4, 0, 3}, {-9, -5, -2}, {-2, 2, 5}};
  const int pattern[8] = {0, 1, 2, 1, 0, 2, 1, 2};
  int beat = 0;
  for (double at = 0; at + kBeat <= kSeconds; at += kBeat, ++beat) {
    const int* chord = chords[(beat / 16) % 4];
    // The arpeggio on the right, an octave lower on the bar's first beat on the left.
    AddNote(&right, at, kBeat * 2, NoteHz(chord[pattern[beat % 8]]), 5000);
    if (beat % 4 == 0) {
      AddNote(&left, at, kBeat * 4, NoteHz(chord[0] - 12), 7000);
    }
    AddNote(&left, at, kBeat * 2, NoteHz(chord[pattern[(beat + 3) % 8]]), 2000);
  }
  std::vector<int16_t> samples;
  samples.reserve(left.size() * 2);
  const double fadeFrames = kRate * 1.0;
  for (size_t i = 0; i < left.size(); ++i) {
    const double fade = std::min(1.0, static_cast<double>(left.size() - i) / fadeFrames);
    samples.push_back(static_cast<int16_t>(std::clamp(left[i] * fade, -32767.0, 32767.0)));
    samples.push_back(static_cast<int16_t>(std::clamp(right[i] * fade, -32767.0, 32767.0)));
  }
  return sound::EncodeAcmLossless(samples, 2, kRate);
}

}  // namespace tools
