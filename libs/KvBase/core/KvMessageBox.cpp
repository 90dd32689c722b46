/*
 * Runs message boxes either modally or, when a handler is installed, without showing them. In that
 * case the handler picks a button and the code clicks it on the hidden box, so result() and
 * clickedButton() look the same to callers on both paths. The four standard boxes build a
 * QMessageBox on the stack and go through exec, which picks the path. The handler path snapshots
 * the box into a Request with describe. It falls back to enterButton when the handler's choice is
 * not on the box. One function-local static handler serves all boxes.
 */
#include "KvMessageBox.h"

#include <QAbstractButton>
#include <QPushButton>

#include <utility>

namespace {

KvMessageBox::Handler &installedHandler()
{
    static KvMessageBox::Handler handler;
    return handler;
}

// Called after answer has added any fallback OK button, so buttonTexts lists exactly what can be
// pressed.
KvMessageBox::Request describe(const QMessageBox &box)
{
    KvMessageBox::Request request;
    request.icon = box.icon();
    request.title = box.windowTitle();
    request.text = box.text();
    request.buttons = box.standardButtons();
    // defaultButton stays NoButton when there is no default, or when the default is a custom
    // button (standardButton then gives NoButton).
    if (QPushButton *button = box.defaultButton())
        request.defaultButton = box.standardButton(button);
    for (QAbstractButton *button : box.buttons())
        request.buttonTexts << button->text();
    request.parent = box.parentWidget();
    return request;
}

// The button Enter would press: the default one, else the first that accepts.
QAbstractButton *enterButton(const QMessageBox &box)
{
    if (QPushButton *button = box.defaultButton())
        return button;
    const QList<QAbstractButton *> buttons = box.buttons();
    for (QAbstractButton *button : buttons) {
        const QMessageBox::ButtonRole role = box.buttonRole(button);
        if (role == QMessageBox::AcceptRole || role == QMessageBox::YesRole)
            return button;
    }
    // With no accepting button the first one is taken; null is possible only for a box with no
    // buttons, which answer rules out beforehand.
    return buttons.isEmpty() ? nullptr : buttons.first();
}

int answer(QMessageBox &box, const KvMessageBox::Handler &handler)
{
    // A shown box with no buttons gets an OK button; do the same so there is one to press.
    if (box.buttons().isEmpty())
        box.addButton(QMessageBox::Ok);
    const QMessageBox::StandardButton choice = handler(describe(box));
    // box.button gives null for a standard button the box lacks, so that case also goes to Enter.
    // Example: a handler answering Cancel to a Yes|No box with no default gets Yes, the first
    // YesRole button.
    QAbstractButton *button = choice == QMessageBox::NoButton ? nullptr : box.button(choice);
    if (!button)
        button = enterButton(box);
    // Clicking a hidden box records the button and sets the result as a real click would.
    button->click();
    // After the click, result() holds what exec would have returned for that button.
    return box.result();
}

QMessageBox::StandardButton standardBox(QMessageBox::Icon icon, QWidget *parent,
                                        const QString &title, const QString &text,
                                        QMessageBox::StandardButtons buttons,
                                        QMessageBox::StandardButton defaultButton)
{
    QMessageBox box(icon, title, text, QMessageBox::NoButton, parent);
    box.setStandardButtons(buttons);
    if (defaultButton != QMessageBox::NoButton)
        box.setDefaultButton(defaultButton);
    // A result of -1 is reported to the caller as Cancel.
    if (KvMessageBox::exec(box) == -1)
        return QMessageBox::Cancel;
    // These boxes hold only standard buttons, so the clicked one maps back to its StandardButton.
    return box.standardButton(box.clickedButton());
}

} // namespace

KvMessageBox::Handler KvMessageBox::setHandler(Handler handler)
{
    return std::exchange(installedHandler(), std::move(handler));
}

int KvMessageBox::exec(QMessageBox &box)
{
    const Handler &handler = installedHandler();
    if (handler)
        return answer(box, handler);
    // With no handler, QMessageBox runs its own modal loop, including Escape and the close button.
    return box.exec();
}

QMessageBox::StandardButton KvMessageBox::warning(QWidget *parent, const QString &title,
                                                  const QString &text,
                                                  QMessageBox::StandardButtons buttons,
                                                  QMessageBox::StandardButton defaultButton)
{
    // The four public boxes differ only in the icon passed here.
    return standardBox(QMessageBox::Warning, parent, title, text, buttons, defaultButton);
}

QMessageBox::StandardButton KvMessageBox::information(QWidget *parent, const QString &title,
                                                      const QString &text,
                                                      QMessageBox::StandardButtons buttons,
                                                      QMessageBox::StandardButton defaultButton)
{
    return standardBox(QMessageBox::Information, parent, title, text, buttons, defaultButton);
}

QMessageBox::StandardButton KvMessageBox::question(QWidget *parent, const QString &title,
                                                   const QString &text,
                                                   QMessageBox::StandardButtons buttons,
                                                   QMessageBox::StandardButton defaultButton)
{
    return standardBox(QMessageBox::Question, parent, title, text, buttons, defaultButton);
}

QMessageBox::StandardButton KvMessageBox::critical(QWidget *parent, const QString &title,
                                                   const QString &text,
                                                   QMessageBox::StandardButtons buttons,
                                                   QMessageBox::StandardButton defaultButton)
{
    return standardBox(QMessageBox::Critical, parent, title, text, buttons, defaultButton);
}
