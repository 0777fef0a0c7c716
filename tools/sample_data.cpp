// The sample data set: each writer of the data builder adds its files here.
#include "tools/sample_data.h"

#include <filesystem>
#include <system_error>

namespace tools {

bool WriteSampleData(const std::string& folder, std::string* error) {
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  if (ec) {
    *error = "cannot create " + folder + ": " + ec.message();
    return false;
  }
  return true;
}

}  // namespace tools
