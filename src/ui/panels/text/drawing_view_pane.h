// The side view of the text editors: a picture of the clipboard, or a viewer canvas showing the
// main drawing or a drawing file with the main canvas's look; a click on a text in the viewer
// hands the text to its owner (to be pasted from the status bar).
#pragma once

#include <QString>
#include <QWidget>

#include <functional>

class QLabel;
class QScrollArea;

namespace kelvo {

class CanvasWidget;
class Drawing;
class TLeiya;
class TcadBox;

// The bar's shown groups and layers, their check marks and the groups' ranks into the drawing.
void StoreLayerBarStates(const TLeiya& bar, Drawing& d);

class DrawingViewPane : public QWidget {
  Q_OBJECT

 public:
  // `mainCanvas` is the drawing shown by ShowDrawing and the look the viewer takes over (none:
  // the viewer keeps a new drawing's look).
  explicit DrawingViewPane(TcadBox* mainCanvas, QWidget* parent = nullptr);

  CanvasWidget* cadv1;      // the viewer canvas, with a drawing of its own
  TLeiya* mylay;            // the viewer's own group/layer bar: which groups and layers it shows
  QLabel* Image1;           // the clipboard picture
  QScrollArea* ImageArea;   // scrolls the picture
  // The text under the pointer when a click in the viewer ended (empty when none).
  std::function<void(const QString&)> OnTextPicked;

  // The clipboard's picture into Image1; false (nothing changed) when the clipboard holds none.
  bool LoadClipboardPicture();
  // Shows the picture, or the viewer, and hides the other.
  void ShowPictureView();
  void ShowViewerView();
  // Empties the viewer, then reads the main drawing (an empty path) or the drawing file into it
  // under the hourglass, fits the paper at 0.98 and repaints. A drawing that cannot be read
  // leaves the viewer empty, with a message; false then.
  bool ShowDrawing(const QString& path);
  // Empties the viewer.
  void ClearViewer();
  // The viewer drawing's layer states and content onto mylay.
  void ShowViewerOnBar();
  // mylay's states into the viewer drawing, which is drawn again.
  void ApplyBarStates();

 protected:
  bool eventFilter(QObject* watched, QEvent* e) override;

 private:
  TcadBox* main_;
};

}  // namespace kelvo
