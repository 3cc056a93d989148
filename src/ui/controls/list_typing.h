// Typing into a list box (a combo box without free text): what the user typed chooses the entry
// that begins with it, or none, for every such box of the application.
#pragma once

#include <QString>
#include <QStringList>

namespace kelvo {

// The entry of `items` that `typed` chooses: the first equal to it, else the first beginning with
// it; -1 when none does or nothing was typed. Full-width and half-width forms and letter case
// count as the same ("１" is "1").
int TypedEntry(const QStringList& items, const QString& typed);

// Installs, once for the application, the handling of keys and input-method text typed into list
// boxes (and into their open lists): the characters typed since the box was entered build one
// text; the entry it chooses (TypedEntry) becomes current, and a text that chooses none leaves the
// box at the entry it had before the typing began. A text that chose an entry exactly starts anew
// with the next character that does not go on from it, so that "2" then "5" in a list of numbers
// gives 5. Backspace takes the last character back. Boxes with free text are left alone.
void WatchListTyping();

}  // namespace kelvo
