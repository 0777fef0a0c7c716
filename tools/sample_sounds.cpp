// Sound synthesis for the sample data set: tones that fall away, noise bursts and explosions,
// engines that spin up and then hum in a seamless loop, and short pieces of music of our own.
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

std::vector<int16_t> Engine(int period, int level) {
  std::vector<int16_t> out;
  double phase = 0;
  for (int i = 0; i < kEngineIntroFrames; ++i) {
    phase += 1.0 / (2.0 * period - static_cast<double>(period) * i / kEngineIntroFrames);
    out.push_back(static_cast<int16_t>(level * 9 / 7.0 * i / kEngineIntroFrames * std::sin(2 * M_PI * phase)));
  }
  for (int i = 0; i < kEngineLoopFrames; ++i) {
    const double hum = std::sin(2 * M_PI * i / period) + 0.3 * std::sin(2 * M_PI * 3 * i / period);
    out.push_back(static_cast<int16_t>(level * hum));
  }
  return out;
}

// The engine winding down: its pitch halves and it fades out.
std::vector<int16_t> WindDown(int period, int level) {
  constexpr int kFrames = kRate / 2;
  std::vector<int16_t> out;
  double phase = 0;
  for (int i = 0; i < kFrames; ++i) {
    phase += 1.0 / (period + static_cast<double>(period) * i / kFrames);
    const double fade = 1.0 - static_cast<double>(i) / kFrames;
    out.push_back(static_cast<int16_t>(level * fade * std::sin(2 * M_PI * phase)));
  }
  return out;
}

// Noise through a one-pole low-pass (smaller `smoothing`, duller), falling away, over a low thump.
std::vector<int16_t> Explosion(int samples, int amplitude, double smoothing, double thumpHz) {
  std::vector<int16_t> out;
  uint32_t seed = 777;
  double low = 0;
  for (int i = 0; i < samples; ++i) {
    seed = seed * 1664525 + 1013904223;
    const double noise = (static_cast<double>(seed >> 16) - 32768.0) / 32768.0;
    low += (noise - low) * smoothing;
    const double t = static_cast<double>(i) / kRate;
    const double rest = 1.0 - static_cast<double>(i) / samples;
    const double value =
        amplitude * rest * rest * (low * 2.5 + 0.6 * std::sin(2 * M_PI * thumpHz * t) * std::exp(-6 * t));
    out.push_back(static_cast<int16_t>(std::clamp(value, -32767.0, 32767.0)));
  }
  return out;
}

// Footsteps: two soft thuds in half a second, looping.
std::vector<int16_t> Footsteps() {
  std::vector<int16_t> step = Explosion(kRate / 10, 6000, 0.08, 90);
  step.resize(kRate / 4);
  return Join(step, step);
}

