#pragma once
// Shared by the libFuzzer harnesses: input bytes as text, and a fault that stops the run.

#include <cstdio>
#include <cstdlib>

namespace zelt::fuzz {

// A broken promise of the code under test: report and abort, so libFuzzer keeps the input.
inline void Require(bool condition, const char* what) {
    if (condition) return;
    std::fprintf(stderr, "fuzz: %s\n", what);
    std::abort();
}

}  // namespace zelt::fuzz
