/*
 * Steps the view and the shopper, turns a background into camera bounds and draws sections at
 * random; apart from the draw, each result depends on the arguments alone.
 */
#include "store/street_rules.h"

#include <algorithm>

#include "engine/core/random.h"

namespace store {

float StepViewBack(float x, float minPoint, float dt, float speed) {
  // From x 1 with minPoint 0, dt 0.5 and speed 4 the step reaches -1, and max lifts it to 0.
  return x > minPoint ? std::max(x - dt * speed, minPoint) : minPoint;
}

float StepViewForward(float x, float maxPoint, float dt, float speed) {
  return x < maxPoint ? std::min(x + dt * speed, maxPoint) : maxPoint;
}

float StepShopperBack(float localX, float dt, float speed, float lowLimit) {
  return localX > lowLimit ? std::max(localX - dt * speed, lowLimit) : localX;
}

float StepShopperForward(float localX, float dt, float speed, float highLimit) {
  return localX < highLimit ? std::min(localX + dt * speed, highLimit) : localX;
}

ArrowImages ArrowAvailability(float viewX, float minPoint, float maxPoint) {
  if (viewX <= minPoint) return {false, true};
  if (viewX >= maxPoint) return {true, false};
  return {true, true};
}

CameraLimits ComputeCameraLimits(float orthographicSize, float screenWidth, float screenHeight, float bgX,
                                 float bgWorldWidth) {
  // Size 5 on a 1920 by 1080 screen gives about 8.89, so a background 40 wide centred on 0 gives
  // limits of about -11.11 and 11.11. The height test avoids a division by zero.
  float halfWidth = screenHeight > 0 ? orthographicSize * screenWidth / screenHeight : 0.0f;
  float left = bgX - bgWorldWidth / 2;
  float right = bgX + bgWorldWidth / 2;
  return {left + halfWidth, right - halfWidth};
}

float DoorOffset(int doorIndex) { return doorIndex == 0 ? 1.7f : 2.3f; }

std::vector<int> DrawDistinct(int wanted, const std::vector<bool>& usable, std::string* shortfall) {
  int available = static_cast<int>(std::count(usable.begin(), usable.end(), true));
  if (shortfall) shortfall->clear();
  if (wanted > available) {
    if (shortfall)
      *shortfall = std::to_string(wanted) + " wanted, only " + std::to_string(available) + " available";
    wanted = available;
  }
  std::vector<int> drawn;
  const int size = static_cast<int>(usable.size());
  // Ends because wanted is by now at most the number of usable indices; with none usable it never
  // starts.
  while (static_cast<int>(drawn.size()) < wanted) {
    int s = eng::Random::Range(0, size);
    if (usable[s] && std::find(drawn.begin(), drawn.end(), s) == drawn.end()) drawn.push_back(s);
  }
  return drawn;
}

}  // namespace store
