#pragma once
// Where authored data comes from: the game reads `data/` only through this, so a
// build without file access can hand the same texts in another way.
#include <map>
#include <optional>
#include <string>

namespace engine {

class DataSource {
public:
    virtual ~DataSource() = default;
    // The text of a data file by its path below data/ ("maps/MapOne.json"), or
    // nothing when there is no such file.
    virtual std::optional<std::string> Read(const std::string& path) const = 0;
    // Where a message should say the file lives.
    virtual std::string Describe(const std::string& path) const { return path; }
};

// Data held in memory: for tests, and for front ends that bundle the files.
class MemoryDataSource : public DataSource {
public:
    std::map<std::string, std::string> files;
    std::optional<std::string> Read(const std::string& path) const override {
        auto it = files.find(path);
        if (it == files.end()) return std::nullopt;
        return it->second;
    }
};

}  // namespace engine
