/*
 * For its lifetime, the object takes the place of the message-box handler. The constructor
 * installs the answering lambda and keeps the previous handler, which the destructor restores.
 */
#include "KvMessageBoxRecorder.h"

KvMessageBoxRecorder::KvMessageBoxRecorder()
    : m_previous(KvMessageBox::setHandler(
          [this](const KvMessageBox::Request &request) { return answer(request); }))
{
}

KvMessageBoxRecorder::~KvMessageBoxRecorder()
{
    KvMessageBox::setHandler(m_previous);
}

void KvMessageBoxRecorder::setAnswer(QMessageBox::StandardButton answer)
{
    m_answer = answer;
}

void KvMessageBoxRecorder::queueAnswers(const QList<QMessageBox::StandardButton> &answers)
{
    m_queued << answers;
}

const QList<KvMessageBox::Request> &KvMessageBoxRecorder::requests() const
{
    return m_requests;
}

KvMessageBox::Request KvMessageBoxRecorder::last() const
{
    return m_requests.isEmpty() ? KvMessageBox::Request() : m_requests.last();
}

QMessageBox::StandardButton KvMessageBoxRecorder::answer(const KvMessageBox::Request &request)
{
    m_requests << request;
    // Queued answers are used once each, in order. With {Yes, No} queued and Cancel set, four
    // boxes get Yes, No, Cancel, Cancel.
    return m_queued.isEmpty() ? m_answer : m_queued.takeFirst();
}
