#ifndef KVSTRINGLISTSELECTORWIDGET_H
#define KVSTRINGLISTSELECTORWIDGET_H

#include "KvBaseGlobal.h"

#include <QScopedPointer>
#include <QStringList>
#include <QWidget>

class KvStringListSelectorWidgetPrivate;

//! Two lists side by side, the available strings and the selected ones, with buttons that
//! move the marked strings across and mark everything. The owner fills both and reads
//! them back.
class KVBASE_EXPORT KvStringListSelectorWidget : public QWidget
{
    Q_OBJECT

public:
    explicit KvStringListSelectorWidget(QWidget *parent = nullptr);
    ~KvStringListSelectorWidget() override;

    //! The setters take the strings as they are: duplicates stay.
    void setAvailableStringList(const QStringList &strings);
    QStringList availableStringList() const;
    void setSelectedStringList(const QStringList &strings);
    QStringList selectedStringList() const;

private slots:
    void on_btnAll_clicked(bool checked);
    void on_btnSelect_clicked(bool checked);
    void on_btnDeselect_clicked(bool checked);

private:
    QScopedPointer<KvStringListSelectorWidgetPrivate> d;
};

#endif
