/*
 * Lists the counter's lines and moves billing from stage to stage, refusing a scan or payment that
 * comes out of turn.
 */
#include "store/billing_order.h"

std::vector<BillingOrder::Line> BillingOrder::Of(const std::vector<int>& drawn,
                                                 const std::function<const std::vector<int>*(int)>& listOf) {
  std::vector<Line> out;
  for (int s : drawn) {
    const std::vector<int>* list = listOf(s);
    if (!list) {
      out.push_back({s, kNoSection});
      continue;
    }
    for (int k : *list) out.push_back({s, k});
  }
  return out;
}

void BillingOrder::load(int items) { left_ = items; }

// After load(2) this returns true twice; the third call returns false and brings up the coin.
bool BillingOrder::next() {
  if (left_ <= 0) {
    stage_ = Stage::Coin;
    return false;
  }
  --left_;
  stage_ = Stage::Riding;
  return true;
}

bool BillingOrder::arrived(int& arrivals) {
  stage_ = Stage::Waiting;
  // Counts before testing: 2 becomes 3 and is due, 3 becomes 4 and is not.
  return ++arrivals % 3 == 0;
}

bool BillingOrder::scan() {
  if (stage_ != Stage::Waiting) return false;
  stage_ = Stage::Scanning;
  return true;
}

bool BillingOrder::pay() {
  if (stage_ != Stage::Coin) return false;
  stage_ = Stage::Paid;
  return true;
}
