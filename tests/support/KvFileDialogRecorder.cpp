/*
 * Installs itself as KvFileDialog's handler for its lifetime and restores the previous handler in
 * the destructor. Each request is recorded, then answered from the queue first and from the fixed
 * answer after that.
 */
#include "KvFileDialogRecorder.h"

KvFileDialogRecorder::KvFileDialogRecorder()
    : m_previous(KvFileDialog::setHandler(
          [this](const KvFileDialog::Request &request) { return answer(request); }))
{
}

KvFileDialogRecorder::~KvFileDialogRecorder()
{
    KvFileDialog::setHandler(m_previous);
}

void KvFileDialogRecorder::setAnswer(const QStringList &names)
{
    m_answer = names;
}

void KvFileDialogRecorder::queueAnswers(const QList<QStringList> &answers)
{
    m_queued << answers;
}

const QList<KvFileDialog::Request> &KvFileDialogRecorder::requests() const
{
    return m_requests;
}

KvFileDialog::Request KvFileDialogRecorder::last() const
{
    // With no requests recorded, this returns a default-constructed request.
    return m_requests.isEmpty() ? KvFileDialog::Request() : m_requests.last();
}

QStringList KvFileDialogRecorder::answer(const KvFileDialog::Request &request)
{
    m_requests << request;
    // Each request consumes one queued answer; once the queue is empty, every further request gets
    // m_answer.
    return m_queued.isEmpty() ? m_answer : m_queued.takeFirst();
}
