/*
 * Loads JSON and hands out checked values from it. Load gives the parsed document, indexing walks
 * down from a node while extending its path, and the typed readers convert the value or throw a
 * DataError that carries that path.
 */
#include "engine/DataFile.h"

#include <cmath>
#include <limits>

#include "engine/Data.h"
#include "engine/World.h"

namespace engine {

nlohmann::json DataNode::Load(const std::string& file) {
    const DataSource* src = World::current().data();
    if (!src) throw DataError(file + ": no data folder is set");
    auto text = src->Read(file);
    if (!text) throw DataError(src->Describe(file) + ": the file is missing");
    try {
        // Parser errors are rethrown as DataError, so callers meet one error type that also names
        // the file.
        return nlohmann::json::parse(*text);
    } catch (const nlohmann::json::parse_error& e) {
        throw DataError(src->Describe(file) + ": not valid JSON: " + e.what());
    }
}

void DataNode::Fail(const std::string& what) const { throw DataError(where() + ": " + what); }

DataNode DataNode::operator[](const std::string& field) const {
    if (!j_->is_object()) Fail("expected an object");
    auto it = j_->find(field);
    std::string p = path_.empty() ? field : path_ + "." + field;
    // Thrown directly because Fail would give this node's path, and the message has to name the
    // absent child.
    if (it == j_->end()) throw DataError(file_ + ": " + p + ": the field is missing");
    // The child points into the same JSON, so the loaded document must outlive the nodes made from
    // it.
    return DataNode(*it, file_, p);
}

DataNode DataNode::operator[](size_t index) const {
    if (!j_->is_array()) Fail("expected an array");
    std::string p = path_ + "[" + std::to_string(index) + "]";
    if (index >= j_->size()) throw DataError(file_ + ": " + p + ": the entry is missing");
    return DataNode((*j_)[index], file_, p);
}

int DataNode::Int() const {
    if (j_->is_number_integer()) {
        auto v = j_->get<int64_t>();
        if (v >= std::numeric_limits<int>::min() && v <= std::numeric_limits<int>::max()) return int(v);
        Fail("the integer is out of range");
    }
    if (j_->is_number_float()) {
        double d = j_->get<double>();
        // Whole-valued floats are accepted: 3.0 reads as 3, while 3.5 falls through to the failure
        // below. The 2e9 bound keeps the cast within int's range and turns infinity away.
        if (std::floor(d) == d && std::fabs(d) < 2e9) return int(d);
    }
    Fail("expected an integer");
}

float DataNode::Float() const {
    if (!j_->is_number()) Fail("expected a number");
    double d = j_->get<double>();
    if (!std::isfinite(d)) Fail("expected a finite number");
    return float(d);
}

bool DataNode::Bool() const {
    if (!j_->is_boolean()) Fail("expected true or false");
    return j_->get<bool>();
}

std::string DataNode::String() const {
    if (!j_->is_string()) Fail("expected a string");
    return j_->get<std::string>();
}

size_t DataNode::Size() const {
    if (!j_->is_array()) Fail("expected an array");
    return j_->size();
}

}  // namespace engine
