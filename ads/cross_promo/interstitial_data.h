#pragma once
// One promoted game of the interstitial: its store identifier and a picture per orientation.
#include <string>

struct InterstitialData {
  std::string storeID;
  std::string portraitImagePath;
  std::string landscapeImagePath;
};
