/*
 * Passes once the render install header compiles and the test program links.
 */
#include <gtest/gtest.h>
#include "engine/render/install.h"
TEST(RenderSmoke, Builds) { SUCCEED(); }
