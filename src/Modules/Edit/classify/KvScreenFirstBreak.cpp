#include "KvScreenFirstBreak.h"

#include "KvFBFileParser.h"
#include "KvScreenBlocks.h"

#include <QFile>

#include <atomic>

namespace {

// The run reports five steps of 20 %.
int step(int k)
{
    return int(float(k) / 5.0f * 100.0f);
}

} // namespace

class KvScreenFirstBreakPrivate
{
public:
    KvScreenFirstBreakPrivate(KvScreenFirstBreak *owner, KvFBFileParser *parser, float limit)
        : q(owner)
        , parser(parser)
        , threshold(limit)
    {
    }

    //! Classification, write-back and flush, between the status copy and the ending; false
    //! when another program cut the copy short meanwhile.
    bool screen(QFile &copy, int count);
    void release();

    KvScreenFirstBreak *q;
    std::atomic<bool> stopped{false};
    KvFBFileParser *parser;
    float threshold;
    //! Whether this thread still holds the parser's working copy.
    bool holding = false;
};

void KvScreenFirstBreakPrivate::release()
{
    if (holding)
        parser->releaseWorkingCopy();
    holding = false;
}

bool KvScreenFirstBreakPrivate::screen(QFile &copy, int count)
{
    // A cut between two blocks' maps, or after the last, shows only in the size.
    const qint64 size = copy.size();
    QVector<qint32> statuses;
    bool whole = KvScreenBlocks::classify(copy, count, threshold, statuses, stopped);
    emit q->progress(step(1));
    emit q->progress(step(2));
    emit q->progress(step(3));
    if (whole && !stopped)
        whole = KvScreenBlocks::writeBack(copy, statuses, stopped);
    emit q->progress(step(4));
    copy.flush();
    return whole && copy.size() >= size;
}

KvScreenFirstBreak::KvScreenFirstBreak(KvFBFileParser *parser, float threshold, QObject *parent)
    : QThread(parent)
    , d(new KvScreenFirstBreakPrivate(this, parser, threshold))
{
    d->holding = parser && parser->reserveWorkingCopy(this);
}

KvScreenFirstBreak::~KvScreenFirstBreak()
{
    d->stopped = true;
    wait();
    // Never started: the reservation goes with the object.
    d->release();
}

void KvScreenFirstBreak::stop()
{
    if (d->stopped.exchange(true))
        return;
    wait();
}

void KvScreenFirstBreak::run()
{
    emit progress(0);
    QFile *copy = d->holding ? d->parser->temporaryFile() : nullptr;
    int count = 0;
    if (!copy || !KvScreenBlocks::headerCount(*copy, count) || count == 0) {
        d->release();
        emit progress(100);
        return;
    }
    // Without a status copy a stop could not put the statuses back: nothing is changed.
    if (!d->parser->saveStatus()) {
        d->release();
        emit progress(100);
        d->stopped = true;
        return;
    }
    const bool whole = d->screen(*copy, count);
    // A copy cut short comes back whole from the status copy, as after a stop.
    if (!whole || d->stopped) {
        d->parser->restoreStatus();
    } else {
        d->parser->clearStatus();
        d->parser->setChangeAll();
        d->parser->touchErrorIndex();
    }
    // Before anything that lets the GUI thread read the copy.
    d->release();
    // After a cut the records are as they were: there is nothing to announce.
    if (whole)
        d->parser->notifyChanged();
    emit progress(100);
    d->stopped = true;
}
