// The dialogs the main window opens from its menu and actions: one table (command, dialog class,
// modality, position rule) and one factory that makes them, which tests replace.
#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

#include <functional>
#include <optional>
#include <span>

class QDialog;

namespace kelvo {

class TFKelvo1;

// The dialogs of the table.
enum class MenuDialogId {
  Pages,       // TPagesDlg: the settings dialog "基本設定"
  PaintPages,  // TPagesDlg captioned "ﾍﾟｲﾝﾄ色"
  Sendot,      // line-type pitch
  Backset,     // system settings "システム設定"
  Grid,        // grid settings
  Hensyu,      // edit (envelope) settings
  Key,         // TFkey1: shortcut keys
  Zikukaku,    // axis angle
  Setei2,      // group and layer settings
  SunpoSet,    // dimension settings
  MoziSet,     // text base-point and frame settings
  About,       // TAboutBox
  Cmblst,      // TCmblst1: numeric-box presets
  Kensa,       // TFkensa1: text position search (not modal)
  Mquick,      // floating command bar (not modal)
};

// How a dialog is placed relative to the main window (L its left, T its top, W its width).
enum class DialogPlace {
  Own,             // where the dialog places itself
  Fixed,           // L + dx, T + dy
  QuarterWidth,    // L + W div 4, T + dy
  AfterToolPanel,  // L + tool panel width + 10, T + dy
  CentredOnWindow, // L + W div 2 - dialog width div 2, T + dy
  AxisAngle,       // L + W div 2 - 3/4 of the dialog width, T + dy
  OverCanvas,      // canvas left, canvas top + dy (screen)
};

// One row of the table.
struct MenuDialogRow {
  MenuDialogId id;
  int action;            // N of ActionN that opens it; 0 when a menu handler does
  const char* handler;   // the menu handler ("About1Click"); empty for an action
  const char* className;
  bool modal;
  DialogPlace place;
  int dx, dy;
};

std::span<const MenuDialogRow> MenuDialogTable();
const MenuDialogRow& MenuDialogRowOf(MenuDialogId id);
// The row opened by ActionN, or null.
const MenuDialogRow* MenuDialogOfAction(int number);

// What the position rules read of the main window.
struct DialogPlaceInput {
  QRect window;         // the main window's frame (left, top, width)
  int toolPanelWidth;   // width of the tool column Panel3
  QPoint canvasTopLeft; // the canvas's top left on the screen
  QSize dialog;         // the dialog's size
};

// The dialog's top left; nothing for a dialog that places itself.
std::optional<QPoint> MenuDialogPosition(const MenuDialogRow& row, const DialogPlaceInput& in);

// Makes the dialog `id` for `window`, or null when the program has no such dialog yet. The caller
// places it, shows it and (for a modal one) frees it afterwards.
using MenuDialogFactory = std::function<QDialog*(MenuDialogId id, TFKelvo1& window)>;
QDialog* MakeMenuDialog(MenuDialogId id, TFKelvo1& window);
// Whether MakeMenuDialog makes `id` (rows of dialogs still to come stay disabled).
bool MenuDialogBuilt(MenuDialogId id);

}  // namespace kelvo
