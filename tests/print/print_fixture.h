// A small print world for the printer tests: a page of 200 x 100 printer pixels at one pixel per
// millimetre over the frame (0, 0)-(200, 100), a recording device context over the page image, a
// drawing with every layer editable, and helpers that add elements and read pixels.
#pragma once

#include "support/gdi_calls.h"
#include "print/print_pass.h"
#include "print/print_renderers.h"

#include <QImage>

#include <vector>

namespace kelvo::test {

struct PrintWorld {
  explicit PrintWorld(int w = 200, int h = 100) : image(w, h, QImage::Format_RGB32), dc(&image) {
    image.fill(0xFFFFFFFF);
    drawing.store.FRead_Check.fill(2);
    // Print pitches in millimetres (first dash, second dash, -, gap): type 2 4/2, types 5 and 7
    // first dash 6, second dash 2, gaps 2.
    drawing.pens.prSenpitch[1] = {4, 0, 0, 2};
    drawing.pens.prSenpitch[4] = {6, 2, 0, 2};
    drawing.pens.prSenpitch[6] = {6, 2, 0, 2};
    for (int i = 0; i < kPens; ++i) {
      drawing.pens.PrPen_color[size_t(i)] = 0x00000080u + uint32_t(i);
      drawing.pens.Pen_color[size_t(i)] = 0x00008000u + uint32_t(i);
      drawing.pens.Prdot_color[size_t(i)] = 0x00800000u + uint32_t(i);
      drawing.pens.Pen_width[size_t(i)] = 1;
      drawing.pens.Pen_Tenkei[size_t(i)] = 1;
    }
    map.PrintSet(25.4, 25.4, w, h, 1, h);
    map.Pleft_x = 0, map.Pleft_y = 0, map.PRight_x = w, map.PRight_y = h;
    dc.StartRecording(&log);
  }
  PrintPage Page() { return PrintPage{drawing, map, dc, layout}; }

  int32_t AddString(const QString& s) {
    drawing.store.FStrList.append(s);
    return int32_t(drawing.store.FStrList.size() - 1);
  }
  Rdata& Add(const Rdata& d) {
    drawing.store.Fdata.push_back(d);
    return drawing.store.Fdata.back();
  }
  Rdata& Line(double x1, double y1, double x2, double y2, uint8_t typ = 1, uint8_t col = 1) {
    Rdata d;
    d.ztyp = DrSen, d.typ = typ, d.col = col;
    d.x1 = x1, d.y1 = y1, d.x2 = x2, d.y2 = y2;
    return Add(d);
  }
  Rdata& Circle(double x, double y, double r, uint8_t typ = 1, uint8_t col = 1) {
    Rdata d;
    d.ztyp = Dren, d.typ = typ, d.col = col;
    d.ex1 = x, d.ey1 = y, d.r = r, d.henpei = 1;
    return Add(d);
  }
  Rdata& Point(double x, double y, uint8_t col = 1) {
    Rdata d;
    d.ztyp = DrTen, d.col = col, d.tx1 = x, d.ty1 = y;
    return Add(d);
  }
  Rdata& Text(const QString& s, double x, double y, uint8_t style = 0) {
    Rdata d;
    d.ztyp = DrMozi, d.no = style, d.s = AddString(s);
    d.mx1 = x, d.my1 = y, d.mx2 = x + 30, d.my2 = y;
    return Add(d);
  }

  std::vector<GdiCall> Calls(const char* name) const { return CallsNamed(log, name); }
  // The colour of a page pixel as 0x00BBGGRR.
  uint32_t At(int x, int y) const { return dc.Pixel(x, y); }
  // The pixels of the page that are not white.
  int Inked() const {
    const QImage& img = *dc.Image();
    int n = 0;
    for (int y = 0; y < img.height(); ++y)
      for (int x = 0; x < img.width(); ++x) n += (img.pixel(x, y) & 0xFFFFFF) != 0xFFFFFF;
    return n;
  }

  QImage image;
  DeviceContext dc;
  std::vector<GdiCall> log;
  Drawing drawing;
  PrintMapping map;
  TMoziViewobj layout;
};

}  // namespace kelvo::test
