/*
 * Finds what the child should press or drag next and returns it with a voice line and a step
 * number. NextHint decides which place is showing and passes on to the helper for that place,
 * which reads the game's state together with the objects now visible in the scene. An empty target
 * means there is nothing to point at. Scene objects are looked up again on each call, so a target
 * describes the present moment.
 */
#include "store/hint_targets.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/index_guard.h"
#include "engine/core/pointer.h"
#include "engine/core/time.h"
#include "engine/physics/collider2d.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "feedback/hint_lines.h"
#include "feedback/item_click_custom.h"
#include "minigames/candy/spawn_manager.h"
#include "minigames/conveyor/item_picking_manager.h"
#include "minigames/packing/weight_counter_controller.h"
#include "store/selection_controller.h"

using eng::SceneObject;

namespace {

constexpr float kEdge = 40;  // reference pixels: an item this close to the edge is not in view
constexpr int kWalkInStep = -2;
constexpr float kWalkInHandAfter = 3;   // seconds into an untapped walk-in
constexpr double kChoiceSeconds = 1.2;  // the ice-cream hint's stay on each choice

using namespace hint_lines;

// Accepts a null root, so lookups can be chained without checks between them. The paths are names
// in the scene: after a rename there the lookup gives null and the hint quietly disappears.
SceneObject* Shown(SceneObject* root, const char* path) {
  SceneObject* o = root ? root->find(path) : nullptr;
  return o && o->activeInHierarchy() ? o : nullptr;
}

const eng::Sprite* Picture(SceneObject* o) {
  if (!o) return nullptr;
  // A disabled renderer is passed over, so an object can still answer with its UI image.
  if (auto* sr = o->getComponent<eng::SpriteRenderer>(); sr && sr->enabled()) return sr->sprite;
  if (auto* im = o->getComponent<eng::Image>(); im && im->enabled()) return im->sprite;
  return nullptr;
}

std::string PictureName(SceneObject* o) {
  const eng::Sprite* s = Picture(o);
  return s ? s->name() : std::string();
}

// Shown and taking presses: an enabled collider or an interactable UI button.
bool Pressable(SceneObject* o) {
  if (!o || !o->activeInHierarchy()) return false;
  // A collider decides alone: when it is disabled the object is not pressable, even if it also has
  // a working button.
  if (auto* c = o->getComponent<eng::Collider2D>()) return c->enabled();
  if (auto* b = o->getComponent<eng::Button>()) return b->enabled() && b->isInteractable();
  return false;
}

std::optional<eng::Vec2> ScreenAt(SceneObject* o) {
  auto* locator = eng::Engine::Current()->service<eng::ScreenLocator>();
  return o && locator ? locator->screenCenter(*o) : std::nullopt;
}

bool InView(SceneObject* o) {
  auto at = ScreenAt(o);
  eng::Vec2 screen = eng::Canvas::ScreenSize();
  // Tests the centre, not the outline: on a screen 1000 wide, x must lie between 40 and 960. An
  // object without a screen position is out of view.
  return at && at->x > kEdge && at->x < screen.x - kEdge && at->y > kEdge && at->y < screen.y - kEdge;
}

// A null object becomes an empty target, so callers can pass on a failed lookup directly.
HintTarget At(SceneObject* o, int voice, int step = 0) {
  return o ? HintTarget{o, voice, step} : HintTarget{};
}

// A step number that changes whenever the text does.
int StepOf(const std::string& text) { return static_cast<int>(std::hash<std::string>{}(text)&0x7fffffff); }

HintTarget Street(SelectionController& c) {
  SceneObject* grid = c.mainPanelItems.grid.get();
  if (!grid || !grid->activeInHierarchy()) return {};
  // The first section on the grid without a tick: its slot shows its picture.
  MainPanelItems& m = c.mainPanelItems;
  int next = c.streetTicks.firstUnticked(c.gamePlayItem.remainingScene);
  // An index outside the icons, such as when no section is left, gives no picture and so no hint.
  const eng::Sprite* picture = eng::InRange(m.iconSprites, next) ? m.iconSprites[next] : nullptr;
  for (auto& slot : m.gridIcon)
    if (slot && picture && slot->sprite == picture && slot->gameObject().activeSelf()) {
      // Slots are matched by picture because a slot's place on the grid need not equal the
      // section's index. The first match settles it: if that slot cannot be pressed there is no
      // hint.
      SceneObject* s = &slot->gameObject();
      return Pressable(s) ? At(s, kPickShop) : HintTarget{};
    }
  return {};
}

// Tries the item itself, then the button that turns the page, then an aisle arrow. The step
// numbers 0 to 3 tell these targets apart although the voice line is the same.
HintTarget Shelf(SelectionController& c, SceneData& section) {
  SceneObject* item = WantedShelfItem(c);
  if (!item) return {};
  if (InView(item)) return Pressable(item) ? At(item, kFindList) : HintTarget{};
  SceneObject* panel = section.myPanels.get();
  // A two-page shelf: the button of the page that does not show.
  if (section.btnRenderer1 && section.btnRenderer2) {
    // The button is chosen by the page that is hidden: the first when other() is 0, otherwise the
    // second.
    SceneObject* b =
        &(section.pages.other() == 0 ? section.btnRenderer1 : section.btnRenderer2)->gameObject();
    if (b->activeInHierarchy()) return At(b, kFindList, 1);
  }
  // Along the aisle: the arrow towards the item.
  auto at = ScreenAt(item);
  // An item in the right half of the screen, or without a screen position, leads to the forward
  // arrow.
  bool forward = !at || at->x > eng::Canvas::ScreenSize().x / 2;
  return At(Shown(panel, forward ? "Section Canvas/Aisle Forward" : "Section Canvas/Aisle Back"), kFindList,
            forward ? 2 : 3);
}

// The key that brings the entry one step closer to the wanted number.
SceneObject* NextKey(SelectionController& c, int number) {
  // The keypad answers with a key code, and the button is found by the number its click relay
  // sends. Buttons without a relay are skipped.
  const int key = c.drinksKeypad.nextKey(number);
  for (auto& k : c.bevragesData.inputBtns)
    if (auto* relay = k ? k->gameObject().getComponent<ItemClickCustum>() : nullptr;
        relay && relay->parameterInt == key)
      return &k->gameObject();
  return nullptr;
}

HintTarget Drinks(SelectionController& c, SceneData& section) {
  BevragesData& b = c.bevragesData;
  // A drink out of the machine waits for the drag to the cart.
  for (int k : section.requireObj) {
    SceneObject* drink = eng::EntryAt(section.sceneItems, k);
    // A drink counts as out of the machine when it shares a parent with the machine's button.
    // Without that button the comparison is with null, which the check for a parent before it
    // rules out.
    if (Pressable(drink) && drink->parent() &&
        drink->parent() == (b.machineBtn ? b.machineBtn->gameObject().parent() : nullptr))
      return At(drink, kDrinkToCart);
  }
  if (section.remainingObjs.empty()) return {};
  if (b.machineBtn && b.machineBtn->enabled() && b.machineBtn->gameObject().activeInHierarchy())
    return At(&b.machineBtn->gameObject(), kTapMachine);
  bool keysOn = false;
  for (auto& k : b.inputBtns) keysOn = keysOn || (k && k->enabled());
  // With the machine's button off and no key enabled, the keypad is not taking input, so there is
  // nothing to point at.
  if (!keysOn) return {};
  // The list counts drinks from 0 and the keypad from 1, so entry 4 is typed as 5.
  int number = section.remainingObjs.front() + 1;
  return At(NextKey(c, number), kTypeNumber, static_cast<int>(c.drinksKeypad.entry().size()));
}

// The order's next step selects the target: a board of choices for cup, flavour and sprinkles, or
// a single button or lever in between.
HintTarget IceCream(SelectionController& c, SceneObject* panel) {
  IcecreamData& d = c.icecreamDetails;
  auto board = [&d, panel](int row) -> HintTarget {
    SceneObject* grid =
        eng::InRange(d.selectionDetails, row) ? d.selectionDetails[row].gridObj.get() : nullptr;
    if (!grid || !grid->activeInHierarchy()) return {};
    // Any choice will do: the hint goes round them with the board's own hand (the choice just
    // under its finger), so no single cup looks like the one wanted.
    std::vector<SceneObject*> choices;
    for (auto& ch : grid->children())
      if (Pressable(ch.get())) choices.push_back(ch.get());
    if (choices.empty()) return {};
    // Without a visible hand the clock picks the choice: at 3.0 s, 3.0 / 1.2 is 2.5, cut to index
    // 2, and the remainder wraps round at the end of the list.
    SceneObject* pick = choices[static_cast<size_t>(eng::Time::Now() / kChoiceSeconds) % choices.size()];
    if (SceneObject* hand = Shown(panel, "Hands/Grid Hand/Picture")) {
      eng::Vec3 tip = hand->transform().position();
      float best = std::numeric_limits<float>::max();
      for (SceneObject* ch : choices) {
        eng::Vec3 at = ch->transform().position();
        // Sideways distance weighs four times as much as distance down. A choice 0.5 aside and 1
        // below scores 3, so one straight below at 2 wins with a score of 2. Choices level with
        // the fingertip or above it are left out.
        float dist = std::fabs(at.x - tip.x) * 4 + (tip.y - at.y);
        if (at.y < tip.y && dist < best) {
          best = dist;
          pick = ch;
        }
      }
    }
    HintTarget t = At(pick, kMakeIceCream, 2);
    // Marked as moving because the choice changes with the hand or the clock while the step stays
    // the same.
    t.moving = true;
    return t;
  };
  auto pressable = [](const eng::Ref<SceneObject>& o, int step) {
    return Pressable(o.get()) ? At(o.get(), kMakeIceCream, step) : HintTarget{};
  };
  switch (c.iceCreamOrder.next()) {
    case IceCreamOrder::Next::Cup:
      return board(0);
    case IceCreamOrder::Next::NextButton:
      return pressable(d.nextBtn, 1);
    case IceCreamOrder::Next::Flavour:
      return board(1);
    case IceCreamOrder::Next::Lever:
      return pressable(d.leverBtn, 3);
    case IceCreamOrder::Next::Sprinkles:
      return board(2);
    case IceCreamOrder::Next::SprinkleMachine:
      return pressable(d.sprinkleMachineBtn, 4);
    case IceCreamOrder::Next::Wait:
    case IceCreamOrder::Next::Done:
      break;
  }
  return {};
}

HintTarget Candy(SceneObject* panel) {
  SceneObject* factory = Shown(panel, "Candy Factory");
  SpawnManager* game = factory ? factory->getComponent<SpawnManager>() : nullptr;
  SceneObject* outlet = Shown(factory, "Candy Machine/Outlet");
  SceneObject* buttons = Shown(panel, "Candy Canvas/Candy Buttons");
  SceneObject* belt = Shown(factory, "Conveyor");
  if (!outlet || !buttons || !belt || !game) return {};
  // The tube coming under the outlet next; its button is the one to hold.
  float ox = outlet->transform().position().x;
  std::string kind;
  float best = std::numeric_limits<float>::max();
  // Searches the belt at any depth, since the icons may sit inside other objects. A hidden object
  // is skipped together with what it holds.
  std::function<void(SceneObject*)> walk = [&](SceneObject* o) {
    for (auto& ch : o->children()) {
      if (!ch->activeSelf()) continue;
      if (ch->name() == "Icon" && Picture(ch.get())) {
        float lead = ox - ch->transform().position().x;
        // The lead is how far left of the outlet the icon is. Between -0.3 and 2.5 the one closest
        // to 0.6 wins: leads of 0.2 and 1.5 are off by 0.4 and 0.9, so the first is taken.
        if (lead >= -0.3f && lead <= 2.5f && std::fabs(lead - 0.6f) < best) {
          best = std::fabs(lead - 0.6f);
          kind = PictureName(ch.get());
        }
      }
      walk(ch.get());
    }
  };
  walk(belt);
  // Must come before the button search: a button without a picture also has an empty name and
  // would match.
  if (kind.empty()) return {};
  for (auto& b : buttons->children())
    if (PictureName(b->find("Picture")) == kind && b->activeInHierarchy()) {
      // The button changes with the tube under the outlet; only candies made are a step.
      const CandyCount& count = game->count;
      HintTarget t = At(b.get(), kHoldCandy, StepOf(count.started() ? std::to_string(count.left()) : ""));
      t.moving = true;
      return t;
    }
  return {};
}

HintTarget Conveyor(SceneObject* panel) {
  SceneObject* belt = Shown(panel, "Conveyor");
  SceneObject* board = Shown(belt, "Hint Board/Hint");
  std::string hint = PictureName(board);
  SceneObject* items = Shown(belt, "Belt Items");
  if (hint.empty() || !items) return {};
  // A pick changes the wanted fruit or the count; the fruit riding by does not.
  ItemPickingManager* game = ItemPickingManager::instance.get();
  const PickCount* count = game ? &game->hintGenerating.count : nullptr;
  // Built from the wanted picture and the count, so it stays the same while fruit passes and
  // changes after a pick.
  int step = StepOf(hint + "/" + (count && count->started() ? count->text() : std::string()));
  HintTarget t = At(board, kPickFruit, step);
  for (auto& ch : items->children())
    if (Pressable(ch.get()) && PictureName(ch.get()) == hint && InView(ch.get())) {
      // The target remains the board; just the pointing hand moves to the first matching fruit in
      // view.
      t.point = ch.get();
      break;
    }
  // No such fruit in view yet: the picture of the one to look for.
  t.moving = true;
  return t;
}

// Checks the packing steps from last to first, so the furthest one reached gives the hint: label,
// printer key, fruit, pack, then the wrap button.
HintTarget Packing(SceneObject* station) {
  if (Shown(station, "Label Finger")) return At(Shown(station, "weight machine/Label"), kLabelKey, 1);
  SceneObject* machine = Shown(station, "weight machine");
  WeightCounterController* hub = WeightCounterController::instance.get();
  if (!machine || !hub) return {};
  const PackingScale& scale = hub->weightChecking.scale;
  SceneObject* bag = machine->find("Scale Bag");
  auto* bagLook = bag ? bag->getComponent<eng::SpriteRenderer>() : nullptr;
  SceneObject* fruit = Shown(station, "Fruit");
  // The bag's enabled renderer is the sign that a bag lies on the scale, as the object may be
  // active with its picture off.
  if (bagLook && bagLook->enabled() && bag->activeInHierarchy()) {
    if (scale.atTarget()) {
      std::string kind = PictureName(fruit ? fruit->find("Picture") : nullptr);
      // With no fruit picture to read, the kind comes from the first display, so the matching
      // printer key can still be found.
      if (kind.empty()) kind = PictureName(station->find("Display 0"));
      if (SceneObject* printer = Shown(machine, "code machine"))
        for (auto& key : printer->children())
          if (PictureName(key->find("Picture")) == kind && Pressable(key.get()))
            return At(key.get(), kLabelKey);
      return {};
    }
    // The shown weight serves as the step, so a change on the scale makes a new step though the
    // target is still the fruit.
    return Pressable(fruit) ? At(fruit, kFruitToBag, scale.shown()) : HintTarget{};
  }
  // A pack that is out and can be pressed comes before the button, so the child is not sent to
  // fetch another.
  if (SceneObject* pack = Shown(machine, "Plastic Pack"); Pressable(pack)) return At(pack, kBagToScale);
  if (SceneObject* wrap = Shown(machine, "Wrapping Machine/Wrap Button"); Pressable(wrap))
    return At(wrap, kTakeBag);
  return {};
}

HintTarget Counter(SelectionController& c) {
  auto pressable = [](SceneObject* o, int voice) { return Pressable(o) ? At(o, voice) : HintTarget{}; };
  // Only these two stages wait for a tap; while an item rides or is scanned, the counter moves on
  // without the child.
  switch (c.billing.stage()) {
    case BillingOrder::Stage::Waiting:
      return pressable(c.tempObj.get(), kTapBelt);
    case BillingOrder::Stage::Coin:
      return pressable(c.counterSceneData.coinPrefab.get(), kTakeCoin);
    default:
      return {};
  }
}

}  // namespace

