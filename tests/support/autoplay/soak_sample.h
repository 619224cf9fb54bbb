#pragma once
// What a long run of visits keeps alive, sampled once per visit at the same moment (a
// second into each fresh store): scene objects, running tweens, timed calls and routines,
// rasterised textures, the bytes the program holds on its heap and the process's resident
// memory. The heap is the figure that shows a slow growth: resident memory moves by whole
// pages with the allocator's caches and hides a few hundred bytes a visit.
#include <malloc.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#if defined(__SANITIZE_ADDRESS__)
// The sanitizer's allocator counts what is allocated (GCC ships no header for it).
extern "C" size_t __sanitizer_get_current_allocated_bytes();
#endif

#include "engine/render/render_device.h"
#include "engine/render/texture_cache.h"
#include "engine/tween/tween.h"
#include "support/autoplay/scene_look.h"

namespace autoplay {

struct SoakSample {
  long objects = 0, tweens = 0, textures = 0, calls = 0;
  double textureMb = 0, heapMb = 0, residentMb = 0;
};

// What the program has allocated and not freed (the sanitizer's allocator when it has one).
inline double HeapMb() {
#if defined(__SANITIZE_ADDRESS__)
  return static_cast<double>(__sanitizer_get_current_allocated_bytes()) / (1024.0 * 1024.0);
#else
  struct mallinfo2 m = mallinfo2();
  return static_cast<double>(m.uordblks + m.hblkhd) / (1024.0 * 1024.0);
#endif
}

inline long CountObjects(SceneObject* o) {
  long n = 1;
  for (auto& ch : o->children()) n += CountObjects(ch.get());
  return n;
}

inline double ResidentMb() {
  long pages = 0, resident = 0;
  if (FILE* f = std::fopen("/proc/self/statm", "r")) {
    if (std::fscanf(f, "%ld %ld", &pages, &resident) != 2) resident = 0;
    std::fclose(f);
  }
  return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

inline SoakSample Sample() {
  SoakSample s;
  if (eng::Scene* scene = Eng().scenes().active())
    for (auto& r : scene->roots()) s.objects += CountObjects(r.get());
  for (auto& r : Eng().scenes().kept().roots()) s.objects += CountObjects(r.get());
  s.tweens = eng::Tween::ActiveCount();
  s.calls = static_cast<long>(Eng().timers().pending() + Eng().routines().count());
  s.heapMb = HeapMb();
  if (auto* device = Eng().service<eng::RenderDevice>()) {
    s.textures = static_cast<long>(device->textures().size());
    s.textureMb = static_cast<double>(device->textures().bytes()) / (1024.0 * 1024.0);
  }
  s.residentMb = ResidentMb();
  return s;
}

// The figures after every hundredth visit (and the last), for the report.
inline std::string SoakTable(const std::vector<SoakSample>& samples) {
  std::ostringstream out;
  out << "visit  objects  tweens  calls  textures  texture MB  heap MB  resident MB\n";
  for (size_t i = 0; i < samples.size(); ++i) {
    if (!std::getenv("SOAK_EVERY") && (i + 1) % 100 != 0 && i + 1 != samples.size() && i != 0 &&
        (i + 1) % 25 != 0)
      continue;
    const SoakSample& s = samples[i];
    out << (i + 1) << "  " << s.objects << "  " << s.tweens << "  " << s.calls << "  " << s.textures << "  "
        << s.textureMb << "  " << s.heapMb << "  " << s.residentMb << "\n";
  }
  return out.str();
}

// Growth from the settled start (the largest of the first visits after warming up) to the
// largest of the last visits.
struct SoakGrowth {
  long objects = 0, tweens = 0, textures = 0, calls = 0;
  double textureMb = 0, heapMb = 0, residentMb = 0;
};
inline SoakGrowth Growth(const std::vector<SoakSample>& s, size_t warmUp) {
  SoakGrowth g;
  if (s.size() < warmUp + 4) return g;
  size_t window = std::max<size_t>(3, (s.size() - warmUp) / 5);
  auto maxOf = [&](size_t from, size_t to, auto field) {
    auto best = field(s[from]);
    for (size_t i = from; i < to; ++i) best = std::max(best, field(s[i]));
    return best;
  };
  size_t a = warmUp, b = warmUp + window, c = s.size() - window, d = s.size();
  g.objects = maxOf(c, d, [](const SoakSample& x) { return x.objects; }) -
              maxOf(a, b, [](const SoakSample& x) { return x.objects; });
  g.tweens = maxOf(c, d, [](const SoakSample& x) { return x.tweens; }) -
             maxOf(a, b, [](const SoakSample& x) { return x.tweens; });
  g.textures = maxOf(c, d, [](const SoakSample& x) { return x.textures; }) -
               maxOf(a, b, [](const SoakSample& x) { return x.textures; });
  g.calls = maxOf(c, d, [](const SoakSample& x) { return x.calls; }) -
            maxOf(a, b, [](const SoakSample& x) { return x.calls; });
  g.textureMb = maxOf(c, d, [](const SoakSample& x) { return x.textureMb; }) -
                maxOf(a, b, [](const SoakSample& x) { return x.textureMb; });
  g.heapMb = maxOf(c, d, [](const SoakSample& x) { return x.heapMb; }) -
             maxOf(a, b, [](const SoakSample& x) { return x.heapMb; });
  g.residentMb = maxOf(c, d, [](const SoakSample& x) { return x.residentMb; }) -
                 maxOf(a, b, [](const SoakSample& x) { return x.residentMb; });
  return g;
}

}  // namespace autoplay
