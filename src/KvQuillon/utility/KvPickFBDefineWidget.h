#ifndef KVPICKFBDEFINEWIDGET_H
#define KVPICKFBDEFINEWIDGET_H

#include "KvQuillonGlobal.h"

#include <QScopedPointer>
#include <QWidget>

namespace Ui {
class KvPickFBDefineWidget;
}

//! A form of the automatic first-break picking parameters (the fields of KvPickFBDefine):
//! polarity, processing length, search windows, shots, offset range and thresholds, for
//! embedding in a window. It is not tied to a record: its controls start at their own
//! defaults and its "Default" and "Save" buttons do nothing.
class KVQUILLON_EXPORT KvPickFBDefineWidget : public QWidget
{
    Q_OBJECT

public:
    explicit KvPickFBDefineWidget(QWidget *parent = nullptr);
    ~KvPickFBDefineWidget() override;

private:
    QScopedPointer<Ui::KvPickFBDefineWidget> ui;
};

#endif
