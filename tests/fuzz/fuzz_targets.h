/*
 * Builds the descriptions a fuzz driver runs: a name, a dictionary of tokens, a size and a
 * callback that takes raw bytes and returns a short outcome text. Callbacks whose reader wants a
 * file first write the input into one folder per process, then point the real reader at it. A
 * refusal is an ordinary outcome, returned as the reader's error or log text. std::abort is kept
 * for broken promises, where something a reader accepted does not survive being encoded and read
 * again. The scene target keeps a whole engine between inputs and so brings a second callback that
 * drops it.
 */
#pragma once
// The fuzz targets: every reader of files and answers from outside. Each reads one input the
// way the game does and returns what happened; a crash, a hang or a sanitizer report is the
// finding. Shared by the short runs of ./test and the long ones (label long).
#include <SDL2/SDL.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "ads/cross_promo/common_link_file.h"
#include "ads/cross_promo/cross_promotion_data.h"
#include "ads/cross_promo/picture_check.h"
#include "ads/cross_promo/png_file.h"
#include "ads/mediation/mediation_settings.h"
#include "app/register_game.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/paths.h"
#include "engine/core/preferences.h"
#include "engine/core/scene_builder.h"
#include "engine/core/settings.h"
#include "engine/platform/input_script.h"
#include "engine/platform/modules.h"
#include "engine/render/raster_files.h"
#include "fuzz/fuzz_driver.h"

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

