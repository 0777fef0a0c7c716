// The texts of the sample data set: unit values, clan attributes and sound volumes, our own.
#pragma once

#include <string>

namespace tools {

// "ATTRIBS": comment lines, then 15 numbers for each unit type 0 to 140.
std::string SampleUnitValuesText();
// "CLANATRB": clans "Clan ?" and "Clan A" to "Clan I".
std::string SampleClanAttributesText();
// "SOUNDVOL": the volumes of the sample sounds, keyed by resource name in id order.
std::string SampleSoundVolumesText();

}  // namespace tools
