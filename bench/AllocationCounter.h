#pragma once
// Counts the program's heap allocations with a replaced global operator new, so
// a benchmark can report what its loop allocates. The replacement may exist once
// in a program: include this from exactly one file of each benchmark program.
#include <atomic>
#include <cstdlib>
#include <new>

namespace benchalloc {
inline std::atomic<long> count{0};
// Allocations made so far in this program.
inline long Allocations() { return count.load(std::memory_order_relaxed); }
}  // namespace benchalloc

// Out of line, so the compiler does not pair a visible free() with a new and
// warn of a mismatch: they are one pair by construction.
__attribute__((noinline)) void* operator new(std::size_t n) {
    benchalloc::count.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}
__attribute__((noinline)) void* operator new[](std::size_t n) { return operator new(n); }
__attribute__((noinline)) void operator delete(void* p) noexcept { std::free(p); }
__attribute__((noinline)) void operator delete[](void* p) noexcept { std::free(p); }
__attribute__((noinline)) void operator delete(void* p, std::size_t) noexcept { std::free(p); }
__attribute__((noinline)) void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
