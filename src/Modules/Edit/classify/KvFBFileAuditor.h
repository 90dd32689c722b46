#ifndef KVFBFILEAUDITOR_H
#define KVFBFILEAUDITOR_H

#include <QScopedPointer>
#include <QThread>
#include <QVector>

class KvFBFileAuditorPrivate;

//! Reads a first-break file once and collects the time error |t - m| of every record whose
//! status is below 4 (t the first-break time, m the model first-break time, both in ms);
//! records of status 4 and above, and records whose error is not a finite number, count as
//! excluded. The errors end sorted ascending, for counting by binary search.
//!
//! audit() works in the calling thread; startAudit() runs the same pass on the auditor's
//! thread with progress, 0 first and 100 last. The results may be read only while no run is
//! going on. The record count is taken from the file size once, at construction; a file
//! that is shorter by the time it is read gives the whole records it still holds.
class KvFBFileAuditor : public QThread
{
    Q_OBJECT

public:
    //! Counts the records of \a fileName: (size - 16) / 84, 0 when it cannot be opened.
    explicit KvFBFileAuditor(const QString &fileName, QObject *parent = nullptr);
    //! Stops a run and waits for it.
    ~KvFBFileAuditor() override;

    //! The audit in the calling thread, without signals; a run going on is stopped first.
    void audit();
    //! Stops a run that is going on, resets the results and audits on the thread.
    void startAudit();

    int recordCount() const;
    int excludedCount() const;
    //! The mean of the time errors; 0 without any.
    float meanTimeError() const;
    const QVector<float> &timeErrors() const;

signals:
    //! The progress in percent.
    void progress(int value);
    //! The record reached and the record count; (100, 100) at the end.
    void progress(int numGenerated, int numToGenerate);

public slots:
    //! Ends a run before its next record and waits for the thread; the errors read so far
    //! are kept, averaged and sorted.
    void stop();

protected:
    void run() override;

private:
    QScopedPointer<KvFBFileAuditorPrivate> d;
};

#endif
