#ifndef KVCONSOLE_H
#define KVCONSOLE_H

#include "KvQuillonGlobal.h"

#include <QDockWidget>
#include <QStringList>

//! The dock "Console": every debug, info, warning, critical and fatal message of the
//! program, from any thread, one line each in the order written. While it exists (and the
//! base library is initialised) it is the process's Qt message handler.
class KVQUILLON_EXPORT KvConsole : public QDockWidget
{
    Q_OBJECT

public:
    //! The one console, made on the first call, which must come from the GUI thread before
    //! any other thread writes a message. The window that docks it owns it.
    static KvConsole *instance();

    //! Gives the message handler back to the one it replaced.
    ~KvConsole() override;

public slots:
    //! Shows one message: a prefix by type ("Warning: ", "Critical: ", "Fatal: "), then the
    //! text; a text longer than two characters loses its line breaks.
    void qOutput(QtMsgType type, const QString &msg);
    //! Appends name/value pairs as a two-column table; an odd last element is ignored.
    void outputPairInfos(const QStringList &infos);

signals:
    //! One finished line for the text area.
    void output(const QString &text);

protected:
    void changeEvent(QEvent *event) override;

private:
    KvConsole();

    class KvConsolePrivate;
    KvConsolePrivate *d;
};

#endif
