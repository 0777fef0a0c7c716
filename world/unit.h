// The unit: the one object behind everything that stands or moves on the map (buildings,
// vehicles, ships, aircraft, infantry, creatures, trees, deposits, road and slab pieces, build
// tapes, explosions, projectiles and their trails). Its type says which; the unit carries the
// instance state. Field names are the keys of the unit's text form.
//
// Ownership. A unit is reference-counted and held through SmartPointers and SmartLists: the global
// unit lists, the hash tables, other units' links, tasks and paths. It owns its name, its
// prior-order stack, its waypoint, task and referring-task lists (references only) and one
// reference through each SmartPointer member. Units, tasks and paths form reference cycles (a
// unit and its tasks, a builder and its product through parent_unit, a tape and its builder);
// nothing breaks them by itself: ClearUnitLinks, ClearTasks, LeaveGroup and the unit-list
// tear-downs do, and a unit is deleted only once they have run. The group and link lists are
// shared by their members through plain pointers; the unit never frees them (the group code does,
// when the last member leaves). The activation list goes with the last unit that refers to it.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/file_object.h"
#include "core/object_array.h"
#include "core/smart_list.h"
#include "core/smart_object.h"
#include "platform/rect_list.h"
#include "world/directions.h"
#include "world/point.h"
#include "world/team_info.h"
#include "world/unit_threat_record.h"
#include "world/unit_type_ids.h"
#include "world/unit_types.h"

namespace world {

class Complex;
class SquareReachability;
class Task;
class UnitValues;

// One saved (order, state) pair of the prior-order stack.
struct UnitState {
  int32_t order;
  int32_t state;
};

// One unit to build: its type and the square it goes up on.
struct BuildEntry {
  int32_t type;
  int16_t x;
  int16_t y;
};

// The array steps of a unit's prior-order stack and build list.
constexpr int16_t kPriorOrderStep = 5;
constexpr int16_t kBuildListStep = 5;

// A build list in the binary form: u16 count, then per entry s32 type, s16 x, s16 y.
void WriteBuildList(const core::SmartArray& list, core::SmartFileWriter& writer);
// Reads the same into a new list that takes the place of `list`, entries in file order; a short
// file or an entry of no type leaves `list` as it was and answers false.
bool ReadBuildList(core::SmartArray& list, core::SmartFileReader& reader);
// The text form: one "unit" sub-structure per entry, with "type" (a unit-type name), "x" and "y".
void WriteBuildListText(const core::SmartArray& list, core::TextFileWriter& writer);
// Replaces `list` with the entries of the "unit" sub-structures, one after another until none is
// left; a type the names do not know reads as 0.
void ReadBuildListText(core::SmartArray& list, core::TextStructure& structure);

// The id of a unit that has none: one not in play (a placement marker, say).
constexpr uint16_t kNoUnitId = 0xFFFF;

// Ticks: 1280 make a turn.
constexpr int16_t kTicksPerTurn = 1280;

// Every field of a unit, in the order of the design; UNITINFO adds the behaviour. Widths are
// those the saved forms and packets carry.
struct UnitData {
  int32_t unit_type = -1;  // 0 to 140; -1 in an empty unit
  const void* handler_table = nullptr;  // game flow's handlers of the type's group
  const UnitSoundEntry* sound_table = nullptr;
  uint32_t flags = 0;  // the type's flag word with the team's bit (unit_flags.h)
  uint32_t type_flags2 = 0;
  uint32_t type_flags3 = 0;
  int16_t x = 0;  // world pixels of the unit's centre
  int16_t y = 0;
  int16_t z = 0;  // elevation in pixels
  int16_t grid_x = 0;  // the map square
  int16_t grid_y = 0;
  int16_t group_x = 0;  // offset in the group's formation
  int16_t group_y = 0;
  uint8_t team = 0;  // 0 to 5, 6 neutral
  uint8_t unit_id = 0;  // serial number within the team and type, shown in the name
  uint8_t brightness = 0;
  uint8_t sound = 0;
  uint8_t scaler_adjust = 0;
  uint8_t turret_angle = 0;
  int8_t turret_offset_x = 0;
  int8_t turret_offset_y = 0;
  uint8_t showing_damage = 0;
  int8_t damage_offset_x = 0;
  int8_t damage_offset_y = 0;
  uint8_t damage_base = 0;
  uint8_t damage_index = 0;
  uint8_t damage_max = 0;
  uint8_t damage_delay = 0;
  int16_t total_images = 0;
  int16_t image_base = 0;
  int16_t turret_image_base = 0;
  int16_t firing_image_base = 0;
  int16_t death_image_base = 0;
  int16_t image_index_max = 0;
  int16_t target_grid_x = 0;
  int16_t target_grid_y = 0;
  uint8_t hits = 0;
  uint8_t speed = 0;  // movement points left this turn
  uint8_t group_speed = 0;
  uint8_t shots = 0;
  uint8_t move_and_fire = 0;
  uint8_t damage_pending = 0;  // attacks whose result the owner (a remote team) has to report
  int16_t storage = 0;
  int16_t training = 0;
  uint8_t targeting_mode = 0;
  uint8_t enter_mode = 0;
  int32_t cursor = 0;
  uint8_t recoil_delay = 0;
  uint8_t delayed_reaction = 0;
  uint8_t reaction_fire_off = 0;
  uint8_t surveying = 0;
  int32_t research_topic = 0;
  uint8_t animation_delay = 0;
  uint8_t bobbed = 0;
  uint8_t move_fraction = 0;
  core::SmartPointer path;  // a UnitPath, or null
  core::SmartList waypoints;  // further UnitPaths of a waypoint or patrol move
  uint8_t on_patrol = 0;
  uint8_t keep_formation = 0;
  uint8_t next_waypoint = 0;
  uint16_t connectors = 0;
  int8_t spare_flag = 0;  // no behaviour; kept by the binary form
  uint8_t delay_counter = 0;
  int32_t destRect_ulx = 0;  // destination of a flight or projectile, pixels
  int32_t destRect_uly = 0;
  int32_t destRect_lrx = 0;
  int32_t destRect_lry = 0;
  int32_t missionFlags = 0;
  int16_t armor = 0;
  int32_t orders = 0;
  int32_t state = 0;
  core::Array<UnitState> prior_orders{kPriorOrderStep};  // top last
  core::SmartPointer base_values;  // the UnitValues the unit was built with
  core::SmartArray build_list{kBuildListStep, static_cast<int16_t>(sizeof(BuildEntry))};
  int16_t build_rate = 1;  // at least 1
  uint8_t repeat_build = 0;
  uint16_t id = 0;  // team * 8192 + counter; 0xFFFF for none
  core::SmartList* group_list = nullptr;  // shared by the group's members
  core::SmartList* link_list = nullptr;   // shared by a herd
  // Units waiting to be placed out of this one; shared with a copy of the unit, freed with the
  // last unit that refers to it.
  std::shared_ptr<core::SmartList> activation_list;
  core::SmartPointer parent_unit;  // the unit that holds, carries or builds this one
  core::SmartPointer first_link;   // two units the order in progress works with
  core::SmartPointer second_link;
  core::SmartPointer controlled_unit;
  uint8_t original_team = 0;
  core::SmartList tasks;  // Tasks that own the unit, the top one first
  core::SmartList referring_tasks;  // Tasks that watch it
  uint8_t on_map_twice = 0;
  // The global unit lists that hold the unit (kInGroundCoverUnits ...): it leaves exactly these,
  // whatever its flags say now. Not saved; a loaded game notes them anew.
  uint8_t kind_lists = 0;
  int16_t duplicate_square_x = 0;
  int16_t duplicate_square_y = 0;
  int32_t laying_state = 0;  // 0 none, 1 removing mines, 2 placing mines
  std::string name;  // the player's name for the unit; empty for none
  std::array<uint8_t, kTeamCount> visible_to = {};
  std::array<int16_t, kTeamCount> spotted_by = {};  // ticks the team keeps seeing the unit
  platform::Rect sprite_rect{0, 0, 0, 0};  // world pixels, inclusive
  platform::Rect shadow_rect{0, 0, 0, 0};
  // The map redraw pass that last listed the unit for drawing, so that a unit standing on several
  // squares is drawn once. Not saved.
  uint32_t redraw_stamp = 0;
  int16_t image_index = 0;
  int16_t turret_image_index = 0;
  int16_t shadow_offset_x = 0;
  int16_t shadow_offset_y = 0;
  // The computer player's bits; 0x100, 0x200 and 0x400 mark pending reminders.
  uint32_t ai_flags = 0;
  int16_t max_velocity = 0;
  int16_t velocity = 0;
  int16_t pixel_fractions_moved = 0;
  uint8_t bobbing_state = 0;
  uint8_t plane_height = 0;
  int16_t turn_delay = 0;  // ticks per turning step
  uint8_t angle = 0;       // body direction 0 to 7
  int16_t turret_turn_delay = 0;
  int16_t fire_delay = 0;  // ticks
  int16_t repair_delay = 0;
  int16_t build_time = 0;
  int32_t disable_timer = 0;  // ticks
  int32_t stasis_timer = 0;
  uint16_t status = 0;  // status bits (unit_flags.h)
  int16_t regeneration_delay = 0;
  int16_t raw_mining = 0;
  int16_t gold_mining = 0;
  std::array<UnitThreatRecord, kPlayerTeams> threat_records;
  int16_t shield_strength = 0;
  int16_t effective_attack = 0;
  int16_t effective_shields = 0;
  int16_t effective_hits = 0;
  int16_t effective_speed = 0;
  int16_t experience = 0;
  int16_t attack_bonus = 0;
  int16_t shield_bonus = 0;
  int16_t speed_bonus = 0;
  int32_t auto_move = 0;
  int32_t auto_fire = 0;
  int16_t infection_timer = 0;  // ticks until the infecting team's spawn hatch
  int16_t infecting_team = 0;
  uint8_t bolt_jumps = 0;  // jumps a lightning bolt has made
  int32_t explosion_id = 0;  // the type of the explosion the unit leaves
  int16_t explosion_start_frame = 0;
  int16_t dissipation_delay = 0;  // ticks until a gas cloud dissipates
  int16_t burn_time = 0;
};

// Saved as the class "UNITINFO".
class UNITINFO : public core::TextFileObject, public UnitData {
 public:
  static inline int16_t typeIndex = 0;

