// The unit types that rules name by number, and the small families the rules test together.
// Type ids index saved games and packets: never renumber.
#pragma once

namespace world {

constexpr int kRadarStation = 0;
constexpr int kStorageUnit = 1;
constexpr int kDepot = 2;
constexpr int kHangar = 3;
constexpr int kDock = 4;
constexpr int kLargeRubble = 5;  // 2 x 2
constexpr int kSmallRubble = 6;
constexpr int kLargeTape = 7;  // marks a 2 x 2 build site
constexpr int kSmallTape = 8;
constexpr int kLargeSlab = 9;
constexpr int kSmallSlab = 10;
constexpr int kLargeCone = 11;
constexpr int kSmallCone = 12;
constexpr int kRoad = 13;
constexpr int kShipyard = 14;
constexpr int kLightUnitsPlant = 15;
constexpr int kHeavyUnitsPlant = 16;
constexpr int kAirUnitsPlant = 17;
constexpr int kResearchCenter = 18;
constexpr int kWaterPlatform = 19;
constexpr int kGoldMiningStation = 20;
constexpr int kAntiAircraftTurret = 23;
constexpr int kMissileTurret = 25;
constexpr int kDefensiveBlock = 26;
constexpr int kBridge = 27;
constexpr int kMiningStation = 28;
constexpr int kLandMine = 29;
constexpr int kSeaMine = 30;
constexpr int kConstructor = 36;
constexpr int kTank = 38;
constexpr int kMobileAntiAircraft = 42;
constexpr int kMinelayer = 43;
constexpr int kScanner = 44;
constexpr int kEngineer = 45;
constexpr int kBulldozer = 46;
constexpr int kRepairUnit = 47;
constexpr int kApc = 48;
constexpr int kInfiltrator = 49;
constexpr int kInfantry = 50;
constexpr int kCorvette = 53;
constexpr int kSubmarine = 55;
constexpr int kSeaTransport = 56;
constexpr int kSeaMinelayer = 58;
constexpr int kFighter = 59;
constexpr int kAirTransport = 61;
constexpr int kRadarPod = 63;
constexpr int kMaterialHarvester = 64;
constexpr int kLightBreeder = 65;
constexpr int kSeaBreeder = 68;
constexpr int kHive = 70;
constexpr int kNest = 71;
constexpr int kSeaPen = 72;
constexpr int kResearchStations = 73;
constexpr int kAlienBridge = 80;
constexpr int kEwPod = 76;
constexpr int kAntiAirPod = 79;
constexpr int kPlatform = 81;
constexpr int kCasting = 82;
constexpr int kAlienRoad = 83;
constexpr int kCommandUnit = 84;
constexpr int kAlienConstructor = 86;
constexpr int kAlienEngineer = 87;
constexpr int kAlienMobileAntiAircraft = 88;
constexpr int kLightningCannon = 92;
constexpr int kStasisProjector = 93;
constexpr int kIncubator = 95;
constexpr int kPsiSpawn = 96;
constexpr int kSpawn = 97;
constexpr int kAlienCorvette = 99;
constexpr int kAlienSubmarine = 100;
constexpr int kAlienSeaTransport = 103;
constexpr int kAlienFighter = 104;
constexpr int kAlienGroundAttackPlane = 105;
constexpr int kAlienAirTransport = 106;
constexpr int kConcordAssaultGun = 110;
constexpr int kTorpedo = 122;
constexpr int kAlienMissile = 123;  // its facings count double
constexpr int kGasCloud = 126;
constexpr int kBubbleTrail = 128;
constexpr int kMaterialDeposit = 131;
constexpr int kGoldDeposit = 132;
constexpr int kMobileFlag = 134;
constexpr int kTree = 135;
constexpr int kKnib = 138;
constexpr int kHopperSeal = 139;
constexpr int kSnowDevil = 140;

// The creatures of the neutral team: types 136 to 140.
constexpr int kFirstCreatureType = 136;
constexpr int kLastCreatureType = kSnowDevil;

constexpr bool IsCreatureType(int type) { return type >= kFirstCreatureType && type <= kLastCreatureType; }
constexpr bool IsMineType(int type) { return type == kLandMine || type == kSeaMine; }
// Construction tapes stand in the square lists for the building they mark.
constexpr bool IsTapeType(int type) { return type == kLargeTape || type == kSmallTape; }
constexpr bool IsBridgeType(int type) { return type == kBridge || type == kAlienBridge; }
// Depot, Hangar, Dock, Hive, Nest and Sea Pen repair and upgrade the units they hold.
constexpr bool IsRepairBuildingType(int type) {
  return (type >= kDepot && type <= kDock) || (type >= kHive && type <= kSeaPen);
}
constexpr bool IsSubmarineType(int type) { return type == kSubmarine || type == kAlienSubmarine; }
constexpr bool IsDepositMarkerType(int type) { return type == kMaterialDeposit || type == kGoldDeposit; }

}  // namespace world
