#include "platform/Canvas.h"

#include "platform/DottedLine.h"

#include <QPaintEvent>
#include <QPainter>
#include <QPolygon>

#include <algorithm>

TCanvas::TCanvas(QWidget* form) : QWidget(form) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
    if (form != nullptr) {
        SetSize(form->size());
    }
}

void TCanvas::Polyline(const TArrayPoint& points) {
    double dotPhase = 0;
    Polyline(points, dotPhase);
}

void TCanvas::Polyline(const TArrayPoint& points, double& dotPhase) {
    if (points.empty() || FSurface.isNull()) {
        return;
    }
    QPainter painter(&FSurface);
    const int width = std::max(Pen.Width, 1);
    if (Pen.Style == TPenStyle::psDot) {
        // Each dot is a pen-wide square centred on its place along the line.
        const QColor colour = ToQColor(Pen.Color);
        for (const TPoint& centre : DotCentres(points, 2.0 * width, dotPhase)) {
            painter.fillRect(centre.X - width / 2, centre.Y - width / 2, width, width, colour);
        }
    } else {
        QPolygon polygon(static_cast<int>(points.size()));
        for (std::size_t i = 0; i < points.size(); ++i) {
            polygon.setPoint(static_cast<int>(i), points[i].X, points[i].Y);
        }
        QPen pen(ToQColor(Pen.Color));
        pen.setWidth(Pen.Width);
        pen.setCapStyle(Qt::FlatCap);
        pen.setJoinStyle(Qt::RoundJoin);
        painter.setPen(pen);
        painter.drawPolyline(polygon);
    }
    update();
}

void TCanvas::Clear() {
    FSurface.fill(Qt::transparent);
    update();
}

void TCanvas::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    painter.drawImage(event->rect(), FSurface, event->rect());
}

void TCanvas::SetSize(QSize size) {
    setGeometry(QRect(QPoint(0, 0), size));
    if (FSurface.size() == size) {
        return;
    }
    QImage surface(size, QImage::Format_ARGB32_Premultiplied);
    surface.fill(Qt::transparent);
    if (!FSurface.isNull()) {
        QPainter(&surface).drawImage(0, 0, FSurface);
    }
    FSurface = surface;
}