  // An empty unit for loading: unit_type -1, build_rate 1, everything else empty or zero.
  UNITINFO() = default;
  // A new unit of a type (0 to 140) for a team (0 to 6) with its id and facing (0 to 7); the
  // caller (unit creation) gives it its serial number. An invalid type or team gives an empty
  // unit, which no rule takes for a real one.
  UNITINFO(int type, int owner, uint16_t unitId, int facing);
  // A copy without name, prior orders, referring tasks or threat records, sharing the path,
  // values, build list and links of the original; its waypoint and task lists are new lists of
  // the same objects.
  UNITINFO(const UNITINFO& other);
  UNITINFO& operator=(const UNITINFO&) = delete;
  // The members go in reverse order of declaration: the threat records and the name first, the
  // task lists, the links, the build list, the values, the prior orders, the waypoints and the
  // path last.
  ~UNITINFO() override = default;

  // An empty unit; null when memory runs out. The class registry's factory.
  static core::FileObject* CreateEmpty();

  int16_t GetTypeIndex() const override { return typeIndex; }
  void FileLoad(core::SmartFileReader& reader) override;
  void FileSave(core::SmartFileWriter& writer) override;
  void TextLoad(core::TextStructure& structure) override;
  void TextSave(core::TextFileWriter& writer) override;

  UnitValues* BaseValues() const;
  // The team's economy totals, which are every unit's complex; null before the team's values
  // exist.
  Complex* GetTeamComplex() const;

