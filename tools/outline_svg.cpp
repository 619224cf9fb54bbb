// Wraps an emoji picture in the game's thick ink outline (assets/art/STYLE.md), so the vendored
// pictures sit among the hand-drawn art: every shape is drawn once more underneath, filled and
// stroked in ink, and the picture is shrunk a little inside its own view box so the outline
// fits without changing the picture's size.
//
//   outline_svg IN.svg OUT.svg
//
// SDL2_image's rasteriser has no filters or <use>, so the outline is plain repeated shapes.
#include <cstdio>
#include <fstream>
#include <iostream>
#include <regex>
#include <sstream>
#include <string>

namespace {

constexpr const char* kInk = "#3A2E5C";
// The style's 12-unit outline at a 256-unit canvas; how far the picture is shrunk to make room.
constexpr double kOutlineShare = 12.0 / 256.0;
constexpr double kShrink = 0.9;

bool ReadAll(const std::string& path, std::string& out) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::ostringstream s;
  s << in.rdbuf();
  out = s.str();
  return true;
}

// The view box of the <svg> tag as x, y, w, h; false when there is none.
bool ViewBox(const std::string& tag, double v[4]) {
  std::smatch m;
  if (!std::regex_search(tag, m, std::regex("viewBox=\"([^\"]*)\""))) return false;
  std::istringstream in(std::regex_replace(m[1].str(), std::regex(","), " "));
  for (int i = 0; i < 4; ++i)
    if (!(in >> v[i])) return false;
  return v[2] > 0 && v[3] > 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage: outline_svg IN.svg OUT.svg\n";
    return 2;
  }
  std::string text;
  if (!ReadAll(argv[1], text)) {
    std::cerr << "outline_svg: cannot read " << argv[1] << "\n";
    return 1;
  }
  size_t open = text.find("<svg");
  size_t openEnd = open == std::string::npos ? open : text.find('>', open);
  size_t close = text.rfind("</svg>");
  double vb[4];
  if (openEnd == std::string::npos || close == std::string::npos || close < openEnd ||
      !ViewBox(text.substr(open, openEnd - open), vb)) {
    std::cerr << "outline_svg: " << argv[1] << " is not an SVG with a view box\n";
    return 1;
  }
  std::string body = text.substr(openEnd + 1, close - openEnd - 1);
  // The underlay takes its colour from its group: the shapes' own paint and see-through go.
  std::string under = std::regex_replace(
      body, std::regex(" (fill|stroke|opacity|fill-opacity|stroke-opacity)=\"[^\"]*\""), "");

  double side = vb[2] > vb[3] ? vb[2] : vb[3];
  double stroke = 2 * kOutlineShare * side / kShrink;  // half of it shows outside the shapes
  double cx = vb[0] + vb[2] / 2, cy = vb[1] + vb[3] / 2;
  char frame[256];
  std::snprintf(frame, sizeof frame, "translate(%.4g %.4g) scale(%.4g) translate(%.4g %.4g)", cx, cy, kShrink,
                -cx, -cy);
  char style[256];
  std::snprintf(
      style, sizeof style,
      "fill=\"%s\" stroke=\"%s\" stroke-width=\"%.4g\" stroke-linejoin=\"round\" stroke-linecap=\"round\"",
      kInk, kInk, stroke);

  std::ofstream out(argv[2], std::ios::binary);
  out << text.substr(0, openEnd + 1) << "<g transform=\"" << frame << "\"><g " << style << ">" << under
      << "</g>" << body << "</g></svg>\n";
  out.close();
  if (!out) {
    std::cerr << "outline_svg: cannot write " << argv[2] << "\n";
    return 1;
  }
  return 0;
}
