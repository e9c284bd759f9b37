// The libFuzzer entry of one reader; TW_FUZZ_TARGET names it. New inputs go to the
// first folder given, so keep the seeds apart:
//   sprite_fuzz -max_total_time=600 scratch-corpus/ fuzz/corpus/sprite/
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "FuzzTargets.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    prepareFuzzing();
    // Every rejected input prints a message; the fuzzer's own report is on stderr.
    if (std::freopen("/dev/null", "w", stdout) == nullptr) {
        std::abort();
    }
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    return TW_FUZZ_TARGET(data, size);
}