  // Each team but mines, submarines, the Infiltrator and the Psi-Spawn sees the unit when the
  // map is revealed; its own team always does. Spotting timers start at 0.
  void InitVisibility();
  // Another team (0 to 6) sees the unit from now on, and keeps seeing it for a turn: nothing for
  // its own team, a unit off the map or one the team already sees. The APC and the submarines
  // show their seen image; the owner's retreat check, the spotting team's computer player, the
  // viewing player's alert, reaction fire and the threat update hear of it.
  void RevealToTeam(int viewer);
  // Another team loses sight of the unit; a stationary unit stays seen once seen. When no other
  // team sees it any more, a submerged unit and an idle Infiltrator or Psi-Spawn take their hidden
  // image back.
  void HideFromTeam(int viewer);
  // The team (0 to 6) keeps seeing the unit for a turn from now.
  void SetSpottedBy(int viewer);
  // A team whose coverage reaches the unit's square: a running spotting timer or a plain unit
  // reveals it; a submerged unit off the team's sonar and a stealthy one off its agent coverage
  // are hidden; anything else stays as it is.
  void UpdateVisibilityForTeam(int viewer);
  // raw_mining and gold_mining become the deposits on the 2 x 2 site whose top-left square is the
  // unit's, every square counted whether surveyed or not.
  void UpdateMiningAmounts();
  // Releases parent_unit, both link units and controlled_unit.
  void ClearUnitLinks();
  // Leaves the unit's group: the group pointer is cleared and group_speed is 0. While members
  // remain, the group is resumed first (ResumeGroupOrders, as if the unit still belonged to it):
  // the unit may have been the one the others waited for. The last member to leave deletes the
  // list and frees its number key.
  void LeaveGroup();
  // The same without resuming the group: for tear-downs, where nobody moves on.
  void DropOutOfGroup();
  // The unit leaves any group it is in and gets a new empty group list.
  void CreateGroupList();
  // The unit moves to the front of its group list and becomes the leader.
  void MoveToGroupFront();
  // The unit moves to the back of its group list.
  void MoveToGroupEnd();
  // The unit gets a new empty activation list.
  void CreateActivationList();
  // parent_unit becomes `parent` (null clears it).
  void SetParent(UNITINFO* parent);
  // The unit takes the leader's group list and is appended to it, its targeting, entering and
  // cursor cleared. A leader without a list gets one and joins it first, so that the list is
  // never held by a unit outside it. A unit may be its own leader.
  void JoinGroup(UNITINFO& leader);
  // The link list that binds a herd, shared as the group list is.
  void CreateLinkList();
  // The unit takes other's link list and is appended; a new list is made, other joining it first,
  // when other has none.
  void JoinLinkList(UNITINFO& other);
  // The unit leaves its link list; a member left alone leaves too, and the last one deletes it.
  void LeaveLinkList();
  // 0 without experience, else the whole square root of the experience points over 10: level 1
  // from 100 points, 2 from 400.
  int16_t GetExperienceLevel() const;
  // The effective attack, shields, hits and speed: the base values with the square bonuses and,
  // at an experience level, a tenth of the team's base values per level. Outside real-time play
  // the movement points left become the effective speed, unless the unit has no experience.
  void ApplyExperienceBonus(int16_t level);
  // Credits a unit of a type that gains experience for destroying the victim: the victim's score
  // (offense times defense, square-rooted, times its experience multiplier) over the unit's own,
  // in hundredths. Reaching a new level raises the effective values and the hits with them.
  void GainExperience(UNITINFO& victim);
  // The bonuses of the square the unit stands on: a Spawn's from its team's spawn coverage, an
  // alien unit's from its team's command coverage. Clears the refresh status bit.
  void UpdateSquareBonuses();

  // Hits and damage. A hit of strength `attack` (the attacker's effective attack) at `distance`
  // squares from the shot's centre, coming from `direction` 0 to 7: infection, stasis, armor
  // damage and the damage roll, then ApplyDamage. A remote team's unit is never hit here; its
  // owner resolves the hit and sends the result. A hit without an attacker is ignored.
  void TakeHit(UNITINFO* attacker, int16_t attack, int distance, int direction);
  // Stores a hit's result and reacts to it: experience for the killer, the computer player told,
  // the bookkeeping of a destroyed unit, messages, the hit or death explosion. A late result that
  // would raise both hits and shields is ignored.
  void ApplyDamage(UNITINFO* attacker, int newHits, int newShields, int direction);
  // Stasis for `turns` turns (the longer of the running and the new time); buildings are never
  // frozen. A unit entering stasis gives up its power, its build tapes, its threat records and its
  // coverage.
  void Freeze(int turns);
  // Chooses the smoke or fire overlay that shows how badly the unit is hurt; a tree or rubble
  // burns.
  void UpdateDamageAnimation();
  // The explosion the unit plays now: a death explosion by its kind when it has no hits, else the
  // hit effect of the attacker's weapon or the unit's shields; with its start frame for the
  // direction 0 to 7 the hit came from.
  void GetExplosionType(int attackerType, int direction);
  // A projectile reached its square: its shooter resolves the shot there, a gas weapon leaves a
  // drifting Gas Cloud, and the projectile goes (a lightning bolt jumps on).
  void ProjectileArrived();
  // Tells each task watching the unit that it is gone, and empties the list.
  void RemoveReferringTasks();

  // Shots. One shot of the unit lands on square (targetX, targetY): on the target, or on what the square holds
  // (an enemy, seen or hidden, else one of the unit's own units there), a tree standing in the way
  // taking it at a distance; an area weapon hits everything in its radius. A miss leaves a small
  // explosion. `distance` is passed on to the hit (0 for a direct hit). Answers the shots left.
  int ResolveShotAt(UNITINFO* target, int targetX, int targetY, int distance);
  // Hits every unit within the unit's attack radius of the packed square once, friend or foe,
  // sparing a bridge or platform that carries a unit.
  void ResolveAreaShot(uint32_t square);
  // A drifting unit (the Gas Cloud) sets out for the next square downwind, at the wind's speed.
  void DriftWithWind();
  // A lightning bolt that has hit jumps to the next victim near it, twice at most; then it goes.
  void LightningJump();

