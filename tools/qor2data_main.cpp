// qor2data: writes the game's data files. "qor2data sample DIR" writes the sample data set.
#include <cstdio>
#include <cstring>
#include <string>

#include "tools/sample_data.h"

int main(int argc, char** argv) {
  if (argc == 3 && std::strcmp(argv[1], "sample") == 0) {
    std::string error;
    if (!tools::WriteSampleData(argv[2], &error)) {
      std::fprintf(stderr, "qor2data: %s\n", error.c_str());
      return 1;
    }
    return 0;
  }
  std::fprintf(stderr, "usage: qor2data sample DIR\n");
  return 2;
}
