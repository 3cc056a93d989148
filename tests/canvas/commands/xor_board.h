// A command board that counts the XOR figures it draws and records what the canvas writes, for
// the tests of the commands with previews: elements placed by hand, notes and prompts read back.
#pragma once

#include "canvas/commands/command_board.h"
#include "canvas/commands/xor_ledger.h"

#include <vector>

namespace kelvo::test {

struct XorBoard : CommandBoard {
  XorLedger xor_;
  std::vector<GdiCall> log;
  XorBoard() {
    xor_.Attach(*box);
    box->contextLog = &log;
    box->MyDraw1().FRead_Check.fill(2);
  }
  ~XorBoard() {
    box->contextLog = nullptr;
    box->InstallDefaultFigures();  // the ledger goes before the canvas
  }
  // Adds an element as drawn before the command, shown so that picks and reads see it.
  void Add(const Rdata& d) {
    box->MyDraw1().data_add(d);
    box->MyDraw1().Dcls();
    box->Paint_original(false);
  }
  void AddLine(double x1, double y1, double x2, double y2) {
    Rdata d;
    d.ztyp = DrSen;
    d.typ = 1, d.col = 1;
    d.x1 = x1, d.y1 = y1, d.x2 = x2, d.y2 = y2;
    Add(d);
  }
  void AddCircle(double x, double y, double r) {
    Rdata d;
    d.ztyp = Dren;
    d.typ = 1, d.col = 1;
    d.ex1 = x, d.ey1 = y, d.r = r, d.henpei = 1;
    Add(d);
  }
  void AddPoint(double x, double y) {
    Rdata d;
    d.ztyp = DrTen;
    d.col = 1;
    d.tx1 = x, d.ty1 = y;
    Add(d);
  }
  // True when the canvas wrote the note `text`.
  bool CanvasSaid(const QString& text) {
    for (const GdiCall& c : log)
      if (c.text == text) return true;
    return false;
  }
  QString Prompt() { return ports.hint.trimmed(); }
};

}  // namespace kelvo::test
