#include "KvSplashScreen.h"

#include <QGuiApplication>

// Opens on the parent's screen or the primary one; reparenting keeps the splash window flags.
KvSplashScreen::KvSplashScreen(QWidget *parent)
    : QSplashScreen(parent ? parent->screen() : QGuiApplication::primaryScreen(), QPixmap())
{
    if (parent)
        setParent(parent, windowFlags());
}
