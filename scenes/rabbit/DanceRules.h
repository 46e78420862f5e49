// The rules of the rabbit's dance, apart from its display: how a tap is judged
// by the frame its face has reached, where faces come up, and the random
// choices of song, dance move and kick sound.
//
// Faces come up in an area of the visible screen that starts 100 in from its
// left edge and 300 below its top; it is the visible width less 200 wide, and
// the visible height less 200 and less a quarter of the stage's height (in
// screen pixels) tall. The dancer stands at the scene's origin, and no face
// comes up in the box around it.
#pragma once

#include "engine/display/Geometry.h"

namespace cz {

class Random;

namespace dance {

enum class Tap { Early, InTime, Late, Nothing };

// Frames 1-15 too early, 16-22 in time, 23-30 late but good, later nothing.
Tap judge(int faceFrame);

constexpr double DANCER_HALF_WIDTH = 342, DANCER_HALF_HEIGHT = 340;

struct FaceArea {
    Point p0;  // top-left
    double pw = 0, ph = 0;
};
// The area from the visible corners in scene coordinates and the stage's height.
FaceArea faceArea(Point visibleTopLeft, Point visibleBottomRight, double stageHeight);
// A face's place: drawn in the area; a place in the dancer's box moves above
// it (a fresh draw within 300 below the area's top) or below it (400 to 500).
Point placeFace(const FaceArea& area, Random& random);

// "dance1" or "dance2", evenly.
int song(Random& random);
// The dance move "dance" + 2..5, the ends half as likely.
int move(Random& random);
// The kick sound "kick" + 1..6, the ends half as likely.
int kick(Random& random);

}  // namespace dance
}  // namespace cz
