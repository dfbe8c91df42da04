#pragma once
// The exit codes of fps, which the sim's own checks answer with too.
namespace fps::app {

constexpr int kExitOk = 0;
constexpr int kExitInput = 1;    // a refused input file or an I/O error
constexpr int kExitUsage = 2;    // a refused command line

}  // namespace fps::app
