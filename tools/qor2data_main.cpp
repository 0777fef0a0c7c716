// qor2data: writes the game's data files. "qor2data sample DIR" writes the sample data set;
// "qor2data list FILE" lists the entries of a resource file; "qor2data und FOLDER PRODUCT" writes
// an install log describing an installed folder, for the uninstaller.
#include <cstdio>
#include <cstring>
#include <string>

#include "tools/resource_list.h"
#include "tools/sample_data.h"
#include "tools/und_log_writer.h"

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
  if (argc == 4 && std::strcmp(argv[1], "und") == 0) {
    std::string logPath;
    std::string error;
    if (!tools::WriteInstallLog(argv[2], argv[3], &logPath, &error)) {
      std::fprintf(stderr, "qor2data: %s\n", error.c_str());
      return 1;
    }
    std::printf("%s\n", logPath.c_str());
    return 0;
  }
  std::fprintf(stderr,
               "usage: qor2data sample DIR\n       qor2data list FILE\n"
               "       qor2data und FOLDER PRODUCT\n");
  return 2;
}
