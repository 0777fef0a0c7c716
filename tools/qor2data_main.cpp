// qor2data: writes the game's data files. "qor2data sample DIR" writes the sample data set;
// "qor2data list FILE" lists the entries of a resource file.
#include <cstdio>
#include <cstring>
#include <string>

#include "tools/resource_list.h"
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
  if (argc == 3 && std::strcmp(argv[1], "list") == 0) {
    std::string listing;
    std::string error;
    if (!tools::ListResourceFile(argv[2], &listing, &error)) {
      std::fprintf(stderr, "qor2data: %s\n", error.c_str());
      return 1;
    }
    std::fputs(listing.c_str(), stdout);
    return 0;
  }
  std::fprintf(stderr, "usage: qor2data sample DIR\n       qor2data list FILE\n");
  return 2;
}
