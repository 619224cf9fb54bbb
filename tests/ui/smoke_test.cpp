/*
 * Passes once the UI install header compiles and the test links.
 */
#include <gtest/gtest.h>
#include "engine/ui/install.h"
TEST(UISmoke, Builds) { SUCCEED(); }
