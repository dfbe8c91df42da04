#include "native/FileDataSource.h"

#include <fstream>
#include <sstream>

namespace native {

std::optional<std::string> FileDataSource::Read(const std::string& path) const {
    std::filesystem::path rel(path);
    if (rel.is_absolute()) return std::nullopt;
    for (auto& part : rel)
        if (part == "..") return std::nullopt;
    std::ifstream in(root_ / rel, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream ss;
    ss << in.rdbuf();
    if (in.bad()) return std::nullopt;
    return ss.str();
}

}  // namespace native
