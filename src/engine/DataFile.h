#pragma once
// Reading authored JSON from data/. Every file is checked once where it enters:
// a missing or malformed field stops the load with a DataError naming the file
// and the field ("maps/MapOne.json: levelPoints[3].enemies: expected an integer").
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <vector>

namespace engine {

class DataError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A JSON value with the file and the path that led to it, for messages.
class DataNode {
public:
    DataNode(const nlohmann::json& j, std::string file, std::string path = "")
        : j_(&j), file_(std::move(file)), path_(std::move(path)) {}

    // Reads and parses a file through the world's data source.
    static nlohmann::json Load(const std::string& file);

    DataNode operator[](const std::string& field) const;  // a required field
    DataNode operator[](size_t index) const;
    bool Has(const std::string& field) const { return j_->is_object() && j_->contains(field); }

    int Int() const;
    float Float() const;
    bool Bool() const;
    std::string String() const;
    size_t Size() const;  // of an array
    const nlohmann::json& json() const { return *j_; }

    int Int(const std::string& field, int def) const { return Has(field) ? (*this)[field].Int() : def; }
    float Float(const std::string& field, float def) const { return Has(field) ? (*this)[field].Float() : def; }

    [[noreturn]] void Fail(const std::string& what) const;
    std::string where() const { return file_ + (path_.empty() ? "" : ": " + path_); }

private:
    const nlohmann::json* j_;
    std::string file_;
    std::string path_;
};

}  // namespace engine
