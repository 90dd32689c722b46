#ifndef KVSPLASHSCREEN_H
#define KVSPLASHSCREEN_H

#include "KvBaseGlobal.h"

#include <QSplashScreen>

//! The splash window shown while the define-service client starts.
class KVBASE_EXPORT KvSplashScreen : public QSplashScreen
{
    Q_OBJECT

public:
    //! An empty splash on the screen of \a parent, owned by \a parent when one is given.
    explicit KvSplashScreen(QWidget *parent = nullptr);
};

#endif
