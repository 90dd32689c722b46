/*
 * Maps a first-break status to the pen and symbol that mark it. A fixed table holds statuses 0 to
 * 4; `styleOf` sends any other value to status 0's style.
 */
#include "KvFBStyle.h"

namespace {

struct Style
{
    QPen pen;
    QwtSymbol::Style symbol;
};

QPen statusPen(const QColor &colour, qreal width)
{
    return QPen(QBrush(colour), width, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin);
}

const Style &styleOf(int status)
{
    static const Style styles[] = {
        {statusPen(Qt::green, 1), QwtSymbol::Star1},
        {statusPen(QColor(150, 0, 255), 1), QwtSymbol::Star1},
        {statusPen(Qt::red, 1), QwtSymbol::Star1},
        {statusPen(Qt::red, 1), QwtSymbol::Star1},
        {statusPen(Qt::red, 2), QwtSymbol::XCross},
    };
    constexpr int count = int(sizeof styles / sizeof styles[0]);
    // Example: status 7 or -1 gives index 0, the green star.
    return styles[status >= 0 && status < count ? status : 0];
}

} // namespace

QPen KvFBStyle::pen(int status)
{
    return styleOf(status).pen;
}

QwtSymbol::Style KvFBStyle::symbol(int status)
{
    return styleOf(status).symbol;
}
