#pragma once
// The mini-games leave their section through their own copy of the store's fade: the fade
// image covers the screen in 2 s, `covered` runs (it switches back out), and 2 s later the
// fade uncovers again. Without a fade image, `covered` runs at once with a log line.
#include <functional>

namespace eng {
class Image;
}

void LeaveThroughOwnFade(eng::Image* fade, const std::function<void()>& covered, const char* who);
