// The explanatory figure view of the calculator forms: a small vector figure of records drawn one
// layer at a time into a device context, scaled to fit a box of pixels (the RC beam section and signs).
#pragma once

#include "evaluators/beam_figure_records.h"

#include <QString>

#include <cstdint>

namespace kelvo {

class DeviceContext;

class Ttextveiw {
 public:
  Ttextveiw() = default;  // create: an empty view

  // Fills the view with the built-in RC beam figure: the canvas drawn on later (not owned), the
  // figure's width and height in figure millimetres and the box in pixels.
  void text_Set2(DeviceContext* _Mycanvas, double ax1, double ay1, double _bx1, double _by1);
  // The same with the records of the text file `Fnamae`. False after showing why when it cannot be
  // read or holds a field that is no number; the view is then empty and draws nothing.
  bool text_Set(const QString& Fnamae, DeviceContext* _Mycanvas, double ax1, double ay1, double _bx1,
                double _by1);
  // Draws layer `Mylay` fitted into a box of the given size: lines, points, circles, texts.
  void Drawit(uint8_t Mylay, double _bx1, double _by1);
  // Empties the view; it must be filled again before it draws.
  void turm();

  const FigureRecords& Records() const { return fig_; }

  double pixelpermm = 96 / 25.4;  // screen pixels per millimetre; set from the screen when filled
  double _byel = 1;               // fit factor: the smaller of the two box ratios
  int32_t Px1 = 0, Py1 = 0;       // figure width and height (figure millimetres)
  int32_t bx1 = 0, by1 = 0;       // box width and height (pixels)

 private:
  void CreateLists(DeviceContext* canvas, double ax1, double ay1, double _bx1, double _by1);
  void FitScale();
  int32_t ToPixels(double v) const;
  void DrawLines(uint8_t lay);
  void DrawPoints(uint8_t lay);
  void DrawCircles(uint8_t lay);
  void DrawTexts(uint8_t lay);

  FigureRecords fig_;
  DeviceContext* Mycanvas = nullptr;
  bool filled_ = false;
};

}  // namespace kelvo
