// The paper, colour and line-type tables of the DXF files.
#include "files/dxf_tables.h"

#include <array>
#include <string>

namespace kelvo {

// Fixed tables translate between the drawing's numbers and what a DXF file holds: paper numbers to
// sheet sizes, pens to colour numbers, line types to names. Lookups keep no state and do not fail;
// an unlisted key gets a default, such as 594 x 420 for paper 2 or 5. The writing and reading
// tables for pens 1 to 9 and line types 2 to 9 must stay inverse, or a round trip changes the
// drawing.
DxfPaper PapaSize(int paperNo) {
  switch (paperNo) {
    case 0: return {1189, 841};
    case 1: return {841, 594};
    case 3: return {420, 298};
    case 4: return {297, 211};
    case 8: return {1681, 1189};
    case 9: return {2378, 1682};
    case 10: return {3362, 2378};
    case 11: return {4756, 3364};
    case 12: return {10000, 7073};
    case 13: return {50000, 35366};
    case 14: return {100000, 70732};
    default: return {594, 420};
  }
}

int ColorNo(int pen) {
  static constexpr std::array<int, 10> kDxf = {7, 4, 7, 3, 2, 1, 5, 6, 8, 9};
  return pen >= 1 && pen <= 9 ? kDxf[static_cast<size_t>(pen)] : 7;
}

// Inverse of ColorNo for pens 1 to 9. Colour 4 has no case because the default already gives its
// pen 1, which unlisted colours share.
uint8_t ColorIn(int64_t dxfColor) {
  switch (dxfColor) {
    case 1: return 5;
    case 2: return 4;
    case 3: return 3;
    case 5: return 6;
    case 6: return 7;
    case 7: return 2;
    case 8: return 8;
    case 9: return 9;
    default: return 1;
  }
}

// Picks the nearest palette colour by squared RGB distance, then maps its number through ColorIn:
// 0xFF0000 matches number 1 and gives pen 5. Bits above the low 24 are ignored.
uint8_t TrueColorIn(int64_t rgb) {
  struct Rgb {
    int r, g, b, no;
  };
  static constexpr Rgb kNumbers[] = {{255, 0, 0, 1},     {255, 255, 0, 2},   {0, 255, 0, 3},
                                     {0, 255, 255, 4},   {0, 0, 255, 5},     {255, 0, 255, 6},
                                     {255, 255, 255, 7}, {0, 0, 0, 7},       {128, 128, 128, 8},
                                     {192, 192, 192, 9}};
  const int r = static_cast<int>((rgb >> 16) & 0xFF), g = static_cast<int>((rgb >> 8) & 0xFF),
            b = static_cast<int>(rgb & 0xFF);
  int best = 7;
  int64_t nearest = -1;
  for (const Rgb& c : kNumbers) {
    const int64_t d = int64_t{c.r - r} * (c.r - r) + int64_t{c.g - g} * (c.g - g) + int64_t{c.b - b} * (c.b - b);
    // A negative `nearest` means nothing is chosen yet. The strict comparison lets the earlier
    // entry win a tie: grey 160,160,160 lies equally far from 128 and 192 and takes 8.
    if (nearest < 0 || d < nearest) nearest = d, best = c.no;
  }
  return ColorIn(best);
}

namespace {

constexpr std::array<const char*, 10> kNames = {kDxfSolidName, kDxfSolidName, "DASHED1", "DASHED2", "DASHED3",
                                                "CENTER1",     "CENTER2",     "PHANTOM1", "PHANTOM2", "DUMMY"};

struct NameType {
  std::string_view name;
  uint8_t typ;
};
// Several names share a type, so reading is many-to-one. Names must be upper case here, since
// ReadName compares them with an upper-cased copy.
constexpr NameType kReadNames[] = {
    {"COUNTINUOUS", 1}, {"BORDER2", 2},   {"DASHED", 2},    {"DASHED1", 2},   {"BORDER", 3},
    {"DASHED2", 3},     {"DASHDOT2", 3},  {"DASHED3", 4},   {"BORDERX2", 4},  {"DASHDOT", 4},
    {"DASHEDX2", 4},    {"CENTER", 5},    {"CENTER1", 5},   {"DASHDOTX2", 6}, {"CENTER2", 6},
    {"CENTERX2", 6},    {"DEVIDE", 7},    {"PHANTOM", 7},   {"PHANTOM1", 7},  {"DEVIDE2", 7},
    {"PHANTOM2", 8},    {"DEVIDEX2", 8},  {"DOT", 9},       {"DOT1", 9},      {"HIDDEN", 9},
    {"HIDDEN2", 9},     {"HIDDENX2", 9},  {"DUMMY", 9},     {"DOT2", 9},
};

}  // namespace

QString SenSyuName(int typ) { return QString::fromLatin1(SenSyuNameBytes(typ)); }

const char* SenSyuNameBytes(int typ) {
  return typ >= 1 && typ <= 9 ? kNames[static_cast<size_t>(typ)] : kDxfSolidName;
}

namespace {

std::string AsciiUpper(std::string_view name) {
  std::string upper(name);
  for (char& c : upper)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');  // ASCII only, whatever the locale
  return upper;
}

// The entry of kReadNames for `name` (any case, ASCII), or null.
const NameType* ReadName(std::string_view name) {
  // Skips the copy for names longer than any entry; raise the limit if a longer name is added.
  if (name.size() > 16) return nullptr;
  const std::string upper = AsciiUpper(name);
  for (const NameType& n : kReadNames)
    if (n.name == upper) return &n;
  return nullptr;
}

}  // namespace

uint8_t SenSyuIn(std::string_view name) {
  const NameType* n = ReadName(name);
  return n ? n->typ : 1;
}

// CONTINUOUS is tested apart because the table lacks it; SenSyuIn still gives it type 1 through
// its fallback.
bool SenSyuKnown(std::string_view name) { return ReadName(name) || AsciiUpper(name) == "CONTINUOUS"; }

}  // namespace kelvo