// Returns the first item still wanted that exists in the section. List entries without an object
// are passed over, and null means there is nothing left to find.
SceneObject* WantedShelfItem(SelectionController& c) {
  SceneData* section = eng::RecordAt(c.gamePlayItem.sceneItems, c.activeSceneIndex);
  if (!section) return nullptr;
  for (int k : section->list().stillWanted())
    if (SceneObject* item = eng::EntryAt(section->sceneItems, k)) return item;
  return nullptr;
}

// The order of the checks matters: the walk-in and the fade come before the places, and the
// counter and the street grid before the active section, whose index can be set while either of
// them shows.
HintTarget NextHint(SelectionController& c) {
  // The walk-in takes 16 s unless a tap hurries it: after 3 s a hand invites that tap.
  if (c.WalkingIn()) {
    SceneObject* spot = eng::Engine::Current()->scenes().find("Hint Canvas/Walk-in Tap Spot");
    if (!spot) return {};
    HintTarget t = At(spot, -1, kWalkInStep);
    t.pointAfter = kWalkInHandAfter;
    return t;
  }
  // Nothing to point at while the store switches place.
  if (c.fadderImage && c.fadderImage->gameObject().activeSelf()) return {};
  if (c.counterSceneData.counterPanel && c.counterSceneData.counterPanel->activeInHierarchy())
    return Counter(c);
  // The grid shows on the street only (the first visit to the street keeps section 0 as the
  // active index).
  if (c.mainPanelItems.grid && c.mainPanelItems.grid->activeInHierarchy())
    return c.isBtnPressed ? HintTarget{} : Street(c);
  int a = c.activeSceneIndex;
  if (a == kStreetSection) return {};
  SceneData* found = eng::RecordAt(c.gamePlayItem.sceneItems, a);
  if (!found) return {};
  SceneData& section = *found;
  SceneObject* panel = section.myPanels.get();
  if (!panel || !panel->activeInHierarchy() || section.isCompleted) return {};
  // A mini-game is recognised by its object showing in the panel, whatever the section's index.
  // Drinks and ice cream go by index, and what remains is treated as a shelf.
  if (SceneObject* station = Shown(panel, "Packing Station")) return Packing(station);
  if (Shown(panel, "Conveyor")) return Conveyor(panel);
  if (Shown(panel, "Candy Factory")) return Candy(panel);
  if (a == kBeverageSection) return Drinks(c, section);
  if (a == kIceCreamSection) return IceCream(c, panel);
  return Shelf(c, section);
}
