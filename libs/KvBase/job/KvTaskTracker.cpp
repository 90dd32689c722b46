/*
 * Shows a job's report in a text view as it arrives and writes the same lines to the job's log
 * file. The constructor connects the job's three output signals to slots that append plain lines,
 * date-time stamps or two-column tables. It also ties the tracker's lifetime to the job through
 * the job's destroyed signal. The private part holds the form and a guarded pointer to the job,
 * and every slot returns early once that pointer reads null. Only a continuity job gives a log
 * file; for any other job the slots pass a null file.
 */
#include "KvTaskTracker.h"
#include "ui_KvTaskTracker.h"

#include "KvBaseUtilLog.h"
#include "KvContinuityJob.h"

#include <QEvent>
#include <QTextCursor>
#include <QTextTable>
#include <QTextTableFormat>

class KvTaskTracker::KvTaskTrackerPrivate
{
public:
    KvTaskTrackerPrivate(KvTaskTracker *owner, QPointer<KvAbstractJob> job)
        : q(owner)
        , job(job)
    {
    }

    // The job's log file, opened by the first report; null when the job is not a
    // continuity job or the file cannot be opened.
    FILE *logFile() const
    {
        const auto *continuity = qobject_cast<const KvContinuityJob *>(job.data());
        return continuity ? continuity->logFileHandle() : nullptr;
    }

    void appendPairTable(const QStringList &infos);

    KvTaskTracker *q;
    Ui::KvTaskTracker form;
    QPointer<KvAbstractJob> job;
};

void KvTaskTracker::KvTaskTrackerPrivate::appendPairTable(const QStringList &infos)
{
    // Names and values alternate, so an odd last entry has no partner and is dropped: five entries
    // give two rows.
    const int pairs = infos.size() / 2;
    if (pairs == 0)
        return;
    QTextCursor cursor(form.textEdit->document());
    cursor.movePosition(QTextCursor::End);
    QTextTableFormat format;
    // With no border, the rows read as aligned "name: value" lines rather than a grid.
    format.setBorder(0);
    QTextTable *table = cursor.insertTable(pairs, 2, format);
    for (int i = 0; i < pairs; ++i) {
        QTextCursor name = table->cellAt(i, 0).firstCursorPosition();
        QTextBlockFormat right = name.blockFormat();
        right.setAlignment(Qt::AlignRight);
        name.setBlockFormat(right);
        name.insertText(infos.at(2 * i) + QStringLiteral(": "));

        QTextCursor value = table->cellAt(i, 1).firstCursorPosition();
        QTextBlockFormat left = value.blockFormat();
        left.setAlignment(Qt::AlignLeft);
        value.setBlockFormat(left);
        value.insertText(infos.at(2 * i + 1));
    }
}

KvTaskTracker::KvTaskTracker(QPointer<KvAbstractJob> job, QWidget *parent)
    : QWidget(parent)
    , d(new KvTaskTrackerPrivate(this, job))
{
    d->form.setupUi(this);
    // The dialog flag makes the tracker a window of its own even when it has a parent.
    setWindowFlags(windowFlags() | Qt::Dialog);
    if (job) {
        connect(job.data(), &KvAbstractJob::outputInfo, this, &KvTaskTracker::slotOutputInfo);
        connect(job.data(), &KvAbstractJob::outputPairInfos, this,
                &KvTaskTracker::slotOutputPairInfos);
        connect(job.data(), &KvAbstractJob::outputCurrentDateTime, this,
                &KvTaskTracker::slotOutputCurrentDateTime);
        // Once the job is destroyed, the tracker is deleted through the event loop.
        connect(job.data(), &QObject::destroyed, this, &QObject::deleteLater);
    }
}

KvTaskTracker::~KvTaskTracker()
{
    delete d;
}

void KvTaskTracker::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange)
        d->form.retranslateUi(this);
    QWidget::changeEvent(event);
}

void KvTaskTracker::slotOutputInfo(const QString &info)
{
    // After the job is gone the guarded pointer reads null, and output is ignored both on screen
    // and in the log.
    if (!d->job)
        return;
    // An empty text is shown as one space, while the log file gets the text unchanged.
    d->form.textEdit->append(info.isEmpty() ? QStringLiteral(" ") : info);
    KvBaseUtil::writeLogLine(info, d->logFile());
}

void KvTaskTracker::slotOutputPairInfos(const QStringList &infos)
{
    // An empty list returns before any table is made or anything is written to the log.
    if (!d->job || infos.isEmpty())
        return;
    d->appendPairTable(infos);
    KvBaseUtil::outputPairInfos(infos, d->logFile());
}

void KvTaskTracker::slotOutputCurrentDateTime()
{
    if (!d->job)
        return;
    const QString stamp = KvBaseUtil::currentDateTimeText();
    d->form.textEdit->append(stamp);
    KvBaseUtil::writeLogLine(stamp, d->logFile());
}