// A short bright blip at a pitch of its own: the interface sounds.
std::vector<int16_t> Blip(double hz) {
  constexpr int kFrames = kRate / 12;
  std::vector<int16_t> out;
  for (int i = 0; i < kFrames; ++i) {
    const double rest = 1.0 - static_cast<double>(i) / kFrames;
    out.push_back(static_cast<int16_t>(9000 * rest * std::sin(2 * M_PI * hz * i / kRate)));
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

// The arpeggios of a tune: a chord for every 16 beats, its notes in a pattern on the right, its
// root an octave lower on every bar's first beat on the left. Chords as semitones from A4.
void AddArpeggios(std::vector<double>* left, std::vector<double>* right, double beat,
                  const int (*chords)[3], int chordCount) {
  const int pattern[8] = {0, 1, 2, 1, 0, 2, 1, 2};
  const double seconds = static_cast<double>(left->size()) / kRate;
  int n = 0;
  for (double at = 0; at + beat <= seconds; at += beat, ++n) {
    const int* chord = chords[(n / 16) % chordCount];
    AddNote(right, at, beat * 2, NoteHz(chord[pattern[n % 8]]), 5000);
    if (n % 4 == 0) {
      AddNote(left, at, beat * 4, NoteHz(chord[0] - 12), 7000);
    }
    AddNote(left, at, beat * 2, NoteHz(chord[pattern[(n + 3) % 8]]), 2000);
  }
}

// Both sides as 22,050 Hz stereo, fading out over the last `fadeSeconds`.
std::vector<uint8_t> EncodeStereo(const std::vector<double>& left, const std::vector<double>& right,
                                  double fadeSeconds) {
  std::vector<int16_t> samples;
  samples.reserve(left.size() * 2);
  const double fadeFrames = kRate * fadeSeconds;
  for (size_t i = 0; i < left.size(); ++i) {
    const double fade = std::min(1.0, static_cast<double>(left.size() - i) / fadeFrames);
    samples.push_back(static_cast<int16_t>(std::clamp(left[i] * fade, -32767.0, 32767.0)));
    samples.push_back(static_cast<int16_t>(std::clamp(right[i] * fade, -32767.0, 32767.0)));
  }
  return sound::EncodeAcmLossless(samples, 2, kRate);
}

std::vector<double> Silence(double seconds) { return std::vector<double>(static_cast<size_t>(seconds * kRate)); }

std::vector<uint8_t> GameTrack() {
  std::vector<double> left = Silence(12);
  std::vector<double> right = Silence(12);
  // D minor, B flat, F, C.
  const int chords[4][3] = {{-7, -4, 0}, {-11, -7, -4}, {-4, 0, 3}, {-9, -5, -2}};
  AddArpeggios(&left, &right, 0.3, chords, 4);
  return EncodeStereo(left, right, 1.0);
}

// Win: a rising major arpeggio, then its chord held. Lose: a slow falling minor line.
std::vector<uint8_t> WinSting() {
  std::vector<double> left = Silence(4);
  std::vector<double> right = Silence(4);
  const int rising[] = {3, 7, 10, 15, 19};
  for (int i = 0; i < 5; ++i) {
    AddNote(i % 2 == 0 ? &left : &right, 0.15 * i, 1.0, NoteHz(rising[i]), 7000);
  }
  for (int note : {3, 7, 10, 15}) {
    AddNote(&left, 0.9, 3.0, NoteHz(note), 3500);
    AddNote(&right, 0.9, 3.0, NoteHz(note), 3500);
  }
  return EncodeStereo(left, right, 0.5);
}

std::vector<uint8_t> LoseSting() {
  std::vector<double> left = Silence(4);
  std::vector<double> right = Silence(4);
  const int falling[] = {0, -2, -4, -5};
  for (int i = 0; i < 4; ++i) {
    AddNote(&right, 0.7 * i, 1.4, NoteHz(falling[i]), 6000);
    AddNote(&left, 0.7 * i, 1.4, NoteHz(falling[i] - 12), 5000);
  }
  return EncodeStereo(left, right, 0.8);
}

// A hit: one loud low chord and a burst of noise. A swell: a chord that grows for five seconds.
std::vector<uint8_t> HitTag() {
  std::vector<double> left = Silence(2.5);
  std::vector<double> right = Silence(2.5);
  for (int note : {-24, -12, -9, -5}) {
    AddNote(&left, 0, 2.4, NoteHz(note), 6000);
    AddNote(&right, 0, 2.4, NoteHz(note + 12), 4000);
  }
  const std::vector<int16_t> burst = Explosion(kRate / 2, 9000, 0.3, 60);
  for (size_t i = 0; i < burst.size(); ++i) {
    left[i] += burst[i];
    right[i] += burst[i];
  }
  return EncodeStereo(left, right, 0.5);
}

std::vector<uint8_t> SwellTag() {
  std::vector<double> left = Silence(6);
  std::vector<double> right = Silence(6);
  const int chord[] = {-12, -5, 0, 3};
  for (size_t i = 0; i < left.size(); ++i) {
    const double t = static_cast<double>(i) / kRate;
    const double grow = std::min(1.0, t / 5.0);
    double value = 0;
    for (int note : chord) {
      value += std::sin(2 * M_PI * NoteHz(note) * t);
    }
    left[i] = 4000 * grow * grow * value;
    right[i] = 4000 * grow * grow * value * (0.8 + 0.2 * std::sin(2 * M_PI * 0.5 * t));
  }
  return EncodeStereo(left, right, 1.0);
}

// The file each music and tag id names. Only some are written.
struct MusicFileName {
  const char* resource;
  const char* file;
};
constexpr MusicFileName kMusicFileNames[] = {
    {"MENU_MSC", kSampleMusicFileName}, {"HMN1_MSC", "GAME1.ACM"}, {"HMN2_MSC", "GAME2.ACM"},
    {"HMN3_MSC", "GAME3.ACM"},   {"HMN4_MSC", "GAME4.ACM"},   {"HMN5_MSC", "GAME5.ACM"},
    {"HMN6_MSC", "GAME6.ACM"},   {"HMN7_MSC", "GAME7.ACM"},   {"WIND_1", "WIND1.ACM"},
    {"WIND_2", "WIND2.ACM"},     {"WIND_3", "WIND3.ACM"},     {"ALN1_MSC", "ALIEN1.ACM"},
    {"ALN2_MSC", "ALIEN2.ACM"},  {"ALN3_MSC", "ALIEN3.ACM"},  {"ALN4_MSC", "ALIEN4.ACM"},
    {"ALN5_MSC", "ALIEN5.ACM"},  {"ALN6_MSC", "ALIEN6.ACM"},  {"WINR_MSC", "WIN.ACM"},
    {"LOSE_MSC", "LOSE.ACM"},    {"HIT1_TAG", "HIT1.ACM"},    {"HIT2_TAG", "HIT2.ACM"},
    {"HIT3_TAG", "HIT3.ACM"},    {"SWL1_TAG", "SWELL1.ACM"},  {"SWL2_TAG", "SWELL2.ACM"},
    {"SWL3_TAG", "SWELL3.ACM"},  {"SWL4_TAG", "SWELL4.ACM"},  {"SWL5_TAG", "SWELL5.ACM"},
    {"LSW1_TAG", "LSWELL1.ACM"}, {"TEN1_TAG", "TENSE1.ACM"},  {"TEN2_TAG", "TENSE2.ACM"},
    {"TEN3_TAG", "TENSE3.ACM"},  {"TEN4_TAG", "TENSE4.ACM"},  {"ACT1_TAG", "ACTION1.ACM"},
    {"ACT2_TAG", "ACTION2.ACM"},
};

// The interface sounds: each a blip of its own pitch, clear of the other sounds' pitches, so that
// a recording tells them apart.
struct InterfaceBlip {
  const char* name;
  double hz;
};
constexpr InterfaceBlip kInterfaceBlips[] = {
    {"NHUMN0", 424},  {"NCOMP0", 476},  {"NNONE0", 535},  {"NCLAN0", 601},  {"NCANC0", 676},
    {"NDONE0", 805},  {"CCHOS0", 1077}, {"CCRIM0", 1142}, {"CVONG0", 1283}, {"CAYER0", 1360},
    {"CMUSA0", 1441}, {"CSACR0", 1528}, {"CKNIG0", 1717}, {"CAXIS0", 1820}, {"CRAND0", 1929},
    {"CCANC0", 2045}, {"CHELP0", 2167}, {"CDONE0", 2297}, {"PSELW0", 2435}, {"PSELM0", 2581},
    {"PCANC0", 2736}, {"PDONE0", 2900}, {"KCARG0", 3074},
};

}  // namespace

void AddSampleSounds(ResourceFileWriter* file) {
  const int kSound = core::kResourceKindSound;
  const auto add = [&](const char* name, const std::vector<int16_t>& samples) {
    file->Add(name, kSound, WriteSoundResource(samples, 1, kRate));
  };
  const auto addLooped = [&](const char* name, const std::vector<int16_t>& engine) {
    file->Add(name, kSound,
              WriteSoundResource(engine, 1, kRate, {kEngineIntroFrames, kEngineLoopFrames, true}));
  };
  // Interface sounds.
  add("ERRDING", Tone(kRate / 5, 25, 12000));
  add("MBUTT0", Tone(kRate / 25, 18, 9000));
  add("MENUOP", Tone(kRate / 8, 30, 10000));
  add("ENEMBEEP", Join(Join(Tone(kRate / 10, 22, 11000), std::vector<int16_t>(kRate / 20)),
                       Tone(kRate / 10, 22, 11000)));
  add("RADRPING", Tone(kRate / 3, 14, 9000));
  for (const InterfaceBlip& blip : kInterfaceBlips) {
    add(blip.name, Blip(blip.hz));
  }
  // Unit sounds: the tank, the scout (on land and, one id on, on water), infantry, and where a
  // shot lands. The engines' loop periods divide the loop's length.
  addLooped("TANK1", Engine(75, 7000));
  addLooped("TANK5", Engine(63, 8000));
  add("TANK7", WindDown(63, 7000));
  add("TANK14", Shot(kRate / 4, 20000));
  add("TANK15", Join(Tone(kRate / 10, 20, 12000), Shot(kRate / 10, 9000)));
  add("TANK16", Explosion(kRate * 4 / 5, 16000, 0.12, 45));
  addLooped("SCOUT1", Engine(105, 5000));
  addLooped("SCOUT2", Engine(147, 5000));
  addLooped("SCOUT5", Engine(49, 6000));
  addLooped("SCOUT6", Engine(63, 6000));
  add("SCOUT7", WindDown(49, 5000));
  add("SCOUT8", WindDown(63, 5000));
  add("SCOUT14", Tone(kRate / 6, 60, 12000));
  add("SCOUT15", Tone(kRate / 8, 16, 11000));
  add("SCOUT16", Explosion(kRate * 3 / 5, 14000, 0.2, 60));
  const std::vector<int16_t> steps = Footsteps();
  file->Add("INFAN5", kSound,
            WriteSoundResource(steps, 1, kRate, {0, static_cast<uint32_t>(steps.size()), true}));
  add("INFAN14", Shot(kRate / 8, 16000));
  add("INFAN15", Tone(kRate / 10, 40, 8000));
  add("INFAN16", Explosion(kRate / 3, 9000, 0.3, 120));
  add("EMPTYLND", Explosion(kRate / 4, 10000, 0.06, 70));
  add("EMPTYWTR", Explosion(kRate * 2 / 5, 9000, 0.5, 40));
  // Music and tags: the files their ids name.
  for (const MusicFileName& music : kMusicFileNames) {
    file->Add(music.resource, core::kResourceKindFileName, WriteFileNameResource(music.file));
  }
}

std::vector<uint8_t> BuildSampleMusic() {
  std::vector<double> left = Silence(20);
  std::vector<double> right = Silence(20);
  // A minor, F, C, G.
  const int chords[4][3] = {{0, 3, 7}, {-4, 0, 3}, {-9, -5, -2}, {-2, 2, 5}};
  AddArpeggios(&left, &right, 0.25, chords, 4);
  return EncodeStereo(left, right, 1.0);
}

std::vector<SampleMusicFile> BuildSampleMusicFiles() {
  std::vector<SampleMusicFile> files;
  files.push_back({kSampleMusicFileName, BuildSampleMusic()});
  files.push_back({"GAME1.ACM", GameTrack()});
  files.push_back({"WIN.ACM", WinSting()});
  files.push_back({"LOSE.ACM", LoseSting()});
  files.push_back({"HIT1.ACM", HitTag()});
  files.push_back({"SWELL1.ACM", SwellTag()});
  return files;
}

}  // namespace tools