namespace fuzz {

namespace fs = std::filesystem;

// A folder of its own for the files the readers read.
inline fs::path Workspace() {
  // The process id in the name keeps test processes running side by side out of each other's
  // files. The destructor runs at a normal exit only, so std::abort leaves the folder with the
  // failing input in it.
  struct Folder {
    fs::path path;
    Folder() {
      // Memory-backed where there is one: every execution writes its input.
      std::error_code ec;
      // The error_code overload makes a missing /dev/shm answer false instead of throwing, which
      // selects the temp folder.
      fs::path base = fs::is_directory("/dev/shm", ec) ? fs::path("/dev/shm") : fs::temp_directory_path();
      path = base / ("supermarket_fuzz_" + std::to_string(::getpid()));
      fs::create_directories(path);
    }
    ~Folder() {
      std::error_code ec;
      // Passing ec keeps a failed removal from throwing out of a destructor, which would end the
      // process.
      fs::remove_all(path, ec);
    }
  };
  // Made on the first call; later calls return the same path without touching the disk.
  static Folder folder;
  return folder.path;
}

// Binary mode keeps bytes such as "\r\n" as they are, and trunc stops the tail of a longer earlier
// input from surviving. The stream is a temporary, so it is flushed and closed when the statement
// ends, before a reader opens the file.
inline void WriteFile(const fs::path& p, const std::string& bytes) {
  std::ofstream(p, std::ios::binary | std::ios::trunc)
      .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// Turns what a reader logged into the outcome. The capture has to be alive before the calls whose
// messages matter.
inline std::string Logged(const eng::LogCapture& log, const std::string& fallback = "ok") {
  return log.text().empty() ? fallback : log.text();
}

const std::vector<std::string> kJsonTokens = {"{",    "}",    "[",     "]",    "\"",           ":",
                                              ",",    "true", "false", "null", "\"\"",         "\\u0000",
                                              "\\\"", "/*",   "*/",    "//",   "\xEF\xBB\xBF", "\n"};

// Takes base by value, so the shared token lists stay unchanged when a target adds its own.
inline std::vector<std::string> With(std::vector<std::string> base, const std::vector<std::string>& more) {
  base.insert(base.end(), more.begin(), more.end());
  return base;
}

inline Target Settings() {
  return {"settings",
          With(kJsonTokens, {"\"applicationIdentifier\"", "\"parentalGate\"", "\"adsMediationSettings\""}),
          64 * 1024, [](const std::string& in) {
            // The shipped settings are the first file given to Load and the mutated input the
            // second, so input is tried on top of real values.
            static const fs::path base = fs::path(SUPERMARKET_SOURCE_ASSETS) / "settings.json";
            fs::path f = Workspace() / "settings.json";
            WriteFile(f, in);
            eng::LogCapture log;
            eng::Settings::Load(base.string(), f.string());
            // The getters run after the load to meet whatever types the input gave these keys;
            // their values are dropped.
            eng::Settings::GetString("applicationIdentifier");
            eng::Settings::GetBool("parentalGate", true);
            eng::Settings::GetNumber("x");
            return Logged(log);
          }};
}

inline Target Preferences() {
  return {"preferences", With(kJsonTokens, {"\"unlocked\"", "\"prefName\""}), 64 * 1024,
          [](const std::string& in) {
            fs::path dir = Workspace() / "prefs";
            fs::create_directories(dir);
            // The folder has to be set before Reload, so that the prefs.json just written is the
            // one read.
            eng::Paths::SetDataFolder(dir.string());
            WriteFile(dir / "prefs.json", in);
            eng::Preferences::Reload();
            eng::LogCapture log;
            std::string out = std::to_string(eng::Preferences::GetInt("unlocked")) + " " +
                              std::to_string(eng::Preferences::GetFloat("volume")) + " " +
                              eng::Preferences::GetString("name") + " " +
                              (eng::Preferences::HasKey("a") ? "a" : "");
            // substr(0, 0) is always empty: the values are read but stay out of the outcome, so
            // with nothing logged, "unlocked" at 5 and at 7 both give "ok".
            return Logged(log, "ok") + out.substr(0, 0);
          }};
}

inline Target Mediation() {
  return {"mediation",
          With(kJsonTokens,
               {"\"houseAds\"", "\"formats\"", "\"loadDelay\"", "\"retryDelay\"", "\"fill\"", "\"banner\"",
                "\"rewardedVideo\"", "\"closeButtonDelay\"", "\"loadFailures\"", "\"id\""}),
          64 * 1024, [](const std::string& in) {
            eng::LogCapture log;
            mediation::MediationSettings s = mediation::MediationSettings::FromJsonText(in, "fuzz");
            // The suffix sets inputs that yield house ads apart from those that yield none: "ok
            // ads" against "ok".
            return Logged(log) + (s.houseAds.empty() ? "" : " ads");
          }};
}

// Returns the parse error, or "ok " and the reason left by the entry checks. Interstitial entries
// are checked with their landscape picture and banner entries with their portrait one; the
// verdicts themselves are ignored.
inline std::string ReadData(const std::string& text) {
  CrossPromotionData d;
  std::string error;
  if (!ParseCrossPromotionData(text, d, error)) return error;
  std::string reason;
  for (auto& e : d.interstitialGamesList.interstitialDataList)
    PromotableEntry(e.storeID, e.landscapeImagePath, reason);
  for (auto& e : d.bannerGamesList.bannerDataList) PromotableEntry(e.storeID, e.portraitImagePath, reason);
  return "ok " + reason;
}

const std::vector<std::string> kDataTokens = {"\"interstitialGamesList\"",  "\"interstitialDataList\"",
                                              "\"bannerGamesList\"",        "\"bannerDataList\"",
                                              "\"bannerRefreshTime\"",      "\"storeID\"",
                                              "\"portraitImagePath\"",      "\"landscapeImagePath\"",
                                              "\"http://127.0.0.1/x.png\"", "\"../..\""};

inline Target CrossPromoData() {
  return {"crosspromo_data", With(kJsonTokens, kDataTokens), 64 * 1024,
          [](const std::string& in) { return ReadData(in); }};
}

// The device copy: the record file around the data's text.
inline Target CrossPromoCache() {
  // Tokens holding zero bytes are built with an explicit length. From the plain literal,
  // std::string would stop at the first zero and keep two of the five bytes.
  return {"crosspromo_cache",
          With(kDataTokens, {std::string("\x06\x01\x00\x00\x00", 5), "\x0b", std::string(1, '\0'), "\x80"}),
          64 * 1024, [](const std::string& in) {
            std::string text, error;
            if (!DecodeCommonLink(in, text, error)) return error;
            // What was read is written back the same way.
            std::string again;
            // The texts are compared, not the record bytes, so an input may be encoded differently
            // from our own output as long as the text survives. The comparison runs only if the
            // second decode succeeded.
            if (!DecodeCommonLink(EncodeCommonLink(text), again, error) || again != text) std::abort();
            return "decoded " + ReadData(text);
          }};
}

inline Target InputScripts() {
  return {"input_script",
          {"down", "move", "up", "tap", "key", "escape", "back", "#", "\n", "\r\n", " ", "\t", "1e308", "-0",
           "nan", "inf", "Canvas/Play", "\xEF\xBB\xBF"},
          64 * 1024,
          [](const std::string& in) {
            eng::InputScript s;
            std::string error;
            // The comparison prints as 0 or 1, so scripts with 3 and 300 events both give "ok 1"
            // and an empty one gives "ok 0".
            if (s.parse(in, error)) return "ok " + std::to_string(s.events().size() > 0);
            // Without a quote, find returns npos and substr keeps the whole message.
            return error.substr(0, error.find('"'));  // what follows quotes the input
          }};
}

// Allocations made while it lives are not reported as leaks (LeakSanitizer builds only).
struct LeakCheckOff {
  // Remembered so that the destructor enables only what the constructor disabled; LeakSanitizer
  // counts these calls and they must pair up.
  bool on;
  explicit LeakCheckOff(bool off) : on(off) {
#if defined(__SANITIZE_ADDRESS__)
    if (on) __lsan_disable();
#endif
  }
  ~LeakCheckOff() {
#if defined(__SANITIZE_ADDRESS__)
    if (on) __lsan_enable();
#endif
  }
};

// Pictures from outside: the header check, the decode (PNG, JPEG, SVG) and the PNG encode.
inline Target Pictures() {
  return {"picture",
          {"IHDR",
           "IDAT",
           "IEND",
           "<svg",
           "</svg>",
           " width=\"",
           " height=\"",
           " viewBox=\"",
           "<!--",
           "-->",
           "mm\"",
           "in\"",
           "%\"",
           "\"",
           ">",
           "<rect ",
           "<path d=\"M0 0L",
           "<g>",
           std::string("\xFF\xD8\xFF", 3),
           std::string("\xFF\xC0", 2),
           std::string("\x89PNG\r\n\x1a\n", 8)},
          256 * 1024,
          [](const std::string& in) {
            // The header check comes first because the format it finds decides whether leaks are
            // counted during the decode.
            PictureHeader h;
            std::string error, png;
            if (!CheckOutsidePicture(in, h, error)) return error;
            // Declared outside the braces so the result outlives the guard, which covers the
            // decode alone; leaks in the read-back check still count.
            bool decoded = false;
            {
              // Found by this target: SDL_image's SVG reader leaks 16 bytes on some damaged
              // documents (a root element that never closes, among others). Cut-short SVGs are
              // refused before it; what else leaks there is not ours to mend, so not counted.
              LeakCheckOff off(h.format == PictureFormat::Svg);
              decoded = DecodeToPng(in, png, error);
            }
            // The prefix tells a picture that failed in the decoder from one the header check
            // refused.
            if (!decoded) return "decode: " + error;
            if (!CachedPngIsGood(png, error)) std::abort();  // what we encode must read back
            return std::string("ok");
          }};
}

// Rasters kept on disk between runs: whatever a file holds, it is read back whole or refused,
// and what is read encodes to the same bytes.
inline Target RasterFile() {
  return {"raster_file",
          {"SMRASTR2", std::string("\x01\x00\x00\x00", 4), std::string("\xff\xff\x00\x00", 4)},
          64 * 1024,
          [](const std::string& in) {
            fs::path f = Workspace() / "fuzz.raster";
            WriteFile(f, in);
            eng::LogCapture log;
            eng::RasterFiles files(Workspace().string(), uint64_t(1) << 30);
            SDL_Surface* s = files.read(f.string());
            // Null means refused: the outcome is the logged reason, or "none" if nothing was
            // logged.
            if (!s) return Logged(log, "none");
            // Compared with the whole input, so a file with even one extra trailing byte must be
            // refused, not read with the rest ignored. Encode needs the surface, hence the free
            // comes after it.
            bool same = eng::RasterFiles::Encode(s) == in;
            SDL_FreeSurface(s);
            if (!same) std::abort();
            return std::string("ok");
          }};
}

// The scene loader with every type of the game: parse, templates, includes, fields, references.
inline Target Scenes() {
  // Holds the engine, its modules and the scene folder. Types are registered before any scene is
  // built, since scenes name their components by type.
  struct World {
    eng::Engine engine;
    eng::Platform* platform = nullptr;
    World() {
      eng::RunOptions o;
      o.headless = true;
      platform = eng::InstallModules(engine, o);
      RegisterGame(engine.types());
      engine.scenes().setBuildList({}, (Workspace() / "scenes").string());
      // The folder must exist before the write below, because ofstream does not create folders.
      fs::create_directories(Workspace() / "scenes");
      // A file for includes to find.
      WriteFile(Workspace() / "scenes" / "part.json",
                R"({"templates": {"Box": {"name": "Box", "components": [{"type": "SpriteRenderer"}]}},
                    "objects": [{"name": "Part", "children": [{"name": "Leaf"}]}]})");
    }
    // Runs before the members are destroyed, so the modules shut down while the engine still
    // exists.
    ~World() { eng::ShutdownModules(engine, platform); }
  };
  // A shared slot, empty at first. Both lambdas, and copies of them, see the same one: the first
  // fills it on the first input, the second empties it, and the next input builds a fresh World.
  // Making the target therefore starts no engine.
  auto world = std::make_shared<std::unique_ptr<World>>();
  return {"scene",
          With(kJsonTokens, {"\"name\"",
                             "\"objects\"",
                             "\"children\"",
                             "\"components\"",
                             "\"type\"",
                             "\"template\"",
                             "\"templates\"",
                             "\"include\"",
                             "\"part.json\"",
                             "\"position\"",
                             "\"scale\"",
                             "\"rotation\"",
                             "\"active\"",
                             "\"id\"",
                             "\"#a\"",
                             "\"Part/Leaf\"",
                             "\"./0\"",
                             "\"@1\"",
                             "\"SpriteRenderer\"",
                             "\"Image\"",
                             "\"Button\"",
                             "\"Text\"",
                             "\"RectTransform\"",
                             "\"Canvas\"",
                             "\"sprite\"",
                             "\"color\"",
                             "\"#ff00ff\"",
                             "\"enabled\"",
                             "\"Box\"",
                             "\"BoxCollider2D\"",
                             "\"AudioSource\""}),
          64 * 1024,
          [world](const std::string& in) {
            if (!*world) *world = std::make_unique<World>();
            WriteFile(Workspace() / "scenes" / "fuzz.json", in);
            eng::LogCapture log;
            // Builder, scene and ids are new for each input, so only the engine carries over. They
            // are destroyed in reverse order, the references in ids before the scene.
            eng::SceneBuilder builder((*world)->engine);
            eng::Scene scene("Fuzz", 0);
            std::vector<std::pair<std::string, eng::Ref<eng::SceneObject>>> ids;
            // Only LoadError counts as a refusal; any other exception leaves the callback.
            try {
              builder.buildScene("fuzz.json", scene, ids);
            } catch (const eng::LoadError& e) {
              return std::string(e.what());
            }
            // Says whether the scene has any root object, not how many: "built 1" for one or
            // fifty.
            return std::string("built ") + std::to_string(scene.roots().size() > 0);
          },
          [world] { world->reset(); }};
}

// The targets' names, cheap to list before any is made (test parameters).
inline std::vector<std::string> Names() {
  // Must match the names inside the targets, since the tests look a target up by name; the order
  // may differ. A name without a target fails its test, and a target left out here gets no test.
  return {"settings",     "preferences", "mediation", "crosspromo_data", "crosspromo_cache",
          "input_script", "picture",     "scene",     "raster_file"};
}

// Makes fresh targets on each call, which the tests do once per name.
inline std::vector<Target> All() {
  return {Settings(),     Preferences(), Mediation(), CrossPromoData(), CrossPromoCache(),
          InputScripts(), Pictures(),    Scenes(),    RasterFile()};
}

}  // namespace fuzz
