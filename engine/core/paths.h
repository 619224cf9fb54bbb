#pragma once
// Where the game reads its assets and keeps its data.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

class Paths {
 public:
  // The per-user data folder: $SUPERMARKET_DATA_DIR, else $XDG_DATA_HOME/supermarket, else
  // ~/.local/share/supermarket. SetDataFolder (the --data-dir flag) overrides all of them.
  static std::string DataFolder();
  static void SetDataFolder(std::string folder);
  // The per-user cache folder, for what can be made again (kept rasters): <data folder>/cache
  // when the data folder was named (--data-dir, $SUPERMARKET_DATA_DIR), so a run given a folder
  // keeps everything in it; else $XDG_CACHE_HOME/supermarket, else ~/.cache/supermarket.
  static std::string CacheFolder();
  // Hand-made assets (scenes, art, settings) and the ones made at build time (sounds,
  // pictures). Looked for on first use, first match wins:
  //   $SUPERMARKET_ASSETS for the hand-made ones (the made ones are still looked for below);
  //   beside the executable: a build tree (<exe dir>/assets and <exe dir>/gen) or an install
  //   (<exe dir>/../share/supermarket, both kinds in one folder);
  //   <dir>/supermarket for each dir of $XDG_DATA_DIRS (default /usr/local/share:/usr/share).
  // A folder counts when it holds settings.json. Empty when none does.
  static std::string SourceAssets();
  static std::string GeneratedAssets();
  static void SetAssetFolders(std::string source, std::string generated);
  // The folders looked at, for the message when no assets were found.
  static std::string AssetSearchReport();
  // Finds a file under the asset folders ("sounds/Click.ogg"): generated first, then source.
  // A file the platform is still bringing in (see SetArrivingFiles) is found already.
  static std::string FindAsset(const std::string& relative);
  // Asset files that are on their way (a web page fetches most of its data after the first
  // frame): `arriving(path)` tells whether that file is among them, `anyArriving()` whether
  // any still is. A scene load waits until none is (Engine::step, the runner). Empty to stop.
  static void SetArrivingFiles(std::function<bool(const std::string& path)> arriving,
                               std::function<bool()> anyArriving);
  static bool AnyArriving();
  static bool MakeFolders(const std::string& folder);
  // Writes to a temporary file of a unique name beside `path`, flushes it to the disk, checks
  // every byte arrived, then renames it over `path`: a full disk or a crash never leaves half
  // a file under the name, and a failed write leaves no temporary file behind. With `error`
  // the reason goes there (nothing is logged: safe on a worker thread), else to the log.
  static bool WriteFileAtomic(const std::string& path, const std::string& data, std::string* error = nullptr);
  // The same for data in parts, written one after another (no copy of a big buffer to join them).
  static bool WriteFileAtomic(const std::string& path, const std::vector<std::string_view>& parts,
                              std::string* error = nullptr);
  // Reads a whole file, never more than `limit` bytes: a longer one, or a device that never
  // ends (/dev/zero), is refused ("larger than N bytes"), and so is a folder ("is a folder").
  // With `error` the reason goes there.
  static constexpr size_t kReadLimit = 512u << 20;  // past every asset the game ships
  static bool ReadFile(const std::string& path, std::string& out, size_t limit = kReadLimit,
                       std::string* error = nullptr);
  // Called on the writing thread after each file WriteFileAtomic put in place (a page saves
  // its data folder to the browser's storage then). One listener; empty to stop.
  static void SetWriteListener(std::function<void()> listener);
};

}  // namespace eng
