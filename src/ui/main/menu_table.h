// The main menu as one table: menus, items (an action or a window handler by name), separators,
// the sub-menu and the items on the menu bar itself; and a text dump of a built menu bar.
#pragma once

#include <QString>

#include <cstdint>
#include <span>

class QMenuBar;

namespace kelvo {

enum class MenuRowKind : uint8_t {
  Menu,        // a menu on the bar; the rows up to the next Menu or BarItem are its items
  Item,        // an item of the current menu (or sub-menu)
  Separator,   // "-"
  SubMenu,     // a sub-menu inside the current menu; its items follow until EndSubMenu
  EndSubMenu,
  BarItem,     // an item on the menu bar itself
};

// Flags of an item.
enum MenuRowFlags : uint8_t {
  kMenuCheckable = 1,  // checkable, checked at start, checks itself when chosen
};

// One row. An item runs ActionN (`action`) or the window handler named `handler`; without a
// caption of its own it shows the action's caption.
struct MenuRow {
  MenuRowKind kind;
  const char16_t* caption;  // own caption; empty for the action's
  int action;               // N of ActionN; 0 for a handler
  const char* handler;      // handler name ("N78Click"); empty for an action
  uint8_t flags;            // MenuRowFlags
  const char16_t* hint;     // the item's hint ("short|long"); empty for none
};

// The whole menu in order. The recent files follow the file menu's last item.
std::span<const MenuRow> MainMenuTable();

// One line per entry of a built menu bar: a menu "[caption]", its items indented by two blanks
// per level as "caption = ActionN" or "caption = handler", separators as "-", bar items
// "caption = ..." without indent; the recent-file items as "recent: name".
QString DumpMenuBar(const QMenuBar& bar);

}  // namespace kelvo
