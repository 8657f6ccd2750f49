// The true probe point as the fix-quality window and the navigator view mark it: a ring.
#pragma once

#include <QColor>
#include <QPoint>

class QPainter;

QColor ProbeColour();
// A ring of the probe's colour around centre.
void DrawProbeMark(QPainter& painter, QPoint centre, int radius);
