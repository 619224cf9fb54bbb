// The picture chains: from the server (one download at a time per kind, retried after a
// growing pause) and from the device's PNG files (one at a time; a missing or damaged file is
// fetched again, which replaces it). Pictures are checked, decoded, encoded and written on
// the worker thread; the chains go on from the answers, on the main thread.
#include <string>

#include "ads/cross_promo/cross_promotion_manager.h"
#include "ads/cross_promo/png_file.h"
#include "engine/core/background_jobs.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/paths.h"
#include "engine/core/settings.h"
#include "engine/platform/device.h"
#include "engine/platform/web_request.h"

using eng::Log;

namespace {

// One set per kind, so that both kinds run the same chain code and differ only in what they log.
// The two loaded lines carry an index marker that WithIndex fills in; the others are logged as
// they stand.
struct Texts {
  const char* readingServer;
  const char* loadedServer;  // "{0}" stands for the index
  const char* failedServer;
  const char* doneServer;
  const char* readingLocal;
  const char* loadedLocal;
  const char* doneLocal;
};

constexpr Texts kInterstitialTexts{"CrossPromotion: Reading Interstitial AD Image from Server...",
                                   "Image {0} Loaded Successfully.",
                                   "CrossPromotion: Unable to load Interstitial image from server!",
                                   "CrossPromotion: All Interstitial AD Images Loaded From Server!",
                                   "CrossPromotion: Reading Interstitial AD Image from local...",
                                   "CrossPromotion: Interstitial Image {0} Loaded Successfully.",
                                   "CrossPromotion: All Interstitial AD Images Loaded From Local!"};
constexpr Texts kBannerTexts{"CrossPromotion: Reading Banner AD Image from Server...",
                             "CrossPromotion: Banner Image {0} Loaded Successfully.",
                             "CrossPromotion: Unable to load banner image from server!",
                             "CrossPromotion: All Banner AD Images Loaded From Server!",
                             "CrossPromotion: Reading banner AD Image from local...",
                             "CrossPromotion: Banner Image {0} Loaded Successfully.",
                             "CrossPromotion: All Banner AD Images Loaded From Local!"};

// Replaces the first marker only; a text without one comes back unchanged. Index 2 turns "Banner
// Image {0} Loaded" into "Banner Image 2 Loaded".
std::string WithIndex(const char* text, int i) {
  std::string s = text;
  if (size_t at = s.find("{0}"); at != std::string::npos) s.replace(at, 3, std::to_string(i));
  return s;
}

// A square screen counts as landscape. The size is asked at each call, so no earlier orientation
// is remembered here.
bool Portrait() { return eng::Device::ScreenHeight() > eng::Device::ScreenWidth(); }

// No range check: callers must pass an index from 0 to size - 1, which the chains ensure by
// comparing the counter with the count first.
template <class Entry>
const Entry& At(const std::vector<Entry>& list, int i) {
  return list[static_cast<size_t>(i)];
}

}  // namespace

