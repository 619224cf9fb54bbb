// The picture chains: from the server (one download at a time per kind, retried after a
// growing pause) and from the device's PNG files (read in one go; a missing or damaged file
// is fetched again, which replaces it).
#include <string>

#include "ads/cross_promo/cross_promotion_manager.h"
#include "ads/cross_promo/png_file.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/paths.h"
#include "engine/core/settings.h"
#include "engine/platform/device.h"
#include "engine/platform/web_request.h"

using eng::Log;

namespace {

struct Texts {
  const char* readingServer;
  const char* loadedServer;  // "{0}" stands for the index
  const char* failedServer;
  const char* doneServer;
  const char* readingLocal;
  const char* loadedLocal;
  const char* doneLocal;
};

constexpr Texts kInterstitialTexts{
    "CrossPromotion: Reading Interstitial AD Image from Server...",
    "Image {0} Loaded Successfully.",
    "CrossPromotion: Unable to load Interstitial image from server!",
    "CrossPromotion: All Interstitial AD Images Loaded From Server!",
    "CrossPromotion: Reading Interstitial AD Image from local...",
    "CrossPromotion: Interstitial Image {0} Loaded Successfully.",
    "CrossPromotion: All Interstitial AD Images Loaded From Local!"};
constexpr Texts kBannerTexts{
    "CrossPromotion: Reading Banner AD Image from Server...",
    "CrossPromotion: Banner Image {0} Loaded Successfully.",
    "CrossPromotion: Unable to load banner image from server!",
    "CrossPromotion: All Banner AD Images Loaded From Server!",
    "CrossPromotion: Reading banner AD Image from local...",
    "CrossPromotion: Banner Image {0} Loaded Successfully.",
    "CrossPromotion: All Banner AD Images Loaded From Local!"};

std::string WithIndex(const char* text, int i) {
  std::string s = text;
  if (size_t at = s.find("{0}"); at != std::string::npos) s.replace(at, 3, std::to_string(i));
  return s;
}

bool Portrait() { return eng::Device::ScreenHeight() > eng::Device::ScreenWidth(); }

template <class Entry>
const Entry& At(const std::vector<Entry>& list, int i) {
  return list[static_cast<size_t>(i)];
}

}  // namespace

// The entry's identifier and picture address for this screen's orientation.
static void EntryOf(const CrossPromotionData& d, bool interstitial, int i, std::string& id, std::string& picture) {
  if (interstitial) {
    const InterstitialData& e = At(d.interstitialGamesList.interstitialDataList, i);
    id = e.storeID;
    picture = Portrait() ? e.portraitImagePath : e.landscapeImagePath;
  } else {
    const BannerData& e = At(d.bannerGamesList.bannerDataList, i);
    id = e.storeID;
    picture = Portrait() ? e.portraitImagePath : e.landscapeImagePath;
  }
}

bool CrossPromotionManager::Skipped(Kind kind, int index) const {
  std::string id, picture, reason;
  EntryOf(crossPromotionData, kind == Kind::Interstitial, index, id, picture);
  if (!PromotableEntry(id, picture, reason)) {
    Log::Error("CrossPromotion: entry " + std::to_string(index) + " left out: " + reason);
    return true;
  }
  return id == eng::Settings::ApplicationIdentifier() || IsAppInstalled(id);
}

void CrossPromotionManager::AddPicture(Kind kind, int index, const eng::Sprite* sprite) {
  std::string id, picture;
  EntryOf(crossPromotionData, kind == Kind::Interstitial, index, id, picture);
  if (kind == Kind::Interstitial) {
    interstitialStoreID.push_back(id);
    interstitialSprites.push_back(sprite);
  } else {
    bannerStoreID.push_back(id);
    bannerSprites.push_back(sprite);
  }
}

