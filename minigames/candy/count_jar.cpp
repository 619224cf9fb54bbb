#include "minigames/candy/count_jar.h"

#include <algorithm>
#include <cstdlib>

namespace {
int Read(const eng::Text* t) { return t ? std::atoi(t->text.c_str()) : 0; }
}  // namespace

void CountJar::Start() {
  start_ = std::max(0, Read(count.get()));
  if (pile) full_ = pile->transform().localScale();
  Update();
}

void CountJar::Update() {
  int now = Read(count.get());
  // The game sets its count when it opens; a larger number than the start is a new round.
  if (now > start_) start_ = now;
  fullness_ =
      start_ > 0 ? std::clamp(1.0f - static_cast<float>(now) / static_cast<float>(start_), 0.0f, 1.0f) : 0;
  if (eng::SceneObject* p = pile.get()) {
    p->setActive(fullness_ > 0);
    p->transform().setLocalScale({full_.x, full_.y * fullness_, full_.z});
  }
}
