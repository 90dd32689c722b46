/*
 * Helpers for widgets, item models and geometry: item and sequence builders, a data-to-widget
 * transform, lookup of the visible main window, centring, and file-name checks. Their warnings go
 * through a local warn that stays silent until the library is initialised.
 */
#include "KvBaseUtilWindow.h"

#include "KvBaseUtilStartup.h"
#include "KvMessageBox.h"

#include <QApplication>
#include <QFile>
#include <QRect>
#include <QRectF>
#include <QScreen>
#include <QStandardItem>
#include <QWidget>

#include <numeric>

namespace {

void warn(QWidget *parent, const QString &text)
{
    if (KvBaseUtil::isInitialized())
        KvMessageBox::warning(parent, QObject::tr("Warning"), text, QMessageBox::Ok);
}

} // namespace

QStandardItem *KvBaseUtil::generateItem(int value)
{
    return new QStandardItem(QString::number(value));
}

QStandardItem *KvBaseUtil::generateItem(float value, int precision)
{
    // The sign of precision is dropped: -2 and 2 both give two decimals, so 1.5f becomes "1.50".
    const int decimals = precision < 0 ? -precision : precision;
    return new QStandardItem(QString::number(value, 'f', decimals));
}

QVector<int> KvBaseUtil::generateSequence(int start, int count)
{
    // A negative count gives an empty vector; start 5 with count 3 gives 5, 6, 7.
    QVector<int> sequence(qMax(0, count));
    std::iota(sequence.begin(), sequence.end(), start);
    return sequence;
}

QTransform KvBaseUtil::generateTrans(const QRectF &data, const QRect &widget)
{
    QTransform transform;
    // Translate, scale, translate: with data x from 10 to 20 and a widget 100 wide at left 0, x 15
    // maps to 50; the data's top goes to the widget's top, unflipped.
    transform *= QTransform::fromTranslate(-data.left(), -data.top());
    transform *= QTransform::fromScale(widget.width() / data.width(),
                                       widget.height() / data.height());
    transform *= QTransform::fromTranslate(widget.left(), widget.top());
    return transform;
}

bool KvBaseUtil::hasProperty(QObject *object, const QString &name)
{
    // Static and dynamic properties both count; a null object gives false.
    return object && object->property(name.toLocal8Bit().constData()).isValid();
}

QWidget *KvBaseUtil::topWidget()
{
    if (!isInitialized())
        return nullptr;
    const QWidgetList widgets = QApplication::topLevelWidgets();
    for (QWidget *widget : widgets) {
        // Only a visible top-level widget named "KvQuillon" counts, and the first one in Qt's list
        // wins.
        if (!widget->isHidden() && widget->objectName() == QLatin1String("KvQuillon"))
            return widget;
    }
    return nullptr;
}

void KvBaseUtil::screenCenterAligned(QWidget *widget)
{
    targetCenterAligned(widget, nullptr);
}

void KvBaseUtil::targetCenterAligned(QWidget *widget, QWidget *target)
{
    if (!widget)
        return;
    if (target) {
        // The offset is in target's coordinates and mapToGlobal turns it into a global point; a
        // widget larger than target gets a negative offset.
        const QPoint offset((target->width() - widget->width()) / 2,
                            (target->height() - widget->height()) / 2);
        widget->move(target->mapToGlobal(offset));
        return;
    }
    const QScreen *screen = QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QRect area = screen->geometry();
    widget->move(area.topLeft() + QPoint((area.width() - widget->width()) / 2,
                                         (area.height() - widget->height()) / 2));
}

int KvBaseUtil::filenameCheck(const QString &fileName, QWidget *parent)
{
    // -1 for an empty name, 0 when the file exists, 1 when it does not; without a parent no
    // warning is shown.
    const int code = fileName.isEmpty() ? -1 : (QFile::exists(fileName) ? 0 : 1);
    if (code != 0 && parent)
        warn(parent, code < 0 ? QObject::tr("Filename is EMPTY!")
                              : QObject::tr("%1 is NOT EXIST!").arg(fileName));
    return code;
}

void KvBaseUtil::warningFileCannotOpened(const QString &fileName, QWidget *parent)
{
    warn(parent, QObject::tr("%1 cannot be opened!").arg(fileName));
}

void KvBaseUtil::warningFileNoExists(const QString &fileName, QWidget *parent)
{
    warn(parent, QObject::tr("Cannot found %1!").arg(fileName));
}
