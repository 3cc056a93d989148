// Whether a circle, arc, ellipse or elliptic arc comes near the aperture square around the
// cursor: the distance-and-angle test, the chord chain test and the corner-based radial test.
#pragma once

namespace kelvo {

// Circles and circular arcs by distance from the cursor (cx, cy) and angle range, or an arc end in
// the square; ellipses go to
// EllipseChordTest with `chords` chords (100: a short range around the cursor; 10: the whole
// figure). The aperture square is the cursor +- ap.
bool ArcNearCursor(double ex1, double ey1, double r, double kaisikaku, double syurokaku,
                   double katamuki, double henpei, double cx, double cy, double ap, int chords);

// A circular arc whose ring passes within ap of the cursor and one of whose end points lies in the
// square cursor +- ap: a cursor a little beyond an end must still offer the arc, since its end
// point is what is most often read there.
bool CircularArcEndNear(double ex1, double ey1, double r, double kaisikaku, double syurokaku,
                        double katamuki, double cx, double cy, double ap);

// The ellipse replaced by a chain of `chords` chords (100 or 10, see ArcNearCursor); true when a
// chord touches the square (wx1, wy1)-(wx2, wy2), which is C - (ap, ap) to C + (ap, ap).
bool EllipseChordTest(double ex1, double ey1, double r, double henpei, double kaisikaku,
                      double syurokaku, double katamuki, double wx1, double wy1, double wx2,
                      double wy2, int chords);

// The test worked from the square's corners: box prefilters, the chord of an arc shorter than 5
// degrees, a ring test for circles (arc extents not looked at) and for ellipses the figure's
// point in the direction of the square's centre.
bool ArcNearWindowRadial(double ex1, double ey1, double r, double henpei, double katamuki,
                         double kaisikaku, double syurokaku, double left_x, double left_y,
                         double Right_x, double Right_y);

}  // namespace kelvo