  // Firing. A shot is order 3: state 5 begins it (firing frame, sound, the reload or the shot and
  // movement it costs), state 6 runs the recoil, launching a projectile halfway through, and at
  // its end shows the plain frame again, returns to the prior order and, for a unit that fires no
  // projectiles, resolves the hit on the second link unit or the target square.
  void FireStep();
  // In real-time play, each frame: the reload runs down; once it has, a Gas Cloud hurts what is
  // under it, a burning tree its neighbours, and any other unit looks for a target.
  void RealTimeFireStep();
  // Fires by itself, when its fire mode and state allow: at the unit it attacks, else at the
  // first enemy in range, or it sets out after one just beyond.
  void AutoFire();
  // Starts firing at the target (order 3) or attacking it (order 25, out of range); in fire
  // modes 3 and 4 disabling (order 21) or stealing (order 20) it. Sends the order.
  void EngageTarget(UNITINFO& target);
  // Searches one unit list for an enemy to fire at by oneself: true with `target` in range; false
  // with `target` the last enemy to pursue just beyond the range (a mobile unit with automatic
  // movement), else unchanged. `reach` answers which squares the unit can get to.
  bool FindFireTarget(core::SmartList& list, UNITINFO*& target, SquareReachability* reach);
  // Whether the unit may fire at the target by itself: its state, its fire mode, what the target
  // is and, outside the turns of one team after another, whether the target threatens its team.
  bool CanAutoFireAt(UNITINFO& target);
  // The gas cloud's maker hits the target (else the enemy on square (squareX, squareY)), the thinner the
  // cloud the weaker; then the cloud waits a turn.
  void GasCloudAttack(UNITINFO* target, int squareX, int squareY);
  // A burning tree hurts the units on its square and sets the trees around it burning.
  void BurnNeighbours();
  // The training level: the whole square root of 10 x training, less 2; at least 0.
  int GetTrainingLevel() const;
  // How far the unit can strike this turn: its range and the squares it can still move before
  // its last shot; 0 without rounds.
  int GetThreatRange() const;
  // Material units a turn of the first build of its list at its build rate; 0 with an empty list.
  int16_t GetBuildCostPerTurn() const;
  // Enters the unit's power in its team's totals: a consumer's draw, an on-map generator's
  // capacity (and production while switched on; a disabled or frozen generator gives nothing),
  // and the draw of the type it is building.
  void AddPowerTotals();
  // Withdraws the same from the totals.
  void RemovePowerTotals();
  // A bridge (types 27 and 80) is raised while it shows another frame than its base one.
  bool IsBridgeRaised() const { return IsBridgeType(unit_type) && image_index != image_base; }
  // A unit moving along its path (order 2, state 2 or 3) ends its move at the next square.
  void StopOnPath();
  // A copy of the unit (the copy constructor's) without path or waypoints, as it stands now: what
  // a move leaves behind at the old square, whose coverage is then taken away.
  core::SmartPointer MakeCopy() const;
  // The unit entered a new square, leaving `leftBehind` (its MakeCopy) at the old one: its scan
  // coverage, its range on the attack map while range shading shows it, and its threat records
  // move to the new square.
  void MoveCoverageFrom(UNITINFO& leftBehind);

  // Names. The player's name for the unit, else its type's name and serial number ("Tank 3").
  std::string GetName() const;
  // GetName with the upgrade mark in front for a unit of teams 0 to 5 ("Mk III Tank 3").
  std::string GetDisplayName() const;
  // A non-empty text becomes the unit's name; an empty or missing one leaves it without.
  void SetName(const char* text);

  // Takes over the team's current values of the type when they are better somewhere, keeping
  // any value of its own that is higher; the hits rise with the hit capacity, and the coverage
  // moves to the new values.
  void Upgrade();
  // Stores the hits and armor the unit's owner sent, and shows them.
  void SetHitsAndArmor(int newHits, int newArmor);

  // Repair and regeneration, counted in ticks. A repair unit holds the unit it repairs in
  // parent_unit.
  //
  // A repair unit's approach: beside its target it starts repairing (order 14), otherwise it
  // moves next to it; a target it cannot reach, or that changed sides, died or froze, it gives
  // up for its previous order.
  void ApproachRepairTarget();
  // One step of a repair unit's work (order 14): the repair animation, then hits for its target,
  // in real time by the frame's ticks, in turn play for the movement both have left. A target
  // that moves off, dies or freezes, or is whole, ends the work.
  void RepairStep();
  // Wins back shields, or else hits (buildings and regenerating units only), for the ticks; a
  // local player's hit unit calls for repair first.
  void RegenerateStep(int ticks);
  void RegenerateTurn();
  // A damaged unit of a local player calls the nearest idle repair unit that looks for work and
  // can reach it.
  void CallRepairUnit();
  // A repair unit that looks for work (auto_move 3) takes the nearest damaged unit of its team
  // it can reach.
  void SeekRepairTarget();
  // A unit inside a depot, hangar or dock (or a hive, nest or sea pen), its carrier being
  // parent_unit: once its repair delay has run out it takes its team's current values, its full
  // hits and armor, and leaves, the carrier leading it out; a computer player's unit only wakes
  // its tasks.
  void RepairInStorage(int ticks);

