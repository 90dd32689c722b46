#ifndef KVEDITFBVIEWCONTROLLER_H
#define KVEDITFBVIEWCONTROLLER_H

#include "KvSectionViewController.h"

#include <QScopedPointer>
#include <QString>

class QCloseEvent;
class QPolygon;
class KvSegyParser;

//! The view in which the first breaks of one first-break file are edited against the traces
//! of one SEG-Y file. The first breaks are drawn over the traces; while editing is on
//! (pick_editable of the fit-display define) a left-button selection picks them, snapped to
//! the largest sample by the editing library "OryxEdit", and a middle-button selection
//! deletes them. Ctrl+4, Ctrl+D and Ctrl+T show or hide, delete and pick the first breaks
//! of the screen; over a ".cal" file the context menu also deletes every error first break
//! of the file. Edits live in the parser's working copy until save() writes them.
//!
//! The view takes over the lock that the edit setting dialog took on the first-break file,
//! moves it with a save under another name and gives it back when it is destroyed. When its
//! window is asked to close with unsaved edits it asks whether to save them, and stays open
//! when the chosen save fails. GUI thread only.
class KvEditFBViewController : public KvSectionViewController
{
    Q_OBJECT
    Q_PROPERTY(QString FBFile READ fbFile)
    Q_PROPERTY(QString SegyFile READ segyFile)
    Q_PROPERTY(bool FBVisible READ fbVisible WRITE setFBVisible)

public:
    //! Builds the scene of \a fb over \a segy and shows its first screen. A SEG-Y file
    //! without a whole trace, or a first-break file that cannot be edited (another suffix
    //! than "fb", "fit" or "cal", no whole record), still gives a view, after a warning.
    KvEditFBViewController(const QString &fb, const QString &segy);
    //! Asks about unsaved edits (when the window did not already) and gives the lock back.
    ~KvEditFBViewController() override;

    //! The first-break file: as given, then the name it was last saved under.
    QString fbFile() const;
    QString segyFile() const;
    //! Whether the first breaks are drawn; true without scene.
    bool fbVisible() const;
    void setFBVisible(bool visible);
    //! The scene's SEG-Y parser; null without scene.
    KvSegyParser *segyParser() const;

    //! Writes the edits: in place for an empty \a filename or the file's own name, else into
    //! a copy under \a filename, which the view then works on. Failures are reported by the
    //! scene. While a worker uses the parser's working copy, nothing is written and nothing
    //! is said: the edits stay for the next save.
    Q_INVOKABLE void save(const QString &filename = QString());

    //! "EditFB: <first-break file>"; the title of the window and of the task.
    QString description() const override;
    //! Ctrl+4, Ctrl+D and Ctrl+T (Ctrl among the modifiers), then the base's keys.
    void handleKeyEvent(QKeyEvent *event) override;
    bool saveable() const override;
    bool editable() const override;
    //! Drops the scene, and with it every unsaved edit, without asking.
    void clear() override;

signals:
    //! A canvas selection is about to be applied.
    void editableActive();

public slots:
    //! Editing time ran out: switches editing off when it is on.
    void slotEditableTimeout();

protected:
    void changeEvent(QEvent *event) override;
    //! Asks "Before Exit" about unsaved edits; refuses the close when the chosen save fails.
    void closeEvent(QCloseEvent *event) override;

    KvAuxiliaryFileParser *auxiliaryFileParser() const override;
    int startIdx() const override;
    int indexCount() const override;
    void displayDefineChanged() override;
    //! Gives the define to the scene, switches the canvas pickers and the view's reference
    //! of the editing library with pick_editable, then announces the change (populate()).
    void fitDisplayDefineChanged() override;
    void traceHeaderDefineChanged() override;

protected slots:
    //! Writes the first-break record and the time under the pointer to the information line.
    void slotMoved(const QPointF &pos) override;
    void on_traceSlider_valueChanged(int value) override;
    void slotCanvasContextMenuEvent(const QPoint &pos) override;

private slots:
    void slotAuxiliaryFileChanged(const QString &fileName);
    void slotSelected(const QPolygon &polygon, int type);
    void pickAllFBsDisplayed();
    void deleteAllFBsDisplayed();
    void deleteTotalFBs();

private:
    class KvEditFBViewControllerPrivate;
    QScopedPointer<KvEditFBViewControllerPrivate> d;
};

#endif
