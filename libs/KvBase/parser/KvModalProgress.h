#ifndef KVMODALPROGRESS_H
#define KVMODALPROGRESS_H

#include "KvBaseGlobal.h"

#include <QString>

#include <functional>

class QThread;
class QWidget;

//! Runs a worker thread of the base library under a modal progress dialog.
//!
//! The worker reports progress(int) in percent, 100 last, and has a stop() slot that raises its
//! stop flag and waits for it. The dialog closes when the worker reports 100, and also when its
//! thread ends without having done so, so that no failure of the worker can leave it open.
namespace KvModalProgress {

struct Texts
{
    QString title;
    QString label;
    QString cancel;
};

enum Outcome {
    NotStarted, //!< start() returned false; nothing was shown
    Cancelled,  //!< the user cancelled (or closed) the dialog; stop() was called
    Finished    //!< the worker ran to its end
};

//! Builds the dialog over \a parent (range 0 to 100, at least 300 x 80 pixels), connects it to
//! \a worker, calls \a start, which starts the worker, and runs the dialog modally. GUI thread.
KVBASE_EXPORT Outcome exec(QThread *worker, const std::function<bool()> &start,
                           const Texts &texts, QWidget *parent);

//! The application's focus widget, the parent of dialogs that have no other.
KVBASE_EXPORT QWidget *focusWidget();

} // namespace KvModalProgress

#endif
