#include "native/FileDataSource.h"

#include <fstream>
#include <sstream>
#include <system_error>

#include "engine/DataFile.h"

namespace native {

namespace {
// Far above any authored table; a data file past it is not one of ours.
constexpr std::uintmax_t kMaxDataFileBytes = 16u << 20;
}  // namespace

std::optional<std::string> FileDataSource::Read(const std::string& path) const {
    std::filesystem::path rel(path);
    if (rel.is_absolute()) return std::nullopt;
    for (auto& part : rel)
        if (part == "..") return std::nullopt;
    const std::filesystem::path file = root_ / rel;
    // Only a regular file is read: a pipe in its place would wait for a writer
    // for ever, and a device never ends.
    std::error_code ec;
    const auto status = std::filesystem::status(file, ec);
    if (!std::filesystem::exists(status)) return std::nullopt;
    if (!std::filesystem::is_regular_file(status)) throw engine::DataError(file.string() + ": not a regular file");
    const auto size = std::filesystem::file_size(file, ec);
    if (!ec && size > kMaxDataFileBytes)
        throw engine::DataError(file.string() + ": larger than the " + std::to_string(kMaxDataFileBytes >> 20) +
                                " MiB a data file may be");
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream ss;
    ss << in.rdbuf();
    if (in.bad()) return std::nullopt;
    return ss.str();
}

}  // namespace native
