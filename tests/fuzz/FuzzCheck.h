#pragma once

#include <cstdio>
#include <cstdlib>

// A broken property is a finding like a sanitizer report: print it and abort, so libFuzzer
// keeps the input as a crash file.
#define FUZZ_CHECK(cond, what)                                                                \
    do {                                                                                      \
        if (!(cond)) {                                                                        \
            std::fprintf(stderr, "fuzz check failed at %s:%d: %s (%s)\n", __FILE__, __LINE__, \
                         what, #cond);                                                        \
            std::abort();                                                                     \
        }                                                                                     \
    } while (0)
