#ifndef KVSECTIONSCENE_H
#define KVSECTIONSCENE_H

#include "KvGuiGlobal.h"

#include <QScopedPointer>
#include <QStandardItemModel>
#include <QString>

class QPointF;
class KvAuxiliaryFileParser;
class KvSceneController;
class KvSectionScenePrivate;
class KvSectionViewController;
struct KvDisplayDefine;
struct KvTraceHeaderDefine;
struct KvTraceIdHeader;

//! The scene of a module's section view and what the view forwards to it: one
//! KvSceneController as item (0, 0), owned by the model. Every call finds the scene afresh
//! and takes its empty branch once the rows are gone (the view's clear()), so the view's
//! answers to its base stay one line each.
//!
//! A view's private part derives from it, builds its scene into row 0 and answers
//! cursorText() for the records it shows. GUI thread only.
class KVGUI_EXPORT KvSectionScene : public QStandardItemModel
{
public:
    //! \a view must outlive the model: the view's destructor deletes it.
    explicit KvSectionScene(KvSectionViewController *view);
    ~KvSectionScene() override;

    //! The scene, or null once it has been cleared.
    KvSceneController *scene() const;

    //! Shows the scene's first screen on the view: from trace 0, the header words read at
    //! the view's trace-header define, drawn on the view's canvas, and the scene's trace
    //! count and start index announced to the view's slotTraceCountChanged() and
    //! slotIndexChanged(). Nothing without scene.
    void showScene();

    //! The scene's index or first-break file parser; null without scene.
    KvAuxiliaryFileParser *auxiliaryFileParser() const;
    //! The first trace shown; 0 without scene.
    int startIdx() const;
    //! The records to page through; 0 without rows or without scene.
    int indexCount() const;
    //! Hands \a define to the scene, if there is one.
    void setDisplayDefine(const KvDisplayDefine &define);
    //! Hands \a define to the scene's SEG-Y parser, if there is a scene.
    void setTraceHeaderDefine(const KvTraceHeaderDefine &define);
    //! Moves the scene's first trace to \a start; false, moving nothing, without scene.
    bool setStartIdx(int start);
    //! Translates the scene of every row again.
    void refreshTranslation();

    //! The information line for the canvas position \a pos: cursorText() of the column and
    //! the millisecond nearest to it.
    QString cursorTextAt(const QPointF &pos) const;
    //! The information line of screen column \a column (from 1) at \a time ms; empty when
    //! no record is shown there or it cannot be read.
    virtual QString cursorText(int column, int time) const = 0;

protected:
    //! A section view's information line: \a label with \a value, then the FFID, channel,
    //! offset, elevations, group line and group station of \a id, each followed by two
    //! blanks, then "time(ms): " and \a time bounded to the scene's start and end time.
    //! Empty without scene.
    QString statusText(const QString &label, qint32 value, const KvTraceIdHeader &id,
                       int time) const;

private:
    QScopedPointer<KvSectionScenePrivate> d;
};

#endif
