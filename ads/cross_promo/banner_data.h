#pragma once
// One promoted game of the banner: its store identifier and a picture per orientation.
#include <string>

struct BannerData {
  std::string storeID;
  std::string portraitImagePath;
  std::string landscapeImagePath;
};