void CrossPromotionManager::LoadPicturesFromServer(Kind kind) {
  bool inter = kind == Kind::Interstitial;
  const Texts& t = inter ? kInterstitialTexts : kBannerTexts;
  Guarded("picture download", [&] {
    int& counter = inter ? _interstitialADCounter : _bannerADCounter;
    int count = static_cast<int>(inter ? crossPromotionData.interstitialGamesList.interstitialDataList.size()
                                       : crossPromotionData.bannerGamesList.bannerDataList.size());
    while (counter < count && Skipped(kind, counter)) ++counter;
    if (counter >= count) {
      Log::Info(t.doneServer);
      (inter ? _isCrossPromotionInterstitialReady : _isCrossPromotionBannerReady) = true;
      return;
    }
    Log::Info(t.readingServer);
    std::string id, picture;
    EntryOf(crossPromotionData, inter, counter, id, picture);
    eng::Ref<CrossPromotionManager> self = this;
    int index = counter;
    eng::WebRequests::Of(*eng::Engine::Current()).GetPicture(picture, [self, kind, index](const eng::WebResponse& r) {
      CrossPromotionManager* m = self.get();
      if (!m) return;
      bool inter = kind == Kind::Interstitial;
      const Texts& t = inter ? kInterstitialTexts : kBannerTexts;
      m->Guarded("picture answer", [&] {
        int& counter = inter ? m->_interstitialADCounter : m->_bannerADCounter;
        int& failures = m->_pictureFailures[inter ? 0 : 1];
        if (counter != index) return;  // a newer chain took this entry
        std::string name = "CrossPromotion/" + m->_accountName + (inter ? "/Interstitial" : "/Banner") +
                           std::to_string(index);
        const eng::Sprite* sprite = r.ok ? eng::Sprite::FromBytes(name, r.body) : nullptr;
        if (!sprite) {
          if (!r.ok) Log::Error("CrossPromotion: " + r.url + ": " + r.error);
          Log::Error(t.failedServer);
          m->Invoke(inter ? "RetryInterstitialPictures" : "RetryBannerPictures", RetryDelay(failures++));
          return;
        }
        failures = 0;
        std::string error, file = m->PictureFile(kind, index);
        if (!eng::Paths::MakeFolders(m->cacheFolder()) || !WritePictureAsPng(r.body, file, error))
          Log::Error("CrossPromotion: picture not kept: " + file + " " + error);
        m->AddPicture(kind, index, sprite);
        Log::Info(WithIndex(t.loadedServer, index));
        ++counter;
        m->LoadPicturesFromServer(kind);
      });
    });
  });
}

void CrossPromotionManager::LoadPicturesFromLocal(Kind kind) {
  bool inter = kind == Kind::Interstitial;
  const Texts& t = inter ? kInterstitialTexts : kBannerTexts;
  Guarded("picture read", [&] {
    int& counter = inter ? _interstitialADCounter : _bannerADCounter;
    int count = static_cast<int>(inter ? crossPromotionData.interstitialGamesList.interstitialDataList.size()
                                       : crossPromotionData.bannerGamesList.bannerDataList.size());
    if (count == 0) return;  // as from the server: no entries, never ready
    for (; counter < count; ++counter) {
      if (Skipped(kind, counter)) continue;
      Log::Info(t.readingLocal);
      std::string bytes, file = PictureFile(kind, counter);
      std::string name = "CrossPromotion/" + _accountName + (inter ? "/Interstitial" : "/Banner") +
                         std::to_string(counter);
      const eng::Sprite* sprite = nullptr;
      if (eng::Paths::ReadFile(file, bytes) && bytes.rfind("\x89PNG", 0) == 0)
        sprite = eng::Sprite::FromBytes(name, bytes);
      if (!sprite) {
        Log::Error("CrossPromotion: " + file + " missing or damaged; fetching it again");
        LoadPicturesFromServer(kind);
        return;
      }
      AddPicture(kind, counter, sprite);
      Log::Info(WithIndex(t.loadedLocal, counter));
    }
    Log::Info(t.doneLocal);
    (inter ? _isCrossPromotionInterstitialReady : _isCrossPromotionBannerReady) = true;
  });
}
