// Where a small tool window opens beside a panel: at the place its own rule asks for when that
// place leaves the panel clear, otherwise next to the panel; always within the screen.
#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

namespace kelvo {

// The top left for a window of `size` that would open at `wish`: `wish` itself when the window
// there leaves `panel` uncovered, otherwise the first place below, right of, above or left of the
// panel that does, kept within `screen` (the screen's available area) in every case.
QPoint PlaceBesidePanel(QPoint wish, QSize size, const QRect& panel, const QRect& screen);

}  // namespace kelvo
