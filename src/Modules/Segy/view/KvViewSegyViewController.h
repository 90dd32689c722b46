#ifndef KVVIEWSEGYVIEWCONTROLLER_H
#define KVVIEWSEGYVIEWCONTROLLER_H

#include "KvSectionViewController.h"

#include <QScopedPointer>
#include <QString>

//! The section view of one SEG-Y file, paged a screen at a time in the order of its index
//! file. It only shows: nothing is edited, saved or written. While the pointer moves over
//! the canvas it writes the header of the trace under it into the main window's
//! information line.
//!
//! The view takes over the lock that "View SEGY" took on the SEG-Y file and gives it back
//! when it is destroyed. GUI thread only.
class KvViewSegyViewController : public KvSectionViewController
{
    Q_OBJECT
    Q_PROPERTY(QString SegyFile READ segyFile)

public:
    //! Builds the scene of \a segyFile, paged by \a indexFile, and shows its first screen.
    KvViewSegyViewController(const QString &segyFile, const QString &indexFile);
    ~KvViewSegyViewController() override;

    //! The SEG-Y file as the view was given it.
    QString segyFile() const;

    //! "ViewSegy: <SEG-Y file>"; the title of the view's window and of its task.
    QString description() const override;
    //! Drops the scene for good: nothing is shown, the slider stays at 0 and the
    //! information line stays empty.
    void clear() override;

protected:
    void changeEvent(QEvent *event) override;

    KvAuxiliaryFileParser *auxiliaryFileParser() const override;
    int startIdx() const override;
    int indexCount() const override;
    //! Hands the view's display define to the scene, then stores it for the project.
    void displayDefineChanged() override;
    //! Reads the header words at the new positions from now on; the index, and so the
    //! shown traces and the FFIDs, stay as they were built.
    void traceHeaderDefineChanged() override;

protected slots:
    void slotMoved(const QPointF &pos) override;
    void on_traceSlider_valueChanged(int value) override;

private:
    class KvViewSegyViewControllerPrivate;
    QScopedPointer<KvViewSegyViewControllerPrivate> d;
};

#endif
