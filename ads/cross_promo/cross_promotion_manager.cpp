/*
 * Gets the house games' data file, keeps it on the device and starts loading the pictures it
 * lists. Start calls LoadCrossPromotionData, which reads the cached copy if there is one and asks
 * the server otherwise; a cached copy that cannot be read or parsed also leads to the server.
 * Server text is parsed, cached and followed by picture downloads, while a failed try schedules
 * another. Awake must run first, since it reads the address and the account name that the paths
 * are built from.
 */
#include "ads/cross_promo/cross_promotion_manager.h"

#include <algorithm>
#include <exception>
#include <filesystem>

#include "ads/cross_promo/common_link_file.h"
#include "ads/cross_promo/installed_apps.h"
#include "ads/cross_promo/settings_keys.h"
#include "engine/core/back_off.h"
#include "engine/core/engine.h"
#include "engine/core/json_limits.h"
#include "engine/core/log.h"
#include "engine/core/paths.h"
#include "engine/core/settings.h"
#include "engine/platform/address.h"
#include "engine/platform/web_request.h"

using eng::Log;

void CrossPromotionManager::Awake() {
  Instance = this;
  _plistLink = eng::Settings::GetString(kCrossPromotionDataLink, "");
  _accountName = eng::Settings::GetString(kCrossPromotionAccount, kCrossPromotionAccountDefault);
}

void CrossPromotionManager::Start() {
  // Off by default: the house games show only when the setting asks for them.
  if (!eng::Settings::GetBool(kCrossPromotionSetting, false)) return;
  if (_plistLink.empty()) {
    Log::Error(std::string("CrossPromotion: no data address (setting \"") + kCrossPromotionDataLink +
               "\"); nothing loaded");
    return;
  }
  LoadCrossPromotionData();
}

void CrossPromotionManager::Initialize(const std::function<void()>&) {}

// Turns a thrown std::exception into a log line, so a failed load does not reach the caller. Steps
// finished before the throw are not undone.
void CrossPromotionManager::Guarded(const char* /*what: for a debugger*/, const std::function<void()>& work) {
  try {
    work();
  } catch (const std::exception& e) {
    Log::Error(std::string("CrossPromotion: Exception : ") + e.what());
  }
}

float CrossPromotionManager::RetryDelay(int failuresInARow) { return eng::BackOffDelay(failuresInARow); }

std::string CrossPromotionManager::cacheFolder() const {
  return eng::Paths::DataFolder() + "/CrossPromotionData/" + _accountName;
}

// The index is the entry's place in the data file's list, counted from 0: index 2 of the
// interstitial list is Interstitial2.png in the account's folder.
std::string CrossPromotionManager::PictureFile(Kind kind, int index) const {
  return cacheFolder() + (kind == Kind::Interstitial ? "/Interstitial" : "/Banner") + std::to_string(index) +
         ".png";
}

void CrossPromotionManager::LoadCrossPromotionData() {
  Guarded("data load", [&] {
    // The account name becomes a folder: it must not climb out of the data folder.
    if (!eng::IsIdentifier(_accountName)) {
      Log::Error("CrossPromotion: bad account name \"" + _accountName + "\"; nothing loaded");
      return;
    }
    // Set before either loader runs, as both use it: one to read the cache, the other to write it.
    _crossPromotionCommonLinkPath = cacheFolder() + "/CommonLink.save";
    std::error_code ec;
    // The error_code form does not throw; a path that cannot be examined counts as no file and
    // goes to the server.
    if (std::filesystem::is_regular_file(_crossPromotionCommonLinkPath, ec)) {
      Log::Info("CrossPromotion: File Found! Loading from file");
      LoadDataFileFromLocal();
    } else {
      Log::Info("CrossPromotion: No file found! Loading  from server");
      LoadDataFileFromServer();
    }
  });
}

bool CrossPromotionManager::JsonConverter(const std::string& text, const char* source, std::string* why) {
  CrossPromotionData parsed;
  std::string error;
  if (!ParseCrossPromotionData(text, parsed, error)) {
    std::string line = std::string("damaged data ") + source + ": " + error;
    if (why)
      *why = line;  // the caller's one line says it
    else
      Log::Error("CrossPromotion: " + line);
    return false;
  }
  // Replaced only after a full parse, so damaged text leaves the earlier data as it was.
  crossPromotionData = std::move(parsed);
  return true;
}

