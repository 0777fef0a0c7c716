// Key-table changes of the layouts, Caps Lock per layout, dead keys and KeyboardGetKey.
#include "platform/keyboard_layouts.h"

#include <initializer_list>

#include "platform/keyboard.h"
#include "platform/keyboard_state.h"

namespace platform {
namespace {

constexpr int kLayoutCount = 5;
constexpr int16_t kNone = -1;

struct KeyChange {
  uint8_t key;
  KeyCodes codes;  // plain, Shift, left Alt, right Alt, Ctrl
};

// clang-format off
// Layout 1, French.
constexpr KeyChange kFrench[] = {
    {2, {38, 49, kNone, kNone, kNone}},     {3, {233, 50, kNone, 152, kNone}},
    {4, {34, 51, kNone, 35, kNone}},        {5, {39, 52, kNone, 123, kNone}},
    {6, {40, 53, kNone, 91, kNone}},        {7, {150, 54, kNone, 166, kNone}},
    {8, {232, 55, kNone, 96, kNone}},       {9, {95, 56, kNone, 92, kNone}},
    {10, {231, 57, kNone, 136, kNone}},     {11, {224, 48, kNone, 64, kNone}},
    {12, {41, 176, kNone, 93, kNone}},      {13, {61, 43, kNone, 125, kNone}},
    {16, {97, 65, 286, 286, 1}},            {17, {122, 90, 300, 300, 26}},
    {26, {136, 168, kNone, kNone, kNone}},  {27, {36, 163, kNone, 164, kNone}},
    {30, {113, 81, 272, 272, 17}},          {39, {109, 77, 306, 306, 13}},
    {40, {249, 37, kNone, kNone, kNone}},   {41, {178, kNone, kNone, kNone, kNone}},
    {43, {42, 181, kNone, kNone, kNone}},   {44, {119, 87, 273, 273, 23}},
    {50, {44, 63, kNone, kNone, kNone}},    {51, {59, 46, kNone, kNone, kNone}},
    {52, {58, 47, kNone, kNone, kNone}},    {53, {33, 167, kNone, kNone, kNone}},
    {86, {60, 62, kNone, kNone, kNone}},
};

// Layout 2, German.
constexpr KeyChange kGerman[] = {
    {3, {50, 34, kNone, 178, kNone}},       {4, {51, 167, kNone, 179, kNone}},
    {7, {54, 38, kNone, kNone, kNone}},     {8, {55, 166, kNone, 123, kNone}},
    {9, {56, 40, kNone, 91, kNone}},        {10, {57, 41, kNone, 93, kNone}},
    {11, {48, 61, kNone, 125, kNone}},      {12, {223, 63, kNone, 92, kNone}},
    {13, {180, 96, kNone, kNone, kNone}},   {16, {113, 81, 272, 64, 17}},
    {21, {122, 90, 300, 300, 26}},          {26, {252, 220, kNone, kNone, kNone}},
    {27, {43, 42, kNone, 152, kNone}},      {39, {246, 214, kNone, kNone, kNone}},
    {40, {228, 196, kNone, kNone, kNone}},  {41, {136, 186, kNone, kNone, kNone}},
    {43, {35, 39, kNone, kNone, kNone}},    {44, {121, 89, 277, 277, 25}},
    {50, {109, 77, 306, 181, 13}},          {51, {44, 59, kNone, kNone, kNone}},
    {52, {46, 58, kNone, kNone, kNone}},    {53, {150, 151, kNone, kNone, kNone}},
    {55, {215, 215, kNone, kNone, kNone}},  {83, {339, 44, kNone, 419, 403}},
    {86, {60, 62, kNone, 166, kNone}},      {181, {247, 247, kNone, kNone, 3}},
};

// Shared by layouts 3 and 4, applied before their own changes. Key 0 is produced by no key.
constexpr KeyChange kItalianSpanish[] = {
    {0, {96, 126, kNone, kNone, kNone}},    {8, {55, 47, kNone, kNone, kNone}},
    {9, {56, 40, kNone, kNone, kNone}},     {10, {57, 41, kNone, kNone, kNone}},
    {11, {48, 61, kNone, kNone, kNone}},    {27, {43, 42, kNone, 93, kNone}},
    {51, {44, 59, kNone, kNone, kNone}},    {52, {46, 58, kNone, kNone, kNone}},
    {53, {45, 95, kNone, kNone, kNone}},    {86, {60, 62, kNone, kNone, kNone}},
};

// Layout 3, Italian.
constexpr KeyChange kItalian[] = {
    {2, {49, 33, kNone, kNone, kNone}},     {3, {50, 34, kNone, kNone, kNone}},
    {4, {51, 163, kNone, kNone, kNone}},    {7, {54, 38, kNone, kNone, kNone}},
    {12, {39, 63, kNone, kNone, kNone}},    {13, {236, 94, kNone, kNone, kNone}},
    {26, {232, 233, kNone, 91, kNone}},     {39, {242, 231, kNone, 64, kNone}},
    {40, {224, 176, kNone, 35, kNone}},     {41, {92, 124, kNone, kNone, kNone}},
    {43, {249, 167, kNone, kNone, kNone}},
};

// Layout 4, Spanish.
constexpr KeyChange kSpanish[] = {
    {2, {49, 33, kNone, 124, kNone}},       {3, {50, 34, kNone, 64, kNone}},
    {4, {51, 149, kNone, 35, kNone}},       {7, {54, 38, kNone, 172, kNone}},
    {12, {146, 63, kNone, kNone, kNone}},   {13, {161, 191, kNone, kNone, kNone}},
    {26, {96, 94, kNone, 91, kNone}},       {39, {241, 209, kNone, kNone, kNone}},
    {40, {168, 180, kNone, 123, kNone}},    {41, {176, 170, kNone, 92, kNone}},
    {43, {231, 199, kNone, 125, kNone}},
};
// clang-format on

template <size_t N>
void Apply(KeyCodeTable& table, const KeyChange (&changes)[N]) {
  for (const KeyChange& change : changes) {
    table[change.key] = change.codes;
  }
}

enum Accent { kGrave, kAcute, kCircumflex, kDiaeresis, kNoAccent };

// Composed characters by accent, for a e i o u.
constexpr int kComposed[4][5] = {
    {224, 232, 236, 242, 249},
    {225, 233, 237, 243, 250},
    {226, 234, 238, 244, 251},
    {228, 235, 239, 246, 252},
};

// The accent a key makes as a dead key in the current layout, by whether its event has Shift.
Accent DeadKeyAccent(int layout, uint8_t key, bool shift) {
  switch (layout) {
    case 1:
      if (key == 26) return shift ? kDiaeresis : kCircumflex;
      break;
    case 2:
      if (key == 13) return shift ? kGrave : kAcute;
      if (key == 41 && !shift) return kCircumflex;
      break;
    case 4:
      if (key == 26) return shift ? kCircumflex : kGrave;
      if (key == 40) return shift ? kDiaeresis : kAcute;
      break;
    default:
      break;
  }
  return kNoAccent;
}

// 0 to 4 for the keys of a e i o u, else -1.
int VowelIndex(int layout, uint8_t key) {
  if (key == (layout == 1 ? 16 : 30)) return 0;
  switch (key) {
    case 18: return 1;
    case 23: return 2;
    case 24: return 3;
    case 22: return 4;
    default: return -1;
  }
}

// The letter keys of layouts 0, 3 and 4, on which Caps Lock inverts Shift.
bool IsLetterKey(uint8_t key) {
  return (key >= 16 && key <= 25) || (key >= 30 && key <= 38) || (key >= 44 && key <= 50);
}

bool IsShiftKey(uint8_t key) { return key == kKeyLeftShift || key == kKeyRightShift; }

int Next(int index) { return (index + 1) % kRawRingSize; }

// Caps Lock as the layout has it: in layouts 1 and 2 a held left Shift on every key, in the
// others an inverted Shift on the letter keys.
RawKeyEvent WithCapsLock(int layout, RawKeyEvent event) {
  if ((event.flags & kRawCaps) == 0) {
    return event;
  }
  if (layout == 1 || layout == 2) {
    event.flags |= kRawLeftShift;
  } else if (IsLetterKey(event.key)) {
    event.flags = InvertShift(event.flags);
  }
  return event;
}

}  // namespace

void KeyboardSetLayout(int layout) {
  if (layout < 0 || layout >= kLayoutCount) {
    return;
  }
  KeyboardState& state = Keyboard();
  state.table = BaseKeyCodeTable();
  switch (layout) {
    case 1:
      Apply(state.table, kFrench);
      break;
    case 2:
      Apply(state.table, kGerman);
      break;
    case 3:
      Apply(state.table, kItalianSpanish);
      Apply(state.table, kItalian);
      break;
    case 4:
      Apply(state.table, kItalianSpanish);
      Apply(state.table, kSpanish);
      break;
    default:
      break;
  }
  state.layout = layout;
}

int KeyboardGetLayout() { return Keyboard().layout; }

int KeyboardGetKey() {
  KeyboardState& state = Keyboard();
  if (!state.started || state.read == state.write) {
    return -1;
  }
  RawKeyEvent event = WithCapsLock(state.layout, state.ring[state.read]);
  Accent accent = DeadKeyAccent(state.layout, event.key, (event.flags & kRawShift) != 0);
  if (accent != kNoAccent) {
    // The dead key waits for the next key other than Shift.
    int index = Next(state.read);
    bool direct = true;
    while (index != state.write && IsShiftKey(state.ring[index].key)) {
      index = Next(index);
      direct = false;
    }
    if (index == state.write) {
      return -1;
    }
    RawKeyEvent following = state.ring[index];
    if (direct) {
      // Shift still held from the dead key does not make the vowel a capital.
      following.flags &= static_cast<uint16_t>(~kRawShift);
    }
    int vowel = VowelIndex(state.layout, following.key);
    if (vowel >= 0) {
      state.read = Next(index);
      return kComposed[accent][vowel] - ((following.flags & kRawShift) != 0 ? 32 : 0);
    }
    // Not a vowel: the dead key gives its own character and the next key stays queued.
  }
  state.read = Next(state.read);
  return KeyboardLookup(event);
}

}  // namespace platform
