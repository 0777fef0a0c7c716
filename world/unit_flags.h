// The bit tables of a unit: its flag word (its type's flags with its team's bit), its status bits
// and a building's connector bits. Saved games and packets carry them: never renumber.
#pragma once

#include <cstdint>

namespace world {

// Unit flags (UNITINFO::flags). The team bits 0x400 to 0x8000 are the teams' flag bits
// (TeamUnitValues::teamFlag); 0x1 is also the neutral team's bit.
constexpr uint32_t kAlienLifeFormUnit = 0x1;
constexpr uint32_t kExploding = 0x2;  // an explosion or a trail
constexpr uint32_t kTreeCover = 0x4;
constexpr uint32_t kWalkingUnit = 0x8;
constexpr uint32_t kBuilding = 0x10;  // occupies 2 x 2 squares
constexpr uint32_t kMissileUnit = 0x20;  // a projectile
constexpr uint32_t kMobileAirUnit = 0x40;
constexpr uint32_t kMobileSeaUnit = 0x80;
constexpr uint32_t kMobileLandUnit = 0x100;
constexpr uint32_t kStationary = 0x200;
constexpr uint32_t kTeamFlagBits = 0xFC00;
// A unit that moves: in the air, at sea or on land.
constexpr uint32_t kMobileUnitFlags = kMobileAirUnit | kMobileSeaUnit | kMobileLandUnit;
constexpr uint32_t kUpgradeable = 0x10000;  // research and upgrades may raise the type's values
constexpr uint32_t kGroundCover = 0x20000;  // lies under other units
constexpr uint32_t kHovering = 0x40000;     // an aircraft in flight
constexpr uint32_t kHasFiringSprite = 0x80000;
constexpr uint32_t kDirectFire = 0x100000;  // its range test also needs a clear line of fire
constexpr uint32_t kFiresMissiles = 0x200000;
constexpr uint32_t kConstructorUnit = 0x400000;
constexpr uint32_t kElectronicUnit = 0x800000;
constexpr uint32_t kSelectable = 0x1000000;  // the player can select it; its pictures carry team markers
constexpr uint32_t kStandalone = 0x2000000;
constexpr uint32_t kRequiresSlab = 0x4000000;
constexpr uint32_t kTurretSprite = 0x8000000;  // has a separate turret picture
constexpr uint32_t kSentryUnit = 0x10000000;
constexpr uint32_t kSpinningTurret = 0x20000000;
constexpr uint32_t kRegeneratingUnit = 0x40000000;
constexpr uint32_t kAlienClanUnit = 0x80000000;

// Status bits (UNITINFO::status).
constexpr uint16_t kStatusPowerOn = 0x1;
constexpr uint16_t kStatusDisabled = 0x2;  // the disable timer runs
constexpr uint16_t kStatusBuilding = 0x4;  // building a unit
constexpr uint16_t kStatusOffMap = 0x8;    // inside another unit
constexpr uint16_t kStatusBeingBuilt = 0x10;
constexpr uint16_t kStatusEntering = 0x20;
constexpr uint16_t kStatusFrozen = 0x40;  // the stasis timer runs
constexpr uint16_t kStatusRefresh = 0x80;
constexpr uint16_t kStatusSkipped = 0x100;
constexpr uint16_t kStatusStealthy = 0x200;
// Hit and not yet called a repair unit. Never written to the text form.
constexpr uint16_t kStatusAwaitingRepair = 0x400;
// A unit its factory released waits for the path out of it.
constexpr uint16_t kStatusAwaitingExitPath = 0x800;
// A captured unit held inside another goes back to its original team when it is let out.
constexpr uint16_t kStatusReturnToOwner = 0x1000;

// Connector bits of a building (UNITINFO::connectors).
constexpr uint16_t kConnectNorthLeft = 0x1;
constexpr uint16_t kConnectNorthRight = 0x2;
constexpr uint16_t kConnectEastTop = 0x4;
constexpr uint16_t kConnectEastBottom = 0x8;
constexpr uint16_t kConnectSouthLeft = 0x10;
constexpr uint16_t kConnectSouthRight = 0x20;
constexpr uint16_t kConnectWestTop = 0x40;
constexpr uint16_t kConnectWestBottom = 0x80;
constexpr uint16_t kConnectionBeingTested = 0x400;

}  // namespace world
