#pragma once
// The authored data/ folder on disk, behind the engine's data interface.
#include <filesystem>

#include "engine/Data.h"

namespace native {

class FileDataSource : public engine::DataSource {
public:
    explicit FileDataSource(std::filesystem::path root) : root_(std::move(root)) {}
    // Paths are relative to data/; one that climbs out of it ("../x", "/etc/x") reads as missing.
    // Anything but a regular file (a pipe, a device, a folder), or a file past
    // 16 MiB, is refused with a DataError naming it.
    std::optional<std::string> Read(const std::string& path) const override;
    std::string Describe(const std::string& path) const override { return (root_ / path).string(); }
    const std::filesystem::path& root() const { return root_; }

private:
    std::filesystem::path root_;
};

}  // namespace native
