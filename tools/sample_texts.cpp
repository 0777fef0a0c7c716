// Sample texts. Lines end in LF here; the resource writer stores them with CR LF.
#include "tools/sample_texts.h"

namespace tools {
namespace {

// Turns, cost per turn, hits, armor, shields, attack, move and fire, speed, range, rounds, scan,
// storage, power, area, experience.
constexpr const char* kUnitValues =
    "; Sample unit values: one line for each unit type, 0 to 140, in type order.\n"
    ";Trn Cst Hit Arm Shd Atk M&F Spd Rng Rnd Scn Str Pwr Are Exp\n"
    "   4   6  20   4   0   0   0   0   0   0  14   0  -1   0  10\n"  // 0 Radar Station
    "   3   5  24   6   0   0   0   0   0   0   2 100   0   0  10\n"  // 1 Storage Unit
    "   5   8  30   6   0   0   0   0   0   0   3   8  -1   0  10\n"  // 2 Depot
    "   5   8  30   6   0   0   0   0   0   0   3   6  -1   0  10\n"  // 3 Hangar
    "   5   8  30   6   0   0   0   0   0   0   3   6  -1   0  10\n"  // 4 Dock
    "   0   0   0   0   0   0   0   0   0   0   0   0   0   0  10\n"  // 5 Large Rubble 1
    "   0   0   0   0   0   0   0   0   0   0   0   0   0   0  10\n"  // 6 Small Rubble1
    "   0   0   0   0   0   0   0   0   0   0   0   0   0   0  10\n"  // 7 Large tape
    "   0   0   0   0   0   0   0   0   0   0   0   0   0   0  10\n"  // 8 Small tape
    "   2   2   8   4   0   0   0   0   0   0   0   0   0   0  10\n"  // 9 Large Slab
    "   1   1   4   4   0   0   0   0   0   0   0   0   0   0  10\n"  // 10 Small Slab
    "   1   1   2   0   0   0   0   0   0   0   0   0   0   0  10\n"  // 11 Large cones
    "   1   1   1   0   0   0   0   0   0   0   0   0   0   0  10\n"  // 12 Small cones
    "   1   1   4   2   0   0   0   0   0   0   0   0   0   0  10\n"  // 13 Road
    "   6  10  36   6   0   0   0   0   0   0   3   0  -2   0  10\n"  // 14 Shipyard
    "   6  10  36   6   0   0   0   0   0   0   3   0  -2   0  10\n"  // 15 Light Units Plant
    "   8  12  44   8   0   0   0   0   0   0   3   0  -3   0  10\n"  // 16 Heavy Units Plant
    "   7  11  36   6   0   0   0   0   0   0   3   0  -2   0  10\n"  // 17 Air Units Plant
    "   6  10  28   4   0   0   0   0   0   0   3   0  -2   0  10\n"  // 18 Research Center
    "   2   2  12   4   0   0   0   0   0   0   0   0   0   0  10\n"  // 19 Water Platform
    "   6  10  30   6   0   0   0   0   0   0   3  20  -1   0  10\n"  // 20 Gold Mining Station
    "   6   8  32   6   0   0   0   0   0   0   3   0   8   0  10\n"  // 21 Power Plant
    "   4   8  28   8   0  12   1   0   5   2   7   0   0   0  10\n"  // 22 Gun Turret
    "   4   8  24   6   0  14   1   0   6   2   8   0   0   0  10\n"  // 23 Anti-Aircraft Turret
    "   5  10  24   6   0  16   0   0   8   1   8   0   0   1  10\n"  // 24 Artillery Turret
    "   6  12  26   6   0  18   0   0   9   1   9   0   0   1  10\n"  // 25 Missile Turret
    "   2   3  40  10   0   0   0   0   0   0   0   0   0   0  10\n"  // 26 Defensive Block
    "   2   3  12   4   0   0   0   0   0   0   0   0   0   0  10\n"  // 27 Bridge
    "   6  10  30   6   0   0   0   0   0   0   3  50  -1   0  10\n"  // 28 Mining Station
    "   1   2   2   0   0  12   0   0   0   1   0   0   0   0  10\n"  // 29 Land Mine
    "   1   2   2   0   0  14   0   0   0   1   0   0   0   0  10\n"  // 30 Sea Mine
    "   0   0   0   0   0   0   0   0   0   0   0   0   0   0  10\n"  // 31 explosion
    "   0   0   0   0   0   0   0   0   0   0   0   0   0   0  10\n"  // 32 explosion
    "   0   0   0   0   0   0   0   0   0   0   0   0   0   0  10\n"  // 33 explosion
    "   0   0   0   0   0   0   0   0   0   0   0   0   0   0  10\n"  // 34 explosion
    "   0   0   0   0   0   0   0   0   0   0   0   0   0   0  10\n"  // 35 explosion
    "   3   6  16   4   0   0   0   8   0   0   4  40   0   0  10\n"  // 36 Constructor
    "   2   4  12   2   0   6   1  14   3   1  10   0   0   0  10\n"  // 37 Scout
    "   4   8  30   8   0  14   1   7   4   1   4   0   0   0  10\n"  // 38 Tank
    "   4   8  26   6   0  18   0   7   6   1   4   0   0   1  10\n"  // 39 Assault Gun
    "   4   9  20   4   0  16   0   7   7   1   4   0   0   1  10\n"  // 40 Rocket Launcher
    "   5  10  20   4   0  20   0   6   9   1   4   0   0   1  10\n"  // 41 Missile Crawler
    "   4   8  20   4   0  14   1   8   6   2   6   0   0   0  10\n"  // 42 Mobile Anti-Aircraft
    "   3   6  16   4   0   0   0   8   0   0   4  20   0   0  10\n"  // 43 Minelayer
    "   3   6  14   2   0   0   0  10   0   0  14   0   0   0  10\n"  // 44 Scanner
    "   3   6  16   4   0   0   0   8   0   0   4  40   0   0  10\n"  // 45 Engineer
    "   3   5  18   4   0   0   0   8   0   0   4   0   0   0  10\n"  // 46 Bulldozer
    "   3   6  16   4   0   0   0   8   0   0   4  30   0   0  10\n"  // 47 Repair Unit
    "   3   6  22   6   0   0   0   9   0   0   4   4   0   0  10\n"  // 48 APC
    "   2   4   8   0   0   4   1   6   1   1   6   0   0   0  10\n"  // 49 Infiltrator
    "   1   2   8   0   0   6   1   5   2   1   5   0   0   0  10\n"  // 50 Infantry
    "   5  10  34   8   0  16   1   5   3   1   5   0   0   0  10\n"  // 51 Giant Robot
    "   4   8  24   6   0  12   1  10   5   2   8   0   0   0  10\n"  // 52 Escort
    "   4   8  22   4   0  14   1  10   5   1   8   0   0   0  10\n"  // 53 Corvette
    "   5  10  32   8   0  16   1   8   6   1   6   0   0   0  10\n"  // 54 Gunboat
    "   5  10  22   4   0  20   0   8   4   1   5   0   0   0  10\n"  // 55 Submarine
    "   4   8  26   6   0   0   0   9   0   0   4   6   0   0  10\n"  // 56 Sea Transport
    "   6  12  28   6   0  22   0   7  10   1   6   0   0   1  10\n"  // 57 Missile Cruiser
    "   3   6  18   4   0   0   0   9   0   0   4  20   0   0  10\n"  // 58 Sea Minelayer
    "   4   8  16   2   0  14   1  18   5   2   9   0   0   0  10\n"  // 59 Fighter
    "   5  10  18   2   0  18   1  16   4   1   8   0   0   0  10\n"  // 60 Ground Attack Plane
    "   4   8  18   2   0   0   0  16   0   0   6   4   0   0  10\n"  // 61 Air Transport
    "   5  10  14   2   0   0   0  16   0   0  18   0   0   0  10\n"  // 62 AWACS
    "   4   6  20   4   2   0   0   0   0   0  14   0  -1   0  10\n"  // 63 Radar Pod
    "   6  10  30   6   2   0   0   0   0   0   3  50  -1   0  10\n"  // 64 Material Harvester
    "   6  10  36   6   2   0   0   0   0   0   3   0  -2   0  10\n"  // 65 Light Breeder
    "   8  12  44   8   2   0   0   0   0   0   3   0  -3   0  10\n"  // 66 Heavy Breeder
    "   7  11  36   6   2   0   0   0   0   0   3   0  -2   0  10\n"  // 67 Air Breeder
    "   6  10  36   6   2   0   0   0   0   0   3   0  -2   0  10\n"  // 68 Sea Breeder
    "   6  10  30   6   2   0   0   0   0   0   3  20  -1   0  10\n"  // 69 Gold Harvester
    "   5   8  30   6   2   0   0   0   0   0   3   8  -1   0  10\n"  // 70 Hive
    "   5   8  30   6   2   0   0   0   0   0   3   6  -1   0  10\n"  // 71 Nest
    "   5   8  30   6   2   0   0   0   0   0   3   6  -1   0  10\n"  // 72 Sea Pen
    "   6  10  28   4   2   0   0   0   0   0   3   0  -2   0  10\n"  // 73 Research Stations
    "   3   5  24   6   2   0   0   0   0   0   2 100   0   0  10\n"  // 74 Material Storage
    "   6   8  32   6   2   0   0   0   0   0   3   0   8   0  10\n"  // 75 Power Pod
    "   5   9  22   4   2   0   0   0   0   0  10   0  -1   0  10\n"  // 76 EW Pod
    "   4   8  28   8   2  12   1   0   5   2   7   0   0   0  10\n"  // 77 Gun Pod
    "   5  10  24   6   2  10   0   0   6   1   7   0   0   1  10\n"  // 78 Biobomb Pod
    "   4   8  24   6   2  14   1   0   6   2   8   0   0   0  10\n"  // 79 Anti-Air Pod
    "   2   3  12   4   0   0   0   0   0   0   0   0   0   0  10\n"  // 80 Bridge
    "   2   2  12   4   0   0   0   0   0   0   0   0   0   0  10\n"  // 81 Platform
    "   2   3  40  10   0   0   0   0   0   0   0   0   0   0  10\n"  // 82 Casting
    "   1   1   4   2   0   0   0   0   0   0   0   0   0   0  10\n"  // 83 Road
    "   5  10  30   6   4   0   0   6   0   0   8   0   0   0  10\n"  // 84 Command Unit
    "   2   4  12   2   2   6   1  14   3   1  10   0   0   0  10\n"  // 85 Scout
    "   3   6  16   4   2   0   0   8   0   0   4  40   0   0  10\n"  // 86 Constructor
    "   3   6  16   4   2   0   0   8   0   0   4  40   0   0  10\n"  // 87 Engineer
    "   4   8  20   4   2  14   1   8   6   2   6   0   0   0  10\n"  // 88 Mobile Anti-Aircraft
    "   3   5  18   4   2   0   0   8   0   0   4   0   0   0  10\n"  // 89 Bulldozer
    "   3   6  14   2   2   0   0  10   0   0  14   0   0   0  10\n"  // 90 Scanner
    "   4   8  28   6   4  14   1   7   3   1   4   0   0   0  10\n"  // 91 Shock Tank
    "   5  10  24   4   4  18   0   6   6   1   4   0   0   1  10\n"  // 92 Lightning Cannon
    "   5  10  20   4   4   8   0   6   5   1   5   0   0   0  10\n"  // 93 Stasis Projector
    "   5  10  20   4   2  12   0   6   7   1   4   0   0   1  10\n"  // 94 Biobomb Crawler
    "   5  10  22   4   2   6   0   6   3   1   5   4   0   0  10\n"  // 95 Incubator
    "   2   4  10   0   2   6   1   6   2   1   6   0   0   0  10\n"  // 96 Psi-Spawn
    "   1   2   8   0   0   5   1   6   2   1   5   0   0   0  10\n"  // 97 Spawn
    "   4   8  24   6   2  12   1  10   5   2   8   0   0   0  10\n"  // 98 Escort
    "   4   8  22   4   2  14   1  10   5   1   8   0   0   0  10\n"  // 99 Corvette
    "   5  10  22   4   2  20   0   8   4   1   5   0   0   0  10\n"  // 100 Submarine
    "   5  10  32   8   2  16   1   8   6   1   6   0   0   0  10\n"  // 101 Gunboat
    "   6  12  26   6   2  14   0   7   8   1   6   0   0   1  10\n"  // 102 Biobomb Ship
    "   4   8  26   6   2   0   0   9   0   0   4   6   0   0  10\n"  // 103 Sea Transport
    "   4   8  16   2   2  14   1  18   5   2   9   0   0   0  10\n"  // 104 Fighter
    "   5  10  18   2   2  18   1  16   4   1   8   0   0   0  10\n"  // 105 Ground Attack Plane
    "   4   8  18   2   2   0   0  16   0   0   6   4   0   0  10\n"  // 106 Air Transport
    "   5  10  14   2   2   0   0  16   0   0  18   0   0   0  10\n"  // 107 AWACS
    "   8  16  48  10   6  22   1   9   7   2   9   0   0   0  10\n"  // 108 Concord Gunboat
    "   8  16  48  10   6  22   1   8   5   2   6   0   0   0  10\n"  // 109 Concord Tank
    "   8  16  44  10   6  26   0   8   7   1   6   0   0   1  10\n"  // 110 Concord Assault Gun
    "   8  16  30   4   6  24   1  18   5   2  10   0   0   0  10\n"  // 111 Concord Attack Plane
    "   0   0   0   0   0   0   0   0   0   0   0   0   0   0  10\n"  // 112 explosion
    "   0   0   0   0   0   0   0   0   0   0   0   0   0   0  10\n"  // 113 explosion
    "   0   0   0   0   0   0   0   0   0   0   0   0   0   0  10\n"  // 114 explosion
    "   0   0   0   0   0   0   0   0   0   0   0   0   0   0  10\n"  // 115 explosion
    "   0   0   0   0   0   0   0   0   0   0   0   0   0   0  10\n"  // 116 explosion
    "   0   0   0   0   0   0   0   0   0   0   0   0   0   0  10\n"  // 117 explosion
    "   0   0   0   0   0   0   0   0   0   0   0   0   0   0  10\n"  // 118 explosion
    "   0   0   0   0   0   0   0   0   0   0   0   0   0   0  10\n"  // 119 explosion
    "   0   0   0   0   0   0   0   0   0   0   0   0   0   0  10\n"  // 120 explosion
    "   0   0   0   0   0   0   0   0   0   0   0   0   0   0  10\n"  // 121 missile
    "   0   0   0   0   0   0   0   0   0   0   0   0   0   0  10\n"  // 122 torpedo
    "   0   0   0   0   0   0   0   0   0   0   0   0   0   0  10\n"  // 123 alien missile
    "   0   0   0   0   0   0   0   0   0   0   0   0   0   0  10\n"  // 124 tank plasma ball
    "   0   0   0   0   0   0   0   0   0   0   0   0   0   0  10\n"  // 125 artillery plasma ball
    "   0   0   0   0   0   4   0   2   0   1   0   0   0   1  10\n"  // 126 Gas Cloud
    "   0   0   0   0   0   0   0   0   0   0   0   0   0   0  10\n"  // 127 smoke trail
    "   0   0   0   0   0   0   0   0   0   0   0   0   0   0  10\n"  // 128 bubble trail
    "   0   0   0   0   0   0   0   0   0   0   0   0   0   0  10\n"  // 129 Dust
    "   0   0   0   0   0   0   0   0   0   0   0   0   0   0  10\n"  // 130 Stasis Bubble
    "   0   0   0   0   0   0   0   0   0   0   0   0   0   0  10\n"  // 131 material
    "   0   0   0   0   0   0   0   0   0   0   0   0   0   0  10\n"  // 132 Gold deposit
    "   0   0   0   0   0   0   0   0   0   0   0   0   0   0  10\n"  // 133 Stationary Flag
    "   0   0   0   0   0   0   0   0   0   0   0   0   0   0  10\n"  // 134 Mobile Flag
    "   0   0   4   0   0   0   0   0   0   0   0   0   0   0  10\n"  // 135 Tree
    "   0   0  10   0   0   0   0   6   0   0   3   0   0   0  10\n"  // 136 Eenok
    "   0   0   6   0   0   0   0   5   0   0   3   0   0   0  10\n"  // 137 Baby Eenok
    "   0   0   8   0   0   5   1   6   1   1   4   0   0   0  10\n"  // 138 Knib
    "   0   0  10   0   0   6   1   7   1   1   4   0   0   0  10\n"  // 139 Hopper Seal
    "   0   0  14   2   0   8   1   6   1   1   4   0   0   0  10\n"  // 140 Snow Devil
    ;

}  // namespace

std::string SampleUnitValuesText() { return kUnitValues; }

std::string SampleClanAttributesText() {
  // Descriptions hold no commas: a value ends at the first one.
  return "; Clans of the sample data set.\n"
         "[Clan ?]\n"
         "Name=Unaligned\n"
         "\n"
         "[Clan A]\n"
         "Name=Ironhold\n"
         "Text=Heavy armour doctrine: tanks and turrets take more punishment.\n"
         "Tank=+2 armor, +4 hits\n"
         "Gun Turret=+2 armor\n"
         "Defensive Block=+8 hits\n"
         "\n"
         "[Clan B]\n"
         "Name=Seawatch\n"
         "Text=Born on the coast: their fleets hit harder and see farther.\n"
         "Corvette=+1 range\n"
         "Gunboat=+2 attack\n"
         "Submarine=+1 speed, +1 scan\n"
         "\n"
         "[Clan C]\n"
         "Name=Skyborne\n"
         "Text=Pilots first: faster fighters and sharper eyes in the air.\n"
         "Fighter=+2 speed, +1 rounds\n"
         "Ground Attack Plane=+2 attack\n"
         "AWACS=+2 scan\n"
         "\n"
         "[Clan D]\n"
         "Name=Deepdelve\n"
         "Text=Miners at heart: more gold at the start and bigger mines.\n"
         "Gold=15\n"
         "Mining Station=+20 storage\n"
         "Constructor=2 turns\n"
         "\n"
         "[Clan E]\n"
         "Name=Farsight\n"
         "Text=Watchers: every scanner and radar reaches farther.\n"
         "Scanner=+4 scan\n"
         "Radar Station=+4 scan\n"
         "Scout=+2 scan\n"
         "\n"
         "[Clan F]\n"
         "Name=Quickstep\n"
         "Text=Raiders who strike and move on before the smoke clears.\n"
         "Scout=+2 speed\n"
         "Tank=+1 speed\n"
         "Infantry=+1 speed, +1 reload\n"
         "\n"
         "[Clan G]\n"
         "Name=Longbow\n"
         "Text=Patient gunners: their artillery and rockets outrange the rest.\n"
         "Artillery Turret=+1 range\n"
         "Rocket Launcher=+1 range\n"
         "Missile Crawler=+1 range\n"
         "\n"
         "[Clan H]\n"
         "Name=Shadowhand\n"
         "Text=Agents and saboteurs: the enemy never knows where they are.\n"
         "Gold=10\n"
         "Infiltrator=+1 disable\n"
         "Infantry=+2 attack\n"
         "\n"
         "[Clan I]\n"
         "Name=Stonewright\n"
         "Text=Builders of walls: quick engineers and stubborn defences.\n"
         "Engineer=2 turns\n"
         "Gun Turret=+2 attack\n"
         "Defensive Block=+6 hits\n";
}

std::string SampleSoundVolumesText() {
  return "; Volume, random volume and random pitch of each sound, in percent.\n"
         "[Unit Volumes]\n"
         "ERRDING=80\n"
         "MBUTT0=60,10,5\n"
         "TANK1=70\n"
         "TANK14=90,30\n"
         "SCOUT5=80,0,20\n";
}

}  // namespace tools
