#ifndef PICKWRITERJOB_H
#define PICKWRITERJOB_H

#include "PickWriterColumn.h"
#include "PickWriterSettings.h"
#include "ToolJob.h"

#include <QStringList>
#include <QVector>

#include <memory>

class OryxFileMapping;
class PickWriterLine;
class QFile;

//! The first-break text export: each first-break file of the settings becomes a column text,
//! its title line and one line per record, written whole or not at all (a stop or a failed
//! write keeps an older file of that name). Every step goes to the log "FBtoText".
class PickWriterJob : public ToolJob
{
    Q_OBJECT

public:
    //! Copies both; names the task after the first input.
    PickWriterJob(const QStringList &selKeys, const PickWriterSettings &settings,
                  QObject *parent = nullptr);
    ~PickWriterJob() override;

    QString logName() const override;

    const QVector<PickWriterColumn> &columns() const { return m_columns; }

    //! Files of at least this many records report "__10%" to "__100%".
    static constexpr qint64 ProgressLineRecords = 2000000;
    //! Records that one thread formats at a time; the stop is seen between batches of a
    //! block for each thread.
    static constexpr qint64 BlockRecords = 4096;

protected:
    //! True in every case, also after a stop; the stop alone ends the job Aborted.
    bool doWork(const std::atomic<bool> &stop) override;
    void handleResults(int failed) override;

private:
    void writeReport();
    //! One input; false when the stop ended it.
    bool exportFile(int index, const PickWriterLine &line, const std::atomic<bool> &stop);
    //! Reports the header of an open input and maps its whole records: \a count of them in
    //! \a records (none when there are none). False, the input skipped, when they cannot be
    //! read.
    bool mapRecords(QFile &input, qint64 &count, std::unique_ptr<OryxFileMapping> &records);
    //! The title and \a count records into the locked output; false when the stop ended it.
    //! An input that loses records while they are written skips its card.
    bool writeText(const QString &output, const PickWriterLine &line,
                   const OryxFileMapping *records, qint64 count, const std::atomic<bool> &stop);
    //! The error line and the skip line of an input that cannot be read or written.
    void skip(const QString &error);

    QStringList m_selKeys;
    PickWriterSettings m_settings;
    QVector<PickWriterColumn> m_columns;
};

#endif
