// The settings dialog "基本設定" (`TPagesDlg`): nine pages bound to the dialog's working state,
// OK, Cancel, the two register buttons and the export and paint-page files; and how its openers
// reach it.
#pragma once

#include "settings/settings_export_file.h"
#include "settings/settings_form.h"

#include <QDialog>
#include <QString>

#include <array>
#include <functional>
#include <optional>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QMenu;
class QSpinBox;
class QTabBar;
class QTabWidget;
class QToolButton;

namespace kelvo {

class TCtrlGrid;
class TComboCalc;
class TSaEdit;

// A colour box of the dialog (the form's shapes): shows its colour; a left click asks for a new
// one, a right click is reported.
class ColourBox : public QWidget {
  Q_OBJECT

 public:
  explicit ColourBox(QWidget* parent = nullptr);
  uint32_t colour() const { return colour_; }  // 0x00BBGGRR
  void setColour(uint32_t c);
  std::function<void(ColourBox*)> onLeftClick;
  std::function<void(ColourBox*)> onRightClick;

 protected:
  void paintEvent(QPaintEvent* e) override;
  void mousePressEvent(QMouseEvent* e) override;

 private:
  uint32_t colour_ = 0;
};

// What the dialog needs of its opener. It never sees the main window: the settings in force come
// in as a record, and what reaches the canvas goes out through the callbacks.
struct SettingsDialogHost {
  Tsyoki_data shown;              // the settings in force (canvas, global records, main window)
  FillTexturePaths pictureNames;  // the main window's picture-name table
  bool writable = false;          // the program folder may be written (register buttons)
  QString settingsFile;           // the main settings file
  int writeGroup = 0;             // the canvas's write group (the paint page's first tab)
  // The number of text elements of the drawing per style 0..60.
  std::function<std::array<int, 61>()> countStyles;
  // Text styles and free fonts into the canvas (the register buttons do this too).
  std::function<void(const std::array<Rmoziretu2, 61>&, const RkobetuFont&)> stylesToCanvas;
  // A width spinner was left: pens 1..10 of the canvas take the ten widths at once.
  std::function<void(const std::array<uint8_t, 10>&)> widthsToCanvas;
  // OK: the record and the picture names into the main window, the canvas and the global
  // records, and the texts re-measured.
  std::function<void(const Tsyoki_data&, const FillTexturePaths&)> apply;
};

// The opening modes of the dialog.
enum class SettingsDialogMode {
  Basic,         // "基本設定": every page but the paint files, page 1 first
  PenWidths,     // "線幅設定": page 2 only
  Pictures,      // "画像設定": page 8 only
  PaintColours,  // "ﾍﾟｲﾝﾄ色": pages 4, 5 and 9, page 4 first
};

// The pickers the dialog asks the user through; tests replace them.
struct SettingsDialogPickers {
  std::function<std::optional<uint32_t>(uint32_t current)> colour;  // 0x00BBGGRR
  std::function<std::optional<QString>(QWidget* near)> font;        // `Tfontmei`
  std::function<QString(const QString& caption, const QString& filter)> openFile;
  std::function<QString(const QString& caption, const QString& filter)> saveFile;
  // The platform's pickers: the colour dialog, the font picker, the file dialogs.
  static SettingsDialogPickers Platform(QWidget* parent);
};

// The font picker "ﾌｫﾝﾄ選択": the screen's font families without the vertical-writing faces.
class Tfontmei : public QDialog {
  Q_OBJECT

 public:
  // `families` in the platform's order (the screen's font families when empty).
  explicit Tfontmei(QWidget* parent = nullptr, QStringList families = {});

  QString Fontnamae;    // the chosen face
  bool handan = false;  // closed with OK and a face chosen
  QListWidget* ListBox1 = nullptr;

  void Button1Click();  // "OK": only with a selection
  void Button2Click();  // "ｷｬﾝｾﾙ"

 protected:
  void showEvent(QShowEvent* e) override;
};

class TPagesDlg : public QDialog {
  Q_OBJECT

 public:
  TPagesDlg(SettingsDialogHost host, SettingsDialogMode mode, QWidget* parent = nullptr);
  ~TPagesDlg() override;

  SettingsDialogPickers pickers;

  // Buttons below the pages.
  void OKBtnClick();
  void Button1Click();  // "ｷｬﾝｾﾙ"
  void Button6Click();  // "全設定を初期設定に登録（但し文字設定を除く）"
  void Button7Click();  // "文字設定を初期設定に登録"
  // Page 9: "保存" and "設定ファイルを開く" of the export file.
  void Button9Click();
  void Button8Click();
  // Page 5: the paint-page files "全設定を保存" and "設定ﾌｧｲﾙを開く".
  void PaintFileSaveClick();
  void PaintFileOpenClick();
  // `DialogToSettings` without the apply: every field checked and stored into a record; nothing
  // when a field holds no valid number (the message names it).
  std::optional<Tsyoki_data> DialogToSettings();
  // `StylesToCanvas`.
  void StylesToCanvas();
  // `TabiroActive`: the paint page shows its current group.
  void TabiroActive();

  const SettingsDialogState& state() const { return state_; }

