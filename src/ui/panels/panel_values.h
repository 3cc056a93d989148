// Small helpers the drawing panels share for their value boxes.
#pragma once

#include <QString>

#include <optional>

class QWidget;

namespace kelvo {

class TComboBCalc;

// Commits a pair box's text as its value (history, then both numbers read as expressions).
void CommitPair(TComboBCalc* box);

// A box text read as a plain finite number, or nothing; panels check every text they convert
// before they change anything.
std::optional<double> PlainNumber(const QString& text);
// The same for a whole number.
std::optional<int> WholeNumber(const QString& text);
// A control's hint: one that begins with "|" shows on the status line only, any other both as
// tool tip and status text.
void SetHint(QWidget* w, const QString& hint);
// Page Up, Page Down and the arrow keys, which hand the focus from a panel to the canvas.
bool CanvasKey(int key, bool arrows = true);

}  // namespace kelvo