  // Position and projection. A unit stands at world pixel (64 x + 32, 64 y + 32) of its square
  // (x, y), a 2 x 2 unit 31 pixels further right and down; its height is the terrain's there.
  //
  // Puts the unit on square (x, y): its rectangles, the front of its squares in the square hash,
  // its coverage and threat records (unless noCoverage, and only for a unit with an id, an
  // explosion or a projectile), and the global lists.
  void PlaceAt(int x, int y, bool noCoverage);
  // Moves the unit by world pixels: both screen rectangles follow, the height and the square are
  // taken at the new place. The caller redraws and updates the square hash.
  void MoveBy(int dx, int dy);
  // A unit standing on a second square leaves it in the square hash.
  void ClearDuplicateSquare();
  // Moves the unit to the centre of its square (an aircraft in flight keeps its shadow below it);
  // nothing when it stands there.
  void CentreOnSquare();
  // Recomputes the sprite and shadow rectangles from the frames the unit shows; nothing for a
  // type whose pictures are not loaded.
  void UpdateScreenRects();
  // Marks the shadow and then the sprite rectangle dirty in the map view, at the unit's height.
  void Invalidate();
  // The viewing team sees the unit, or the see-all switch is on: its changes are redrawn.
  bool IsSeenOnScreen() const;

  // Images and turning. Each change recomputes the rectangles and is redrawn when seen.
  //
  // Shows body frame `frame`.
  void SetImageIndex(int16_t frame);
  // Sets the frame base and the last frame, showing frame angle + base.
  void SetImageBase(int16_t base, int16_t max);
  // One tick of the idle animation: every few ticks (the type's delay) the next of the body
  // frames of the current direction.
  void StepAnimation();
  // Faces `direction` at once: a projectile any of its facings, another unit one of eight, its
  // turret turning with it and its damage overlay following.
  void SetAngle(int direction);
  // Turns one step toward `direction` when the turning delay has run (at once for a projectile);
  // an exact half turn goes counter-clockwise. True while the unit turns or waits to, false once
  // it faces the direction.
  bool TurnTowards(int direction);
  // Points the turret in `direction` (taken modulo 8) and takes its offset for the body's facing;
  // with `redraw` the turret shows that direction's frame, redrawn when seen.
  void SetTurretAngle(int direction, bool redraw);
  // Shows turret frame `frame`.
  void SetTurretFrame(int16_t frame);
  // Points the turret in `direction` once its turning delay has run (at once when it already
  // faces it); in real-time play the turret and the body then wait again.
  void TurnTurretTowards(int direction, bool redraw);
  // A spinning turret (a radar dish) shows the first frame of its spin, which runs up to
  // image_index_max: as many frames as the type has firing frames.
  void StartSpinningTurret();
  // One frame of a spinning turret (a radar dish): the next frame of its cycle.
  void SpinTurret();
  // The idle turret of a mobile unit looks around: every 32nd call it turns by a random step of
  // the phase's range, once a frame at most and only while idle animations are on. True when it
  // turned.
  bool TurretIdleStep();

  // Movement along a path. A square is kMoveFractionsPerSquare movement fractions, 400 to a
  // world pixel; velocity counts fractions a tick, and a frame runs FrameTicks() ticks.
  //
  // One frame of a move between squares (states 3 and 40): the unit gathers speed, brakes before
  // the end of its last square, slides along its facing, enters the next square (square hash,
  // map order, coverage) and, at the square's end, lets the path face the next step and reacts to
  // what it finds there: an enemy mine stops it, an attacker whose target came within range
  // stands. Outside network games and real-time play a unit the viewer does not see runs on
  // through its squares within the frame.
  void ProcessMoveOrder();
  // The unit at a square's end takes its path's next step (a landed aircraft takes off first, a
  // minelayer waits for material and power); without a path it returns to its prior order. True
  // when it moves on.
  bool AdvanceOnPath();
  // velocity grows by rate x the frame's ticks, up to max_velocity.
  void Accelerate(int rate);
  // Slows down in steps of rate x the frame's ticks until the unit can stop within `distance`
  // fractions, max_velocity following; true when it braked.
  bool BrakeForDistance(int rate, int distance);
  // The path is on its last step and no waypoint leg follows (a patrol never ends).
  bool IsOnFinalStep();
  // Gives the move up: path and waypoints dropped, the prior order back (a finished product
  // waits to be placed out), the build list emptied.
  void AbortPath();
  // AbortPath, then in a network game the position packet 72.
  void AbortPathAndSend();
  // The target came within range: the attacker stands (order 25, state 1) and ends its move.
  void StopPathToAttack();
  // A builder reached a square its first build type may enter: it builds there when it may stand
  // there as that type, else it gives the build up.
  void ArriveAtBuildSite();
  // The top of the prior-order stack; kNoPriorOrder and kNoPriorState when it is empty.
  int32_t GetPriorOrder() const;
  int32_t GetPriorState() const;
  // The view follows the selected unit (when the follow_unit setting is on and the viewer may
  // look at it now) once it leaves the view.
  void FollowIfSelected();

  // Flight, carrying and hand-over.
  //
  // One frame of landing or taking off, by the frame's ticks (2/5 of them a frame down, 4/5 up,
  // at least 1): true once the unit stands on the ground (centred on its square) or flies at
  // height 64, and at once for a unit that does not fly. Landing, the aircraft leaves the airborne
  // list below height 32; taking off, it enters it from 33.
  bool LandStep();
  bool TakeOffStep();
  // Enters the unit in the square hash on a second square, at the front of its list,
  // leaving the second square it had.
  void SetDuplicateSquare(int squareX, int squareY);
  // The squares the unit covers; right and bottom lie behind the last one.
  void GetGridRect(platform::Rect& rect) const;
  // Off the map (inside another unit); coming back also ends being built.
  void SetOffMap(bool on);
  void SetEntering(bool on);
  // Begins to shrink into a carrier or building; the selection passes to the carrier.
  void StartEntering(UNITINFO& carrier);
  // The units waiting to be set down, each with its square in its target square and a tape on
  // it; null when none wait.
  core::SmartList* GetActivationList() const { return activation_list.get(); }
  // Every waiting unit's tape goes and the list with it.
  void ClearActivationList();
  // ClearActivationList, the carrier stops and its transport menu shows anew.
  void CancelActivation();
  // The first waiting unit is given up and its tape removed.
  void DropFirstActivation();
  // The unloading order's step (local human teams): the first waiting unit is set down when it
  // can be, the carrier first moving onto or beside its square; a square it can never enter is
  // given up.
  void ActivateNextUnit();
  // A unit standing in another's way on the square, that unit going in `direction`, steps onto
  // a free neighbour; false when it cannot.
  bool StepAside(int squareX, int squareY, int direction);
  // The top speed: by the effective speed in real time, else by the kind of unit; divided by
  // `divisor` (0 counts as 1). Projectiles, walkers and the Gas Cloud also take it at once.
  void SetMaxVelocity(int divisor);
  // Clearing the bit lets the teams work out anew whether they see the unit.
  void SetStealthy(bool on);

