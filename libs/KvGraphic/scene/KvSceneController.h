#ifndef KVSCENECONTROLLER_H
#define KVSCENECONTROLLER_H

#include "KvGraphicGlobal.h"

#include "KvAbstractItemController.h"

#include <QPolygonF>
#include <QScopedPointer>
#include <QString>

class QWidget;
class KvAuxiliaryFileParser;
class KvSceneControllerPrivate;
class KvSceneModel;
class KvSegyParser;
struct KvTraceIdHeader;

//! The plot items behind one section view: a screen of wiggle traces of a SEG-Y file and,
//! over a first-break file, its first breaks drawn on top.
//!
//! The scene owns both file parsers. The auxiliary file's suffix chooses its parser: "index"
//! a SEG-Y index file, "fb", "fit" or "cal" (any letter case) a first-break file; any other
//! file leaves the scene without auxiliary parser, showing nothing. The start index is the
//! position, in the auxiliary parser's list of shown records, of the first trace on screen.
//!
//! A first-break file whose first records carry both fitted-time words is shown with the
//! first-break display options: LVL correction, flatten-out, fitted-time marks and the
//! error-only list; a file without them is shown as stored.
//!
//! Changes to first breaks live in the parser's working copy until saveAuxiliaryFile() or
//! doAtExit() writes them. Every file stays as it was when a write fails: the edits are kept
//! and the user is told.
//!
//! The scene owns its views; a plot that shows them must not delete them (KvCanvas does
//! not). GUI thread only.
class KVGRAPHIC_EXPORT KvSceneController : public KvAbstractItemController
{
    Q_OBJECT

public:
    //! Takes over \a model and builds the scene on its files: parsers and slices, with
    //! start index 0 and nothing shown until the first update() or setStartIdx().
    KvSceneController(KvSceneModel *model, const QString &name);
    ~KvSceneController() override;

    KvSegyParser *parser() const;
    //! The index or first-break file parser; null for another file and after doAtExit().
    KvAuxiliaryFileParser *auxiliaryFileParser();

    int startIdx() const;
    //! Moves the first shown trace to \a start, kept within 0 and the larger of
    //! indexCount() and the traces per screen, minus 1; emits nothing.
    void setStartIdx(int start);
    //! The number of records to page through; 0 without auxiliary parser.
    int indexCount() const;

    //! The SEG-Y trace index shown in screen column \a column (from 0, kept within the shown
    //! columns); -1 when nothing is shown.
    int traceIdxAt(int column);
    //! The first-break record index shown in that column; -1 without first breaks.
    int fbIdxAt(int column);
    //! The identity of the SEG-Y trace \a trace (as traceIdxAt() gives it).
    bool getTraceHeaderAt(int trace, KvTraceIdHeader &header);

    //! Whether the first-break marks are shown; false without first breaks.
    bool fbVisible() const;
    //! Shows or hides every first-break mark; shown fitted-time marks stay.
    void setFBVisible(bool visible);

    //! Turns a picker's polygon, in plot coordinates (x the screen column from 1, y the
    //! displayed time in ms), into first-break changes: \a mode 0 picks each column the
    //! polygon crosses (a click: the column of the point) at the largest sample near the
    //! time, mode 1 deletes the first breaks of the crossed columns, mode 3 those of every
    //! column. Picks and deletions both need the amplitude search of the editing library
    //! "OryxEdit"; while it is not loaded nothing changes.
    void picking(const QPolygonF &polygon, int mode);

    //! Writes the first-break changes: in place for an empty \a path or one naming the
    //! parser's file, else into a copy under \a path, which the scene then works on.
    //!
    //! A new name is first locked in the file-lock table; when another view or process
    //! holds it, nothing is written and the user is told. The old name's lock is given back
    //! only once the copy is complete, and changeAuxiliaryFile() announces the new name. A
    //! failed write keeps the file name, its lock and every edit, and is reported. True when
    //! the changes are in the file (or there were none); always true for an index file.
    bool saveAuxiliaryFile(const QString &path);

    //! The last call before the scene goes: asks whether to save changed first breaks
    //! (with \a parent), writes them on Save, then drops the auxiliary parser. When the
    //! write fails the user is told, the parser stays with every edit, and the result is
    //! false: the view must then stay open.
    bool doAtExit(QWidget *parent);

    //! The view of the scene, made on first use with the title "scene"; owned.
    KvAbstractItemView *itemView() override;

public slots:
    //! Re-applies the first-break display options and reads the first breaks again, after
    //! the parser deleted every erroneous first break.
    void slotDeleteTotalErrorFBs();

    //! Refreshes the shown traces and first breaks, then replots.
    void update() override;

    //! Keeps the start index on a screen of the first-break list, refreshes, and announces
    //! the trace count and the start index; replots.
    void slotIndexChanged() override;

signals:
    //! The start index that the view should show.
    void specifyStartIndex(int start);
    //! The number of records to page through changed.
    void traceCountChanged();
    //! The first-break file now lives under \a path.
    void changeAuxiliaryFile(const QString &path);

protected:
    //! Applies the first-break display options, then what the base does.
    void fitDisplayDefineChanged() override;

private slots:
    void slotTraceCountChanged();

private:
    QScopedPointer<KvSceneControllerPrivate> d;
};

#endif
