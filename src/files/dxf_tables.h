// The tables the DXF writer and reader share: sheet sizes by paper number, pen colour to DXF
// colour number and back, line type to line-type name and back.
#pragma once

#include <QString>

#include <cstdint>
#include <string_view>

namespace kelvo {

// Sheet width and height in millimetres of a paper number, as the DXF files use them.
struct DxfPaper {
  double w;
  double h;
};
DxfPaper PapaSize(int paperNo);

// Pen colour 1..9 to its DXF colour number; any other pen gives 7.
int ColorNo(int pen);
// DXF colour number to pen colour; numbers without a pen of their own (0, 4, 256...) give 1.
uint8_t ColorIn(int64_t dxfColor);
// True for the colour numbers ColorIn takes as they are (1..9; 4 is pen 1's own cyan).
inline bool ColorNumberKept(int64_t dxfColor) { return dxfColor >= 1 && dxfColor <= 9; }
// A true colour (group 420, 0xRRGGBB) to the pen of the nearest of the colour numbers 1..9, black
// and white both being number 7.
uint8_t TrueColorIn(int64_t rgb);

// Line type 1..9 to the line-type name written for it; any other value gives the solid name.
QString SenSyuName(int typ);
const char* SenSyuNameBytes(int typ);  // the same name as ASCII bytes
// Line-type name (any case, ASCII) to line type 1..9; unknown names give 1.
uint8_t SenSyuIn(std::string_view name);
// True for the names SenSyuIn knows, and the solid line type's own name (which gives 1 as well).
bool SenSyuKnown(std::string_view name);

// The name of the solid line type in the files (spelled as the files spell it).
inline constexpr char kDxfSolidName[] = "COUNTINUOUS";

}  // namespace kelvo
