/*
 * Only passes the parent to KvDialog and adds two event calls that ignore their argument.
 */
#include "KvAbstractDefineDlg.h"

KvAbstractDefineDlg::KvAbstractDefineDlg(QWidget *parent)
    : KvDialog(parent)
{
}

KvAbstractDefineDlg::~KvAbstractDefineDlg() = default;

void KvAbstractDefineDlg::postEvent(int type)
{
    Q_UNUSED(type)
}

void KvAbstractDefineDlg::sendEvent(int type)
{
    Q_UNUSED(type)
}
