/*
 * Strokes an unfilled ring, leaving the painter's pen and brush changed.
 */
#include "app/fixquality/ProbeMark.h"

#include <QPainter>

QColor ProbeColour() {
    return {0x1E, 0x3C, 0xFF};
}

void DrawProbeMark(QPainter& painter, QPoint centre, int radius) {
    painter.setPen(QPen(ProbeColour(), 2));
    painter.setBrush(Qt::NoBrush);
    painter.drawEllipse(centre, radius, radius);
}
