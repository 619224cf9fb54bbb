// A frame of running tweens allocates nothing: counted through the global operator new.
#include <cstdlib>
#include <new>

#include "engine/tween/tween_manager.h"
#include "tween_fixture.h"

namespace {
// Set only around the measured frames, so allocations made by the setup and by the checks are not
// counted.
bool g_counting = false;
long g_allocations = 0;
}  // namespace

void* operator new(std::size_t n) {
  if (g_counting) ++g_allocations;
  // malloc(0) may return null, which would read as a failure here, so a request for zero bytes
  // asks for one.
  if (void* p = std::malloc(n ? n : 1)) return p;
  throw std::bad_alloc();
}
void* operator new(std::size_t n, const std::nothrow_t&) noexcept {
  if (g_counting) ++g_allocations;
  return std::malloc(n ? n : 1);
}
// The replaced operator new takes its memory from malloc, so each form of delete has to give it
// back with free.
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace {

using eng::LoopType;
using eng::Tween;

class Steady : public tweentest::Stage {};

TEST_F(Steady, AdvancingAndCompletingTweensAllocatesNothing) {
  auto* h = a->addComponent<tweentest::Holder>();
  Tween::Move(a, {1, 2, 0}, 0.5f).SetLoops(-1, LoopType::Yoyo);
  Tween::Jump(b, {3, 0, 0}, 1, 2, 0.4f).SetLoops(-1, LoopType::Incremental);
  Tween::PunchScale(child, {0.2f, 0.2f, 0}, 0.3f).SetLoops(-1);
  Tween::ShakeRotation(parent, 0.7f, 10.0f).SetLoops(-1);
  Tween::To(
      h, [h] { return h->value; }, [h](float v) { h->value = v; }, 1.0f, 0.2f)
      .SetLoops(-1, LoopType::Yoyo);
  int done = 0;
  Tween::MoveZ(a, 3, 0.25f).OnComplete([&] { ++done; });  // completes and is retired inside the count
  eng::TweenManager* m = eng::TweenManager::Current();
  m->frame(1 / 60.0f);  // the first frame may size the pools
  g_allocations = 0;
  g_counting = true;
  // Two seconds of frames: enough for the 0.25 s move to end and for the longest loop, 0.7 s, to
  // wrap twice.
  for (int i = 0; i < 120; ++i) m->frame(1 / 60.0f);
  g_counting = false;
  EXPECT_EQ(g_allocations, 0);
  EXPECT_EQ(done, 1);
  // Six tweens were started; the five endless ones remain.
  EXPECT_EQ(Tween::ActiveCount(), 5);
}

}  // namespace
