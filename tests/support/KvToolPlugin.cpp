/*
 * Loads a tool plugin from the built plugin folder and checks it in three ways. It builds an
 * identity string from the plugin's metadata and answers, compares its icon with resource
 * pictures, and records the modal dialog its action shows. load() must succeed before identity()
 * or operator-> is used, since both go through m_plugin.
 */
#include "KvToolPlugin.h"

#include "KvGeneralPlugin.h"
#include "KvIconFiles.h"
#include "KvQuillonTestSupport.h"

#include <QAction>
#include <QFile>
#include <QIcon>
#include <QImage>
#include <QJsonObject>
#include <QWidget>

KvToolPlugin::KvToolPlugin(const QString &file)
    : m_file(file)
{
}

bool KvToolPlugin::load()
{
    m_loader.setFileName(qEnvironmentVariable("KV_BIN_DIR") + QStringLiteral("/plugins/")
                         + m_file);
    if (!m_loader.load()) {
        m_error = m_loader.errorString();
        return false;
    }
    // A library that loads but whose instance is not a KvGeneralPlugin leaves m_plugin null, so
    // load() returns false.
    m_plugin = qobject_cast<KvGeneralPlugin *>(m_loader.instance());
    if (!m_plugin)
        m_error = m_file + QStringLiteral(" holds no general plugin");
    return m_plugin;
}

QString KvToolPlugin::identity() const
{
    // The first arg() fills %1 and %2 together; the next two fill %3 and %4 in turn.
    return QStringLiteral("%1|%2|%3|%4")
        .arg(m_loader.metaData().value(QStringLiteral("className")).toString(), m_plugin->name())
        .arg(m_plugin->generalID())
        .arg(m_plugin->needProject() ? 1 : 0);
}

QString KvToolPlugin::iconMismatch(const QIcon &icon, const QString &word, int size)
{
    // Each mode is paired with the digit in its file name: Normal 1, Active 2, Disabled 0.
    const QPair<QIcon::Mode, int> modes[] = {
        {QIcon::Normal, 1}, {QIcon::Active, 2}, {QIcon::Disabled, 0}};
    for (const auto &mode : modes) {
        const QString file = QStringLiteral(":/resource/images/%1_%2_%3x%3.png")
                                 .arg(word).arg(mode.second).arg(size);
        const QImage expected = KvIconFiles::filePicture(file);
        if (!QFile::exists(file) || expected.isNull())
            return file + QStringLiteral(" is missing or no picture");
        // The first mismatch is returned at once; later modes are not checked.
        if (KvIconFiles::picture(icon, QSize(size, size), mode.first, QIcon::Off) != expected)
            return file + QStringLiteral(" is not the icon's picture");
    }
    return QString();
}

QString KvToolPlugin::dialogShownBy(QAction *action)
{
    QString shown;
    // The first callback triggers the action; the second receives the modal widget, so shown stays
    // empty when none is handed over.
    KvQuillonTestSupport::onModal([action] { action->trigger(); },
                                  [&shown](QWidget *modal) {
                                      shown = modal->objectName() + QLatin1Char('|')
                                              + modal->windowTitle();
                                  });
    return shown;
}
