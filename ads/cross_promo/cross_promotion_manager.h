#pragma once
// The maker's own ad source: a data file of other games (fetched once from the address in the
// settings, then read from the device), their pictures downloaded once and kept as PNG files,
// shown as a full-screen interstitial panel or a rotating banner. Tapping opens the game's
// store page through the parental gate. Games already installed, the running game itself and
// entries with bad identifiers or addresses are left out, by the same rule on the device as
// on the server, so cached picture indices always match the data file's entries.
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "ads/ads_provider.h"
#include "ads/cross_promo/cross_promotion_data.h"
#include "engine/audio/audio_source.h"
#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/scene_object.h"
#include "engine/render/sprite.h"
#include "engine/ui/image.h"

class CrossPromotionManager : public eng::Component {
 public:
  eng::Ref<eng::SceneObject> interstitialADGameObject;
  eng::Ref<eng::Image> interstitialADImage;
  eng::Ref<eng::Image> topBannerADGameObject, bottomBannerADGameObject;
  // The last manager created.
  static inline eng::Ref<CrossPromotionManager> Instance;

  CrossPromotionData crossPromotionData;
  std::vector<const eng::Sprite*> interstitialSprites, bannerSprites;
  std::vector<std::string> bannerStoreID, interstitialStoreID;

  void Awake() override;
  // Starts the data load at launch when the setting "crossPromotion" is on.
  void Start() override;
  // The back key closes the interstitial; the banner in use keeps clear of what the child
  // must press, as that comes and goes.
  void Update() override;

  void Initialize(const std::function<void()>& callback);
  void ShowCrossPromotionInterstitialAD(AdCallback onComplete, AdCallback onSkipped, AdCallback onFailed);
  void OnCrossPromotionInterstitialADClicked();
  void OnCrossPromotionInterstitialADClosed();
  bool IsCrossPromotionInterstitialIsLoaded() const { return _isCrossPromotionInterstitialReady; }
  void ShowCrossPromotionBannerAD();
  void OnCrossPromotionBannerClicked();
  bool IsCrossPromotionBannerIsLoaded() const { return _isCrossPromotionBannerReady; }
  void HideCrossPromotionBanner();
  void RefreshCrossPromotionBannerAD();
  // The data load: from the device copy when one exists, else from the server.
  void LoadCrossPromotionData();

  // For tests and tools: where the files go, and the banner image in use.
  std::string cacheFolder() const;
  const std::string& commonLinkPath() const { return _crossPromotionCommonLinkPath; }
  eng::Image* bannerImage() const { return _bannerADGameObject.get(); }
  int currentInterstitialIndex() const { return _currentInterstitialADIndex; }
  int currentBannerIndex() const { return _currentBannerADIndex; }

  template <class B>
  static void Reflect(B& b) {
    Component::Reflect(b);
    b.field("interstitialADGameObject", &CrossPromotionManager::interstitialADGameObject);
    b.field("interstitialADImage", &CrossPromotionManager::interstitialADImage);
    b.field("topBannerADGameObject", &CrossPromotionManager::topBannerADGameObject);
    b.field("bottomBannerADGameObject", &CrossPromotionManager::bottomBannerADGameObject);
    b.method("OnCrossPromotionInterstitialADClicked",
             &CrossPromotionManager::OnCrossPromotionInterstitialADClicked);
    b.method("OnCrossPromotionInterstitialADClosed",
             &CrossPromotionManager::OnCrossPromotionInterstitialADClosed);
    b.method("ShowCrossPromotionBannerAD", &CrossPromotionManager::ShowCrossPromotionBannerAD);
    b.method("OnCrossPromotionBannerClicked", &CrossPromotionManager::OnCrossPromotionBannerClicked);
    b.method("HideCrossPromotionBanner", &CrossPromotionManager::HideCrossPromotionBanner);
    b.method("RefreshCrossPromotionBannerAD", &CrossPromotionManager::RefreshCrossPromotionBannerAD);
    b.method("LoadCrossPromotionData", &CrossPromotionManager::LoadCrossPromotionData);
    b.method("RetryServerLoad", &CrossPromotionManager::RetryServerLoad);
    b.method("RetryInterstitialPictures", &CrossPromotionManager::RetryInterstitialPictures);
    b.method("RetryBannerPictures", &CrossPromotionManager::RetryBannerPictures);
  }

  // Waits before a failed download is asked again: doubling from 1 s, at most 60 s.
  static float RetryDelay(int failuresInARow);

 private:
  enum class Kind { Interstitial, Banner };
  AdCallback _onCompleteBannerAdCallBack, _onFailedBannerAdCallBack, _onSkippedBannerAdCallBack;
  AdCallback _onCompleteInterstitialAdCallBack, _onFailedInterstitialAdCallBack,
      _onSkippedInterstitialAdCallBack;
  AdCallback _onCompleteRewardedAdCallBack, _onFailedRewardedAdCallBack, _onSkippedRewardedAdCallBack;
  eng::Ref<eng::Image> _bannerADGameObject;
  std::string _plistLink;
  std::string _accountName;
  std::string _crossPromotionCommonLinkPath;
  int _interstitialADCounter = 0, _bannerADCounter = 0;
  int _currentInterstitialADIndex = 0, _currentBannerADIndex = 0;
  bool _isCrossPromotionInterstitialReady = false, _isCrossPromotionBannerReady = false;
  int _serverFailures = 0;
  int _pictureFailures[2] = {0, 0};

  void LoadDataFileFromLocal();
  // `announce`: the first try says so; a retry's only line is its failure's, with the wait.
  void LoadDataFileFromServer(bool announce = true);
  void RetryServerLoad() { LoadDataFileFromServer(false); }
  void RetryInterstitialPictures() { LoadPicturesFromServer(Kind::Interstitial); }
  void RetryBannerPictures() { LoadPicturesFromServer(Kind::Banner); }
  // Text to data; a failure is logged, or handed to `why` for the caller's own line.
  bool JsonConverter(const std::string& text, const char* source, std::string* why = nullptr);
  void StartPictureDownloads();
  // The picture chains, shared by both kinds (their texts and lists differ).
  void LoadPicturesFromServer(Kind kind);
  void LoadPicturesFromLocal(Kind kind);
  void PictureFailed(Kind kind);
  void PictureArrived(Kind kind, int index, const eng::Sprite* sprite);
  std::string SpriteName(Kind kind, int index) const;
  bool Skipped(Kind kind, int index) const;
  void AddPicture(Kind kind, int index, const eng::Sprite* sprite);
  std::string PictureFile(Kind kind, int index) const;
  static bool IsAppInstalled(const std::string& bundleID);
  // The interstitial silences every sound and its close puts back each one's own volume
  // (the music plays softer than the effects), not a flat 1.
  void SilenceAllAudio();
  void RestoreAudioVolumes();
  std::vector<std::pair<eng::Ref<eng::AudioSource>, float>> _volumesBeforeInterstitial;
  void Guarded(const char* what, const std::function<void()>& work);
};
