// The sample worlds in a folder of their own.
#include "tools/sample_world_folder.h"

#include <cstdio>
#include <cstdlib>
#include <random>

#include "tools/sample_worlds.h"

namespace tools {

// Keeps a folder of sample worlds for the object's lifetime: the constructor makes and fills it,
// the destructor deletes it. Two random numbers in the name keep programs running side by side
// apart.
SampleWorldFolder::SampleWorldFolder() {
  std::random_device entropy;
  folder_ = std::filesystem::temp_directory_path() /
            ("qor2-sample-worlds-" + std::to_string(entropy()) + std::to_string(entropy()));
  std::error_code failed;
  std::filesystem::create_directories(folder_, failed);
  std::string error;
  if (failed || !WriteSampleWorlds(folder_.string(), &error)) {
    std::fprintf(stderr, "cannot write the sample worlds into %s: %s\n", folder_.string().c_str(), error.c_str());
    std::abort();
  }
}

SampleWorldFolder::~SampleWorldFolder() {
  std::error_code ignored;
  // With an error code passed, a failed removal is ignored instead of throwing out of the
  // destructor.
  std::filesystem::remove_all(folder_, ignored);
}

}  // namespace tools
