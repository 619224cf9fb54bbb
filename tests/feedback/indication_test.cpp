/*
 * Checks that a handler shows one of its three indicators at a time and that its static instance
 * follows the newest handler. Each test acts on the handler and then reads the active flags in the
 * order Hand, Arrow, Ring, which match indices 0 to 2.
 */
#include "engine/core/log.h"
#include "feedback/indication_handler.h"
#include "feedback_fixture.h"

namespace {

class Indication : public feedbacktest::Scene {
 protected:
  std::vector<bool> shown() {
    std::vector<bool> out;
    // Hidden objects are not found from the scene, only through their parent.
    for (const char* p : {"Hand", "Arrow", "Ring"}) out.push_back(find("Hints")->find(p)->activeSelf());
    return out;
  }
};

TEST_F(Indication, ShowsExactlyOneAndHidesAll) {
  IndicationHandler* h = IndicationHandler::instance.get();
  ASSERT_EQ(h, find("Hints")->getComponent<IndicationHandler>());
  h->ShowIndication(2);
  EXPECT_EQ(shown(), (std::vector<bool>{false, false, true}));
  h->ShowIndication(2);  // already visible: still exactly that one
  EXPECT_EQ(shown(), (std::vector<bool>{false, false, true}));
  h->ShowIndication(0);
  EXPECT_EQ(shown(), (std::vector<bool>{true, false, false}));
  h->HideIndicator();
  EXPECT_EQ(shown(), (std::vector<bool>{false, false, false}));
}

TEST_F(Indication, ReachableByNameAndABadIndexHidesAllWithALogLine) {
  eng::LogCapture log;
  // The message carries an int argument and takes effect before the call returns, so no step is
  // needed.
  engine.sendMessage(find("Hints"), "ShowIndication", eng::Arg{1});
  EXPECT_EQ(shown(), (std::vector<bool>{false, true, false}));
  // Indicator 1 is visible at this point, so the check shows that a bad index also hides what was
  // there before.
  IndicationHandler::instance->ShowIndication(6);
  EXPECT_EQ(shown(), (std::vector<bool>{false, false, false}));
  EXPECT_TRUE(log.contains("IndicationHandler: no indicator 6 on Hints"));
}

TEST_F(Indication, TheLastHandlerCreatedIsTheInstance) {
  eng::SceneObject* copy = engine.instantiate(*find("Hints"));
  IndicationHandler* second = copy->getComponent<IndicationHandler>();
  EXPECT_EQ(IndicationHandler::instance.get(), second);
  second->ShowIndication(0);  // the copy's list points at the copy's own indicators
  EXPECT_TRUE(copy->find("Hand")->activeSelf());
  EXPECT_FALSE(find("Hints")->find("Hand")->activeSelf());
  engine.destroy(copy);
  // The step lets the destruction complete before the instance is read. It then reads as null
  // although the first handler is still in the scene.
  engine.step(0.02f);
  EXPECT_EQ(IndicationHandler::instance.get(), nullptr);  // no fallback to the older one
}

}  // namespace
