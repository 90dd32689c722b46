#ifndef HEADERAUDITSETTINGS_H
#define HEADERAUDITSETTINGS_H

#include <QStringList>

//! The options of the header audit, shared by its dialog and, as a copy, its job. All four
//! fields are stored as project values "HeaderAudit_HeaderAuditDialog_<field>".
struct HeaderAuditSettings
{
    //! The number of job cards: always the length of inputFileNames, also where a stored
    //! count says otherwise.
    int fileNum = 0;
    //! The SEG-Y files, one job card each, "/" as separator, in the list's order.
    QStringList inputFileNames;
    //! Whether the redundant-trace and trace-header checks stop at limitMsgNum lines.
    bool limitMsg = true;
    //! The message limit; kept, stored and copied also while limitMsg is off.
    int limitMsgNum = 100;
};

#endif
