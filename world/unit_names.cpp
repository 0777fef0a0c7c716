// A unit's name, its display name with the upgrade mark, and its renaming.
#include "world/unit_names.h"

#include <cstdio>

#include "world/team_unit_values.h"
#include "world/unit.h"
#include "world/unit_values.h"

namespace world {
namespace {

// Puts together the text shown for a unit. GetDisplayName takes the number from UpgradeMark, has
// RomanNumeral write it, and appends GetName, which falls back to type and serial number when no
// name was set. Teams from kPlayerTeams on show the name without a mark.
constexpr int kPercentPerMark = 20;

}  // namespace

std::string RomanNumeral(int number) {
  std::string text;
  if (number < 1) {
    return text;
  }
  text.append(static_cast<size_t>(number / 1000), 'M');
  // Hundreds, tens and units, each with its one, five and ten letters.
  static constexpr char kLetters[3][3] = {{'C', 'D', 'M'}, {'X', 'L', 'C'}, {'I', 'V', 'X'}};
  // For 1994 the M is already written; the digits 9, 9 and 4 then add CM, XC and IV.
  int divisor = 100;
  for (const auto& letters : kLetters) {
    int digit = number / divisor % 10;
    divisor /= 10;
    if (digit == 9) {
      text += letters[0];
      text += letters[2];
      continue;
    }
    if (digit >= 5) {
      text += letters[1];
      digit -= 5;
    }
    if (digit == 4) {
      text += letters[0];
      text += letters[1];
    } else {
      text.append(static_cast<size_t>(digit), letters[0]);
    }
  }
  return text;
}

int UpgradeMark(const UNITINFO& unit) {
  const UnitValues* own = unit.BaseValues();
  const UnitValues* neutral = teamUnitValues[kNeutralTeam].Base(unit.unit_type);
  int gain = 0;
  if (own != nullptr && neutral != nullptr) {
    for (int attribute = 0; attribute < kUpgradeableAttributes; ++attribute) {
      const int base = neutral->GetValuePtr(attribute);
      const int value = own->GetValuePtr(attribute);
      // Values of 0 or less are skipped, which also avoids dividing by zero. A value of 12 over a
      // base of 10 adds 20 percent, and 8 takes 20 away.
      if (base > 0 && value > 0) {
        gain += value * 100 / base - 100;
      }
    }
  }
  // A gain of 19 gives mark 1, 20 gives 2 and 45 gives 3; no gain or a loss gives 1.
  return (gain > 0 ? gain : 1) / kPercentPerMark + 1;
}

std::string UNITINFO::GetName() const {
  if (!name.empty()) {
    return name;
  }
  char text[64];
  std::snprintf(text, sizeof(text), "%s %i", UnitTypeName(unit_type), unit_id);
  return text;
}

std::string UNITINFO::GetDisplayName() const {
  if (team >= kPlayerTeams) {
    return GetName();
  }
  return "Mk " + RomanNumeral(UpgradeMark(*this)) + " " + GetName();
}

void UNITINFO::SetName(const char* text) { name = text != nullptr ? text : ""; }

}  // namespace world