// The entry's identifier and picture address for this screen's orientation.
static void EntryOf(const CrossPromotionData& d, bool interstitial, int i, std::string& id,
                    std::string& picture) {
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

// Both chains pass over entries by this one rule, so neither adds an entry the other would refuse.
// The entry is checked first, so IsAppInstalled is asked only about identifiers that
// PromotableEntry accepted.
bool CrossPromotionManager::Skipped(Kind kind, int index) const {
  std::string id, picture, reason;
  EntryOf(crossPromotionData, kind == Kind::Interstitial, index, id, picture);
  if (!PromotableEntry(id, picture, reason)) {
    Log::Error("CrossPromotion: entry " + std::to_string(index) + " left out: " + reason);
    return true;
  }
  // The running game and installed games are ordinary cases, so they are passed over without a log
  // line here.
  return id == eng::Settings::ApplicationIdentifier() || IsAppInstalled(id);
}

// Fills two lists in step: position p in the identifiers belongs to position p in the sprites, and
// the show code relies on that. The position is not the entry's index: when entry 0 is skipped,
// entry 1 lands at position 0.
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

// Built from the entry's index, not its list position, so skipped entries do not shift the names:
// banner entry 3 ends in "/Banner3" even when it is the first one added.
std::string CrossPromotionManager::SpriteName(Kind kind, int index) const {
  return "CrossPromotion/" + _accountName + (kind == Kind::Interstitial ? "/Interstitial" : "/Banner") +
         std::to_string(index);
}

// Handles one entry per call, the one the kind's counter points to. PictureArrived moves the
// counter and calls again; PictureFailed leaves it and calls again later by timer. With three
// entries and entry 1 skipped, the counter goes 0, 1, 2, 3, and at 3 the kind is ready.
void CrossPromotionManager::LoadPicturesFromServer(Kind kind) {
  bool inter = kind == Kind::Interstitial;
  const Texts& t = inter ? kInterstitialTexts : kBannerTexts;
  Guarded("picture download", [&] {
    // A reference to the member, so stepping over skipped entries below is kept for later calls
    // and retries.
    int& counter = inter ? _interstitialADCounter : _bannerADCounter;
    int count = static_cast<int>(inter ? crossPromotionData.interstitialGamesList.interstitialDataList.size()
                                       : crossPromotionData.bannerGamesList.bannerDataList.size());
    while (counter < count && Skipped(kind, counter)) ++counter;
    // Ready is set only once no entry is left, so a half-loaded kind does not count as loaded.
    if (counter >= count) {
      Log::Info(t.doneServer);
      (inter ? _isCrossPromotionInterstitialReady : _isCrossPromotionBannerReady) = true;
      return;
    }
    Log::Info(t.readingServer);
    std::string id, picture;
    EntryOf(crossPromotionData, inter, counter, id, picture);
    eng::Ref<CrossPromotionManager> self = this;
    // The counter's value when the request starts. The answers compare it with the counter of
    // their own time to see whether they still matter.
    int index = counter;
    eng::WebRequests::Of(*eng::Engine::Current())
        .GetPicture(picture, [self, kind, index](const eng::WebResponse& r) {
          CrossPromotionManager* m = self.get();
          if (!m) return;
          int& counter = kind == Kind::Interstitial ? m->_interstitialADCounter : m->_bannerADCounter;
          if (counter != index) return;  // a newer chain took this entry
          // The counter stays put, so the retry asks for this same entry.
          if (!r.ok) {
            Log::Error("CrossPromotion: " + r.url + ": " + r.error);
            m->PictureFailed(kind);
            return;
          }
          // Decoding, encoding and writing the cache take long for big pictures: off the frame.
          std::string file = m->PictureFile(kind, index), url = r.url;
          PrepareDecoders();
          // The job gets its own copies of the path, the address and the bytes, and does not touch
          // the manager until its answer runs.
          eng::BackgroundJobs::Of(*eng::Engine::Current())
              .run([self, kind, index, file, url, body = r.body]() {
                // Shared, so the answer carries a pointer to the encoded picture rather than a
                // copy of its bytes, and the picture outlives the job.
                auto png = std::make_shared<std::string>();
                std::string error, writeError;
                bool decoded = DecodeToPng(body, *png, error);
                // Written only after a successful decode, so a refused download never replaces a
                // file already there. A failed write does not fail the picture: it is still used
                // in this run.
                bool kept = decoded && eng::Paths::WriteFileAtomic(file, *png, &writeError);
                return eng::BackgroundJobs::Done([=] {
                  CrossPromotionManager* m = self.get();
                  if (!m) return;
                  // The outer Guarded call ended long before this answer, so the answer is wrapped
                  // in one of its own.
                  m->Guarded("picture answer", [&] {
                    int& counter =
                        kind == Kind::Interstitial ? m->_interstitialADCounter : m->_bannerADCounter;
                    // Asked a second time because the counter may have moved while the worker was
                    // busy; a late answer would otherwise add its entry twice.
                    if (counter != index) return;
                    const eng::Sprite* sprite =
                        decoded ? eng::Sprite::FromBytes(m->SpriteName(kind, index), *png) : nullptr;
                    if (!sprite) {
                      Log::Error("CrossPromotion: picture refused: " + url + ": " + error);
                      m->PictureFailed(kind);
                      return;
                    }
                    if (!kept) Log::Error("CrossPromotion: picture not kept: " + file + " " + writeError);
                    m->PictureArrived(kind, index, sprite);
                  });
                });
              });
        });
  });
}

// Leaves the counter alone and sets a timer, so the chain resumes at the entry that failed. The
// names given to Invoke must match those registered in Reflect.
void CrossPromotionManager::PictureFailed(Kind kind) {
  bool inter = kind == Kind::Interstitial;
  Log::Error((inter ? kInterstitialTexts : kBannerTexts).failedServer);
  // Counted per kind, so failing banners do not lengthen the waits of the interstitial.
  int& failures = _pictureFailures[inter ? 0 : 1];
  // The count is passed before it grows: the first failure asks for RetryDelay(0), the second in a
  // row for RetryDelay(1).
  Invoke(inter ? "RetryInterstitialPictures" : "RetryBannerPictures", RetryDelay(failures++));
}

// One success clears the row of failures, so the next failure starts from the shortest wait again.
void CrossPromotionManager::PictureArrived(Kind kind, int index, const eng::Sprite* sprite) {
  bool inter = kind == Kind::Interstitial;
  _pictureFailures[inter ? 0 : 1] = 0;
  AddPicture(kind, index, sprite);
  Log::Info(WithIndex((inter ? kInterstitialTexts : kBannerTexts).loadedServer, index));
  // Must come after the picture is added and before the next call, which would otherwise download
  // the same entry again.
  ++(inter ? _interstitialADCounter : _bannerADCounter);
  LoadPicturesFromServer(kind);
}

// One cached picture at a time, checked on the worker; the chain goes on from its answer.
void CrossPromotionManager::LoadPicturesFromLocal(Kind kind) {
  bool inter = kind == Kind::Interstitial;
  const Texts& t = inter ? kInterstitialTexts : kBannerTexts;
  Guarded("picture read", [&] {
    int& counter = inter ? _interstitialADCounter : _bannerADCounter;
    int count = static_cast<int>(inter ? crossPromotionData.interstitialGamesList.interstitialDataList.size()
                                       : crossPromotionData.bannerGamesList.bannerDataList.size());
    if (count == 0) return;  // as from the server: no entries, never ready
    while (counter < count && Skipped(kind, counter)) ++counter;
    if (counter >= count) {
      Log::Info(t.doneLocal);
      (inter ? _isCrossPromotionInterstitialReady : _isCrossPromotionBannerReady) = true;
      return;
    }
    Log::Info(t.readingLocal);
    eng::Ref<CrossPromotionManager> self = this;
    int index = counter;
    // Worked out before the job starts, so the worker needs nothing from the manager.
    std::string file = PictureFile(kind, counter);
    PrepareDecoders();
    eng::BackgroundJobs::Of(*eng::Engine::Current()).run([self, kind, index, file]() {
      auto bytes = std::make_shared<std::string>();
      std::string error;
      // A file cut short (a full disk) or damaged counts as missing.
      bool good = eng::Paths::ReadFile(file, *bytes) && CachedPngIsGood(*bytes, error);
      return eng::BackgroundJobs::Done([=] {
        CrossPromotionManager* m = self.get();
        if (!m) return;
        m->Guarded("picture read", [&] {
          bool inter = kind == Kind::Interstitial;
          int& counter = inter ? m->_interstitialADCounter : m->_bannerADCounter;
          // As in the download chain, an answer for an entry already passed is dropped.
          if (counter != index) return;
          const eng::Sprite* sprite =
              good ? eng::Sprite::FromBytes(m->SpriteName(kind, index), *bytes) : nullptr;
          if (!sprite) {
            Log::Error("CrossPromotion: " + file + " missing or damaged; fetching it again");
            // The server chain starts at the same counter and keeps going to the end, since
            // PictureArrived continues there. With five entries and number 2 damaged, 0 and 1 come
            // from the device and 2, 3 and 4 from the server; the pictures already added stay.
            m->LoadPicturesFromServer(kind);
            return;
          }
          m->AddPicture(kind, index, sprite);
          Log::Info(WithIndex((inter ? kInterstitialTexts : kBannerTexts).loadedLocal, index));
          ++counter;
          m->LoadPicturesFromLocal(kind);
        });
      });
    });
  });
}
