#ifndef KVFFIDSPECIFIER_H
#define KVFFIDSPECIFIER_H

#include "KvGuiGlobal.h"

#include <QDialog>
#include <QScopedPointer>
#include <QVector>

class KvFFIDSpecifierPrivate;

//! The modal dialog "To specified FFID": the FFIDs of a file as entries "<n> > <FFID>" of a
//! combo box, a slider over the same entries and buttons that move by one entry, by a
//! tenth of the entries or to either end.
class KVGUI_EXPORT KvFFIDSpecifier : public QDialog
{
    Q_OBJECT

public:
    //! Lists \a ffids in their order.
    KvFFIDSpecifier(const QVector<int> &ffids, QWidget *parent);
    ~KvFFIDSpecifier() override;

    //! The FFID of the current entry; -1 when there is none.
    int selectedFFID() const;

private slots:
    void on_startBtn_clicked();
    void on_endBtn_clicked();
    void on_pageupBtn_clicked();
    void on_pagedownBtn_clicked();
    void on_previousBtn_clicked();
    void on_nextBtn_clicked();
    void on_ffids_currentIndexChanged(int index);

private:
    QScopedPointer<KvFFIDSpecifierPrivate> d;
};

#endif
