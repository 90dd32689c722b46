#ifndef KVMESSAGEBOXRECORDER_H
#define KVMESSAGEBOXRECORDER_H

#include "KvMessageBox.h"

#include <QList>

//! While it lives, answers every message box of the program at once and keeps what each
//! one showed. Answers come from the queue given to queueAnswers, then from setAnswer
//! (NoButton, "press Enter", unless set otherwise).
class KvMessageBoxRecorder
{
public:
    KvMessageBoxRecorder();
    ~KvMessageBoxRecorder();
    KvMessageBoxRecorder(const KvMessageBoxRecorder &) = delete;
    KvMessageBoxRecorder &operator=(const KvMessageBoxRecorder &) = delete;

    void setAnswer(QMessageBox::StandardButton answer);
    void queueAnswers(const QList<QMessageBox::StandardButton> &answers);

    const QList<KvMessageBox::Request> &requests() const;
    //! The last box shown; an empty request when none was.
    KvMessageBox::Request last() const;

private:
    QMessageBox::StandardButton answer(const KvMessageBox::Request &request);

    KvMessageBox::Handler m_previous;
    QList<KvMessageBox::Request> m_requests;
    QList<QMessageBox::StandardButton> m_queued;
    QMessageBox::StandardButton m_answer = QMessageBox::NoButton;
};

#endif
