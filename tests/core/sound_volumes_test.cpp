// Per-sound volumes from the resource files, with their defaults and limits.
#include "core/sound_volumes.h"

#include <gtest/gtest.h>

#include <array>

#include "core/resources.h"
#include "tests/core/resource_fixture.h"
#include "tools/resource_writer.h"

namespace core {
namespace {

using test_support::kRgb565;
using test_support::Stream;

std::array<uint8_t, 3> VolumesOf(int id) {
  std::array<uint8_t, 3> volumes{};
  GetUnitSoundVolume(id, volumes.data());
  return volumes;
}

TEST(SoundVolumes, LinesGiveUpToThreeFiguresEachHeldToAByte) {
  tools::ResourceFileWriter file;
  file.Add("SOUNDVOL", 7,
           tools::WriteTextResource("[Other]\nRADRPING=1,2,3\n"
                                    "[Unit Volumes]\nINTROSND=80\nENEMBEEP=60,10,5\n"
                                    "ERRDING=300,-4,256\nMBUTT01=7\nFXS_STRT=1\n"));
  const std::vector<uint8_t> sound = tools::WriteSoundResource({0}, 1, 22050);
  for (const char* name : {"INTROSND", "ENEMBEEP", "RADRPING", "ERRDING", "MBUTT0"}) {
    file.Add(name, 8, sound);
  }
  Resources() = ResourceArchive(kRgb565);
  ASSERT_EQ(Resources().OpenFile(Stream(file)), kResourceOk);

  using Volumes = std::array<uint8_t, 3>;
  EXPECT_EQ(VolumesOf(3151), (Volumes{100, 0, 0})) << "before the text is opened";
  ASSERT_TRUE(OpenSoundVolumes());
  const std::pair<int, Volumes> cases[] = {
      {3151, {80, 0, 0}},     // INTROSND: one figure
      {3152, {60, 10, 5}},    // ENEMBEEP
      {3154, {255, 0, 255}},  // ERRDING: held, not wrapped
      {3153, {100, 0, 0}},    // RADRPING: its line is in another section
      {3155, {100, 0, 0}},    // MBUTT0: only a longer key
      {2588, {100, 0, 0}},    // FXS_STRT: a line, but no such sound
      {kNoResource, {100, 0, 0}},
  };
  for (const auto& [id, volumes] : cases) {
    EXPECT_EQ(VolumesOf(id), volumes) << id;
  }
  CloseSoundVolumes();
  EXPECT_EQ(VolumesOf(3151), (Volumes{100, 0, 0}));
  Resources() = ResourceArchive();
}

}  // namespace
}  // namespace core
