// A fresh folder for one test's files, removed afterwards; optionally the current folder while
// it lives, for code that works in the current folder.
#pragma once

#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <string_view>

namespace core::test_support {

class TempFolder {
 public:
  explicit TempFolder(bool enter = false) {
    // Only the name is random: test programs of several builds may run side by side.
    std::random_device random;
    do {
      path_ = std::filesystem::temp_directory_path() / ("qor2-core-" + std::to_string(random()));
    } while (!std::filesystem::create_directory(path_));
    if (enter) {
      previous_ = std::filesystem::current_path();
      std::filesystem::current_path(path_);
    }
  }
  ~TempFolder() {
    if (!previous_.empty()) {
      std::filesystem::current_path(previous_);
    }
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  std::string Path(std::string_view name) const { return (path_ / name).string(); }

 private:
  std::filesystem::path path_;
  std::filesystem::path previous_;
};

inline void WriteFile(const std::string& path, std::string_view bytes) {
  std::ofstream(path, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

inline std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace core::test_support
