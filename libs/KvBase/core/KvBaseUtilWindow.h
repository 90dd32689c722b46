#ifndef KVBASEUTILWINDOW_H
#define KVBASEUTILWINDOW_H

#include "KvBaseGlobal.h"

#include <QString>
#include <QTransform>
#include <QVector>

class QObject;
class QRect;
class QRectF;
class QStandardItem;
class QWidget;

//! Model, view and window helpers: items and sequences for models, the data-to-widget
//! transform, property tests, the main window, centring and the file warnings. The
//! widget functions belong to the GUI thread; boxes appear only while the library is
//! initialised.
namespace KvBaseUtil {

//! A new item, owned by the caller, showing \a value in decimal.
KVBASE_EXPORT QStandardItem *generateItem(int value);
//! A new item, owned by the caller, showing \a value in fixed-point notation with as many
//! decimals as the magnitude of \a precision.
KVBASE_EXPORT QStandardItem *generateItem(float value, int precision);

//! start, start + 1, ..., start + count - 1; empty when count is 0 or less.
KVBASE_EXPORT QVector<int> generateSequence(int start, int count);

//! Maps \a data onto \a widget: moved to the origin, scaled, then moved to the widget's
//! top-left corner.
KVBASE_EXPORT QTransform generateTrans(const QRectF &data, const QRect &widget);

//! True when \a object is not null and its property \a name (declared or dynamic) is set.
KVBASE_EXPORT bool hasProperty(QObject *object, const QString &name);

//! The shown main window (object name "KvQuillon"); null before init and after finish.
KVBASE_EXPORT QWidget *topWidget();

//! Centres \a widget on the primary screen.
KVBASE_EXPORT void screenCenterAligned(QWidget *widget);
//! Centres \a widget on \a target, or on the primary screen when \a target is null.
KVBASE_EXPORT void targetCenterAligned(QWidget *widget, QWidget *target);

//! 0 when the file exists, -1 when the name is empty, 1 when there is no such file. For -1
//! and 1 a warning is shown when \a parent is given.
KVBASE_EXPORT int filenameCheck(const QString &fileName, QWidget *parent);
KVBASE_EXPORT void warningFileCannotOpened(const QString &fileName, QWidget *parent);
KVBASE_EXPORT void warningFileNoExists(const QString &fileName, QWidget *parent);

} // namespace KvBaseUtil

#endif
