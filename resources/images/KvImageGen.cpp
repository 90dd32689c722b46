// Draws the images of the resource bundle and writes KvResources.qrc beside them.
//
//   KvImageGen <resources folder>
//
// Every tool icon is drawn once on a 32 x 32 grid and rendered at 16, 24 and 32 pixels in
// three states: _0 disabled (grey), _1 normal, _2 active (brighter). The file names are
// the ones the program asks for, including the few spelled with a capital "X".

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QTextStream>
#include <QtEndian>
#include <QtMath>

#include <cstdio>
#include <functional>
#include <map>

namespace {

struct Palette
{
    QColor ink;    // outlines and traces
    QColor accent; // first breaks, arrows, the one thing the icon is about
    QColor fill;   // light areas
    QColor paper;  // sheets and panels
};

// State 0 and state 2 each get their own palette. State 1, and any other number, falls to the
// default case, which is why renderArrowButton asks for state 1.
Palette paletteFor(int state)
{
    switch (state) {
    case 0:
        return {QColor(0x9a, 0xa1, 0xa9), QColor(0xb8, 0xbe, 0xc5), QColor(0xe9, 0xec, 0xef),
                QColor(0xf6, 0xf7, 0xf8)};
    case 2:
        return {QColor(0x15, 0x65, 0xc0), QColor(0xff, 0x8a, 0x1c), QColor(0xc4, 0xdc, 0xf8),
                QColor(0xff, 0xff, 0xff)};
    default:
        return {QColor(0x2b, 0x4c, 0x7e), QColor(0xe0, 0x73, 0x1f), QColor(0xd9, 0xe4, 0xf2),
                QColor(0xff, 0xff, 0xff)};
    }
}

using Drawing = std::function<void(QPainter &, const Palette &)>;

// Every outline uses round caps and joins. A line end therefore reaches half the pen width past
// its end point, and corners stay rounded at small sizes.
QPen stroke(const QColor &color, qreal width)
{
    return QPen(color, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
}

// A seismic wiggle trace from y0 to y1 around x, its positive lobes filled.
void wiggle(QPainter &p, const Palette &c, qreal x, qreal y0, qreal y1, qreal amplitude,
            qreal phase)
{
    // The trace is 49 points running from y0 to y1. The envelope sin(πt) is zero at both ends, so
    // every trace starts and ends exactly on x, and 2.2 cycles swing across it in between. At t =
    // 0.5 the envelope is 1, so dx = amplitude·sin(2π(1.1 + phase)).
    QPainterPath line;
    const int steps = 48;
    for (int i = 0; i <= steps; ++i) {
        const qreal t = qreal(i) / steps;
        const qreal envelope = qSin(M_PI * t);
        const qreal dx = amplitude * envelope * qSin(2 * M_PI * (2.2 * t + phase));
        const QPointF point(x + dx, y0 + (y1 - y0) * t);
        if (i == 0)
            line.moveTo(point);
        else
            line.lineTo(point);
    }
    // The fill area is the trace closed back up along the vertical line at x, so before clipping
    // it covers the lobes on both sides.
    QPainterPath area = line;
    area.lineTo(x, y1);
    area.lineTo(x, y0);
    area.closeSubpath();
    p.save();
    // The clip starts at x and runs amplitude + 2 to the right, so only the lobes right of the
    // axis get filled. It intersects any clip the caller already set, and save/restore drop it
    // again before the outline is drawn.
    p.setClipRect(QRectF(x, y0 - 1, amplitude + 2, y1 - y0 + 2), Qt::IntersectClip);
    p.setPen(Qt::NoPen);
    p.setBrush(c.ink);
    p.drawPath(area);
    p.restore();
    // restore brings back the caller's brush, so it is cleared here to keep the outline unfilled.
    p.setBrush(Qt::NoBrush);
    p.setPen(stroke(c.ink, 1.6));
    p.drawPath(line);
}

void traces(QPainter &p, const Palette &c, qreal left, qreal top, qreal right, qreal bottom,
            int count, qreal amplitude)
{
    // Each of the count traces is centred in its own slot, moved left by 0.3 amplitude to balance
    // the filled right-hand lobes, and given phase 0.13 per trace so neighbours differ.
    // drawViewSegy's 5..27 with count 4 gives step 5.5 and axes at 6.85, 12.35, 17.85 and 23.35.
    const qreal step = (right - left) / count;
    for (int i = 0; i < count; ++i)
        wiggle(p, c, left + step * (i + 0.5) - amplitude * 0.3, top, bottom, amplitude, 0.13 * i);
}

// The first-break time under x of a hyperbola with its apex at (apexX, apexY).
qreal breakTime(qreal x, qreal apexX, qreal apexY, qreal slope)
{
    // Returns a y coordinate, which grows downwards on the canvas: apexY directly under the apex
    // and more the further x is from it. With apex (14, 8) and slope 0.6, x = 7 gives sqrt(64 +
    // 4.2²) ≈ 9.04.
    return qSqrt(apexY * apexY + qPow((x - apexX) * slope, 2));
}

// First breaks across the traces: a hyperbola around an apex between the traces.
void firstBreak(QPainter &p, const Palette &c, qreal left, qreal right, qreal apexX,
                qreal apexY, qreal slope, qreal width = 2.6)
{
    QPainterPath curve;
    // The curve is sampled at 33 evenly spaced x values from left to right, both ends included.
    for (int i = 0; i <= 32; ++i) {
        const qreal x = left + (right - left) * i / 32;
        const qreal y = breakTime(x, apexX, apexY, slope);
        if (i == 0)
            curve.moveTo(x, y);
        else
            curve.lineTo(x, y);
    }
    p.setBrush(Qt::NoBrush);
    p.setPen(stroke(c.accent, width));
    p.drawPath(curve);
}

void panel(QPainter &p, const Palette &c, const QRectF &rect)
{
    p.setPen(stroke(c.ink, 1.8));
    p.setBrush(c.paper);
    p.drawRoundedRect(rect, 2.5, 2.5);
}

void arrow(QPainter &p, const QColor &color, QPointF from, QPointF to, qreal width = 3.0,
           qreal head = 5.0)
{
    const QLineF line(from, to);
    // QLineF::angle counts degrees anticlockwise with y pointing up, so (-cos, sin) is the unit
    // vector from the tip back toward the tail in screen coordinates, and side is perpendicular to
    // it. For (15,16)→(30,16) with head 5.5: back is (-1,0), side is (0,-1), the barbs land at
    // (24.5, 11.875) and (24.5, 20.125), and the shaft stops at 26.7.
    const qreal angle = qDegreesToRadians(line.angle());
    const QPointF back(-qCos(angle), qSin(angle));
    const QPointF side(-back.y(), back.x());
    p.setPen(stroke(color, width));
    // The shaft ends 0.6 head short of the tip, so its round cap stays hidden inside the
    // arrowhead.
    p.drawLine(from, to + back * head * 0.6);
    QPolygonF tip;
    tip << to << to + back * head + side * head * 0.75 << to + back * head - side * head * 0.75;
    // A thin pen of the same colour slightly rounds and enlarges the arrowhead's corners.
    p.setPen(stroke(color, 1.0));
    p.setBrush(color);
    p.drawPolygon(tip);
}

// The pencil is drawn along +x from a local origin at its tip, then turned by -45 degrees. With y
// pointing down, that makes it run up and to the right from the tip. The cone is 1.6 widths long
// and the lead 0.6 widths, and save/restore undo the transform as well as the pen and brush.
void pencil(QPainter &p, const Palette &c, QPointF tip, qreal length, qreal width)
{
    p.save();
    p.translate(tip);
    p.rotate(-45);
    const QRectF body(width * 1.6, -width / 2, length - width * 1.6, width);
    p.setPen(stroke(c.ink, 1.4));
    p.setBrush(c.accent);
    p.drawRoundedRect(body, 1.0, 1.0);
    QPolygonF cone;
    cone << QPointF(0, 0) << QPointF(width * 1.6, -width / 2) << QPointF(width * 1.6, width / 2);
    p.setBrush(c.paper);
    p.drawPolygon(cone);
    p.setBrush(c.ink);
    p.setPen(Qt::NoPen);
    QPolygonF lead;
    lead << QPointF(0, 0) << QPointF(width * 0.6, -width * 0.19) << QPointF(width * 0.6, width * 0.19);
    p.drawPolygon(lead);
    p.restore();
}

void floppy(QPainter &p, const Palette &c, const QRectF &r)
{
    QPainterPath body;
    // The top-right corner is cut off by 20 % of the width rather than rounded, which is 4.8 units
    // for drawSave's 24-unit square. The other three corners are rounded with radius 2 through
    // quadTo.
    const qreal cut = r.width() * 0.2;
    body.moveTo(r.left() + 2, r.top());
    body.lineTo(r.right() - cut, r.top());
    body.lineTo(r.right(), r.top() + cut);
    body.lineTo(r.right(), r.bottom() - 2);
    body.quadTo(r.right(), r.bottom(), r.right() - 2, r.bottom());
    body.lineTo(r.left() + 2, r.bottom());
    body.quadTo(r.left(), r.bottom(), r.left(), r.bottom() - 2);
    body.lineTo(r.left(), r.top() + 2);
    body.quadTo(r.left(), r.top(), r.left() + 2, r.top());
    p.setPen(stroke(c.ink, 1.8));
    p.setBrush(c.ink);
    p.drawPath(body);
    const qreal w = r.width();
    // The parts then follow in order: the light shutter, its dark slot, and the paper label with
    // three ruled lines.
    p.setPen(Qt::NoPen);
    p.setBrush(c.fill);
    p.drawRect(QRectF(r.left() + w * 0.24, r.top() + 1, w * 0.46, r.height() * 0.3));
    p.setBrush(c.ink);
    p.drawRect(QRectF(r.left() + w * 0.52, r.top() + 2.5, w * 0.1, r.height() * 0.18));
    p.setBrush(c.paper);
    p.drawRoundedRect(QRectF(r.left() + w * 0.16, r.top() + r.height() * 0.5, w * 0.68,
                             r.height() * 0.42), 1.2, 1.2);
    p.setPen(stroke(c.fill, 1.2));
    for (int i = 0; i < 3; ++i) {
        const qreal y = r.top() + r.height() * (0.62 + 0.1 * i);
        p.drawLine(QPointF(r.left() + w * 0.26, y), QPointF(r.left() + w * 0.74, y));
    }
}

void drawOpenFolder(QPainter &p, const Palette &c)
{
    // The back is left open. drawPath still fills it as if closed while the pen traces only the
    // open outline, and the front, drawn last, covers the closing edge.
    QPainterPath back;
    back.moveTo(3, 26);
    back.lineTo(3, 7.5);
    back.quadTo(3, 6, 4.5, 6);
    back.lineTo(11, 6);
    back.lineTo(13.5, 9);
    back.lineTo(24.5, 9);
    back.quadTo(26, 9, 26, 10.5);
    back.lineTo(26, 13);
    p.setPen(stroke(c.ink, 1.8));
    p.setBrush(c.fill);
    p.drawPath(back);
    QPolygonF sheet;
    sheet << QPointF(7, 13) << QPointF(7, 10.5) << QPointF(23, 10.5) << QPointF(23, 13);
    p.setBrush(c.paper);
    p.setPen(stroke(c.ink, 1.2));
    // drawPolyline only strokes, so the sheet edge shows as lines with no paper fill.
    p.drawPolyline(sheet);
    QPainterPath front;
    front.moveTo(3, 26);
    front.lineTo(7.5, 14.5);
    front.quadTo(8, 13, 9.5, 13);
    front.lineTo(28.5, 13);
    front.quadTo(30.2, 13, 29.6, 14.6);
    front.lineTo(25.6, 25);
    front.quadTo(25.2, 26, 24, 26);
    front.closeSubpath();
    p.setPen(stroke(c.ink, 1.8));
    p.setBrush(c.accent);
    p.drawPath(front);
}

void drawCamera(QPainter &p, const Palette &c)
{
    QPainterPath body;
    body.addRoundedRect(QRectF(3, 10, 26, 17), 3, 3);
    body.addRoundedRect(QRectF(10, 6, 12, 6), 2, 2);
    p.setPen(stroke(c.ink, 1.8));
    p.setBrush(c.ink);
    // simplified merges the two overlapping rounded rectangles into one outline, so no edge is
    // drawn where the top bump joins the body.
    p.drawPath(body.simplified());
    p.setPen(stroke(c.paper, 1.6));
    p.setBrush(c.fill);
    p.drawEllipse(QPointF(16, 18.5), 6.2, 6.2);
    p.setPen(Qt::NoPen);
    p.setBrush(c.accent);
    p.drawEllipse(QPointF(16, 18.5), 3.6, 3.6);
    p.setBrush(c.paper);
    p.drawEllipse(QPointF(14.8, 17.3), 1.1, 1.1);
    p.setBrush(c.accent);
    p.drawRoundedRect(QRectF(23.5, 12.5, 3.5, 2.2), 0.8, 0.8);
}

void drawSetting(QPainter &p, const Palette &c)
{
    QPainterPath gear;
    const int teeth = 8;
    const QPointF centre(16, 16);
    // There are four points per tooth for 8 teeth, 32 in all. Points 1 and 2 of each four sit on
    // the 13.2 radius as the tooth top, points 0 and 3 sit on the 10.2 root, and the -π/32 offset
    // centres each tooth on its angle.
    for (int i = 0; i < teeth * 4; ++i) {
        const qreal a = 2 * M_PI * i / (teeth * 4) - M_PI / (teeth * 4);
        const qreal r = (i % 4 == 1 || i % 4 == 2) ? 13.2 : 10.2;
        const QPointF point = centre + QPointF(r * qCos(a), r * qSin(a));
        if (i == 0)
            gear.moveTo(point);
        else
            gear.lineTo(point);
    }
    gear.closeSubpath();
    QPainterPath hole;
    hole.addEllipse(centre, 4.4, 4.4);
    p.setPen(stroke(c.ink, 1.6));
    p.setBrush(c.ink);
    // Subtracting the hole leaves a real gap in the fill, and the accent ring is then drawn over
    // its edge.
    p.drawPath(gear.subtracted(hole));
    p.setPen(stroke(c.accent, 2.2));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(centre, 4.4, 4.4);
}

void drawViewSegy(QPainter &p, const Palette &c)
{
    panel(p, c, QRectF(3, 3, 26, 26));
    traces(p, c, 5, 6, 27, 26, 4, 3.0);
}

void drawSegyOut(QPainter &p, const Palette &c)
{
    panel(p, c, QRectF(2, 3, 20, 26));
    traces(p, c, 3.5, 6, 20.5, 26, 3, 2.8);
    arrow(p, c.accent, QPointF(15, 16), QPointF(30, 16), 3.2, 5.5);
}

void drawEditFb(QPainter &p, const Palette &c)
{
    panel(p, c, QRectF(3, 3, 26, 26));
    for (int i = 0; i < 4; ++i) {
        const qreal x = 7.0 + 5.5 * i;
        // Each trace starts 0.5 above the first break at its own x, so it seems to begin at the
        // curve. For example, x = 7 gives a start near 9.04 - 0.5 = 8.54.
        wiggle(p, c, x, breakTime(x, 14, 8, 0.6) - 0.5, 26, 2.4, 0.25);
    }
    firstBreak(p, c, 5, 27, 14, 8, 0.6);
    pencil(p, c, QPointF(17, 23), 14, 4.2);
}

void drawSave(QPainter &p, const Palette &c)
{
    floppy(p, c, QRectF(4, 4, 24, 24));
}

void drawSaveAs(QPainter &p, const Palette &c)
{
    floppy(p, c, QRectF(2.5, 2.5, 22, 22));
    pencil(p, c, QPointF(17.5, 29), 15, 4.4);
}

void drawEdit(QPainter &p, const Palette &c)
{
    pencil(p, c, QPointF(4.5, 27.5), 30, 6.5);
    p.setPen(stroke(c.accent, 2.0));
    p.drawLine(QPointF(4, 29.2), QPointF(14, 29.2));
}

void drawFbBrowser(QPainter &p, const Palette &c)
{
    panel(p, c, QRectF(3, 4, 26, 24));
    p.setPen(Qt::NoPen);
    p.setBrush(c.fill);
    p.drawRect(QRectF(4, 5, 24, 5));
    p.setPen(stroke(c.ink, 1.2));
    for (qreal y : {10.0, 16.0, 22.0})
        p.drawLine(QPointF(3.5, y), QPointF(28.5, y));
    for (qreal x : {11.0, 20.0})
        p.drawLine(QPointF(x, 4.5), QPointF(x, 27.5));
    QPainterPath picks;
    picks.moveTo(6, 25);
    picks.lineTo(12, 19);
    picks.lineTo(17, 21);
    picks.lineTo(26, 12.5);
    p.setPen(stroke(c.accent, 2.6));
    p.setBrush(Qt::NoBrush);
    p.drawPath(picks);
}

void drawMerge(QPainter &p, const Palette &c)
{
    QPainterPath upper;
    upper.moveTo(3, 7);
    upper.cubicTo(12, 7, 11, 16, 18, 16);
    QPainterPath lower;
    lower.moveTo(3, 25);
    lower.cubicTo(12, 25, 11, 16, 18, 16);
    p.setBrush(Qt::NoBrush);
    p.setPen(stroke(c.ink, 3.0));
    p.drawPath(upper);
    p.drawPath(lower);
    // The arrow shaft starts at 16, two units before the curves meet at (18, 16), so the join is
    // hidden under it.
    arrow(p, c.accent, QPointF(16, 16), QPointF(29.5, 16), 3.2, 5.5);
}

void drawPick(QPainter &p, const Palette &c)
{
    wiggle(p, c, 12, 3, 29, 6.0, 0.05);
    const QPointF target(21, 13);
    p.setPen(stroke(c.accent, 2.2));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(target, 5.5, 5.5);
    p.drawLine(target + QPointF(-9, 0), target + QPointF(-3, 0));
    p.drawLine(target + QPointF(3, 0), target + QPointF(9, 0));
    p.drawLine(target + QPointF(0, -9), target + QPointF(0, -3));
    p.drawLine(target + QPointF(0, 3), target + QPointF(0, 9));
}

void drawSelection(QPainter &p, const Palette &c)
{
    QPen dashed = stroke(c.ink, 2.0);
    // Dash lengths are counted in pen widths, so at width 2.0 each dash is 4 units and each gap
    // 3.2. Flat caps keep round ends from lengthening the dashes into the gaps.
    dashed.setDashPattern({2.0, 1.6});
    dashed.setCapStyle(Qt::FlatCap);
    p.setPen(dashed);
    p.setBrush(c.fill);
    p.drawRect(QRectF(3.5, 3.5, 20, 17));
    QPolygonF cursor;
    cursor << QPointF(16, 13) << QPointF(16, 29) << QPointF(20, 25) << QPointF(23, 30.5)
           << QPointF(25.5, 29.2) << QPointF(22.6, 24) << QPointF(28, 23.5);
    // A paper-coloured outline separates the accent cursor from the dashed frame behind it.
    p.setPen(stroke(c.paper, 1.4));
    p.setBrush(c.accent);
    p.drawPolygon(cursor);
}

void drawExport(QPainter &p, const Palette &c)
{
    QPainterPath tray;
    tray.moveTo(4, 16);
    tray.lineTo(4, 27);
    tray.lineTo(26, 27);
    tray.lineTo(26, 16);
    p.setBrush(Qt::NoBrush);
    p.setPen(stroke(c.ink, 3.0));
    p.drawPath(tray);
    p.setPen(stroke(c.ink, 2.0));
    p.drawLine(QPointF(9, 22), QPointF(21, 22));
    arrow(p, c.accent, QPointF(11, 18), QPointF(27, 4), 3.2, 5.5);
}

void drawPickStamp(QPainter &p, const Palette &c)
{
    p.setPen(stroke(c.ink, 1.8));
    p.setBrush(c.ink);
    p.drawEllipse(QPointF(16, 6.5), 4.2, 4.2);
    p.drawRect(QRectF(13.8, 9, 4.4, 7));
    p.setBrush(c.fill);
    p.drawRoundedRect(QRectF(6, 15.5, 20, 5.5), 1.5, 1.5);
    p.setPen(Qt::NoPen);
    p.setBrush(c.ink);
    p.drawRect(QRectF(7.5, 21, 17, 2));
    QPainterPath mark;
    mark.moveTo(4, 29.5);
    mark.lineTo(10, 26.2);
    mark.lineTo(16, 27.6);
    mark.lineTo(22, 25.6);
    mark.lineTo(28, 28.6);
    p.setBrush(Qt::NoBrush);
    p.setPen(stroke(c.accent, 2.4));
    p.drawPath(mark);
}

void drawSeisImport(QPainter &p, const Palette &c)
{
    panel(p, c, QRectF(10, 3, 20, 26));
    traces(p, c, 11.5, 6, 28.5, 26, 3, 2.6);
    arrow(p, c.accent, QPointF(2, 16), QPointF(17, 16), 3.2, 5.5);
}

void drawCalibrate(QPainter &p, const Palette &c)
{
    panel(p, c, QRectF(3, 3, 26, 26));
    wiggle(p, c, 10, 5, 27, 4.0, 0.02);
    wiggle(p, c, 19, 5, 27, 4.0, 0.12);
    p.setPen(stroke(c.ink, 1.2));
    for (int i = 0; i < 6; ++i) {
        const qreal y = 6 + i * 4;
        p.drawLine(QPointF(24.5, y), QPointF(i % 2 ? 27 : 28, y));
    }
    p.setPen(stroke(c.accent, 2.6));
    p.drawLine(QPointF(4.5, 14.5), QPointF(23.5, 12.0));
    p.setPen(Qt::NoPen);
    p.setBrush(c.accent);
    p.drawEllipse(QPointF(10.6, 13.7), 2.2, 2.2);
    p.drawEllipse(QPointF(19.6, 12.5), 2.2, 2.2);
}

void drawRemotePick(QPainter &p, const Palette &c)
{
    const QPointF centre(14, 14);
    p.setPen(stroke(c.ink, 1.8));
    p.setBrush(c.fill);
    p.drawEllipse(centre, 11, 11);
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(centre, 4.8, 11);
    p.drawLine(centre + QPointF(-11, 0), centre + QPointF(11, 0));
    p.drawLine(centre + QPointF(0, -11), centre + QPointF(0, 11));
    QPainterPath lat;
    lat.moveTo(5, 8.2);
    lat.quadTo(14, 10.5, 23, 8.2);
    lat.moveTo(5, 19.8);
    lat.quadTo(14, 17.5, 23, 19.8);
    p.drawPath(lat);
    const QPointF target(23, 23);
    // A wide paper-coloured ring drawn under the accent ring clears the globe lines around the
    // target, so the target stands apart.
    p.setPen(stroke(c.paper, 5.0));
    p.drawEllipse(target, 5, 5);
    p.setPen(stroke(c.accent, 2.2));
    p.drawEllipse(target, 5, 5);
    p.drawLine(target + QPointF(-7.5, 0), target + QPointF(-2.5, 0));
    p.drawLine(target + QPointF(2.5, 0), target + QPointF(7.5, 0));
    p.drawLine(target + QPointF(0, -7.5), target + QPointF(0, -2.5));
    p.drawLine(target + QPointF(0, 2.5), target + QPointF(0, 7.5));
}

void drawEncrypt(QPainter &p, const Palette &c)
{
    p.setBrush(Qt::NoBrush);
    p.setPen(stroke(c.ink, 3.2));
    QPainterPath shackle;
    shackle.moveTo(9.5, 15);
    shackle.lineTo(9.5, 10);
    // The arc spans the 13 x 13 box from 180 to 0 degrees, sweeping clockwise over the top. It
    // joins the left leg at (9.5, 10) and comes down at (22.5, 10) to the right leg.
    shackle.arcTo(QRectF(9.5, 3.5, 13, 13), 180, -180);
    shackle.lineTo(22.5, 15);
    p.drawPath(shackle);
    p.setPen(stroke(c.ink, 1.8));
    p.setBrush(c.accent);
    p.drawRoundedRect(QRectF(5, 14, 22, 15), 2.5, 2.5);
    p.setPen(Qt::NoPen);
    p.setBrush(c.paper);
    p.drawEllipse(QPointF(16, 20), 2.4, 2.4);
    p.drawRect(QRectF(15, 20, 2, 5));
}

// The logo mark on a size x size square: traces and a first-break curve on a blue tile.
void drawLogoMark(QPainter &p, qreal size)
{
    // The 32-unit grid is scaled to size. The painter is restored afterwards, so callers such as
    // renderWelcome keep their own transform, opacity, pen and brush.
    p.save();
    p.scale(size / 32.0, size / 32.0);
    QLinearGradient tile(0, 0, 32, 32);
    tile.setColorAt(0, QColor(0x2f, 0x6f, 0xc4));
    tile.setColorAt(1, QColor(0x16, 0x33, 0x63));
    p.setPen(Qt::NoPen);
    p.setBrush(tile);
    p.drawRoundedRect(QRectF(1, 1, 30, 30), 7, 7);
    // Only ink and accent are set, since wiggle and firstBreak read no other palette colour.
    const Palette white{QColor(0xff, 0xff, 0xff), QColor(0xff, 0x9a, 0x2e), QColor(), QColor()};
    // Quiet above the first breaks, as on a real shot.
    for (int i = 0; i < 4; ++i) {
        const qreal x = 7.0 + 6.0 * i;
        wiggle(p, white, x, breakTime(x, 15.5, 8.5, 0.75) - 0.5, 28, 2.8, 0.25);
    }
    firstBreak(p, white, 4, 28, 15.5, 8.5, 0.75, 3.0);
    p.restore();
}

QImage canvas(int width, int height)
{
    // The transparent fill is needed because a new QImage's pixels are uninitialised.
    QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    return image;
}

QImage renderIcon(const Drawing &draw, int state, int size)
{
    QImage image = canvas(size, size);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    // Sizes 16, 24 and 32 give scales of 0.5, 0.75 and 1 on the shared 32-unit grid.
    p.scale(size / 32.0, size / 32.0);
    draw(p, paletteFor(state));
    return image;
}

QImage renderLogo(int size)
{
    QImage image = canvas(size, size);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    drawLogoMark(p, size);
    return image;
}

QFont wordmarkFont(qreal pixels)
{
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setBold(true);
    font.setPixelSize(qRound(pixels));
    return font;
}

// The mark over the name, on a transparent width x (1.3 width) picture.
QImage renderLogoWithName(int width)
{
    // The height is the integer width·13/10: 200 gives 260 and 100 gives 130, matching the two
    // file names. The name's text box fills the band from y = width to 1.3 width, below the mark.
    QImage image = canvas(width, width * 13 / 10);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    drawLogoMark(p, width);
    p.setFont(wordmarkFont(width * 0.22));
    p.setPen(QColor(0x1d, 0x3f, 0x72));
    p.drawText(QRectF(0, width, width, width * 0.3), Qt::AlignCenter, QStringLiteral("Pellow"));
    return image;
}

QImage renderWelcome()
{
    const int width = 530;
    const int height = 358;
    // No transparent fill is needed here, because the gradient covers every pixel.
    QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    QLinearGradient sky(0, 0, width, height);
    sky.setColorAt(0, QColor(0x1f, 0x4f, 0x93));
    sky.setColorAt(1, QColor(0x0e, 0x22, 0x45));
    p.fillRect(image.rect(), sky);

    // A faint gather across the picture, with its first breaks.
    p.save();
    p.setOpacity(0.18);
    const Palette faint{QColor(0xff, 0xff, 0xff), QColor(0xff, 0x9a, 0x2e), QColor(), QColor()};
    const qreal apexX = width * 0.62;
    const qreal apexY = 60;
    const qreal slope = 0.42;
    // The 24 traces sit 22 units apart and span x = 12 to 518, each starting on the hyperbola. The
    // first, at x = 12 with apex x at 328.6, begins near y = sqrt(60² + 132.97²) ≈ 145.9.
    for (int i = 0; i < 24; ++i) {
        const qreal x = 12 + i * 22.0;
        wiggle(p, faint, x, breakTime(x, apexX, apexY, slope), height - 6, 7.0, 0.25);
    }
    p.restore();
    p.save();
    // The curve gets its own, much stronger opacity than the faint traces.
    p.setOpacity(0.85);
    firstBreak(p, faint, 0, width, apexX, apexY, slope, 4.0);
    p.restore();

    p.save();
    // The mark covers x 40..136, and the name begins at 152, 16 pixels to its right.
    p.translate(40, 190);
    drawLogoMark(p, 96);
    p.restore();
    p.setPen(QColor(0xff, 0xff, 0xff));
    p.setFont(wordmarkFont(54));
    p.drawText(QRectF(152, 190, 360, 64), Qt::AlignLeft | Qt::AlignVCenter,
               QStringLiteral("Pellow"));
    QFont small(QStringLiteral("DejaVu Sans"));
    small.setPixelSize(16);
    p.setFont(small);
    p.setPen(QColor(0xdc, 0xe8, 0xf8));
    p.drawText(QRectF(154, 250, 360, 24), Qt::AlignLeft | Qt::AlignVCenter,
               QStringLiteral("First breaks of land and shallow seismic"));
    return image;
}

// Station-map symbols, 16 x 16, drawn in one dark colour.
QImage renderSymbol(const std::function<void(QPainter &)> &draw)
{
    QImage image = canvas(16, 16);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    draw(p);
    return image;
}

QPolygonF regularPolygon(QPointF centre, qreal radius, int corners, qreal startDegrees,
                         qreal innerRadius = 0)
{
    QPolygonF polygon;
    // With an inner radius, the points alternate between outer and inner, giving 2 × corners
    // points for a star. For example, a 5-corner star has 10 points 36 degrees apart. Angles are
    // in degrees with y pointing down, so -90 puts the first point straight up.
    const int points = innerRadius > 0 ? corners * 2 : corners;
    for (int i = 0; i < points; ++i) {
        const qreal a = qDegreesToRadians(startDegrees + 360.0 * i / points);
        const qreal r = (innerRadius > 0 && i % 2) ? innerRadius : radius;
        polygon << centre + QPointF(r * qCos(a), r * qSin(a));
    }
    return polygon;
}

std::map<QString, QImage> symbols()
{
    const QColor ink(0x2e, 0x2e, 0x2e);
    const QPen line = stroke(ink, 2.0);
    const QPointF centre(8, 8);
    std::map<QString, QImage> images;
    // Each entry is keyed by its output file name. The lambdas capture by reference, but each runs
    // at once inside renderSymbol.
    images[QStringLiteral("xcross.png")] = renderSymbol([&](QPainter &p) {
        p.setPen(line);
        p.drawLine(QPointF(3, 3), QPointF(13, 13));
        p.drawLine(QPointF(13, 3), QPointF(3, 13));
    });
    images[QStringLiteral("cross.png")] = renderSymbol([&](QPainter &p) {
        p.setPen(line);
        p.drawLine(QPointF(8, 2), QPointF(8, 14));
        p.drawLine(QPointF(2, 8), QPointF(14, 8));
    });
    images[QStringLiteral("star.png")] = renderSymbol([&](QPainter &p) {
        p.setPen(Qt::NoPen);
        p.setBrush(ink);
        // With radius 7.2, the star reaches from y 1.4 at the top to about 14.4 at its two lower
        // tips, which is why its centre sits below 8.
        p.drawPolygon(regularPolygon(QPointF(8, 8.6), 7.2, 5, -90, 3.0));
    });
    images[QStringLiteral("triangle.png")] = renderSymbol([&](QPainter &p) {
        p.setPen(Qt::NoPen);
        p.setBrush(ink);
        // The apex is at y 2.7 and the base at 9.3 + 6.6·sin 30° = 12.6.
        p.drawPolygon(regularPolygon(QPointF(8, 9.3), 6.6, 3, -90));
    });
    images[QStringLiteral("dtriangle.png")] = renderSymbol([&](QPainter &p) {
        p.setPen(Qt::NoPen);
        p.setBrush(ink);
        p.drawPolygon(regularPolygon(QPointF(8, 6.7), 6.6, 3, 90));
    });
    images[QStringLiteral("diamond.png")] = renderSymbol([&](QPainter &p) {
        p.setPen(Qt::NoPen);
        p.setBrush(ink);
        p.drawPolygon(regularPolygon(centre, 6.8, 4, -90));
    });
    return images;
}

// The face of the move-up and move-down buttons, used as their border image.
QImage renderArrowButton(bool up)
{
    const int width = 31;
    const int height = 24;
    QImage image = canvas(width, height);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient face(0, 0, 0, height);
    face.setColorAt(0, QColor(0xfb, 0xfc, 0xfe));
    face.setColorAt(1, QColor(0xdf, 0xe7, 0xf2));
    p.setPen(QPen(QColor(0x8f, 0xa3, 0xbf), 1.0));
    p.setBrush(face);
    // The half-pixel offset puts the 1-pixel border on pixel centres, so it stays sharp.
    p.drawRoundedRect(QRectF(0.5, 0.5, width - 1, height - 1), 4, 4);
    const Palette c = paletteFor(1);
    const qreal mid = width / 2.0;
    if (up)
        arrow(p, c.ink, QPointF(mid, 19), QPointF(mid, 5.5), 2.6, 5.0);
    else
        arrow(p, c.ink, QPointF(mid, 5), QPointF(mid, 18.5), 2.6, 5.0);
    return image;
}

QByteArray pngBytes(const QImage &image)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// An icon file whose images are stored as PNG, which every reader of the format accepts.
QByteArray icoBytes(const QList<int> &sizes)
{
    // An icon file is a header (reserved 0, type 1 for icons, and the image count), then 16 bytes
    // per directory entry, then the PNG data. With the 7 sizes passed from main, the first image
    // starts at 6 + 16·7 = 118.
    QByteArray header;
    QByteArray entries;
    QByteArray images;
    auto put16 = [](QByteArray &out, quint16 v) {
        const quint16 le = qToLittleEndian(v);
        out.append(reinterpret_cast<const char *>(&le), 2);
    };
    auto put32 = [](QByteArray &out, quint32 v) {
        const quint32 le = qToLittleEndian(v);
        out.append(reinterpret_cast<const char *>(&le), 4);
    };
    put16(header, 0);
    put16(header, 1);
    put16(header, quint16(sizes.size()));
    const int dataStart = 6 + 16 * sizes.size();
    for (int size : sizes) {
        const QByteArray png = pngBytes(renderLogo(size));
        // The width and height bytes hold 0 for 256 pixels, since a byte cannot hold 256. They are
        // followed by colour count 0, reserved 0, 1 plane and 32 bits per pixel.
        entries.append(char(size >= 256 ? 0 : size));
        entries.append(char(size >= 256 ? 0 : size));
        entries.append(char(0));
        entries.append(char(0));
        put16(entries, 1);
        put16(entries, 32);
        put32(entries, quint32(png.size()));
        // The offset counts from the start of the file: the data section start plus the bytes of
        // images already appended.
        put32(entries, quint32(dataStart + images.size()));
        images.append(png);
    }
    return header + entries + images;
}

bool writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    // A short write is treated as a failure, just like a failed open.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size()) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
        return false;
    }
    return true;
}

