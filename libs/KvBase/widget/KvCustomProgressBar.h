#ifndef KVCUSTOMPROGRESSBAR_H
#define KVCUSTOMPROGRESSBAR_H

#include "KvBaseGlobal.h"

#include <QProgressBar>

//! A progress bar whose text carries a caption before the usual percentage
//! ("Loading 42%").
class KVBASE_EXPORT KvCustomProgressBar : public QProgressBar
{
public:
    explicit KvCustomProgressBar(QWidget *parent = nullptr);

    //! Shown from the next repaint on; an empty caption shows the plain text.
    void setText(const QString &caption);
    QString text() const override;

private:
    QString m_caption;
};

#endif
