// Voices: one plays at a time, picked at random from a range of sound ids; a unit's voice comes
// from its voice set's row of an event group, in the column its situation calls for.
#include "sound/sound_manager.h"

#include <algorithm>
#include <span>

#include "core/settings.h"
#include "sound/sound_host_services.h"
#include "world/team_info.h"
#include "world/unit.h"
#include "world/unit_values.h"

namespace sound {
namespace {

// A row of a voice group: the voice-mask bits it answers to, and per column the first and last
// voice of its range. Mask bits 0 to 7 stand for the clans 1 to 8; the others come from the unit
// types' voice masks.
struct VoiceRow {
  // A row answers a unit that has all of these bits set. 0x8001, for example, needs bit 15 from
  // the type's mask and bit 0 for clan 1, so neither the type nor the clan is enough alone.
  uint32_t mask;
  // Both ends of a range belong to it, and PickVoiceColumn gives the index 0 to 2. Where a
  // situation has no voices of its own, a row repeats a range, so that each column can be played.
  int16_t columns[3][2];
};

// clang-format off
constexpr VoiceRow kGroupSelected[] = {
    {0x8001, {{2135, 2136}, {2137, 2138}, {2139, 2140}}},
    {0x10002, {{2141, 2142}, {2143, 2144}, {2145, 2146}}},
    {0x20004, {{2147, 2148}, {2149, 2150}, {2151, 2152}}},
    {0x40008, {{2153, 2154}, {2155, 2156}, {2157, 2158}}},
    {0x80010, {{2159, 2160}, {2161, 2162}, {2163, 2164}}},
    {0x100020, {{2165, 2166}, {2167, 2168}, {2169, 2170}}},
    {0x400080, {{2171, 2172}, {2173, 2174}, {2175, 2176}}},
    {0x1000300, {{2093, 2096}, {2097, 2100}, {2101, 2104}}},
    {0x1000C00, {{2105, 2108}, {2109, 2112}, {2113, 2116}}},
    {0x1003000, {{2117, 2120}, {2121, 2124}, {2125, 2128}}},
    {0x1004000, {{2129, 2130}, {2131, 2132}, {2133, 2134}}},
    {0x803F00, {{2051, 2062}, {2063, 2074}, {2075, 2086}}},
    {0x804000, {{2087, 2088}, {2089, 2090}, {2091, 2092}}},
};
// The three ranges of a row are equal here, so danger and health make no difference to this group.
constexpr VoiceRow kGroup1[] = {
    {0x1000000, {{2577, 2586}, {2577, 2586}, {2577, 2586}}},
    {0x800000, {{2567, 2576}, {2567, 2576}, {2567, 2576}}},
};
// Row order matters in every group, because the search stops at the first match: the clan rows
// stand before the general ones, which would otherwise answer first for some units. Clans without
// a row here can only reach the general rows.
constexpr VoiceRow kGroupAttack[] = {
    {0x8001, {{2225, 2226}, {2227, 2228}, {2229, 2230}}},
    {0x10002, {{2231, 2232}, {2233, 2234}, {2235, 2236}}},
    {0x40008, {{2237, 2238}, {2239, 2240}, {2241, 2242}}},
    {0x80010, {{2243, 2244}, {2245, 2246}, {2247, 2248}}},
    {0x100020, {{2249, 2250}, {2251, 2252}, {2253, 2254}}},
    {0x1000100, {{2201, 2202}, {2203, 2204}, {2205, 2206}}},
    {0x1000400, {{2207, 2208}, {2209, 2210}, {2211, 2212}}},
    {0x1001000, {{2213, 2214}, {2215, 2216}, {2217, 2218}}},
    {0x1004000, {{2219, 2220}, {2221, 2222}, {2223, 2224}}},
    {0x801500, {{2177, 2182}, {2185, 2190}, {2193, 2198}}},
    {0x804000, {{2183, 2184}, {2191, 2192}, {2199, 2200}}},
};
constexpr VoiceRow kGroupHit[] = {
    {0x8001, {{2311, 2312}, {2313, 2314}, {2313, 2314}}},
    {0x10002, {{2315, 2316}, {2317, 2318}, {2317, 2318}}},
    {0x20004, {{2319, 2320}, {2321, 2322}, {2321, 2322}}},
    {0x40008, {{2323, 2324}, {2325, 2326}, {2325, 2326}}},
    {0x80010, {{2327, 2328}, {2329, 2330}, {2329, 2330}}},
    {0x100020, {{2331, 2332}, {2333, 2334}, {2333, 2334}}},
    {0x400080, {{2335, 2336}, {2337, 2338}, {2337, 2338}}},
    {0x1000300, {{2283, 2286}, {2287, 2290}, {2287, 2290}}},
    {0x1000C00, {{2291, 2294}, {2295, 2298}, {2295, 2298}}},
    {0x1003000, {{2299, 2302}, {2303, 2306}, {2303, 2306}}},
    {0x1004000, {{2307, 2308}, {2309, 2310}, {2309, 2310}}},
    {0x800300, {{2255, 2258}, {2259, 2262}, {2259, 2262}}},
    {0x800C00, {{2263, 2266}, {2267, 2270}, {2267, 2270}}},
    {0x803000, {{2271, 2274}, {2275, 2278}, {2275, 2278}}},
    {0x804000, {{2279, 2280}, {2281, 2282}, {2281, 2282}}},
};
constexpr VoiceRow kGroupMove[] = {
    {0x8001, {{2423, 2424}, {2425, 2426}, {2427, 2428}}},
    {0x10002, {{2429, 2430}, {2431, 2432}, {2433, 2434}}},
    {0x20004, {{2435, 2436}, {2437, 2438}, {2439, 2440}}},
    {0x40008, {{2441, 2442}, {2443, 2444}, {2445, 2446}}},
    {0x80010, {{2447, 2448}, {2449, 2450}, {2451, 2452}}},
    {0x100020, {{2453, 2454}, {2455, 2456}, {2457, 2458}}},
    {0x400080, {{2459, 2460}, {2461, 2462}, {2463, 2464}}},
    {0x1000300, {{2381, 2384}, {2385, 2388}, {2389, 2392}}},
    {0x1000C00, {{2393, 2396}, {2397, 2400}, {2401, 2404}}},
    {0x1003000, {{2405, 2408}, {2409, 2412}, {2413, 2416}}},
    {0x1004000, {{2417, 2418}, {2419, 2420}, {2421, 2422}}},
    {0x800300, {{2339, 2342}, {2343, 2346}, {2347, 2350}}},
    {0x800C00, {{2351, 2354}, {2355, 2358}, {2359, 2362}}},
    {0x803000, {{2363, 2366}, {2367, 2370}, {2371, 2374}}},
    {0x804000, {{2375, 2376}, {2377, 2378}, {2379, 2380}}},
};
// Few masks are covered, and a unit that matches no row stays silent. A mask of 0x800100, for
// example, shares only bit 23 with the last row and fails both tests in PlayUnitVoice.
constexpr VoiceRow kGroup5[] = {
    {0x400080, {{2473, 2474}, {2475, 2476}, {2475, 2476}}},
    {0x1000200, {{2469, 2470}, {2471, 2472}, {2471, 2472}}},
    {0x800200, {{2465, 2466}, {2467, 2468}, {2467, 2468}}},
};
constexpr VoiceRow kGroup6[] = {
    {0x804000, {{2477, 2478}, {2479, 2480}, {2481, 2482}}},
};
constexpr VoiceRow kGroup7[] = {
    {0x804000, {{2483, 2484}, {2485, 2486}, {2487, 2488}}},
};
// clang-format on

constexpr std::span<const VoiceRow> kVoiceGroups[kVoiceGroupCount] = {
    kGroupSelected, kGroup1, kGroupAttack, kGroupHit, kGroupMove, kGroup5, kGroup6, kGroup7,
};

// The column by danger row and health column: on heads, on tails.
constexpr uint8_t kVoiceColumns[5][5][2] = {
    {{1, 1}, {1, 1}, {1, 0}, {0, 0}, {0, 0}},
    {{1, 1}, {1, 0}, {1, 0}, {0, 0}, {0, 0}},
    {{1, 2}, {1, 2}, {2, 2}, {2, 0}, {0, 0}},
    {{2, 2}, {2, 0}, {2, 0}, {0, 0}, {0, 0}},
    {{2, 0}, {2, 0}, {0, 0}, {0, 0}, {0, 0}},
};

// The groups whose voices look at the unit's target square as well.
constexpr bool LooksAtTarget(int group) { return group == 2 || group >= 4; }

// The mask bits a clan's row answers to alone, beside the clan bits.
constexpr uint32_t kWithoutClassBits = 0xFF807FFF;

// The setting is read anew at each request, so a change takes effect without the manager being
// told.
bool VoicesOff() { return core::GlobalSettings().GetSettingInt(core::SettingKey::disable_voice) != 0; }

// Both ends count. A voiceId_ of -1, meaning no voice, lies outside every range of real ids.
bool InRange(int32_t id, int32_t first, int32_t last) { return id >= first && id <= last; }

// Clan 3 gives 1 << 2, or 0x4. A clan outside 1 to 8 gives no bit, which leaves the unit with its
// type's mask alone.
uint32_t ClanBit(const world::UNITINFO& unit) {
  // This must come before the team is used as an index into the team table.
  if (!world::IsUnitTeam(unit.team)) {
    return 0;
  }
  const int clan = world::teams[unit.team].clan;
  return clan >= 1 && clan <= 8 ? 1u << (clan - 1) : 0;
}

// Each limit belongs to the lower row: danger up to 2 gives row 0, 3 and 4 row 1, 5 to 8 row 2, 9
// to 16 row 3, and anything higher row 4. Negative danger also lands in row 0.
int DangerRow(int danger) {
  constexpr int kRowLimits[] = {2, 4, 8, 16};
  int row = 0;
  while (row < 4 && danger > kRowLimits[row]) {
    ++row;
  }
  return row;
}

}  // namespace

// A negative priority turns the call into a stop request for the range. The lock is taken again by
// the methods called from here, and PlayUnitVoice already holds it when it calls, so the mutex has
// to allow repeated locking by one thread.
void SoundManager::PlayVoice(int32_t first, int32_t last, int16_t priority) {
  std::lock_guard lock(mutex_);
  // Stopping comes before the settings check, so it works even while voices are switched off.
  if (priority < 0) {
    StopVoiceRange(first, last);
    return;
  }
  // A range that is already speaking or waiting is not started again, so repeated orders do not
  // stack up the same kind of answer.
  if (VoicesOff() || IsVoiceRangeActive(first, last)) {
    return;
  }
  const int32_t id = last > first ? Draw(first, last) : first;
  for (int i = 0; i < queueLength_; ++i) {
    SoundRequest& queued = queue_[i];
    if (queued.kind == kSoundVoice) {
      // The newer voice takes over the waiting entry on equal or higher priority and is dropped on
      // lower. Either way the method returns here, which keeps at most one voice in the queue.
      if (priority >= queued.priority) {
        queued.soundId = id;
        queued.priority = priority;
      }
      return;
    }
  }
  SoundRequest request = SoundRequest::Centred(id, kSoundVoice);
  request.priority = priority;
  QueueRequest(request);
}

// A voice counts as active while it waits in the queue too, not just while it is heard.
bool SoundManager::IsVoiceRangeActive(int32_t first, int32_t last) {
  std::lock_guard lock(mutex_);
  // The id can outlast the sound, so the sample itself is asked whether it still plays. The
  // channel is checked first because a negative one must not be used as an index.
  if (InRange(voiceId_, first, last) && voiceChannel_ >= 0 &&
      channels_[voiceChannel_].sample->IsPlaying() != 0) {
    return true;
  }
  for (int i = 0; i < queueLength_; ++i) {
    if (queue_[i].kind == kSoundVoice && InRange(queue_[i].soundId, first, last)) {
      return true;
    }
  }
  return false;
}

// Both the current voice and a waiting one have to go; otherwise a queued voice from the range
// would start after the stop.
void SoundManager::StopVoiceRange(int32_t first, int32_t last) {
  std::lock_guard lock(mutex_);
  if (InRange(voiceId_, first, last)) {
    if (voiceChannel_ >= 0) {
      FreeChannel(voiceChannel_);
    }
    voiceId_ = -1;
  }
  RemoveQueued([first, last](const SoundRequest& request) {
    return request.kind == kSoundVoice && InRange(request.soundId, first, last);
  });
}

void SoundManager::SetVoiceDisabled(bool off) {
  std::lock_guard lock(mutex_);
  // Switching voices back on needs no work, since PlayVoice reads the setting itself.
  if (!off) {
    return;
  }
  if (voiceChannel_ >= 0) {
    FreeChannel(voiceChannel_);
  }
  voiceId_ = -1;
  // A voice that waits would otherwise still speak once.
  RemoveQueued([](const SoundRequest& request) { return request.kind == kSoundVoice; });
}

// True means that a row was found, not that anything is heard: PlayVoice may still drop the
// request because voices are off or the range is active.
bool SoundManager::PlayUnitVoice(const world::UNITINFO& unit, int group) {
  std::lock_guard lock(mutex_);
  const uint32_t mask = unit.type_flags3;
  // A zero mask has to be refused before the search, because its empty class bits would match the
  // very first row. The group check guards the table index.
  if (mask == 0 || group < 0 || group >= kVoiceGroupCount) {
    return false;
  }
  const int column = PickVoiceColumn(unit, group);
  const uint32_t withClan = mask | ClanBit(unit);
  const uint32_t classBits = mask & kWithoutClassBits;
  for (const VoiceRow& row : kVoiceGroups[group]) {
    // The first test wants every bit of the row, clan included. The second accepts a row that
    // serves several types: mask 0x1000100 lacks bit 9 of row 0x1000300, but all its own bits are
    // in that row, so it matches.
    if ((row.mask & withClan) == row.mask || (row.mask & classBits) == classBits) {
      // Priority 0 lets a later unit voice replace one that still waits.
      PlayVoice(row.columns[column][0], row.columns[column][1], 0);
      return true;
    }
  }
  return false;
}

int SoundManager::PickVoiceColumn(const world::UNITINFO& unit, int group) {
  std::lock_guard lock(mutex_);
  SoundHostServices& host = world::Services<SoundHostServices>();
  int danger = host.GetSquareDanger(unit, unit.grid_x, unit.grid_y);
  // For these groups the more dangerous of the two squares decides, so a unit in a quiet place can
  // still sound worried about where it is headed.
  if (LooksAtTarget(group)) {
    danger = std::max<int>(danger, host.GetSquareDanger(unit, unit.target_grid_x, unit.target_grid_y));
  }
  const world::UnitValues* values = unit.BaseValues();
  const int typeHits = values != nullptr ? values->hits : 0;
  const int health = typeHits > 0 ? unit.hits * 100 / typeHits : 100;  // no hits to lose: whole
  // Columns run from healthy to nearly destroyed: 80 percent and above gives 0, below 20 percent
  // gives 4. With 30 of 40 hits, health is 75, 75 / 20 is 3, and the column is 1; at danger 6 that
  // picks voice column 1 on heads and 2 on tails.
  const int healthColumn = 4 - std::min(health / 20, 4);
  const bool heads = random_.Choice(101) < 50;
  const int column = kVoiceColumns[DangerRow(danger)][healthColumn][heads ? 0 : 1];
  return column == 2 && danger <= 0 ? 1 : column;
}

}  // namespace sound
