#pragma once
// A tap on a menu button by its path, as the player makes it: a button that
// cannot be pressed now fails the test, naming it and why.
#include <gtest/gtest.h>

#include <string>

#include "sim/Tap.h"

namespace testsupport {

inline void Tap(const std::string& path) {
    const auto why = fps::app::Press(path);
    ASSERT_EQ(why, fps::app::TapRefusal::None) << path << ": " << fps::app::Explain(why);
}

}  // namespace testsupport
