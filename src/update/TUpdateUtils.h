#pragma once

#include <QString>

// The temporary folder and the per-user values of the update check.
class TUpdateUtils
{
public:
    // The user's own temporary folder, with a trailing separator. On a system where the
    // temporary folder is shared by every user it is a private sub-folder, so another user can
    // neither plant a list there nor make our download overwrite a file through a link.
    static QString GetTempFilesPath();
    // Empty when missing.
    static QString MyRegCU_ReadString(const QString &sleutel, const QString &naam);
    static void MyRegCU_WriteString(const QString &sleutel, const QString &naam, const QString &waarde);
};
