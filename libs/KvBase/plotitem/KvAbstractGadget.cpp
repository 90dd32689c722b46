#include "KvAbstractGadget.h"

KvAbstractGadget::KvAbstractGadget(QWidget *parent)
    : QWidget(parent)
{
}

KvAbstractGadget::~KvAbstractGadget() = default;

void KvAbstractGadget::populate()
{
}
