// The long soak: a hundred visits in a row in one process (SOAK_VISITS=n for more; 200 take
// about 35 CPU minutes under the sanitizer); the figures are printed every 25 visits, and
// growth past a small margin fails.
#include <cstdlib>

#include "support/autoplay/soak_check.h"

extern "C" const char* __asan_default_options() { return "quarantine_size_mb=16"; }

TEST(LongSoak, HundredsOfVisitsInARowStayFlat) {
  const char* n = std::getenv("SOAK_VISITS");
  autoplay::SoakVisits(12, n && std::atoi(n) > 0 ? std::atoi(n) : 100);
}
