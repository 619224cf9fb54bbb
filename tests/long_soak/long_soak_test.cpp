// The long soak: two hundred visits in a row in one process; the figures per hundred
// visits are printed, and growth past a small margin fails.
#include "support/autoplay/soak_check.h"

extern "C" const char* __asan_default_options() { return "quarantine_size_mb=16"; }

TEST(LongSoak, TwoHundredVisitsInARowStayFlat) { autoplay::SoakVisits(12, 200); }
