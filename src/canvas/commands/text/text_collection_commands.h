// Reading the selected texts out in reading order: their strings for the special-text panel, and
// one column of numbers with its row pitch and column distance for the area panel's table.
#pragma once

#include "canvas/cad_box.h"

#include <QStringList>

#include <cstdint>

namespace kelvo {

// Appends the strings of the selected texts of editable layers, top to bottom, to _StrList (its
// lines stay in front), then deselects everything. An empty drawing is left alone.
void Mozitoridasi(TcadBox& box, QStringList& _StrList);

// Reads the selected texts of editable layers as one column, top to bottom by |my1|: per text
// its own string when it reads (half-width, "," removed) as a number other than 0, else "0".
// With three texts or more and a first row pitch above 2, y_pitch := that pitch. With two texts
// or more, a first-column read (_kaime 0) keeps the first text's x in Torikomi_x, a second-column
// read (_kaime 1) sets x_pitch to its distance from there. The selection is not changed.
void HaniMozi_Torikomi(TcadBox& box, QStringList& _HstrList, double& x_pitch, double& y_pitch, uint8_t _kaime);

// The value a column entry reads as: half-width forms, "," removed, '.' as decimal separator;
// 0 when it is no number.
double ColumnNumber(const QString& text);

}  // namespace kelvo
