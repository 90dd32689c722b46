#ifndef KVFILEDIALOGRECORDER_H
#define KVFILEDIALOGRECORDER_H

#include "KvFileDialog.h"

#include <QList>

//! While it lives, answers every file dialog of the program at once and keeps what each
//! one asked. Answers come from the queue given to queueAnswers, then from setAnswer (no
//! names, "Cancel", unless set otherwise).
class KvFileDialogRecorder
{
public:
    KvFileDialogRecorder();
    ~KvFileDialogRecorder();
    KvFileDialogRecorder(const KvFileDialogRecorder &) = delete;
    KvFileDialogRecorder &operator=(const KvFileDialogRecorder &) = delete;

    void setAnswer(const QStringList &names);
    void queueAnswers(const QList<QStringList> &answers);

    const QList<KvFileDialog::Request> &requests() const;
    //! The last dialog asked; an empty request when none was.
    KvFileDialog::Request last() const;

private:
    QStringList answer(const KvFileDialog::Request &request);

    KvFileDialog::Handler m_previous;
    QList<KvFileDialog::Request> m_requests;
    QList<QStringList> m_queued;
    QStringList m_answer;
};

#endif
