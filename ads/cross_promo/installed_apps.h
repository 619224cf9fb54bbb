#pragma once
// Whether a promoted game is already on the device. Android asks the package manager for a
// launch intent; a desktop build has no such store, so it answers "not installed" unless a
// check is set here (tests, or a port that can ask its platform). A check may throw: the
// caller counts that as not installed and logs it.
#include <functional>
#include <string>

using InstalledAppCheck = std::function<bool(const std::string& storeID)>;

void SetInstalledAppCheck(InstalledAppCheck check);
bool AskAppInstalled(const std::string& storeID);
