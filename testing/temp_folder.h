// A fresh, empty folder on the real disk for one test, removed with
// everything in it when the test ends.
#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <set>
#include <string>
#include <string_view>

namespace quorvel::test {

class TempFolder {
 public:
  TempFolder() {
    // random_device may be deterministic on some platforms; the clock keeps
    // the names of separate test processes apart.
    std::random_device random;
    std::mt19937_64 names(random() ^ static_cast<std::uint64_t>(
                                         std::chrono::high_resolution_clock::now().time_since_epoch().count()));
    const auto base = std::filesystem::temp_directory_path();
    do {
      path_ = base / ("quorvel-test-" + std::to_string(names()));
    } while (!std::filesystem::create_directory(path_));
  }
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;
  ~TempFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }

  const std::filesystem::path& Path() const { return path_; }
  std::filesystem::path Native(std::u16string_view name) const { return path_ / std::filesystem::path(name); }
  // The path of a file in the folder, as the program's file services take it.
  std::u16string Path(std::u16string_view name) const { return Native(name).u16string(); }
  std::u16string Folder() const { return path_.u16string(); }

  void Write(std::u16string_view name, std::string_view bytes) const {
    std::ofstream file(Native(name), std::ios::binary);
    file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  }

  std::string Read(std::u16string_view name) const {
    std::ifstream file(Native(name), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
  }

  bool Exists(std::u16string_view name) const { return std::filesystem::exists(Native(name)); }

  // The names of everything in the folder, not recursing.
  std::set<std::string> Names() const {
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(path_)) names.insert(entry.path().filename().string());
    return names;
  }

 private:
  std::filesystem::path path_;
};

}  // namespace quorvel::test
