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

// Line type 1..9 to the line-type name written for it; any other value gives the solid name.
QString SenSyuName(int typ);
const char* SenSyuNameBytes(int typ);  // the same name as ASCII bytes
// Line-type name (any case, ASCII) to line type 1..9; unknown names give 1.
uint8_t SenSyuIn(std::string_view name);

// The name of the solid line type in the files (spelled as the files spell it).
inline constexpr char kDxfSolidName[] = "COUNTINUOUS";

}  // namespace kelvo
