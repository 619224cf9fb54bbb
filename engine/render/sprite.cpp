/*
 * Keeps one sprite for each name and hands out plain pointers to it. Lookup answers from the
 * registry when it can; otherwise it searches the added folders, the sprite lists and the asset
 * folders in that order, then registers what it found with its size. FromBytes and Solid register
 * a picture without searching. A sprite that is replaced or forgotten moves to a retired list
 * instead of being destroyed, so pointers held elsewhere stay valid.
 */
#include "engine/render/sprite.h"

#include <SDL2/SDL_image.h>

#include <atomic>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <map>
#include <memory>
#include <mutex>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/paths.h"

namespace eng {
namespace {

struct Registry {
  std::map<std::string, std::unique_ptr<Sprite>, std::less<>> byName;
  std::vector<std::unique_ptr<Sprite>> retired;  // handed out before a reset; kept valid
  std::vector<std::string> folders;
  bool listsRead = false;
  json list = json::object();  // name -> {file, pixelsPerUnit, pivot}
  // Not set back by ResetLookups, so a new sprite cannot share an id with a retired one.
  uint64_t nextId = 1;
};

Registry& Reg() {
  static Registry r;
  return r;
}

bool FileExists(const std::string& p) {
  std::ifstream f(p, std::ios::binary);
  return f.good();
}

// A length such as "64", "64px" or "64.5"; 0 for relative units the picture cannot be sized by.
float ParseLength(const std::string& v) {
  if (v.empty() || v.find('%') != std::string::npos) return 0;
  char* end = nullptr;
  float f = std::strtof(v.c_str(), &end);
  // What follows the number: "64px" leaves "px" and gives 64, "4em" leaves "em" and gives 0. Text
  // with no number is left whole and gives 0 too.
  std::string unit(end);
  if (!unit.empty() && unit != "px") return 0;
  return f > 0 ? f : 0;
}

std::string Attribute(const std::string& tag, const char* name) {
  // The leading space keeps "width" from matching inside "stroke-width"; the second try allows for
  // an attribute at the start of a line.
  std::string key = std::string(" ") + name + "=";
  size_t p = tag.find(key);
  if (p == std::string::npos) {
    key = std::string("\n") + name + "=";
    p = tag.find(key);
    if (p == std::string::npos) return {};
  }
  p += key.size();
  if (p >= tag.size()) return {};
  char q = tag[p];
  if (q != '"' && q != '\'') return {};
  size_t e = tag.find(q, p + 1);
  return e == std::string::npos ? std::string() : tag.substr(p + 1, e - p - 1);
}

// The size an SVG declares, from width/height or else its view box.
Vec2 SvgSize(const std::string& text) {
  size_t s = text.find("<svg");
  if (s == std::string::npos) return {0, 0};
  size_t e = text.find('>', s);
  std::string tag = text.substr(s, e == std::string::npos ? std::string::npos : e - s);
  // Attribute looks only for a space or a newline before a name, so tabs and carriage returns
  // become spaces first.
  for (char& c : tag)
    if (c == '\t' || c == '\r') c = ' ';
  float w = ParseLength(Attribute(tag, "width")), h = ParseLength(Attribute(tag, "height"));
  // Both sides must be usable: width="100%" with height="50" falls through to the view box.
  if (w > 0 && h > 0) return {w, h};
  std::string vb = Attribute(tag, "viewBox");
  float v[4] = {0, 0, 0, 0};
  char* p = vb.data();
  // Reads up to four numbers parted by commas or spaces: "0 0 120 80" gives 120 x 80. A list that
  // breaks off early leaves zeros, and so no size.
  for (float& x : v) {
    char* end = nullptr;
    x = std::strtof(p, &end);
    if (end == p) break;
    p = end;
    while (*p == ',' || *p == ' ') ++p;
  }
  if (v[2] > 0 && v[3] > 0) return {v[2], v[3]};
  return {0, 0};
}

bool IsSvg(const std::string& bytes) {
  // The signature is checked because a PNG may carry the text "<svg" somewhere in its data.
  return bytes.find("<svg") != std::string::npos && bytes.size() > 4 && bytes.compare(0, 4, "\x89PNG") != 0;
}

// Pixel size of encoded picture bytes, without decoding when the header tells.
Vec2 PictureSize(const std::string& bytes) {
  // After the 8-byte signature come the first chunk's length and type, 4 bytes each, then width at
  // 16 and height at 20, highest byte first. Bytes 0, 0, 1, 44 make 300.
  if (bytes.size() >= 24 && bytes.compare(0, 8, "\x89PNG\r\n\x1a\n") == 0) {
    auto be = [&](size_t o) {
      return (uint32_t(uint8_t(bytes[o])) << 24) | (uint32_t(uint8_t(bytes[o + 1])) << 16) |
             (uint32_t(uint8_t(bytes[o + 2])) << 8) | uint32_t(uint8_t(bytes[o + 3]));
    };
    return {float(be(16)), float(be(20))};
  }
  if (IsSvg(bytes)) return SvgSize(bytes);
  SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
  // Other formats are decoded in full just for their size; the 1 lets SDL_image close the stream.
  SDL_Surface* s = rw ? IMG_Load_RW(rw, 1) : nullptr;
  if (!s) return {0, 0};
  Vec2 size{float(s->w), float(s->h)};
  SDL_FreeSurface(s);
  return size;
}

void ReadLists(Registry& r) {
  if (r.listsRead) return;
  // Set before reading, so a missing or broken list is not tried again at every lookup, only after
  // ResetLookups.
  r.listsRead = true;
  for (const char* rel : {"pictures/sprites.json", "art/sprites.json"}) {
    std::string path = Paths::FindAsset(rel);
    std::string text;
    if (path.empty() || !Paths::ReadFile(path, text)) continue;
    // With exceptions off, bad JSON gives a discarded value, which the object check below turns
    // away.
    json j = json::parse(text, nullptr, false);
    if (!j.is_object()) {
      Log::Error("Sprite list " + path + " is not a JSON object; ignored");
      continue;
    }
    for (auto& [name, entry] : j.items())
      if (!r.list.contains(name)) r.list[name] = entry;
  }
}

Sprite* Register(Registry& r, std::string name) {
  auto s = std::make_unique<Sprite>();
  s->name_ = name;
  s->id_ = r.nextId++;
  Sprite* raw = s.get();
  auto it = r.byName.find(name);
  // The old sprite must be moved out before its slot is overwritten, or it would be destroyed
  // while others still point to it.
  if (it != r.byName.end()) r.retired.push_back(std::move(it->second));
  r.byName[std::move(name)] = std::move(s);
  return raw;
}

// False means only that the file could not be read. A file whose size cannot be told is logged,
// takes 100 x 100 and still counts as found.
bool SizeFromFile(Sprite& s) {
  std::string bytes;
  if (!Paths::ReadFile(s.file_, bytes)) return false;
  Vec2 size = PictureSize(bytes);
  if (size.x <= 0 || size.y <= 0) {
    Log::Error("Sprite \"" + s.name_ + "\": cannot read the size of " + s.file_);
    size = {100, 100};
  }
  s.size_ = size;
  return true;
}

const Sprite* Lookup(std::string_view name, bool placeholder) {
  Registry& r = Reg();
  // Placeholders are found here too, so a missing name is logged once and not at every call.
  if (auto it = r.byName.find(name); it != r.byName.end()) return it->second.get();
  std::string n(name);
  std::string file;
  float ppu = Sprite::kDefaultPixelsPerUnit;
  Vec2 pivot{0.5f, 0.5f};
  // The first hit wins: folders in the order they were added, and in each .svg before .png.
  for (auto& folder : r.folders)
    for (const char* ext : {".svg", ".png"})
      if (file.empty() && FileExists(folder + "/" + n + ext)) file = folder + "/" + n + ext;
  if (file.empty()) {
    ReadLists(r);
    if (r.list.contains(n) && r.list[n].is_object()) {
      const json& e = r.list[n];
      std::string rel = e.value("file", "");
      file = rel.empty() ? "" : Paths::FindAsset(rel);
      if (file.empty()) Log::Error("Sprite \"" + n + "\": its listed file \"" + rel + "\" is missing");
      // Scale and pivot from the list are kept even when the listed file is missing and the
      // picture turns up in the asset folders below.
      if (e.contains("pixelsPerUnit") && e["pixelsPerUnit"].is_number())
        ppu = e["pixelsPerUnit"].get<float>();
      if (e.contains("pivot") && e["pivot"].is_array() && e["pivot"].size() == 2)
        pivot = {e["pivot"][0].get<float>(), e["pivot"][1].get<float>()};
    }
  }
  for (const char* dir : {"pictures/", "art/"})
    for (const char* ext : {".svg", ".png"})
      if (file.empty()) file = Paths::FindAsset(dir + n + ext);
  // Nothing is registered in this case, so a later call searches again and can find a file added
  // since.
  if (file.empty() && !placeholder) return nullptr;
  Sprite* s = Register(r, n);
  // worldSize divides by this, so zero and negative values give way to the default.
  s->pixelsPerUnit_ = ppu > 0 ? ppu : Sprite::kDefaultPixelsPerUnit;
  s->pivot_ = pivot;
  if (!file.empty()) {
    s->file_ = file;
    if (SizeFromFile(*s)) return s;
  }
  // Reached with no file, or with one that could not be read. The size stays at its initial 100 x
  // 100.
  Log::Error("Sprite \"" + n + "\" not found");
  s->file_.clear();
  s->solid_ = s->missing_ = true;
  s->solidColor_ = Color(1, 0, 1, 1);
  return s;
}

}  // namespace

const Sprite* Sprite::Find(std::string_view name) { return Lookup(name, true); }
const Sprite* Sprite::FindExisting(std::string_view name) { return Lookup(name, false); }

const Sprite* Sprite::FromBytes(const std::string& name, std::string bytes, float ppu, Vec2 pivot) {
  // Measured before registering, so bad bytes leave the sprite already under this name in place.
  Vec2 size = PictureSize(bytes);
  if (size.x <= 0 || size.y <= 0) {
    Log::Error("Sprite \"" + name + "\": the bytes are not a picture");
    return nullptr;
  }
  Registry& r = Reg();
  Sprite* s = Register(r, name);
  s->bytes_ = std::move(bytes);
  s->size_ = size;
  s->pixelsPerUnit_ = ppu > 0 ? ppu : kDefaultPixelsPerUnit;
  s->pivot_ = pivot;
  return s;
}

const Sprite* Sprite::Solid(const std::string& name, Vec2 sizePixels, Color color, float ppu, Vec2 pivot) {
  Registry& r = Reg();
  Sprite* s = Register(r, name);
  s->solid_ = true;
  s->solidColor_ = color;
  s->size_ = sizePixels;
  s->pixelsPerUnit_ = ppu > 0 ? ppu : kDefaultPixelsPerUnit;
  s->pivot_ = pivot;
  return s;
}

// Affects only names not yet registered; those already looked up keep their sprite until
// ResetLookups.
void Sprite::AddSearchFolder(const std::string& folder) {
  auto& f = Reg().folders;
  for (auto& e : f)
    if (e == folder) return;
  f.push_back(folder);
}

// Search folders are kept; the lists are read afresh when next needed.
void Sprite::ResetLookups() {
  Registry& r = Reg();
  for (auto& [n, s] : r.byName) r.retired.push_back(std::move(s));
  r.byName.clear();
  r.listsRead = false;
  r.list = json::object();
}

}  // namespace eng
