// A promise of the code under test that an input broke: a trap, which libFuzzer reports as a
// crash with the input, and which fails the replay of the corpus in the test build.
#pragma once

#define FUZZ_CHECK(condition) \
    do { \
        if (!(condition)) \
            __builtin_trap(); \
    } while (false)
