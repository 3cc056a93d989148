// The picture panel "画像" (TFrame15): loading a picture file or the clipboard's picture, the size
// and base point of the frame being placed, and the move, resize, delete and restack modes. A
// mode whose canvas state is not bound, and the loading buttons while the window offers no
// picture loading, are shown disabled.
#pragma once

#include "canvas/canvas_types.h"
#include "geometry/geometry_records.h"
#include "ui/panels/common/command_panel.h"

#include <functional>

class QCheckBox;
class QLabel;
class QToolButton;

namespace kelvo {

class TComboBCalc;
class TCombopiBox;

// The base points of a picture frame (`BKitan_bango`).
enum BKitan_bango : uint8_t {
  Bcenter = 0, Bhidarid = 1, Bhidariu = 2, BMigid = 3, BMigiu = 4, BhidariC = 5, BMigiC = 6, BueC = 7, BsitaC = 8,
};
// The base point of base-point box item 0..8 (the items run column by column).
BKitan_bango KitenOfItem(int item);
// The frame's lower-left and upper-right corners relative to the cursor for a W x H frame hung
// at `kiten` and the placing angle in degrees: the frame keeps its size and stays upright, only
// the base-point vector turns.
void PictureFrameCorners(BKitan_bango kiten, double W, double H, double angle, Tpointdbl& d1, Tpointdbl& d2);
// The file a clipboard picture is saved to: the chosen folder as it is, the file name in lower
// case, cut before the first ".bmp" (or ".emf") and given that extension.
QString ClipboardPictureFileName(const QString& chosen, bool bitmap);
// The same with the extension given (with its dot).
QString ClipboardPictureFileName(const QString& chosen, const QString& extension);

// What loading pictures needs of the window; empty while the canvas offers no picture loading.
struct PictureLoading {
  std::function<bool(const QString& file)> pictureAdd;  // adds a picture file to the drawing
  std::function<void()> picture_cls;                    // removes every picture
};

class TFrame15 : public CommandPanel {
  Q_OBJECT

 public:
  explicit TFrame15(PanelHost& host, QWidget* parent = nullptr);

  double x1 = 0, y1 = 0, x2 = 0, y2 = 0;  // the frame being placed (paper mm)
  double S_x = 0, S_y = 0;                // the size last chosen or picked
  BKitan_bango Kiten_ichi = Bcenter;      // the frame's base point
  PictureLoading loading;                 // set by the window when the canvas loads pictures

  QToolButton* SpeedButton11 = nullptr;  // "ファイル画像"
  QToolButton* SpeedButton6 = nullptr;   // "クリップ画像"
  QToolButton* SpeedButton2 = nullptr;   // "移動"
  QToolButton* SpeedButton4 = nullptr;   // "ｻｲｽﾞ変更"
  QToolButton* SpeedButton5 = nullptr;   // "指定消去"
  QToolButton* SpeedButton7 = nullptr;   // "前面"
  QToolButton* SpeedButton8 = nullptr;   // "背面"
  QToolButton* SpeedButton3 = nullptr;   // "全消去"
  QToolButton* SpeedButton9 = nullptr;   // "設定"
  QLabel* Label2 = nullptr;              // "画像幅"
  QLabel* Label3 = nullptr;              // "BXH"
  TComboBCalc* ComboBCalc11 = nullptr;   // the frame's W,H
  QCheckBox* CheckBox1 = nullptr;        // "縦横比固定"
  QLabel* Label1 = nullptr;              // "基点": a click chooses the centre
  TCombopiBox* ComboBox1 = nullptr;      // base point

  QString PanelKey() const override { return QStringLiteral("gazou_com"); }
  QList<QComboBox*> StoredBoxes() const override;
  bool CadMessage(int code) override;
  void kiten_r_hen() override;

  void SpeedButton2Click();   // "移動"
  void SpeedButton11Click();  // "ファイル画像"
  void SpeedButton6Click();   // "クリップ画像"
  void SpeedButton3Click();   // "全消去"
  void ComboBCalc11Click();   // the size box applied
  void ComboBox1Change();     // the base point applied
  void ApplyBasePoint();      // the frame corners into the canvas

 protected:
  void SetUpState() override;
  void ShowValues() override;
  QWidget* FirstBox() const override;
  void wheelEvent(QWheelEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void Mode(Sbuttontype state);
  void Added(const QString& file);
};

}  // namespace kelvo
