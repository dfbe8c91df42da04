#pragma once
// A stand-in for `fps sim --json` that the report's tests start as their
// runs: this test program itself, run again with FPS_REPORT_FAKE set, acts
// as a sim before any test starts. It plays nothing: it prints a mission
// report made from its seed, so the sums are known in advance.
//
//   seed S, level L:  outcome "won" for odd S, else "lost"; gameSeconds 10 S + L;
//                     kills S; deaths S % 3 (without FPS_REPORT_FAKE_NO_DEATHS);
//                     coinsBefore 500, coinsAfter 500 + 100 S; level L; seed S.
// Settings (environment):
//   FPS_REPORT_FAKE_FAIL=S     run S exits with status 1 after "fps sim: broken on purpose"
//   FPS_REPORT_FAKE_GARBAGE=S  run S prints a line that is not JSON
//   FPS_REPORT_FAKE_KILL=S     run S ends itself with SIGKILL
//   FPS_REPORT_FAKE_KEEP=DIR   each run copies its record.db to DIR/L-S.db
//   FPS_REPORT_FAKE_MEET=DIR   each run makes DIR/L-S, then waits (30 s at most) until
//                              FPS_REPORT_FAKE_MEET_COUNT files are there: only runs
//                              going at the same time can all meet
//   FPS_REPORT_FAKE_SLOW=K     run S waits (K - S) × 20 ms before it prints, so later
//                              seeds end first
//   FPS_REPORT_FAKE_SLEEP_MS=T each run waits T ms before it prints
namespace simreporttest {
inline constexpr const char* kFakeEnv = "FPS_REPORT_FAKE";
}
