/*
 * Builds the picking parameter form from its designer file; nothing else is set.
 */
#include "KvPickFBDefineWidget.h"

#include "ui_KvPickFBDefineWidget.h"

KvPickFBDefineWidget::KvPickFBDefineWidget(QWidget *parent)
    : QWidget(parent)
    , ui(new Ui::KvPickFBDefineWidget)
{
    ui->setupUi(this);
}

KvPickFBDefineWidget::~KvPickFBDefineWidget() = default;
