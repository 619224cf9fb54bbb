// A short soak in the default run: visits one after another in one process stay flat in
// scene objects, tweens, textures and resident memory. tests/long_soak runs hundreds.
#include "support/autoplay/soak_check.h"

// A small quarantine keeps freed memory from looking like growth under AddressSanitizer.
extern "C" const char* __asan_default_options() { return "quarantine_size_mb=16"; }

TEST(Soak, FifteenVisitsInARowStayFlat) { autoplay::SoakVisits(11, 15); }