  // The pages and their controls (tests drive them).
  QTabWidget* PageControl1 = nullptr;
  QTabBar* TabControl2 = nullptr;      // style tabs "NO.1 ～10".."NO.51～60"
  TCtrlGrid* CtrlGrid1 = nullptr;      // the style grid
  std::array<ColourBox*, 10> StyleColour{}, StylePrintColour{}, StyleBackColour{};
  std::array<QLabel*, 10> StyleFont{}, StylePrintFont{};
  std::array<QLabel*, 5> FreeFont{}, FreePrintFont{};
  QButtonGroup* RadioGroup8 = nullptr;  // size factors
  QButtonGroup* RadioGroup9 = nullptr;  // decades
  QCheckBox* CheckBox2 = nullptr;       // shadow
  std::array<ColourBox*, 10> PenColour{}, PrintPenColour{}, DotColour{};
  std::array<QSpinBox*, 10> SpinEdit{};
  QButtonGroup* RadioGroup6 = nullptr;  // width set
  std::array<TSaEdit*, 10> SaEdit{};    // point radii
  QButtonGroup* RadioGroup3 = nullptr;  // line print mode
  QComboBox* ComboBox15 = nullptr;      // "指定ペンNO"
  QButtonGroup* RadioGroup2 = nullptr;  // text print mode
  QComboBox* ComboBox16 = nullptr;      // "指定文字NO"
  QCheckBox* LargerText = nullptr;
  TComboCalc* WaitBox = nullptr;
  QButtonGroup* RingGroup = nullptr;
  std::array<ColourBox*, 8> ScreenColour{};  // cross line, background, selection, rubber band, read data, continuous band, grid main, grid sub
  QLineEdit* Drag1 = nullptr;
  QLineEdit* Drag2 = nullptr;
  std::array<QCheckBox*, 5> ScreenSwitch{};  // extended drag, up drag, dots, wheel reversed, wider gaps
  QButtonGroup* MiddleGroup = nullptr;
  QComboBox* WheelRate = nullptr;
  QComboBox* KeyRate = nullptr;
  QTabBar* TabControl1 = nullptr;  // paint groups
  std::array<ColourBox*, 3> PaintStart{}, PaintEnd{};
  std::array<QComboBox*, 3> PaintKind{}, PaintOption{};
  std::array<QLineEdit*, 3> gEdit{};
  std::array<QToolButton*, 3> PictureButton{};
  QButtonGroup* RadioGroup1 = nullptr;  // paint method
  std::array<QComboBox*, 4> JwcPen{};
  TCtrlGrid* CtrlGrid2 = nullptr;       // JWC text pens
  QCheckBox* OmitAux = nullptr;
  std::array<QCheckBox*, 6> NativeRead{};
  QCheckBox* DxfAux = nullptr;
  QCheckBox* DxfCircles = nullptr;
  QButtonGroup* DxfAll = nullptr;
  std::array<QCheckBox*, 3> JwwRead{};
  QComboBox* StartAngle = nullptr;
  QComboBox* Paper = nullptr;
  QComboBox* NewTextNo = nullptr;
  std::array<QComboBox*, 4> LayerHold{};  // file, copy, JW shapes, own shapes
  QCheckBox* PicturesLast = nullptr;
  QButtonGroup* BitmapMode = nullptr;
  QCheckBox* JpegToBitmap = nullptr;
  QCheckBox* CheckBox3 = nullptr;  // "文字サイズは読込まない。"
  std::array<QCheckBox*, 6> PaintFileItems{};  // the hidden check list of the paint files
  QMenu* PopupM1 = nullptr;
  int ptag = 0;  // the font button pressed last: 1 screen, 2 print, 3 free screen, 4 free print

  // The font-button handlers and the copy menu.
  void FontButtonUp(int tag, Qt::MouseButton button);
  void PopupM1Popup();

 protected:
  void keyPressEvent(QKeyEvent* e) override;

 private:
  void BuildTextPage(QWidget* page);
  void BuildPenPage(QWidget* page);
  void BuildScreenPage(QWidget* page);
  void BuildPaintPage(QWidget* page);
  void BuildPaintFilePage(QWidget* page);
  void BuildExchangePage(QWidget* page);
  void BuildCommandPage(QWidget* page);
  void BuildPicturePage(QWidget* page);
  void BuildExportPage(QWidget* page);

  // Controls from the form and the working copies, with the user-change handlers held off.
  void ShowForm();
  void ShowStylePage(int tab);
  bool StoreStylePage();  // `StoreStyleRows` with its message
  void ShowPaintGroup(int group);
  void StorePaintPictures();  // `TabControl1Changing`
  void SetPaintMethodList(int kind, int layer, int method);
  void EnablePrintNumbers();
  // Stores the page and the pictures, checks and builds the record; the message on a bad field.
  std::optional<Tsyoki_data> GatherRecord();
  // Loads an export file's record into the controls and copies.
  void ApplyLoadedRecord(const Tsyoki_data& loaded);
  void ApplyPaintPageData(const PaintPageData& d);
  ColourBox* MakeColourBox(QWidget* parent, std::function<void(uint32_t)> changed);

  SettingsDialogHost host_;
  SettingsDialogState state_;
  StylePage stylePage_;
  int paintGroup_ = 0;
  bool filling_ = false;  // controls are being filled: their change handlers stay quiet
};

// Opens the dialog modally in `mode`; true when it was closed with OK.
bool OpenSettingsDialog(QWidget* parent, SettingsDialogMode mode, SettingsDialogHost host);

}  // namespace kelvo
