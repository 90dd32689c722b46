#ifndef KVFBFILEPARSER_H
#define KVFBFILEPARSER_H

#include "KvAuxiliaryFileParser.h"
#include "KvFBDefine.h"
#include "KvFBHeader.h"
#include "KvFitDisplayDefine.h"

#include <QPolygonF>

class QThread;

//! Reads and edits one first-break file (see KvFBRecord) for the first-break edit view.
//!
//! Edits never go straight into the file: the first one copies it into a working copy in the
//! per-user temporary folder, every read and write then uses that copy, and sync() writes
//! the changed records (and a changed header) back in place. A status copy of the working copy
//! can be saved and put back. A file that opens only read-only is read, but not edited: the
//! first attempt says so in a message box.
//!
//! The view operations (indexCount, fbIndexes, traceHeaders and the FFID ones) show either all
//! records or only the error first breaks (status 2 or 3), as errorfb_selection of the
//! fitting display settings chooses; the record operations take indexes in the file.
//!
//! GUI thread, but for a worker that holds the working copy (reserveWorkingCopy): the delete
//! job of deleteTotalErrorFBs() holds it from its start to its end. While a worker holds it,
//! every call of another thread that would read or write the working copy, its change marks
//! or its error list refuses (returns false, nothing or an empty value, writes nothing), so
//! that a timer's save or a repaint during the worker's progress dialog cannot race it.
class KVBASE_EXPORT KvFBFileParser : public KvAuxiliaryFileParser
{
    Q_OBJECT

public:
    explicit KvFBFileParser(const QString &fileName);
    //! Stops the delete job; the working and status copies disappear with the parser.
    ~KvFBFileParser() override;

    //! The header's polarity as read when the file name was set; 1 without a readable one.
    int polarity() const;
    //! The header of the working copy or the file; all zero when there is none.
    KvFBHeader fbHeader() const;
    //! Writes the header into the working copy, which sync() carries into the file; into the
    //! file itself while there is no working copy.
    bool setFBHeader(const KvFBHeader &header);
    //! Records of the file on disk; 0 without a file. To the holding worker, the count when
    //! the working copy was reserved.
    int totalFirstBreak() const;
    //! The working copy, or null (also to other threads while a worker holds it).
    QFile *temporaryFile() const;

    //! Hands the working copy to \a worker, a thread about to be started, until it calls
    //! releaseWorkingCopy(). Call it on the GUI thread before the start, so that no save of
    //! the GUI thread can come between. False when another worker holds it already.
    bool reserveWorkingCopy(QThread *worker);
    //! Gives the working copy back. The worker calls it when it is done with the copy and
    //! before it announces its end (dataChanged(), its last progress), so that what the GUI
    //! thread does on that announcement finds the copy free.
    void releaseWorkingCopy();
    //! True while a worker other than the calling thread holds the working copy.
    bool isBusy() const;

    const KvFitDisplayDefine &fitDisplayDefine() const;
    void setFitDisplayDefine(const KvFitDisplayDefine &define);

    //! Copies what the parser shows (the working copy with its unsynced edits, or the file) to
    //! \a path under a modal "Save FB as" progress dialog. The copy goes to a new file beside
    //! \a path that takes its place only when complete, so a cancelled or failed export
    //! leaves an earlier file of that name as it was. False when cancelled or failed.
    bool exportToFile(const QString &path);

    //! Fills \a record from record \a index; false when there is no such record. The
    //! identity's coor_scalar is left as it was.
    bool getFirstBreakInfo(int index, KvFBDefine &record) const;
    //! Empties \a records and appends up to \a count records from \a first on, as far as there
    //! are records; coor_scalar 0.
    void getFBInfoBlock(int first, int count, QVector<KvFBDefine> &records) const;
    //! Writes \a record as record \a index of the working copy (made first) and marks it
    //! changed. False, and nothing marked, when there is no such record or no working copy; a
    //! record that the file held when opened but lost since counts as an edit not kept.
    bool setFirstBreakInfo(int index, const KvFBDefine &record);
    //! Makes the working copy when there is none; false when there is none afterwards.
    bool touch();
    //! (offset, first-break time) of every record, in file order.
    QPolygonF fromFBInfos() const;

    //! Whether a record or the header changed since the last sync, or an edit was not kept;
    //! true while a worker holds the working copy, whose records it may be marking.
    bool hasChanged() const;
    //! One past the last record edited since the last sync, kept or not; 0 without edits.
    int editedRecords() const;
    //! Marks every record changed.
    void setChangeAll();
    //! Writes the changed records and header into the file. False, keeping every mark, when
    //! there is nothing to write, a read, write or flush fails, or the file now ends before
    //! editedRecords() (then nothing is written).
    bool sync();
    //! Keeps a copy of the working copy as the status copy. False when there is no working
    //! copy or the copy fails; the working copy, its edits and an earlier status copy stay.
    bool saveStatus();
    //! Puts the status copy in the working copy's place; every record counts as changed.
    //! Emits dataChanged(), but for the worker that holds the working copy, which announces
    //! the change itself once it has released the copy.
    void restoreStatus();
    //! Drops the status copy.
    void clearStatus();

    //! File indexes of the error first breaks, ascending; collected on first use.
    const QVector<int> &errorFBIndices() const;
    //! Collects the error list again.
    void touchErrorIndex();
    //! Starts the job that turns every status 2 into status 3 with first-break time 0, in the
    //! working copy, and marks those records changed; returns at once. Progress as
    //! progress(int) and fProgress(float), 100 last, also when stopped. False, starting
    //! nothing, while another worker holds the working copy.
    bool deleteTotalErrorFBs();

    //! Records shown: error first breaks or all records.
    int indexCount() const override;
    //! File indexes of the shown records \a first to \a first + \a count - 1.
    QVector<int> fbIndexes(int first, int count) const;
    //! Identities (ffid, channel_no, offset, trace_no) of up to \a count shown records.
    QVector<KvTraceIdHeader> traceHeaders(int first, int count) const override;
    //! The first shown position of \a ffid, -1 when none; from the FFID cache of the file on
    //! disk, built on first use under a modal progress dialog.
    int ffidAt(int ffid) const override;
    //! The FFIDs of the shown records, one a run, in file order.
    QVector<int> ffids() const override;
    QVector2D ffidRange() const override;

signals:
    void progress(int value);
    void fProgress(float value);

public slots:
    //! Stops the delete job and waits for it.
    void stopSyncJobs();

protected:
    //! Drops the copies, the marks, the error list and the FFID caches of the former file.
    void fileNameChanged() override;

private:
    class KvFBFileParserPrivate;
    KvFBFileParserPrivate *d;
};

#endif
