#pragma once
// Whose shot it was. The game keeps one participant record per fighter and
// hands it to the package as an owner record; the package never looks inside,
// it only carries the record from the gun that fired to the body it hit. The
// game stores one kind of record in it and reads that kind back.
#include <memory>

namespace ai {

using OwnerRecord = std::shared_ptr<void>;

}  // namespace ai