  // Drawing into the map view's target (platform::MapDrawTarget) at the view's zoom and place
  // (GameScreenState().placement). `clip` is a screen rectangle, right and bottom exclusive, that
  // lies in the target.
  //
  // The shadow of frame `frame` of the unit's shadow set, cast from `position`; nothing for a
  // frozen unit, a type without shadows, or a frame too small to show.
  void DrawShadow(Point position, int frame, const platform::Rect& clip);
  void DrawCurrentShadow(const platform::Rect& clip);
  // Frame `frame` of a type's image set at `position`, in the unit's team colours; a type with an
  // alpha set is blended by it.
  void DrawFrame(Point position, int frame, const platform::Rect& clip, int type);
  // Body, the turret of a turret unit that is not frozen, and the stasis bubble of a frozen one.
  void DrawUnit(const platform::Rect& clip);
  // Shadow, body, turret, then the stasis bubble of a frozen unit or the smoke of a damaged one.
  void DrawUnitWithShadow(const platform::Rect& clip);
  // Whether the sprite or shadow rectangle, projected for the unit's elevation, meets `rect`.
  bool IntersectsRect(const platform::Rect& rect) const;
  // Idle bobbing of a ship on open water (a 256-call cycle) and of an aircraft in flight (64
  // calls); at most one move a frame, and only while idle animations are on. True when the unit
  // moved.
  bool BobSeaStep();
  bool BobHoverStep();
  // The timers of units at rest: a burning tree burns down, rubble stops smoking, damage smoke
  // cycles every third call.
  void AnimateEffects(int ticks);

  // Orders (unit_orders.h). The order and state form the current pair; the prior-order stack
  // holds the pairs the unit returns to, the top last. Order 8 and state 11 are final: nothing
  // changes them. "Sends" means: in a network game, the unit's order packet with the pair after
  // the step.
  //
  // Saves the current pair and sets the new one; sends nothing. A unit scaling in or out (order
  // 18) queues the new pair on the stack instead, and a firing unit (order 3) drops any order but
  // 8. A pending path request (state 39) is cancelled, the saved pair first coming back.
  void SetOrder(int32_t order, int32_t newState);
  // Replaces a move with a move (the saved move is dropped, sending the pair then, unless the new
  // state is 40, which keeps it), then SetOrder; sends.
  void ReplaceOrder(int32_t order, int32_t newState);
  // PopOrderAndSend, then ReplaceOrder.
  void RestoreAndSetOrder(int32_t order, int32_t newState);
  // The saved pair on top becomes the current one (an empty stack leaves the pair); a pending
  // path request of the state left is cancelled. Sends nothing.
  void PopOrder();
  void PopOrderAndSend();
  // Overwrites the current pair when a pair is saved, else SetOrder; sends nothing.
  void SetOrderState(int32_t order, int32_t newState);
  // Empties the stack and sets the pair; sends nothing.
  void ResetOrder(int32_t order, int32_t newState);
  // The current order or any saved one is `order`.
  bool HasOrder(int32_t order) const;
  // Stops a move: path and waypoints go, pending path requests are cancelled, an attacking unit
  // stands (state 1) and any other move order is popped; unless fire is disabled the unit holds
  // its fire a moment (real time) or its reaction is delayed; then EndMove.
  void CancelMove(bool arrived);
  // Removes the last waypoint: the last one going ends the waypoint move (popped, path released,
  // the move packet sent); otherwise the other players drop theirs too.
  void DropLastWaypoint();
  // The end of a movement step: the unit stops, its tasks hear of it, it leaves a second square it
  // stood on; having arrived, a selectable unit holds its fire and may be fired back at; a unit
  // that withdraws by itself gets a retreat check.
  void EndMove(bool arrived);
  // Renews the unit's record in the threat map of each human team that sees it (or owns it) and
  // of each computer team that sees it, owns it or, with the opponent setting, knows it anyway.
  void UpdateThreatMaps();

  // Task links. The task list holds the tasks that own the unit, the top one (in charge) first;
  // the referring tasks watch it. Neither is saved.
  Task* GetTask() const;
  core::ListNode* FirstTaskNode() const;
  // The task becomes the top task.
  void AddTask(Task* task);
  // Takes the task off the list; when another task is now on top, `notify` is set and the unit
  // can take orders, the new top task is reminded (normal queue) to take over.
  void RemoveTask(Task* task, bool notify);
  // Empties the task list first, then tells each task it held, in list order, that the unit
  // left it.
  void ClearTasks();
  // Whether `task` commands the unit now: never when the unit cannot take orders; with no tasks,
  // a null task does.
  bool IsTopTask(const Task* task) const;
  void AddReferringTask(Task* task);
  // False when the task was not there.
  bool RemoveReferringTask(Task* task);
  // Each referring task is reminded on the urgent queue (once, however often it is woken).
  void WakeReferringTasks();
  // WakeReferringTasks, then the top task, if any, is reminded on the urgent or the normal queue.
  void NotifyTasks(bool urgent);