void CrossPromotionManager::LoadDataFileFromLocal() {
  std::string bytes, text, error;
  bool ok = eng::Paths::ReadFile(_crossPromotionCommonLinkPath, bytes, eng::JsonLimits::Small().maxBytes);
  if (ok && !DecodeCommonLink(bytes, text, error)) {
    Log::Error("CrossPromotion: damaged CommonLink.save: " + error);
    ok = false;
  }
  if (!ok || !JsonConverter(text, "on the device")) {
    // Treated as missing: the server copy replaces it.
    Log::Error("CrossPromotion: <color=Red>Error while opening CommonLink.plist file locally!</color>");
    LoadDataFileFromServer();
    return;
  }
  LoadPicturesFromLocal(Kind::Interstitial);
  LoadPicturesFromLocal(Kind::Banner);
}

void CrossPromotionManager::LoadDataFileFromServer(bool announce) {
  if (announce) Log::Info("CrossPromotion: Loading Data from server...");
  if (!eng::IsAllowedAddress(_plistLink, eng::AddressUse::Fetch)) {
    // Asking again would not mend the address.
    Log::Error("CrossPromotion: Unable to Load Cross promotion! Check your URL!");
    return;
  }
  // The reply can come after this manager is gone; the Ref then reads as null, where a captured
  // raw pointer would dangle.
  eng::Ref<CrossPromotionManager> self = this;
  eng::WebRequests::Of(*eng::Engine::Current()).GetText(_plistLink, [self](const eng::WebResponse& r) {
    CrossPromotionManager* m = self.get();
    if (!m) return;
    // Needs its own guard: the one in LoadCrossPromotionData no longer covers a reply that comes
    // after that call has returned.
    m->Guarded("server data", [&] {
      // Holds the request's error, or is filled by JsonConverter when the reply arrives but does
      // not parse, so both failures share the log line and the retry below.
      std::string why = r.ok ? "" : r.url + ": " + r.error;
      if (r.ok && m->JsonConverter(r.body, "from the server", &why)) {
        m->_serverFailures = 0;
        Log::Info("CrossPromotion: Data loaded in object....");
        // Only text that parsed is cached. A failed write is just logged, and the pictures are
        // still downloaded from the data in memory.
        if (!eng::Paths::MakeFolders(m->cacheFolder()) ||
            !eng::Paths::WriteFileAtomic(m->_crossPromotionCommonLinkPath, EncodeCommonLink(r.body)))
          Log::Error("CrossPromotion: cannot write " + m->_crossPromotionCommonLinkPath);
        m->StartPictureDownloads();
        return;
      }
      // One line per failed try, saying why and when the next one comes.
      float wait = RetryDelay(m->_serverFailures++);
      Log::Error("CrossPromotion: Unable to Load Cross promotion! Check your URL! (" + why + "; again in " +
                 std::to_string(static_cast<int>(wait)) + " s)");
      m->Invoke("RetryServerLoad", wait);
    });
  });
}

void CrossPromotionManager::StartPictureDownloads() {
  if (!crossPromotionData.interstitialGamesList.interstitialDataList.empty()) {
    Log::Info("CrossPromotion: Interstitial Data found! Loading started..");
    LoadPicturesFromServer(Kind::Interstitial);
  }
  if (!crossPromotionData.bannerGamesList.bannerDataList.empty()) {
    Log::Info("CrossPromotion: Banner Data found! Loading started..");
    LoadPicturesFromServer(Kind::Banner);
  }
}

// Has its own try because Guarded returns nothing and an answer is needed here. When the question
// throws, the app counts as not installed.
bool CrossPromotionManager::IsAppInstalled(const std::string& bundleID) {
  try {
    return AskAppInstalled(bundleID);
  } catch (const std::exception& e) {
    Log::Error(std::string("CrossPromotion: Exception : ") + e.what() + " , ID:" + bundleID);
    return false;
  }
}