// One tool icon: the word that begins its file names and the function that draws it on the 32-unit
// grid.
struct Icon
{
    QString word;
    Drawing draw;
    bool capitalX; // the program spells this icon's sizes "24X24"
};

} // namespace

int main(int argc, char **argv)
{
    // The offscreen platform is used unless the caller picked one, so the generator runs without a
    // display. A QGuiApplication must exist before fonts and text can be drawn.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    // The argument count is checked after the application is built, because QGuiApplication
    // removes the Qt options it recognises from argc and argv.
    if (argc != 2) {
        std::fprintf(stderr, "usage: KvImageGen <resources folder>\n");
        return 2;
    }
    const QDir resources(QString::fromLocal8Bit(argv[1]));
    const QString folder = resources.filePath(QStringLiteral("images"));

    const QList<Icon> icons = {
        {QStringLiteral("Open_folder"), drawOpenFolder, true},
        {QStringLiteral("calibrate"), drawCalibrate, false},
        {QStringLiteral("camera"), drawCamera, false},
        {QStringLiteral("edit"), drawEdit, false},
        {QStringLiteral("editfb"), drawEditFb, false},
        {QStringLiteral("encrypt"), drawEncrypt, false},
        {QStringLiteral("export"), drawExport, false},
        {QStringLiteral("fbbrowser"), drawFbBrowser, false},
        {QStringLiteral("merge1"), drawMerge, false},
        {QStringLiteral("pick"), drawPick, false},
        {QStringLiteral("pick_stamp"), drawPickStamp, true},
        {QStringLiteral("remotepick"), drawRemotePick, false},
        {QStringLiteral("save"), drawSave, false},
        {QStringLiteral("save_as"), drawSaveAs, false},
        {QStringLiteral("segy_out"), drawSegyOut, true},
        {QStringLiteral("seisimport"), drawSeisImport, false},
        {QStringLiteral("selection"), drawSelection, false},
        {QStringLiteral("setting"), drawSetting, false},
        {QStringLiteral("view_segy"), drawViewSegy, false},
    };

    // A std::map keeps names sorted by QString comparison, so files are written and listed in the
    // qrc in that order, capitals first. A repeated name would replace the earlier image.
    std::map<QString, QByteArray> files;
    for (const Icon &icon : icons) {
        for (int size : {16, 24, 32}) {
            const QString dims = QString::number(size) + QLatin1Char(icon.capitalX ? 'X' : 'x')
                                 + QString::number(size);
            for (int state : {0, 1, 2}) {
                // This produces names such as save_1_24x24.png or Open_folder_0_16X16.png: the
                // word, then the state, then the size.
                const QString name = QStringLiteral("%1_%2_%3.png").arg(icon.word).arg(state).arg(dims);
                files[name] = pngBytes(renderIcon(icon.draw, state, size));
            }
        }
    }
    for (const auto &symbol : symbols())
        files[symbol.first] = pngBytes(symbol.second);
    files[QStringLiteral("arrow_up.png")] = pngBytes(renderArrowButton(true));
    files[QStringLiteral("arrow_down.png")] = pngBytes(renderArrowButton(false));
    files[QStringLiteral("welcome.png")] = pngBytes(renderWelcome());
    files[QStringLiteral("Pellow_logo_200x260_trans.png")] = pngBytes(renderLogoWithName(200));
    files[QStringLiteral("Pellow_logo_100x130_trans.png")] = pngBytes(renderLogoWithName(100));
    files[QStringLiteral("logo.ico")] = icoBytes({16, 24, 32, 48, 64, 128, 256});
    // The window icon of message boxes: the icon file's smallest entry.
    files[QStringLiteral("logo_16x16.png")] = pngBytes(renderLogo(16));

    // mkpath creates the images folder and any missing parent folders before writing.
    QDir().mkpath(folder);
    QString qrc;
    QTextStream out(&qrc);
    // With this prefix, each image is reachable as :/resource/images/<name>.
    out << "<RCC>\n  <qresource prefix=\"/resource\">\n";
    // The loop stops at the first file that cannot be written, leaving earlier images in place and
    // writing no new qrc.
    for (const auto &file : files) {
        if (!writeFile(QDir(folder).filePath(file.first), file.second))
            return 1;
        out << "    <file>images/" << file.first << "</file>\n";
    }
    out << "  </qresource>\n</RCC>\n";
    // flush moves the stream's buffered text into qrc before it is encoded.
    out.flush();
    if (!writeFile(resources.filePath(QStringLiteral("KvResources.qrc")), qrc.toUtf8()))
        return 1;
    // The count is 184: 19 icons × 3 sizes × 3 states make 171, plus 6 symbols, 2 arrow faces, the
    // welcome picture, 2 named logos, the icon file and the 16-pixel logo.
    std::printf("wrote %zu images\n", files.size());
    return 0;
}
