/*
 * Constructs and destroys the library's QObject, which holds no state of its own.
 */
#include "KvOryxEdit.h"

KvOryxEdit::KvOryxEdit(QObject *parent)
    : QObject(parent)
{
}

KvOryxEdit::~KvOryxEdit() = default;
