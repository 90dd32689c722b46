#ifndef KVTOOLPLUGIN_H
#define KVTOOLPLUGIN_H

#include <QPluginLoader>
#include <QString>

class KvGeneralPlugin;
class QAction;
class QIcon;

//! A built tool plugin, loaded from the program's plugin folder as the page factories load
//! it, and what its suite checks of it: its identity, its action's icon and the dialog the
//! action shows.
class KvToolPlugin
{
public:
    //! \a file below "$KV_BIN_DIR/plugins/", as "modules/segy/libSeisLock.so".
    explicit KvToolPlugin(const QString &file);
    KvToolPlugin(const KvToolPlugin &) = delete;
    KvToolPlugin &operator=(const KvToolPlugin &) = delete;

    //! False, with errorString(), when the file does not load or holds no general plugin.
    bool load();
    QString errorString() const { return m_error; }
    KvGeneralPlugin *operator->() const { return m_plugin; }

    //! "<class name of its metadata>|<name>|<general id>|<needs a project: 1 or 0>".
    QString identity() const;

    //! Empty when \a icon gives at \a size x \a size, in the modes Normal, Active and Disabled
    //! (state Off), the pictures of ":/resource/images/<word>_1|2|0_<size>x<size>.png", each
    //! file taken through the same pixmap round trip; else the first file that is missing,
    //! holds no picture or differs.
    static QString iconMismatch(const QIcon &icon, const QString &word, int size);
    //! "<object name>|<window title>" of the modal dialog that \a action's trigger shows,
    //! which is then closed; empty when none appeared.
    static QString dialogShownBy(QAction *action);

private:
    QString m_file;
    QPluginLoader m_loader;
    KvGeneralPlugin *m_plugin = nullptr;
    QString m_error;
};

#endif
