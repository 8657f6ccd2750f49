#include "platform/Canvas.h"

#include "platform/DottedLine.h"

#include <QPaintEvent>
#include <QPainter>
#include <QPolygon>

#include <algorithm>
#include <cstdlib>
#include <new>

namespace {
// A clear picture of the surface's format. Its pixels come from calloc: a large block is fresh
// zeroed memory from the kernel, whose pages are only made when something is drawn on them,
// where filling the picture would make every page at once.
QImage ClearImage(QSize size) {
    constexpr QImage::Format format = QImage::Format_ARGB32_Premultiplied; // clear is all zeros
    if (size.isEmpty()) {
        return QImage(size, format);
    }
    const auto bytesPerLine = static_cast<std::size_t>(size.width()) * 4;
    void* pixels = std::calloc(static_cast<std::size_t>(size.height()), bytesPerLine);
    if (pixels == nullptr) {
        throw std::bad_alloc();
    }
    QImage image(
        static_cast<uchar*>(pixels), size.width(), size.height(),
        static_cast<qsizetype>(bytesPerLine), format, [](void* p) { std::free(p); }, pixels);
    if (image.isNull()) { // not taken: the block is still ours
        std::free(pixels);
        throw std::bad_alloc();
    }
    return image;
}
} // namespace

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
    Touched(Draw(FSurface, points, dotPhase));
}

QRect TCanvas::Draw(QImage& image, const TArrayPoint& points, double& dotPhase) const {
    QPainter painter(&image);
    const int width = std::max(Pen.Width, 1);
    QRect drawn;
    if (Pen.Style == TPenStyle::psDot) {
        // Each dot is a pen-wide square centred on its place along the line.
        const QColor colour = ToQColor(Pen.Color);
        for (const TPoint& centre : DotCentres(points, 2.0 * width, dotPhase)) {
            const QRect dot(centre.X - width / 2, centre.Y - width / 2, width, width);
            painter.fillRect(dot, colour);
            drawn |= dot;
        }
        return drawn;
    }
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
    // A pen reaches half its width beyond the points; a pixel more covers rounding.
    const int reach = width / 2 + 2;
    return polygon.boundingRect().adjusted(-reach, -reach, reach, reach);
}

void TCanvas::PolylineOnTop(const TArrayPoint& points) {
    if (points.empty() || FSurface.isNull()) {
        return;
    }
    if (Pen.Style != TPenStyle::psSolid) {
        Polyline(points);
        return;
    }
    if (FTop.Picture.size() != FSurface.size() || !(FTop.Pen == Pen) || FTop.Points != points) {
        // The picture is as large as the surface, so the polyline meets the same edges.
        FTop.Picture = ClearImage(FSurface.size());
        double dotPhase = 0;
        FTop.Bounds = Draw(FTop.Picture, points, dotPhase);
        FTop.Points = points;
        FTop.Pen = Pen;
        FTouchedSinceTop = FSurface.rect();
    }
    // The picture's pixels are the pen's opaque colour or clear, so laying it over the surface
    // gives the pixels of drawing the polyline there.
    const QRect area = FTouchedSinceTop & FTop.Bounds & FSurface.rect();
    FTouchedSinceTop = QRect();
    if (area.isEmpty()) {
        return;
    }
    QPainter(&FSurface).drawImage(area, FTop.Picture, area);
    update(area);
}

void TCanvas::Touched(const QRect& area) {
    FTouchedSinceTop |= area;
    update(area);
}

void TCanvas::Clear() {
    FSurface.fill(Qt::transparent);
    ++FClears;
    FTouchedSinceTop = FSurface.rect();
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
    QImage surface = ClearImage(size);
    if (!FSurface.isNull()) {
        QPainter(&surface).drawImage(0, 0, FSurface);
    }
    FSurface = surface;
    ++FClears;
    FTouchedSinceTop = FSurface.rect();
}