  // Building. A builder works through its build list, the first entry being the job in hand.
  //
  // Places a finished or stored unit out of a building onto the first square around it that the
  // unit may enter, clockwise from the west side (8 squares round a 1 x 1 building, 12 round a
  // 2 x 2 one): a unit off the map is led out by the building (order 5, state 1), a builder on
  // the finished building steps off (order 5, state 3). Only for local human teams; nothing while
  // every square is taken.
  static void PlaceOutOfBuilding(UNITINFO& building, UNITINFO& unit);
  // A unit leaving its carrier takes the carrier's path as far as it can reach: the last square of
  // the path it may enter and reach becomes its target, the carrier's target one or two steps out.
  static void TrimExitPath(UNITINFO& unit);
  // The first neighbour on the map, north first and clockwise, that the unit may enter becomes
  // its target; false when there is none.
  bool FindFreeNeighbourSquare();
  // A new handle on the build list (sharing it).
  core::SmartArray GetBuildList() const { return build_list; }
  // The type of the first entry; -1 for an empty list.
  int32_t GetFirstBuildType() const;
  // What the unit cost: its own values' turns times their cost per turn.
  int32_t GetTotalBuildCost() const;
  int16_t GetBuildRate() const { return build_rate; }
  // The last entry whose footprint (2 x 2 for a large type) covers square (x, y): true with its
  // index, else false with index -1.
  bool FindBuildEntryAt(int squareX, int squareY, int16_t& index) const;
  // The material units and game turns (`turns`) that building `type` at `rate` takes, the work
  // under way counted when it is that type's; the rate halves while less work is left than it
  // does in a turn.
  int32_t EstimateBuild(int type, int rate, int& turns) const;
  // Order 4 from the start, sent.
  void StartBuilding();
  // Starts the first entry: a mobile builder checks the site and goes there first, the power is
  // checked, the player told when it will be done, then the construction begins.
  void BeginBuild();
  // The work itself begins: power and material consumption entered, the build time set (or the
  // halted job's kept), a factory at work, a mobile builder on its marked site.
  void BeginConstruction();
  // Stops building; with removeTapes a mobile builder's other sites are given up too.
  void CancelBuilding(bool removeTapes);
  // The first entry is done: the rubble cleared, or the new unit made and waiting to be placed.
  void FinishWork();
  // Marks a site at square (x, y) for building `type`: cones on land, and the tape, which points
  // at the builder.
  void PlaceSiteMarkers(int type, int squareX, int squareY);
  // Moves units that may be hidden from the builder's team off the 2 x 2 site of `type`.
  void PushHiddenUnitsOffSite(int type);
  // One frame of a builder's half-square move into or out of a 2 x 2 site's centre (order 19).
  void TapePositioningStep();
  // The diagonal that move takes.
  int TapeCornerDirection() const;
  // Removes the tapes of every entry's site, the last entry's first.
  void RemoveBuildListTapes();
  // Gives the first entry up (its tape goes); with none left the prior order comes back, sent.
  void DropFirstBuildEntry();
  // A bulldozer's clearing (order 10): it goes to the rubble of its first entry and marks it.
  void ClearStep();
  // The clearing work begins (order 10, state 2).
  void BeginClearing();
  // The order packet's build-list block: little-endian u16 pixel x, u16 pixel y, s32 order, s32
  // state, u16 team, u16 entry count (0 or 1), u8 repeat_build, then per entry s32 type, s16 x,
  // s16 y. Only the first entry is written. Reading takes repeat_build and replaces the list; a
  // block of another team is reported and still taken; a malformed block changes nothing and
  // answers false.
  std::vector<uint8_t> WriteBuildListBlock() const;
  bool ReadBuildListBlock(const uint8_t* block, size_t length);

  // Per-turn work. Time runs in ticks, 1280 to a turn: turn-based play runs these with 1280 ticks
  // at the turn change, real-time play every frame with the frame's ticks.
  //
  // Advances building or clearing by `ticks` times the build rate, paying the material; a build
  // the stock cannot pay falls back to rate 1, then pauses (order 26) unless it starts a mine. A
  // finished type is counted in `counts` (141 counters by type) or reported at once when that is
  // null; then FinishWork.
  void AdvanceWorkTurn(int16_t* counts, int ticks);
  // Pauses the build for lack of material (order 26, state 1); its consumption stops.
  void SetMaterialsNeeded();
  // Whether the team has power for building `type`: its usable power covers the type's draw on
  // top of what is drawn already. A failure warns once until power was found again.
  bool CheckPower(int type);
  // Switches a generator on or off.
  void PowerOn();
  void PowerOff();
  // Mines: a minelayer (types 43, 58) lays its mine type on each square it crosses for one unit of
  // material, or lifts the mines it finds there, crediting the material where there is room.
  void LayMine(int type, int squareX, int squareY);
  void LayMineStep();
  void RemoveMine(UNITINFO& mine);
  void RemoveMineStep();
  // A building that an upgrade would improve: its values fall short of its team's current ones.
  bool IsOutdated() const;
  // The per-turn reset when the unit's team begins its turn: shots and movement points, timers,
  // a gas cloud's dissipation.
  void StartTurn();
  // The timers. FrozenStep answers true while the unit is frozen (and on the step it thaws);
  // GasCloudDissipateStep answers true when the cloud is gone.
  void DisabledStep(int ticks);
  bool FrozenStep(int ticks);
  void SpottingTimersStep(int ticks);
  void InfectionStep(int ticks);
  bool GasCloudDissipateStep(int ticks);
  // What real-time play runs for the unit each frame before its order step: the timers, the work
  // and regeneration. True when the order step is to be skipped (the unit is frozen, or the cloud
  // is gone).
  bool RealTimeFrameStep(int ticks);
  // Takes the unit's records off the threat maps of every human and computer team.
  void RemoveFromThreatMaps();

