// qor2data: writes the game's data files. "qor2data sample DIR" writes the sample data set;
// "qor2data list FILE" lists the entries of a resource file; "qor2data und FOLDER PRODUCT" writes
// an install log describing an installed folder, for the uninstaller; "encode-sound" and
// "decode-sound" turn raw 16-bit PCM into the compressed sound format and back; "check-world FILE"
// reads a world file as the game does and describes it; "check-save FILE" loads a saved game as the
// game does and describes it; "show-world FILE IMAGE [SIZE] [TILT]" draws a world's terrain as the
// game's map view does and writes it as a picture.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "tools/check_save.h"
#include "tools/check_world.h"
#include "tools/resource_list.h"
#include "tools/sample_data.h"
#include "tools/show_world.h"
#include "tools/sound_files.h"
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
  if (argc == 8 && std::strcmp(argv[1], "encode-sound") == 0 &&
      std::strcmp(argv[4], "--rate") == 0 && std::strcmp(argv[6], "--channels") == 0) {
    std::string error;
    if (!tools::EncodeSoundFile(argv[2], argv[3], std::atoi(argv[5]), std::atoi(argv[7]),
                                &error)) {
      std::fprintf(stderr, "qor2data: %s\n", error.c_str());
      return 1;
    }
    return 0;
  }
  if (argc == 4 && std::strcmp(argv[1], "decode-sound") == 0) {
    std::string facts;
    std::string error;
    const bool decoded = tools::DecodeSoundFile(argv[2], argv[3], &facts, &error);
    std::fputs(facts.c_str(), stdout);
    if (!decoded) {
      std::fprintf(stderr, "qor2data: %s\n", error.c_str());
      return 1;
    }
    return 0;
  }
  if (argc == 3 && std::strcmp(argv[1], "check-save") == 0) {
    std::string facts;
    std::string error;
    if (!tools::CheckSaveFile(argv[2], &facts, &error)) {
      std::fprintf(stderr, "qor2data: %s\n", error.c_str());
      return 1;
    }
    std::fputs(facts.c_str(), stdout);
    return 0;
  }
  if (argc == 3 && std::strcmp(argv[1], "check-world") == 0) {
    std::string facts;
    std::string error;
    if (!tools::CheckWorldFile(argv[2], &facts, &error)) {
      std::fprintf(stderr, "qor2data: %s\n", error.c_str());
      return 1;
    }
    std::fputs(facts.c_str(), stdout);
    return 0;
  }
  if (argc >= 4 && argc <= 6 && std::strcmp(argv[1], "show-world") == 0) {
    std::string error;
    const int size = argc > 4 ? std::atoi(argv[4]) : 8;
    const int tilt = argc > 5 ? std::atoi(argv[5]) : 0;
    if (!tools::ShowWorld(argv[2], argv[3], size, tilt, &error)) {
      std::fprintf(stderr, "qor2data: %s\n", error.c_str());
      return 1;
    }
    return 0;
  }
  std::fprintf(stderr,
               "usage: qor2data sample DIR\n"
               "       qor2data list FILE\n"
               "       qor2data und FOLDER PRODUCT\n"
               "       qor2data encode-sound IN.raw OUT --rate R --channels C\n"
               "       qor2data decode-sound IN OUT.raw\n"
               "       qor2data check-world FILE\n"
               "       qor2data check-save FILE\n"
               "       qor2data show-world FILE IMAGE [SIZE] [TILT]\n");
  return 2;
}
