// The attached pictures on the canvas: adding a picture file and clearing them all, the pick, and
// the commands that move (dtpictureMove), resize (dtpictureKakudai), delete (dtpictureDel) and
// bring a picture to the front (dtpicturezen) or send it to the back (dtpicturehai).
#pragma once

#include "canvas/cad_box.h"

#include <QString>

namespace kelvo {

// Binds the handlers of the five picture states and the canvas's picture drawers (the redraw's
// picture hook and the zoom's picture test).
void RegisterPictureCommands(TcadBox& box);

// Attaches picture file `fname` on the write group and layer in the square frame (0, 0)-(FmP_x,
// FmP_x) (the short side derived from the long one when TateyokoHi is 1) and picks it (S_Switch,
// notification 1146), so that dtpictureMove carries it with the pointer. Free slots left by
// deletions are squeezed out first when all 40 slots were handed out. False when the picture was
// refused (40 held: told in a message) or the file could not be read: its reason goes to `error`,
// or without `error` into a message.
bool pictureAdd(TcadBox& box, const QString& fname, QString* error = nullptr);
// Removes every picture, repainting where they lay.
void picture_cls(TcadBox& box);

// Picks the live picture whose frame holds (x, y), the highest slot first: DelsenNo2, b_x and b_y
// (its size), Dold and Kold (its first corner). False, and nothing changed, when none does.
bool PictureHit(TcadBox& box, double x, double y);
// The picked picture's frame set to (x, y) plus H_D1 and H_D2; the canvas is drawn again.
void PictureMoveTo(TcadBox& box, double x, double y);
// The picked picture's frame set to Dold-(x, y), repainting the old and the new frame.
void PictureSetFrame(TcadBox& box, double x, double y);
// With a picked picture and TateyokoHi 1: y follows from the width x - x0 by the picture's
// aspect ratio (y0 when the ratio is 0).
void PictureAspect(TcadBox& box, double& x, double& y, double x0, double y0);
// Deletes the picked picture (its slot becomes free) and repaints where it lay.
void PictureDelete(TcadBox& box);
// Moves the picked picture to the front (typ 0: drawn last) or the back (typ not 0: drawn first),
// the free slots squeezed out, and repaints it.
void PictureFrontBack(TcadBox& box, uint8_t typ);

}  // namespace kelvo
