/*
 * Draws a game on each enable: the machine's background is shown at once, while the factory starts
 * a timed chain from WaitForFunction to WaitForIndication.
 */
#include "minigames/candy/random_beverages.h"

#include "engine/core/log.h"
#include "engine/core/random.h"

void RandomlyBevrages::OnEnable() {
  // The draw stands left of || because short-circuiting would otherwise skip it when
  // candyFactoryReady is off.
  if (eng::Random::Range(0, 2) == 1 || !candyFactoryReady) {
    if (old_bevrages_bg) old_bevrages_bg->setActive(true);
    return;
  }
  if (!candy_scene) {
    eng::Log::Error("RandomlyBevrages: no candy_scene; the drinks machine stays");
    return;
  }
  candy_scene->setActive(true);
  Invoke("WaitForFunction", 2);
  if (canvas_obj_candy_scene) canvas_obj_candy_scene->setActive(true);
}

void RandomlyBevrages::WaitForFunction() {
  // The machine's overlay (its list and keypad display) goes once the fade has covered it.
  if (!old_bevrages_canvas_obj || !old_bevrages_canvas_obj->activeInHierarchy()) return;
  old_bevrages_canvas_obj->setActive(false);
  if (eng::SceneObject* first = old_bevrages_canvas_obj->child(0)) first->setActive(false);
  // The delays add up: 2 and then 2.5 hide the indication about 4.5 seconds after the enable.
  Invoke("WaitForIndication", 2.5f);
}

void RandomlyBevrages::WaitForIndication() {
  if (indication) indication->setActive(false);
}
