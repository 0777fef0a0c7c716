// The default unit-type table and the run-time table refilled from it.
#include "world/unit_types.h"

#include <span>
#include <string>
#include <string_view>

#include "core/resource_names.h"
#include "platform/rle_frame_set.h"
#include "world/directions.h"
#include "world/unit_sound_tables.h"
#include "world/unit_type_ids.h"

namespace world {
namespace {

// One row of the default table. Pictures and records are named as the resource name table names
// them (null: none); the image of a type is always the resource whose id is the type.
struct TypeRow {
  // Not a key: several types are called "explosion", and "Bridge" stands at both 27 and 80. It
  // must not be null, since Plural makes a string of it, and it must outlive the tables, since
  // UnitTypeInfo takes over the pointer and not a copy of the text.
  const char* name;
  // The first of three separate flag words. The functions below test kMissileUnit and kBuilding on
  // this one. The same bit, 0x200 for instance, occurs in all three words in the rows, so a
  // constant has to be tested on the word it belongs to.
  uint32_t flags;
  // The second word; IconReduction tests kTypeLargePictures here and kBuilding in the first word.
  uint32_t flags2;
  // The third word, which is only copied to the table here; nothing below tests a bit of it.
  uint32_t flags3;
  // A set of surface bits. InfectionStep ands it with a square's surface and takes any common bit
  // as a fit: the Spawn's 53 is 1 + 4 + 16 + 32, so it fits a surface with bit 4 but not one that
  // has bit 2 alone. 255 has all eight bits and fits whatever surface has one of them.
  uint8_t terrainMask;
  int32_t attackKind;
  int32_t cargoKind;
  // Read by SetGender, which takes F, M or N in either case. Another letter raises no error and
  // leaves the gender at its initial value.
  char gender;
  // The names from here to icon, except the frame data, are null in some rows; ResourceId then
  // gives kNoResource. The same comes back for a name the resource table does not know, so a
  // misspelt name passes silently as a missing picture.
  const char* shadow;
  const char* animation;
  // The name of the record that holds frame counts, the animation delay and turret offsets. Types
  // may share one, as Depot and Hangar share D_FLASHING, so changing such a record changes each
  // type that names it. Building the default table resolves only the id; the frame functions below
  // read the bytes through UnitTypeInfo::frameData.
  const char* frameData;
  const char* portrait;
  const char* icon;
  // Empty for effects such as explosions and trails, but not null, so it can be used as text
  // without a test.
  const char* description;
};

// Per type: name, flags, second and third word, terrain mask, attack kind, cargo kind, gender
// letter; shadow, second animation, frame data, portrait, icon; description.
// clang-format off
constexpr TypeRow kTypeRows[kUnitTypeCount] = {
    {"Radar Station", 0x7810200, 0, 0, 1, 0, 0, 'N',  // 0
     "S_RADAR", nullptr, "D_RADAR", "P_RADAR", "I_RADAR",
     "Watches the land and the skies far around it."},
    {"Storage Unit", 0x7010200, 0, 0, 1, 0, 1, 'N',  // 1
     "S_ADUMP", nullptr, "D_SMLBLD", "P_SMSTOR", "I_SMSTOR",
     "Stores raw material for the buildings it is connected to."},
    {"Depot", 0x5010210, 0x200, 0, 1, 0, 3, 'N',  // 2
     "S_DEPOT", nullptr, "D_FLASHING", "P_DEPOT", "I_DEPOT",
     "Repairs, reloads and upgrades land units, and keeps them out of harm."},
    {"Hangar", 0x5010210, 0x200, 0, 1, 0, 5, 'N',  // 3
     "S_HANGAR", nullptr, "D_FLASHING", "P_HANGAR", "I_HANGAR",
     "Repairs, reloads and upgrades aircraft parked inside it."},
    {"Dock", 0x1010210, 0x200, 0, 2, 0, 4, 'N',  // 4
     "S_DOCK", nullptr, "D_FLASHING", "P_DOCK", "I_DOCK",
     "Repairs, reloads and upgrades ships moored inside it."},
    {"Large Rubble 1", 0x20210, 0, 0, 1, 0, 0, 'N',  // 5
     "S_LRGRBL", nullptr, "D_LRGRBL", "P_TREES", "I_LRGRBL",
     "What is left of a large building: a bulldozer can salvage its material."},
    {"Small Rubble1", 0x20200, 0, 0, 1, 0, 0, 'N',  // 6
     "S_SMLRBL", nullptr, "D_SMLRBL", "P_TREES", "I_SMLRBL",
     "What is left of a small unit or building: a bulldozer can salvage its material."},
    {"Large tape", 0x1020210, 0, 0, 7, 0, 0, 'N',  // 7
     nullptr, nullptr, "D_DEFALT", nullptr, nullptr,
     "Marks the ground where a large building is going up."},
    {"Small tape", 0x1020200, 0, 0, 7, 0, 0, 'N',  // 8
     nullptr, nullptr, "D_DEFALT", nullptr, nullptr,
     "Marks the ground where a small building is going up."},
    {"Large Slab", 0x20210, 0, 0, 1, 0, 0, 'N',  // 9
     "S_LRGSLA", nullptr, "D_LRGSLA", nullptr, nullptr,
     "A foundation that lets large buildings stand on rough ground."},
    {"Small Slab", 0x20200, 0, 0, 1, 0, 0, 'N',  // 10
     "S_SMLSLA", nullptr, "D_DEFALT", nullptr, nullptr,
     "A foundation that lets a small building stand on rough ground."},
    {"Large cones", 0x20210, 0, 0, 1, 0, 0, 'N',  // 11
     "S_LRGCON", nullptr, "D_DEFALT", nullptr, nullptr,
     "Marks a square kept free for a large building."},
    {"Small cones", 0x20200, 0, 0, 1, 0, 0, 'N',  // 12
     "S_SMLCON", nullptr, "D_DEFALT", nullptr, nullptr,
     "Marks a square kept free for a small building."},
    {"Road", 0x1020200, 0, 0, 1, 0, 0, 'N',  // 13
     "S_ROAD", nullptr, "D_DEFALT", "P_ROAD", "I_ROAD",
     "Lets land units cross a square at full speed."},
    {"Shipyard", 0x1C10210, 0x200, 0, 2, 0, 0, 'N',  // 14
     "S_SHIPYA", nullptr, "D_FLASHING", "P_SHIPYD", "I_SHIPYD",
     "Builds ships of every kind."},
    {"Light Units Plant", 0x5C10210, 0x200, 0, 1, 0, 0, 'N',  // 15
     "S_LIGHTP", nullptr, "D_FLASHING", "P_LGHTPL", "I_LGHTPL",
     "Builds light land units: scouts, engineers, infantry and the like."},
    {"Heavy Units Plant", 0x5C10210, 0x200, 0, 1, 0, 0, 'N',  // 16
     "S_LANDPL", nullptr, "D_FLASHING", "P_HVYPLT", "I_HVYPLT",
     "Builds heavy land units: tanks, artillery and missile crawlers."},
    {"Air Units Plant", 0x5C10210, 0x200, 0, 1, 0, 0, 'N',  // 17
     "S_AIRPLT", nullptr, "D_FLASHING", "P_AIRPLT", "I_AIRPLT",
     "Builds aircraft of every kind."},
    {"Research Center", 0x5810210, 0x200, 0, 1, 0, 0, 'N',  // 18
     "S_RESEAR", nullptr, "D_LRGBLD", "P_RESEAR", "I_RESEAR",
     "Researches improvements to every unit of the team."},
    {"Water Platform", 0x1030200, 0, 0, 6, 0, 0, 'N',  // 19
     "S_WTRPLT", nullptr, "D_DEFALT", "P_WATER", "I_WATER",
     "Lets buildings stand on water and land units cross it."},
    {"Gold Mining Station", 0x5810210, 0x200, 0, 1, 0, 0, 'N',  // 20
     "S_GOLDMI", nullptr, "D_LRGBLD", "P_GOLDMI", "I_GOLDMI",
     "Mines gold from the deposits under it."},
    {"Power Plant", 0x5810200, 0x200, 0, 1, 0, 0, 'N',  // 21
     "S_POWER_PLANT", nullptr, "D_SMLBLD", "P_POWER_PLANT", "I_POWER_PLANT",
     "Turns raw material into the power that buildings run on."},
    {"Gun Turret", 0x17990200, 0, 0, 1, 1, 0, 'N',  // 22
     "S_GUNTUR", nullptr, "D_FIXED", "P_GUNTUR", "I_GUNTUR",
     "A fixed gun that fires on land and sea units in range."},
    {"Anti-Aircraft Turret", 0x17890200, 0, 0, 1, 1, 0, 'N',  // 23
     "S_ANTIAI", nullptr, "D_ANTIAI", "P_FXAA", "I_FXAA",
     "A fixed battery that fires on aircraft in range."},
    {"Artillery Turret", 0x17990200, 0, 0, 1, 1, 0, 'N',  // 24
     "S_ARTYTR", nullptr, "D_FIXED", "P_ARTYTR", "I_ARTYTR",
     "A fixed long-range gun that shells targets far off."},
    {"Missile Turret", 0x17A90200, 0, 0, 1, 1, 0, 'N',  // 25
     "S_ANTIMS", nullptr, "D_H_MISSILE_TURRET", "P_FXROCK", "I_FXROCK",
     "A fixed launcher whose missiles reach far and hit hard."},
    {"Defensive Block", 0x3010200, 0, 0, 1, 0, 0, 'N',  // 26
     "S_BLOCK", nullptr, "D_DEFALT", "P_BLOCK", "I_BLOCK",
     "A solid block that stops every land unit."},
    {"Bridge", 0x1030200, 0, 0, 6, 0, 0, 'N',  // 27
     "S_BRIDGE", nullptr, "D_BRIDGE", "P_BRIDGE", "I_BRIDGE",
     "Lets land units cross water."},
    {"Mining Station", 0x5810210, 0x200, 0, 1, 0, 1, 'N',  // 28
     "S_MINING", nullptr, "D_MINING", "P_MINING", "I_MINING",
     "Mines raw material, gold and fuel from the ground under it."},
    {"Land Mine", 0x11030200, 0, 0, 1, 1, 0, 'N',  // 29
     "S_LANDMI", nullptr, "D_DEFALT", "P_LANDMN", "I_LANDMN",
     "A hidden mine that explodes under enemy land units."},
    {"Sea Mine", 0x11030200, 0, 0, 2, 1, 0, 'N',  // 30
     "S_SEAMIN", nullptr, "D_DEFALT", "P_SEAMIN", "I_SEAMIN",
     "A hidden mine that explodes under enemy ships."},
    {"explosion", 0x202, 0, 0, 255, 0, 0, 'N',  // 31
     nullptr, nullptr, "D_LEXPLD", nullptr, nullptr,
     ""},
    {"explosion", 0x202, 0, 0, 255, 0, 0, 'N',  // 32
     nullptr, nullptr, "D_AEXPLD", nullptr, nullptr,
     ""},
    {"explosion", 0x202, 0, 0, 255, 0, 0, 'N',  // 33
     nullptr, nullptr, "D_SEXPLD", nullptr, nullptr,
     ""},
    {"explosion", 0x202, 0, 0, 255, 0, 0, 'N',  // 34
     nullptr, nullptr, "D_BEXPLD", nullptr, nullptr,
     ""},
    {"explosion", 0x202, 0, 0, 255, 0, 0, 'N',  // 35
     nullptr, nullptr, "D_HEXPLD", nullptr, nullptr,
     ""},
    {"Constructor", 0x11C10180, 0, 0xC00200, 23, 0, 0, 'N',  // 36
     "S_CONSTR", nullptr, "D_H_CONSTRUCTOR", "P_CONTRC", "I_CONTRC",
     "Builds large buildings and mining stations."},
    {"Scout", 0x11990180, 0, 0x9A0100, 23, 1, 0, 'N',  // 37
     "S_SCOUT", nullptr, "D_FIRING", "P_SCOUT", "I_SCOUT",
     "A fast, lightly armed unit that scouts ahead."},
    {"Tank", 0x19990100, 0, 0x880100, 17, 1, 0, 'M',  // 38
     "S_TANK", nullptr, "D_TANK", "P_TANK", "I_TANK",
     "A well-armoured tank with a turret gun."},
    {"Assault Gun", 0x11990100, 0, 0x880100, 17, 1, 0, 'M',  // 39
     "S_ARTILL", nullptr, "D_H_ASSAULTGUN", "P_ARTY", "I_ARTY",
     "A mobile gun that hits hard at short range."},
    {"Rocket Launcher", 0x11A90100, 0, 0x8C0100, 17, 1, 0, 'M',  // 40
     "S_ROCKTL", nullptr, "D_ROCKTL", "P_ROCKET", "I_ROCKET",
     "Fires salvoes of rockets from afar."},
    {"Missile Crawler", 0x11A90100, 0, 0x8C0100, 17, 1, 0, 'M',  // 41
     "S_MISSLL", nullptr, "D_FIRING", "P_MISSIL", "I_MISSIL",
     "A crawler that fires long-range missiles."},
    {"Mobile Anti-Aircraft", 0x19890100, 0, 0x880100, 17, 1, 0, 'M',  // 42
     "S_FLAK", nullptr, "D_SP_FLK", "P_AA", "I_AA",
     "Protects land units from air attack."},
    {"Minelayer", 0x11810100, 0, 0x800200, 17, 0, 0, 'M',  // 43
     "S_MINELA", nullptr, "D_MOBILE", "P_MNELAY", "I_MNELAY",
     "Lays and clears land mines."},
    {"Scanner", 0x31810100, 0, 0x820200, 17, 0, 0, 'M',  // 44
     "S_SCANNE", nullptr, "D_SCANNR", "P_SCANNR", "I_SCANNR",
     "Finds hidden units such as mines, submarines and infiltrators."},
    {"Engineer", 0x11C10180, 0, 0xC00200, 23, 0, 0, 'N',  // 45
     "S_ENGINE", nullptr, "D_H_ENGINEER", "P_ENGINR", "I_ENGINR",
     "Builds small buildings, roads and bridges."},
    {"Bulldozer", 0x11810100, 0, 0x800200, 17, 0, 0, 'N',  // 46
     "S_BULLDO", nullptr, "D_H_BULLDOZER", "P_BULLDZ", "I_BULLDZ",
     "Clears rubble and recovers its material."},
    {"Repair Unit", 0x11810100, 0, 0x800200, 17, 0, 1, 'N',  // 47
     "S_REPAIR", nullptr, "D_H_REPAIR", "P_REPAIR", "I_REPAIR",
     "Repairs damaged units next to it."},
    {"APC", 0x11810180, 0, 0x800200, 23, 0, 3, 'N',  // 48
     "S_CLNTRA", nullptr, "D_AMPHIB", "P_COLNST", "I_COLNST",
     "Carries land units over land and water."},
    {"Infiltrator", 0x11190108, 0x2, 0x804000, 53, 1, 0, 'M',  // 49
     "S_INFILT", nullptr, "D_INFILT", "P_INFILT", "I_INFILT",
     "A hidden agent who disables or captures enemy units."},
    {"Infantry", 0x11190108, 0x2, 0x804000, 53, 1, 0, 'M',  // 50
     "S_INFANT", nullptr, "D_INFANT", "P_INFANT", "I_INFANT",
     "Foot soldiers who fight where vehicles cannot go."},
    {"Giant Robot", 0x11190108, 0, 0x804000, 53, 1, 0, 'N',  // 51
     "S_ROBOSU", nullptr, "D_ROBOT", "P_ROBOSU", "I_ROBOSU",
     "A heavy walking robot with a powerful gun."},
    {"Escort", 0x19890080, 0, 0x811000, 2, 1, 0, 'N',  // 52
     "S_FASTBO", nullptr, "D_ESCORT", "P_ESCORT", "I_ESCORT",
     "A fast boat that guards the fleet against aircraft."},
    {"Corvette", 0x11B90080, 0, 0x811000, 2, 1, 0, 'N',  // 53
     "S_CORVET", nullptr, "D_FIRING", "P_CORVET", "I_CORVET",
     "A warship that fights other ships."},
    {"Gunboat", 0x19990080, 0, 0x811000, 2, 1, 0, 'N',  // 54
     "S_BATTLS", nullptr, "D_BATTLS", "P_GUNBT", "I_GUNBT",
     "A heavily armed warship with big guns."},
    {"Submarine", 0x11B10080, 0, 0x811000, 2, 1, 0, 'N',  // 55
     "S_SUBMAR", "AM_SUB", "D_SUB", "P_SUB", "I_SUB",
     "A submarine that attacks ships unseen."},
    {"Sea Transport", 0x11810080, 0, 0x812000, 6, 0, 3, 'N',  // 56
     "S_SEATRA", nullptr, "D_MOBILE", "P_SEATRN", "I_SEATRN",
     "Carries land units across the sea."},
    {"Missile Cruiser", 0x11A90080, 0, 0x851000, 2, 1, 0, 'N',  // 57
     "S_MSSLBO", nullptr, "D_MCRUIS", "P_MSLCR", "I_MSLCR",
     "A warship that fires long-range missiles."},
    {"Sea Minelayer", 0x11810080, 0, 0x812000, 2, 0, 0, 'N',  // 58
     "S_SEAMNL", nullptr, "D_MOBILE", "P_SEAMNL", "I_SEAMNL",
     "Lays and clears sea mines."},
    {"Fighter", 0x11A90040, 0x40, 0x948400, 63, 1, 0, 'M',  // 59
     "S_FIGHTE", nullptr, "D_FIRING_AIRPLANE", "P_FIGHTR", "I_FIGHTR",
     "An aircraft that shoots down other aircraft."},
    {"Ground Attack Plane", 0x11A90040, 0x40, 0x848400, 63, 1, 0, 'M',  // 60
     "S_BOMBER", nullptr, "D_FIRING_AIRPLANE", "P_BOMBER", "I_BOMBER",
     "An aircraft that attacks ground and sea targets."},
    {"Air Transport", 0x11810040, 0x40, 0x808800, 63, 0, 3, 'N',  // 61
     "S_AIRTRA", nullptr, "D_AIRPLANE", "P_AIRTRN", "I_AIRTRN",
     "Carries land units through the air."},
    {"AWACS", 0x31810040, 0x40, 0x828800, 63, 0, 0, 'N',  // 62
     "S_AWAC", nullptr, "D_AWAC", "P_AWAC", "I_AWAC",
     "An aircraft with a long-range radar."},
    {"Radar Pod", 0x87810200, 0x6, 0, 1, 0, 0, 'N',  // 63
     "S_ALNRAD", nullptr, "D_ALNRAD", "P_ALNRAD", "I_ALNRAD",
     "A pod that watches the land and the skies far around it."},
    {"Material Harvester", 0x85810210, 0x206, 0, 1, 0, 1, 'N',  // 64
     "S_ALNMIN", nullptr, "D_A_MINING", "P_ALNMIN", "I_ALNMIN",
     "Harvests raw material from the ground under it."},
    {"Light Breeder", 0x85C10210, 0x206, 0, 1, 0, 0, 'N',  // 65
     "S_ALNLVP", nullptr, "D_FLASHING", "P_ALNLVP", "I_ALNLVP",
     "Grows light alien units."},
    {"Heavy Breeder", 0x85C10210, 0x206, 0, 1, 0, 0, 'N',  // 66
     "S_ALNHVP", nullptr, "D_FLASHING", "P_ALNHVP", "I_ALNHVP",
     "Grows heavy alien units."},
    {"Air Breeder", 0x85C10210, 0x206, 0, 1, 0, 0, 'N',  // 67
     "S_ALNAIR", nullptr, "D_FLASHING", "P_ALNAIR", "I_ALNAIR",
     "Grows alien aircraft."},
    {"Sea Breeder", 0x81C10210, 0x206, 0, 2, 0, 0, 'N',  // 68
     "S_ALNSEA", nullptr, "D_FLASHING", "P_ALNSEA", "I_ALNSEA",
     "Grows alien ships."},
    {"Gold Harvester", 0x85810210, 0x206, 0, 1, 0, 1, 'N',  // 69
     "S_ALNGOL", nullptr, "D_A_GOLD_MINING", "P_ALNGOL", "I_ALNGOL",
     "Harvests gold from the ground under it."},
    {"Hive", 0x85010210, 0x206, 0, 1, 0, 3, 'N',  // 70
     "S_ALNDEP", nullptr, "D_FLASHING", "P_ALNDEP", "I_ALNDEP",
     "Repairs, reloads and upgrades alien land units inside it."},
    {"Nest", 0x85010210, 0x206, 0, 1, 0, 5, 'N',  // 71
     "S_ALNHAN", nullptr, "D_FLASHING", "P_ALNHAN", "I_ALNHAN",
     "Repairs, reloads and upgrades alien aircraft inside it."},
    {"Sea Pen", 0x81010210, 0x206, 0, 2, 0, 4, 'N',  // 72
     "S_ALNDOC", nullptr, "D_FLASHING", "P_ALNDOC", "I_ALNDOC",
     "Repairs, reloads and upgrades alien ships inside it."},
    {"Research Stations", 0x85810210, 0x206, 0, 1, 0, 0, 'N',  // 73
     "S_ALNRSR", nullptr, "D_A_RESEACH", "P_ALNRSR", "I_ALNRSR",
     "Researches improvements to every alien unit."},
    {"Material Storage", 0x87010200, 0x6, 0, 1, 0, 1, 'N',  // 74
     "S_ALNSTO", nullptr, "D_SMLBLD", "P_ALNSTO", "I_ALNSTO",
     "Stores raw material for the alien buildings."},
    {"Power Pod", 0x85810200, 0x206, 0, 1, 0, 0, 'N',  // 75
     "S_SHEEVAT_POWER_PLANT", nullptr, "D_A_POWER_POD", "P_SHEEVAT_POWER_PLANT",
     "I_SHEEVAT_POWER_PLANT",
     "Turns raw material into power for the alien buildings."},
    {"EW Pod", 0x85890200, 0x6, 0, 1, 0, 1, 'N',  // 76
     "S_ALNEWT", nullptr, "D_EWPOD", "P_ALNEWT", "I_ALNEWT",
     "A pod that jams and disables enemy units around it."},
    {"Gun Pod", 0x97990200, 0x7, 0, 1, 1, 0, 'N',  // 77
     "S_ALNGNT", nullptr, "D_A_GUNTURRET", "P_ALNGNT", "I_ALNGNT",
     "A fixed pod that fires on land and sea units in range."},
    {"Biobomb Pod", 0x9FA90200, 0x27, 0, 1, 3, 0, 'N',  // 78
     "S_ALNMSS", nullptr, "D_A_MISSILE_TURRET", "P_ALNMSS", "I_ALNMSS",
     "A fixed pod that fires biobombs which eat through armour."},
    {"Anti-Air Pod", 0x97890200, 0x7, 0, 1, 1, 0, 'N',  // 79
     "S_ALNANT", nullptr, "D_A_ANTI_AIR_TURRET", "P_ALNANT", "I_ALNANT",
     "A fixed pod that fires on aircraft in range."},
    {"Bridge", 0x81030200, 0, 0, 6, 0, 0, 'N',  // 80
     "S_ALNBRI", nullptr, "D_BRIDGE", "P_ALNBRI", "I_ALNBRI",
     "Lets alien land units cross water."},
    {"Platform", 0x81030200, 0, 0, 6, 0, 0, 'N',  // 81
     "S_ALNPLT", nullptr, "D_DEFALT", "P_ALNPLT", "I_ALNPLT",
     "Lets alien buildings stand on water."},
    {"Casting", 0x83010200, 0, 0, 1, 0, 0, 'N',  // 82
     "S_ALNBLO", nullptr, "D_DEFALT", "P_ALNBLO", "I_ALNBLO",
     "A solid alien block that stops every land unit."},
    {"Road", 0x81020200, 0, 0, 1, 0, 0, 'N',  // 83
     "S_ALNROA", nullptr, "D_DEFALT", "P_ALNROA", "I_ALNROA",
     "Lets alien land units cross a square at full speed."},
    {"Command Unit", 0x91810100, 0x2, 0, 17, 0, 0, 'N',  // 84
     "S_ALNCDU", nullptr, "D_MOBILE", "P_ALNCDU", "I_ALNCDU",
     "Leads the alien forces and extends their command range."},
    {"Scout", 0x91990180, 0x7, 0x1000100, 23, 1, 0, 'N',  // 85
     "S_ALNSCO", nullptr, "D_FIRING", "P_ALNSCO", "I_ALNSCO",
     "A fast alien unit that scouts ahead."},
    {"Constructor", 0x91C10180, 0x6, 0x1000200, 23, 0, 0, 'N',  // 86
     "S_ALNCNS", nullptr, "D_A_CONSTRUCTOR", "P_ALNCNS", "I_ALNCNS",
     "Grows large alien buildings."},
    {"Engineer", 0x91C10180, 0x6, 0x1000200, 23, 0, 0, 'N',  // 87
     "S_ALNENG", nullptr, "D_A_ENGINEER", "P_ALNENG", "I_ALNENG",
     "Grows small alien buildings, roads and bridges."},
    {"Mobile Anti-Aircraft", 0x91890100, 0x7, 0x1000100, 17, 1, 0, 'N',  // 88
     "S_ALNMAN", nullptr, "D_A_MOBILE_AA", "P_ALNMAN", "I_ALNMAN",
     "Protects alien units from air attack."},
    {"Bulldozer", 0x91810100, 0x6, 0x1000200, 17, 0, 0, 'N',  // 89
     "S_ALNDOZ", nullptr, "D_A_BULLDOZER", "P_ALNDOZ", "I_ALNDOZ",
     "Clears rubble and recovers its material."},
    {"Scanner", 0xB1810100, 0x6, 0x1000200, 17, 0, 0, 'N',  // 90
     "S_ALNSCA", nullptr, "D_A_SCANNER", "P_ALNSCA", "I_ALNSCA",
     "Finds hidden units such as mines and submarines."},
    {"Shock Tank", 0x91890100, 0x10F, 0x1000100, 17, 1, 0, 'N',  // 91
     "S_ALNTAN", nullptr, "D_SHOCK_TANK", "P_ALNTAN", "I_ALNTAN",
     "An alien tank whose shots shock their targets."},
    {"Lightning Cannon", 0xD1A90100, 0xF, 0x1000100, 17, 1, 0, 'N',  // 92
     "S_ALNASG", nullptr, "D_LIGHT_TANK", "P_ALNASG", "I_ALNASG",
     "Fires bolts of lightning at its targets."},
    {"Stasis Projector", 0x91890100, 0x6, 0x1000100, 17, 2, 0, 'N',  // 93
     "S_ALNRCK", nullptr, "D_FIRING", "P_ALNRCK", "I_ALNRCK",
     "Freezes its target in a stasis bubble."},
    {"Biobomb Crawler", 0x99A90100, 0x27, 0x1000100, 17, 3, 0, 'N',  // 94
     "S_ALNMCW", nullptr, "D_BIOLAUNCHER", "P_ALNMCW", "I_ALNMCW",
     "A crawler that fires biobombs which eat through armour."},
    {"Incubator", 0x91890100, 0x6, 0x1000100, 17, 4, 3, 'N',  // 95
     "S_ALNINC", nullptr, "D_INCUBATOR", "P_ALNINC", "I_ALNINC",
     "Infects enemy units and turns them to the alien side."},
    {"Psi-Spawn", 0x91190108, 0x187, 0x1000100, 53, 1, 0, 'N',  // 96
     "S_ALNIN", nullptr, "D_PSI_SPAWN", "P_ALNIN", "I_ALNIN",
     "Spawn with the power to bend minds."},
    {"Spawn", 0x91190108, 0x185, 0x1004000, 53, 1, 0, 'N',  // 97
     "S_ALNINF", nullptr, "D_A_INFANTRY", "P_ALNINF", "I_ALNINF",
     "Alien foot soldiers that swarm over their targets."},
    {"Escort", 0x91990080, 0x7, 0x1001000, 2, 1, 0, 'N',  // 98
     "S_ALNESC", nullptr, "D_A_ESCORT", "P_ALNESC", "I_ALNESC",
     "A fast alien boat that guards the fleet against aircraft."},
    {"Corvette", 0x91B90080, 0x7, 0x1001000, 2, 1, 0, 'N',  // 99
     "S_ALNCOR", nullptr, "D_FIRING", "P_ALNCOR", "I_ALNCOR",
     "An alien warship that fights other ships."},
    {"Submarine", 0x91B10080, 0x7, 0x1001000, 2, 1, 0, 'N',  // 100
     "S_ALNSUB", "AM_ALIEN_SUB", "D_ALIEN_SUB", "P_ALNSUB", "I_ALNSUB",
     "An alien submarine that attacks ships unseen."},
    {"Gunboat", 0xD9A90080, 0x7, 0x1001000, 2, 1, 0, 'N',  // 101
     "S_ALNGUN", nullptr, "D_A_GUN_BOAT", "P_ALNGUN", "I_ALNGUN",
     "A heavily armed alien warship."},
    {"Biobomb Ship", 0x91A90080, 0x27, 0x1001000, 2, 3, 0, 'N',  // 102
     "S_ALNMCR", nullptr, "D_A_MISSILE_CRUSR", "P_ALNMCR", "I_ALNMCR",
     "An alien ship that fires biobombs."},
    {"Sea Transport", 0x91810080, 0x6, 0x1002000, 6, 0, 3, 'N',  // 103
     "S_ALNSTR", nullptr, "D_MOBILE", "P_ALNSTR", "I_ALNSTR",
     "Carries alien land units across the sea."},
    {"Fighter", 0x91A90040, 0x47, 0x1000400, 63, 1, 0, 'N',  // 104
     "S_ALNFIT", nullptr, "D_FIRING_AIRPLANE", "P_ALNFIT", "I_ALNFIT",
     "An alien aircraft that shoots down other aircraft."},
    {"Ground Attack Plane", 0xD1A90040, 0x47, 0x1000400, 63, 1, 0, 'N',  // 105
     "S_ALNGAP", nullptr, "D_FIRING_AIRPLANE", "P_ALNGAP", "I_ALNGAP",
     "An alien aircraft that attacks ground and sea targets."},
    {"Air Transport", 0x91810040, 0x46, 0x1000800, 63, 0, 3, 'N',  // 106
     "S_ALNATR", nullptr, "D_AIRPLANE", "P_ALNATR", "I_ALNATR",
     "Carries alien land units through the air."},
    {"AWACS", 0x91810040, 0x46, 0x1000800, 63, 0, 0, 'N',  // 107
     "S_ALNAWA", nullptr, "D_AWAC", "P_ALNAWA", "I_ALNAWA",
     "An alien aircraft with a long-range radar."},
    {"Concord Gunboat", 0x51380080, 0x183, 0x851000, 2, 1, 0, 'M',  // 108
     "S_CNDJUG", nullptr, "D_FIRING", "P_CNDJUG", "I_CNDJUG",
     "A Concord gunboat guarding the coasts."},
    {"Concord Tank", 0x59380100, 0x183, 0x840200, 17, 1, 0, 'M',  // 109
     "S_CNDTAN", nullptr, "D_CNDTAN", "P_CNDTAN", "I_CNDTAN",
     "A Concord tank keeping the peace by force."},
    {"Concord Assault Gun", 0x51380100, 0x183, 0x840200, 17, 1, 0, 'M',  // 110
     "S_CNDASG", nullptr, "D_FIRING", "P_CNDASG", "I_CNDASG",
     "A Concord assault gun keeping the peace by force."},
    {"Concord Attack Plane", 0x51280040, 0x1C1, 0x848800, 63, 1, 0, 'M',  // 111
     "S_CNDATK", nullptr, "D_FIRING_AIRPLANE", "P_CNDATK", "I_CNDATK",
     "A Concord aircraft that attacks from the air."},
    {"explosion", 0x80000202, 0x180, 0, 255, 0, 0, 'N',  // 112
     nullptr, nullptr, "D_ALNLEX", nullptr, nullptr,
     ""},
    {"explosion", 0x80000202, 0x180, 0, 255, 0, 0, 'N',  // 113
     nullptr, nullptr, "D_ALNAEX", nullptr, nullptr,
     ""},
    {"explosion", 0x80000202, 0x180, 0, 255, 0, 0, 'N',  // 114
     nullptr, nullptr, "D_ALNSEX", nullptr, nullptr,
     ""},
    {"explosion", 0x80000202, 0x180, 0, 255, 0, 0, 'N',  // 115
     nullptr, nullptr, "D_ALNBEX", nullptr, nullptr,
     ""},
    {"explosion", 0x80000202, 0x180, 0, 255, 0, 0, 'N',  // 116
     nullptr, nullptr, "D_ALNHEX", nullptr, nullptr,
     ""},
    {"explosion", 0x80000202, 0, 0, 255, 0, 0, 'N',  // 117
     nullptr, "AM_SM_EL", "D_SMELEC", nullptr, nullptr,
     ""},
    {"explosion", 0x80000202, 0, 0, 255, 0, 0, 'N',  // 118
     nullptr, "AM_LG_EL", "D_LGELEC", nullptr, nullptr,
     ""},
    {"explosion", 0x80000202, 0, 0, 255, 0, 0, 'N',  // 119
     nullptr, "AM_SM_SH", "D_SMSHLD", nullptr, nullptr,
     ""},
    {"explosion", 0x80000202, 0, 0, 255, 0, 0, 'N',  // 120
     nullptr, "AM_LG_SH", "D_LGSHLD", nullptr, nullptr,
     ""},
    {"missile", 0x40020, 0, 0, 255, 0, 0, 'N',  // 121
     nullptr, nullptr, "D_DEFALT", nullptr, nullptr,
     ""},
    {"torpedo", 0x20020, 0, 0, 255, 0, 0, 'N',  // 122
     nullptr, nullptr, "D_TORPDO", nullptr, nullptr,
     ""},
    {"alien missile", 0x80040020, 0, 0, 255, 0, 0, 'N',  // 123
     nullptr, nullptr, "D_ALNMSL", nullptr, nullptr,
     ""},
    {"tank plasma ball", 0x80000020, 0, 0, 255, 0, 0, 'N',  // 124
     nullptr, "AM_ALNTB", "D_ALNPBL", nullptr, nullptr,
     ""},
    {"artillery plasma ball", 0x80000020, 0, 0, 255, 0, 0, 'N',  // 125
     nullptr, "AM_ALNAB", "D_ALNPBL", nullptr, nullptr,
     ""},
    {"Gas Cloud", 0x80000040, 0x10, 0, 63, 3, 0, 'N',  // 126
     "S_GASCLD", "AM_GASCL", "D_GASCLD", nullptr, nullptr,
     "A poisonous cloud that eats through armour until it drifts away."},
    {"smoke trail", 0x40022, 0, 0, 255, 0, 0, 'N',  // 127
     nullptr, "AM_SMOKF", "D_SMOKE", nullptr, nullptr,
     ""},
    {"bubble trail", 0x20022, 0, 0, 255, 0, 0, 'N',  // 128
     nullptr, "AM_TRPBU", "D_BUBBLE", nullptr, nullptr,
     ""},
    {"Dust", 0x20022, 0, 0, 255, 0, 0, 'N',  // 129
     nullptr, "AM_DUST", "D_DUST", nullptr, nullptr,
     ""},
    {"Stasis Bubble", 0x20, 0, 0, 255, 0, 0, 'N',  // 130
     "S_BOBBLE", "AM_BOBBL", "D_DEFALT", nullptr, nullptr,
     ""},
    {"material", 0x20200, 0, 0, 255, 0, 0, 'N',  // 131
     "S_MATERL", nullptr, "D_DEPOST", "P_TREES", nullptr,
     "A deposit of raw material in the ground."},
    {"Gold deposit", 0x20200, 0, 0, 255, 0, 0, 'N',  // 132
     "S_GOLD", nullptr, "D_DEPOST", "P_TREES", nullptr,
     "A deposit of gold in the ground."},
    {"Stationary Flag", 0x1000200, 0x10, 0, 255, 0, 0, 'N',  // 133
     "S_STATFLAG", nullptr, "D_STATFLAG", "P_SFLAG", "I_STATFLAG",
     "A flag planted on a building."},
    {"Mobile Flag", 0x1000200, 0x10, 0, 255, 0, 0, 'N',  // 134
     "S_MOVAFLAG", nullptr, "D_MOVAFLAG", "P_MFLAG", "I_MOVAFLAG",
     "A flag carried by a unit."},
    {"Tree", 0x204, 0, 0, 49, 0, 0, 'N',  // 135
     "S_TREES", nullptr, "D_TREES", "P_TREES", "I_TREES",
     "Trees that hide the units beneath them."},
    {"Eenok", 0x1000108, 0x182, 0, 49, 0, 0, 'N',  // 136
     "S_EENOK", nullptr, "D_EENOK", "P_EENOK", "I_EENOK",
     "A large native creature that roams the planet."},
    {"Baby Eenok", 0x1000108, 0x182, 0, 49, 0, 0, 'N',  // 137
     "S_BB_EEN", nullptr, "D_BEENOK", "P_BB_EEN", "I_BEENOK",
     "A young native creature that roams the planet."},
    {"Knib", 0x1080108, 0x182, 0, 49, 1, 0, 'N',  // 138
     "S_KNIB", nullptr, "D_KNIB", "P_KNIB", "I_KNIB",
     "A small native creature that bites."},
    {"Hopper Seal", 0x1080088, 0x182, 0, 6, 1, 0, 'N',  // 139
     "S_HOPRSE", nullptr, "D_SEAL", "P_HOPRSE", "I_HSEAL",
     "A native creature at home on land and in water."},
    {"Snow Devil", 0x1080108, 0x182, 0, 49, 1, 0, 'N',  // 140
     "S_SNOWDE", nullptr, "D_DEVIL", "P_SNOWDE", "I_SDEVIL",
     "A fierce native creature of the snowfields."},
};
// clang-format on

// The damage overlay that every type with one shares: one place, at the unit's centre.
constexpr uint8_t kDefaultDamageOverlay[] = {1, 0, 0, 0, 0};

// Construction tapes, explosions, projectiles, trails, the stasis bubble, deposits and flags never
// show damage smoke; the overlay code leaves a type without a record alone.
bool HasDamageOverlay(int type) {
  // These are literal type ids, tied to the row numbers of kTypeRows. The ranges are not those of
  // HasNoPlural: the Gas Cloud, 126, and the flags, 133 and 134, lie within 112 to 134 and so have
  // no overlay, yet they do have plurals. A change to one list therefore does not carry over to
  // the other.
  return !((type >= 7 && type <= 8) || (type >= 31 && type <= 35) || (type >= 112 && type <= 134));
}

// Types whose plural is empty (effects and ground objects) or the same as the name.
bool HasNoPlural(int type) {
  // The second and third effect ranges leave a gap at 126, so the Gas Cloud gets the regular
  // plural "Gas Clouds". The flags, 133 and 134, lie past the last range and get one too, while
  // Tree, 135, is named on its own.
  return (type >= 5 && type <= 12) || (type >= 31 && type <= 35) || (type >= 112 && type <= 125) ||
         (type >= 127 && type <= 132) || type == 135;
}

// Picks out the names to which Plural must not add an "s": those that already end in one, such as
// AWACS (62 and 107) and Research Stations (73), and those that serve for one or many, such as
// Infantry (50) and Spawn (97).
bool PluralIsName(int type) {
  // Literal ids again, with the human and the alien variant of a type listed apart: Mobile
  // Anti-Aircraft is both 42 and 88. A new type of this sort needs its own entry, or Plural falls
  // through to the regular form.
  constexpr int kTypes[] = {42, 50, 62, 69, 73, 88, 96, 97, 107};
  for (int t : kTypes) {
    if (t == type) {
      return true;
    }
  }
  return false;
}

// Has the same value as kKnib in world/unit_type_ids.h. The two must agree, or Plural would give
// the irregular form to another type and the Knib would become "Knibs".
constexpr int kKnibType = 138;

// Goes from the exceptions to the rule: no plural, plural same as the name, the one irregular
// form, then the name with an "s". The result is a new string, so the caller has to store it
// before it hands out a pointer to its characters.
std::string Plural(int type, const char* name) {
  if (HasNoPlural(type)) {
    // Empty and not null, so pluralName points at valid text for these types too.
    return std::string();
  }
  if (PluralIsName(type)) {
    return name;
  }
  if (type == kKnibType) {
    return "Knibettes";
  }
  // The regular case: type 2 gives "Depots", type 139 "Hopper Seals". It knows no spelling rules,
  // and a name such as Infantry would come out as "Infantrys" if PluralIsName did not catch it
  // first.
  return std::string(name) + "s";
}

// The first id of the name, or -1 for none.
int32_t ResourceId(const char* name) {
  // Null is the table's mark for no picture and is answered without a lookup.
  if (name == nullptr) {
    return core::kNoResource;
  }
  // A name can stand for several ids; only the first is taken. The list may also be empty, so it
  // has to be tested before front(), which is undefined on an empty span.
  const std::span<const int16_t> ids = core::FindResourceIds(name);
  return ids.empty() ? core::kNoResource : ids.front();
}

// Turns the compact rows into full UnitTypeInfo entries. It runs while the program's static
// objects are being initialised, before main, so what FindResourceIds and UnitTypeSoundTable read
// must be ready by then: the order of dynamic initialisation across source files is not fixed.
// Call it once only, as a second run would assign the plural strings again, under the pointers of
// the first table.
std::array<UnitTypeInfo, kUnitTypeCount> BuildDefaultUnitTypes() {
  // The plural names live as long as the table.
  static std::array<std::string, kUnitTypeCount> plurals;
  // The braces give each entry its initial values, and what the loop does not set keeps them. That
  // goes for image and frameData, for the damage overlay of types without one and for the gender
  // after an unknown letter.
  std::array<UnitTypeInfo, kUnitTypeCount> types{};
  for (int type = 0; type < kUnitTypeCount; ++type) {
    // The row's position is the type id; the number at the end of each row is just a comment. A
    // row put in or left out would shift the later types onto their neighbours' data, and one row
    // too few would leave the last entry with a null name, which Plural cannot turn into a string.
    const TypeRow& row = kTypeRows[type];
    // The string has to be in its final place before c_str() is taken below. A short string may
    // keep its characters inside the object itself, so a pointer into a temporary or a string
    // moved later would dangle.
    plurals[type] = Plural(type, row.name);
    UnitTypeInfo& info = types[type];
    info.flags = row.flags;
    info.flags2 = row.flags2;
    info.flags3 = row.flags3;
    info.imageResource = type;
    // The five ResourceId calls of this loop may each give kNoResource, so code that loads these
    // pictures and records must expect it. The image id above needs no lookup and is present for
    // each type.
    info.shadowResource = ResourceId(row.shadow);
    info.animationResource = ResourceId(row.animation);
    info.frameDataResource = ResourceId(row.frameData);
    // For the other types the overlay stays empty, which TypeDamageOverlayOffset tests before it
    // reads the first byte.
    if (HasDamageOverlay(type)) {
      info.damageOverlay = kDefaultDamageOverlay;
    }
    info.portraitResource = ResourceId(row.portrait);
    info.iconResource = ResourceId(row.icon);
    info.sound_table = UnitTypeSoundTable(type);
    info.terrainMask = row.terrainMask;
    info.attackKind = row.attackKind;
    info.cargoKind = row.cargoKind;
    info.SetGender(row.gender);
    info.name = row.name;
    // Points into the static plurals array, not into the entry. That is why the table can be
    // returned by value, and entries copied to another table, with the pointer still good. The
    // array is complete before DefaultUnitTypes is, so it is also destroyed after it.
    info.pluralName = plurals[type].c_str();
    info.description = row.description;
    info.secondDescription = "";
  }
  return types;
}

}  // namespace

// Both cases of a letter share one branch, so the function does not depend on how the letter is
// written in a table or a text.
void UnitTypeInfo::SetGender(char letter) {
  switch (letter) {
    case 'F':
    case 'f':
      gender = kGenderFeminine;
      break;
    case 'M':
    case 'm':
      gender = kGenderMasculine;
      break;
    case 'N':
    case 'n':
      gender = kGenderNeuter;
      break;
    // An unknown letter changes nothing: a fresh entry keeps its initial gender, an entry set
    // before keeps the former one.
    default:
      break;
  }
}

// The const reference table, filled once at program start. Names that must not depend on the
// run-time table are taken from here, as UnitTypeName does.
const std::array<UnitTypeInfo, kUnitTypeCount> DefaultUnitTypes = BuildDefaultUnitTypes();
// Starts with empty entries and is refilled from the defaults later. Until then a type has no
// flags, image or frame data here: the lookups below that are handed such an entry return zeros,
// and TypeFacingCount sees no kMissileUnit flag.
std::array<UnitTypeInfo, kUnitTypeCount> UnitTypes{};

// The frame-data record: body, turret and firing frame counts, the animation delay, then a signed
// x and y turret offset per direction.
constexpr size_t kFrameCountBytes = 3;
// The byte right after the three counts. A record of exactly three bytes is therefore good for
// TypeFrameCounts but has no delay.
constexpr size_t kAnimationDelayAt = 3;
// Two bytes per direction from here on: direction 0 is at 4 and 5, direction 7 at 4 + 2 * 7 = 18
// and 19. A record for eight directions thus needs 20 bytes; directions a shorter one does not
// reach get (0, 0).
constexpr size_t kTurretOffsetsAt = 4;
// The damage-overlay record: the entries per direction, then signed x and y offsets.
constexpr size_t kDamageOffsetsAt = 1;

// The pair of signed bytes at `at`; (0, 0) past the end.
FrameOffset OffsetAt(std::span<const uint8_t> record, size_t at) {
  // The position is compared with the size first because both are unsigned: with at beyond the
  // end, size - at would wrap to a huge number and pass the second test. That test then refuses a
  // pair cut in half: size 5 and at 4 leave one byte, so the result is (0, 0).
  if (at >= record.size() || record.size() - at < 2) {
    return {};
  }
  // The casts bring back the sign: a stored 254 means -2. Taken as plain bytes, offsets to the
  // left or upwards would turn into large shifts the other way.
  return {static_cast<int8_t>(record[at]), static_cast<int8_t>(record[at + 1])};
}

// Counts the frames from the image's own bytes at each call and keeps no result, so a caller that
// needs the number often should hold on to it.
int16_t TypeImageFrameCount(const UnitTypeInfo& type) {
  // Null is the state of an entry whose image has not been attached, as in the default table; it
  // counts as having no frames.
  if (type.image == nullptr) {
    return 0;
  }
  const int count =
      platform::RleFrameCount(type.image->data(), type.image->size(), platform::kRleKindUnit);
  // Zero or a negative count from the reader becomes 0, so callers never see a negative number of
  // frames. The result is 16 bits wide, so a count above 32767 would not keep its value.
  return static_cast<int16_t>(count > 0 ? count : 0);
}

// All three counts or none: a record of one or two bytes gives the default FrameCounts and not a
// partly filled one. StartSpinningTurret works out the last frame of a spin from the firing count:
// with the first frame at 16 and 4 firing frames it ends at 16 + 4 - 1 = 19.
FrameCounts TypeFrameCounts(const UnitTypeInfo& type) {
  const std::vector<uint8_t>* record = type.frameData;
  if (record == nullptr || record->size() < kFrameCountBytes) {
    return {};
  }
  // The bytes fill FrameCounts by position, so its members have to stay in the record's order:
  // body, turret, firing.
  return {(*record)[0], (*record)[1], (*record)[2]};
}

uint8_t TypeAnimationDelay(const UnitTypeInfo& type) {
  const std::vector<uint8_t>* record = type.frameData;
  // Needs at least four bytes. The 0 for a missing or short record looks the same as a stored
  // delay of 0, so callers cannot tell them apart.
  return record != nullptr && record->size() > kAnimationDelayAt ? (*record)[kAnimationDelayAt] : 0;
}

// Raw access by position, counted from the start of the whole record: 0 to 2 are the frame counts,
// 3 is the animation delay, and the turret offsets follow from 4.
uint8_t TypeFrameDataByte(const UnitTypeInfo& type, int index) {
  const std::vector<uint8_t>* record = type.frameData;
  // A missing record, a negative index and one past the end give 0 alike. The sign is tested
  // before the cast, which would turn -1 into a huge unsigned number.
  return record != nullptr && index >= 0 && static_cast<size_t>(index) < record->size() ? (*record)[index] : 0;
}

// The direction is that of the body, not of the turret: SetTurretAngle and SpinTurret pass the
// unit's angle, since the offset tells where the turret sits on the body picture.
FrameOffset TypeTurretOffset(const UnitTypeInfo& type, int direction) {
  // A negative direction must be stopped here, as OffsetAt would not catch it: -1 cast to size_t
  // makes the position below wrap to 4 - 2 = 2, and the firing count and the animation delay would
  // be returned as an offset.
  if (type.frameData == nullptr || direction < 0) {
    return {};
  }
  // Direction 3 reads at 4 + 2 * 3 = 10, that is bytes 10 and 11. Directions the record does not
  // reach are left to OffsetAt.
  return OffsetAt(*type.frameData, kTurretOffsetsAt + 2 * static_cast<size_t>(direction));
}

// Gives the first overlay entry of a direction; further entries of the same direction are skipped
// over but not returned.
FrameOffset TypeDamageOverlayOffset(const UnitTypeInfo& type, int direction) {
  // The empty test guards the read of byte 0 in the next step. Types for which HasDamageOverlay is
  // false end here with (0, 0).
  if (type.damageOverlay.empty() || direction < 0) {
    return {};
  }
  // The record's first byte is the stride in entries, so a record may hold several places per
  // direction. A stride of 0 would make each direction read the same pair, at byte 1.
  const size_t perDirection = type.damageOverlay[0];
  // With 2 entries per direction, direction 3 starts at 1 + 2 * 2 * 3 = 13. The shared default
  // record has 5 bytes and 1 entry per direction: directions 0 and 1 read at 1 and 3, while
  // direction 2 comes to 5, past its end, and gets (0, 0) from OffsetAt.
  return OffsetAt(type.damageOverlay, kDamageOffsetsAt + 2 * perDirection * static_cast<size_t>(direction));
}

// The order of the tests matters: the alien missile and the deposits are picked by id before the
// flag decides for the other types. These two answers do not need UnitTypes to be filled.
int TypeFacingCount(int type) {
  constexpr int kProjectileFacings = 16;
  if (type == kAlienMissile) {
    // Twice the projectile count: 2 * 16 = 32. With the general rule below, it could get no more
    // than 16.
    return 2 * kProjectileFacings;
  }
  if (IsDepositMarkerType(type)) {
    // For deposits the number is one of pictures, not of directions.
    return kDepositPictures;
  }
  // IsUnitType comes first so that an id outside the table is never used as an index; such an id
  // gets kDirections, like a type that is no projectile. As the flag is read from the run-time
  // table, projectiles also count kDirections until that table is filled.
  return IsUnitType(type) && (UnitTypes[type].flags & kMissileUnit) != 0 ? kProjectileFacings
                                                                         : kDirections;
}

const char* UnitTypeName(int type) {
  // Reads the default table, so a name is there before UnitTypes is filled and stays the same if
  // that table's names are changed. An id outside the table gives null, which a caller must test
  // before it uses the result as text.
  return IsUnitType(type) ? DefaultUnitTypes[type].name : nullptr;
}

// Two independent properties each double the reduction: neither gives 1, large pictures alone 2, a
// building alone 2, and a building with large pictures 4. The result is never 0, so it can serve
// as a divisor.
int IconReduction(const UnitTypeInfo& type) {
  // The two flags live in different words, this one in flags2 and kBuilding in flags; testing
  // either on the other word would read an unrelated bit.
  const bool large = (type.flags2 & kTypeLargePictures) != 0;
  const bool building = (type.flags & kBuilding) != 0;
  if (large) {
    return building ? 4 : 2;
  }
  return building ? 2 : 1;
}

}  // namespace world
