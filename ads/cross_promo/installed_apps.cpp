/*
 * Holds one replaceable check for the whole program and answers "not installed" while none is set.
 */
#include "ads/cross_promo/installed_apps.h"

#include <utility>

namespace {
InstalledAppCheck& Check() {
  static InstalledAppCheck check;
  return check;
}
}  // namespace

void SetInstalledAppCheck(InstalledAppCheck check) { Check() = std::move(check); }

bool AskAppInstalled(const std::string& storeID) { return Check() ? Check()(storeID) : false; }
