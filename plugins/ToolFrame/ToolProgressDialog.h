#ifndef TOOLPROGRESSDIALOG_H
#define TOOLPROGRESSDIALOG_H

#include <QString>

#include <memory>

class QProgressDialog;
class QWidget;

namespace ToolProgressDialog {

//! The progress of a tool's file work in the GUI thread: window-modal over \a parent, 0 to
//! 100, no cancel button, at least 300 x 80, shown at once at 0. Values above 100 are not
//! shown.
std::unique_ptr<QProgressDialog> open(QWidget *parent, const QString &label,
                                      const QString &title);

} // namespace ToolProgressDialog

#endif
