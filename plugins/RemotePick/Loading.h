#ifndef LOADING_H
#define LOADING_H

#include <QScopedPointer>
#include <QWidget>

class LoadingPrivate;

//! The small frameless window "remote pick loading..." shown while the helper is asked to
//! show itself.
class Loading : public QWidget
{
    Q_OBJECT

public:
    explicit Loading(QWidget *parent = nullptr);
    ~Loading() override;

    //! Puts the window in the middle of \a over, or of the primary screen when it is null.
    void centreOn(const QWidget *over);

protected:
    void changeEvent(QEvent *event) override;

private:
    QScopedPointer<LoadingPrivate> d;
};

#endif
