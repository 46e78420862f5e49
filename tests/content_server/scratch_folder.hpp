#pragma once

#include <filesystem>
#include <string>

namespace cupzoo::content::test {

// A fresh folder under the system's temporary folder, removed with everything in it.
// Test cases run as parallel processes, so every one gets a name of its own.
class ScratchFolder {
public:
    ScratchFolder();
    ~ScratchFolder();

    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }

    // Writes `bytes` to `relative`, making the folders on the way.
    std::filesystem::path write(const std::filesystem::path& relative, const std::string& bytes) const;

private:
    std::filesystem::path path_;
};

}  // namespace cupzoo::content::test
