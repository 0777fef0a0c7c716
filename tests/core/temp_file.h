// A file name in the temporary folder that no other test process uses; the file is removed with
// the object.
#pragma once

#include <filesystem>
#include <random>
#include <string>

namespace core_test {

class TempFile {
 public:
  explicit TempFile(const std::string& stem) {
    std::random_device random;
    path_ = (std::filesystem::temp_directory_path() /
             ("qor2-" + stem + "-" + std::to_string(random()) + "-" + std::to_string(random())))
                .string();
  }
  ~TempFile() {
    std::error_code ignored;
    std::filesystem::remove(path_, ignored);
  }
  TempFile(const TempFile&) = delete;
  TempFile& operator=(const TempFile&) = delete;

  const char* c_str() const { return path_.c_str(); }
  const std::string& path() const { return path_; }

 private:
  std::string path_;
};

}  // namespace core_test
