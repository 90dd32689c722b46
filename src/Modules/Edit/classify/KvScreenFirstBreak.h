#ifndef KVSCREENFIRSTBREAK_H
#define KVSCREENFIRSTBREAK_H

#include <QScopedPointer>
#include <QStringList>
#include <QThread>

class KvFBFileParser;
class KvScreenFirstBreakPrivate;

//! Marks, in the working copy of a first-break parser, every record whose status is below 3
//! as an error (2) when its time error reaches the threshold, else as valid (1); the other
//! statuses stay. A normal end marks every record changed for the parser's next save; a
//! stopped run puts back the statuses the copy had before.
//!
//! The thread reserves the parser's working copy when it is built (make the copy first,
//! KvFBFileParser::touch()) and holds it until its run ends, so that no save or edit of the
//! GUI thread writes through the parser meanwhile; a thread that never runs gives it back
//! when destroyed. Without the reservation (another worker holds the copy) a run changes
//! nothing. Progress 0, 20, 40, 60, 80 and 100; 100 also after a stop or when there is
//! nothing to screen.
class KvScreenFirstBreak : public QThread
{
    Q_OBJECT

public:
    //! \a parser must outlive the thread; \a threshold in ms.
    KvScreenFirstBreak(KvFBFileParser *parser, float threshold, QObject *parent = nullptr);
    //! Stops a run and waits for it.
    ~KvScreenFirstBreak() override;

signals:
    void progress(int value);
    //! Texts about the result; not emitted.
    void outputPairInfos(QStringList infos);

public slots:
    //! Ends the run before its next block and waits for it; at once after a stop or an end.
    void stop();

protected:
    void run() override;

private:
    QScopedPointer<KvScreenFirstBreakPrivate> d;
};

#endif