 private:
  // The three endings of FinishWork: a bulldozer's cleared rubble, a factory's product waiting
  // inside, a mobile builder's building on its site.
  void FinishClearing();
  void FinishFactoryBuild(int type);
  void FinishSiteBuild(int type);
  // Enters (+1) or withdraws (-1) the unit's power in its team's totals.
  void ChangePowerTotals(int sign);
  // The frame bases and indexes of a unit facing `angle`, from its type's frame-data record.
  void SetFrameLayout();
  // Redraw when seen: BeginRedraw marks the rectangles dirty when the unit is seen and answers
  // whether it is; EndRedraw recomputes them and, when seen, marks them dirty again.
  bool BeginRedraw();
  void EndRedraw(bool seen);
  // One pass of ProcessMoveOrder with the frame's ticks; true when the pass runs again in the
  // same frame.
  bool MoveOnce(int ticks);
  // The square is done: the path faces its next step and the unit reacts to the square; false
  // when the move stopped there. `seen`: the viewer saw the unit as the pass began.
  bool FinishSquare(bool seen);
  // Every gas cloud of another team on the unit's square attacks it.
  void GasAttacksOnSquare();
  // Moves by the whole pixels that `fractions` more take the unit along its facing.
  void SlideBy(int fractions);
  // The carrier sets out for its unloading site: (9, 0), a move in hand popped, then a move.
  void MoveToUnloadSite();
  // Moves the shadow rectangle by (dx, dy) world pixels.
  void ShiftShadowRect(int dx, int dy);
  // After a turning step or a finished square: in real-time play a unit with values waits
  // RealTimeTurnDelay of its effective speed before turning again and its turret 20 ticks; in
  // the other play modes nothing waits.
  void ReloadTurnDelays();
  // Replaces the prior-order stack with these pairs, the bottom first; the stack is grown once.
  void SetPriorOrders(const std::vector<UnitState>& bottomUp);
  // The binary form's fields and references; false for a damaged unit.
  bool LoadFields(core::SmartFileReader& reader);
  // Sends the current pair in a network game.
  void SendOrder();
  // Saves a pair on top of the stack; a full stack keeps what it holds.
  void PushOrder(int32_t order, int32_t pushedState);
  // The top pair becomes current; false on an empty stack.
  bool TakePriorOrder();
  // After a move: in real time the unit may not fire for a moment and its threat records are
  // renewed; otherwise its reaction fire waits.
  void HoldFire();
  // The steps of FireStep: the shot begins (state 5), one frame of recoil (state 6), the
  // projectile leaves, the shot ends.
  void BeginShot();
  void RecoilStep();
  void LaunchProjectile();
  void EndShot();
};

// One hit of the shooter's effective attack on the target, `distance` squares from the shot's
// centre and from `direction`: a remote team's unit is left to its owner (the attacked packet, one
// more result pending), any other takes the hit here.
void DeliverHit(UNITINFO& shooter, UNITINFO& target, int distance, int direction);

// The unit's rounds a turn, at least 1: a unit without rounds fires and burns as if it had one
// rather than divide by zero.
int FiringRounds(const UNITINFO& unit);
// Moves the unit to world pixel (x, y): within its square by MoveBy, to another square by
// relocating it with its coverage; both areas are redrawn.
void MoveToPixel(UNITINFO& unit, int x, int y);
// Whether a change of team is told to the victory rules: a take-over (a steal, an infiltration)
// as kind 3, a return to the unit's original team as kind 4. The owner of a captured flag and of
// a unit changed by another player's packet reports it on its own side.
enum class TeamChangeReport { kReport, kSilent };

// Hands the unit over to team newTeam (a capture): it leaves its old team's lists, group, links,
// tasks, coverage and power totals and enters the new team's; a disabled unit works again; a
// moving unit stops. Then, with kReport, the victory rules hear of it. Nothing for its own team.
void ChangeTeam(UNITINFO& unit, int newTeam, TeamChangeReport report);

// The small explosion of a missed shot on square (x, y), of the shooter's team and kind (alien or
// not), with its sound.
void CreateShotExplosion(UNITINFO& shooter, int x, int y);

// The first entry of the unit's build list, the one being built; null for an empty list.
inline const BuildEntry* FirstBuild(const UNITINFO& unit) {
  return unit.build_list->length > 0 ? static_cast<const BuildEntry*>(unit.build_list->At(0)) : nullptr;
}

// The unit that a node of a unit list holds.
inline UNITINFO* ListUnit(const core::ListNode* node) { return static_cast<UNITINFO*>(node->payload.Get()); }

// Takes the first tape standing on square (x, y) out of the tape list and out of the game.
void RemoveTapeAt(int x, int y);

// A new or loaded unit's automatic fire: 3 (on request) for the Infiltrator and the EW Pod, 0
// (never) for the submarines and the Psi-Spawn, 2 (always) for every other type.
int32_t DefaultAutoFire(int type);
// Its automatic movement: 2 for a unit that can both attack and move, else 0.
int32_t DefaultAutoMove(int attack, int speed);
// The state a loaded unit takes: one that waits for what a saved game does not keep (a pending
// path request, a resume) becomes standing (1).
int32_t StateAfterLoad(int32_t state);

// Movement fractions: 400 to a world pixel, 64 pixels to a square.
constexpr int32_t kMoveFractionsPerPixel = 400;
constexpr int32_t kMoveFractionsPerSquare = 64 * kMoveFractionsPerPixel;

// The ticks a unit of a speed waits between two turning steps in real-time play: 320 / speed, or
// 20 for a unit without speed. A turret always waits 20.
int16_t RealTimeTurnDelay(int speed);
constexpr int16_t kTurretTurnDelay = 20;

// Grows `rect` (world pixels, inclusive) to hold frame `frame` of a frame set drawn with its hot
// spot at (x, y). One frame pixel covers 2 world pixels, 1 at full scale, twice that in low
// detail. `bodyForm` selects a body or effect set over a shadow set. Nothing for a missing set or
// frame, or a frame without area.
void ExtendRectByFrame(platform::Rect& rect, int x, int y, const std::vector<uint8_t>* frameSet, int frame,
                       bool bodyForm, bool fullScale);

// True for a team number a unit may have: 0 to 6.
inline bool IsUnitTeam(int team) { return team >= 0 && team < kTeamCount; }

}  // namespace world
