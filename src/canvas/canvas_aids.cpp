// Wires the interaction aids (cursor guide, cursor shape, both-button view actions, drag
// gestures, point-reading sub-modes) into the canvas's dispatch hooks and handler table.
#include "canvas/cad_box.h"

namespace kelvo {

// Fills two sets of entry points that the mouse dispatch calls: hooks in aids, which run whatever
// the command state, and named handlers in handlers_, which are run by way of the current button
// type. The lambdas capture nothing and work on the box passed to them. MouseDown, MouseMove and
// MouseUp test most hooks before calling, so events that arrive before this method has run skip
// those aids or take a simpler fallback.
void TcadBox::InstallInteractionAids() {
  aids.MoveRingCursor = [](TcadBox& b, double x, double y) { b.MoveRingCursor(x, y); };
  aids.DrawRingCursor = [](TcadBox& b) { b.DrawRingCursor(); };
  aids.HideRingOnRelease = [](TcadBox& b) { b.HideRingOnRelease(); };
  // MouseMove runs this after the state's move handler, so the shape follows whatever state that
  // handler left.
  aids.UpdateCursorShape = [](TcadBox& b) { b.UpdateCursorShape(); };
  // Once set, this replaces the fallback in MouseDown, so BothButtonDragStart itself must set or
  // clear FMclick_Han; while it is true, the press reaches no handler.
  aids.BothButtonDragStart = [](TcadBox& b, TShiftState s, double x, double y) { b.BothButtonDragStart(s, x, y); };
  aids.BothButtonDragTrack = [](TcadBox& b, TShiftState s, double x, double y) { b.BothButtonDragTrack(s, x, y); };
  aids.BothButtonDragExecute = [](TcadBox& b, TShiftState s, double x, double y) { b.BothButtonDragExecute(s, x, y); };
  // The hook takes the button type last but the method takes it second, and the result goes back
  // to the caller.
  aids.DragGestureTrack = [](TcadBox& b, TShiftState s, double x, double y, Sbuttontype c) {
    return b.DragGestureTrack(s, c, x, y);
  };
  aids.DragGestureExecute = [](TcadBox& b, TMouseButton m, TShiftState s, double x, double y) {
    b.DragGestureExecute(m, s, x, y);
  };
  aids.MidpointReadDown = [](TcadBox& b, TShiftState s, double x, double y) { b.MidpointReadDown(s, x, y); };
  aids.MidpointReadUp = [](TcadBox& b, TShiftState s, double x, double y) { b.MidpointReadUp(s, x, y); };
  aids.PointOnLineReadDown = [](TcadBox& b, TShiftState s, double x, double y) { b.PointOnLineReadDown(s, x, y); };
  aids.PointOnLineReadUp = [](TcadBox& b, TShiftState s, double x, double y) { b.PointOnLineReadUp(s, x, y); };
  handlers_.RegisterPress("dtNitenkan_MouseDown",
                          [](TcadBox& b, TShiftState s, double x, double y) { b.dtNitenkan_MouseDown(s, x, y); });
  handlers_.RegisterRelease("dtNitenkan_MouseUp",
                            [](TcadBox& b, TShiftState s, double x, double y) { b.dtNitenkan_MouseUp(s, x, y); });
  // Both states share one press and one release method; only dtEnZyouTen gets a move handler here.
  for (const char* press : {"dtSenZyouTen_MouseDown", "dtEnZyouTen_MouseDown"})
    handlers_.RegisterPress(press, [](TcadBox& b, TShiftState s, double x, double y) { b.dtSenZyouTen_MouseDown(s, x, y); });
  for (const char* release : {"dtSenZyouTen_MouseUp", "dtEnZyouTen_MouseUp"})
    handlers_.RegisterRelease(release, [](TcadBox& b, TShiftState s, double x, double y) { b.dtSenZyouTen_MouseUp(s, x, y); });
  handlers_.RegisterMove("dtEnZyouTen_MouseMove",
                         [](TcadBox& b, TShiftState s, double x, double y) { b.dtEnZyouTen_MouseMove(s, x, y); });
  handlers_.RegisterPress("dtGridkizyunTen_MouseDown",
                          [](TcadBox& b, TShiftState s, double x, double y) { b.dtGridkizyunTen_MouseDown(s, x, y); });
  handlers_.RegisterMove("dtGridkizyunTen_MouseMove",
                         [](TcadBox& b, TShiftState s, double x, double y) { b.dtGridkizyunTen_MouseMove(s, x, y); });
  handlers_.RegisterRelease("dtGridkizyunTen_MouseUp",
                            [](TcadBox& b, TShiftState s, double x, double y) { b.dtGridkizyunTen_MouseUp(s, x, y); });
}

}  // namespace kelvo
