// Tells a program at start-up whether another instance of it already runs and, if so, asks that
// instance to bring its main window to the front.
#pragma once

#include "WendaroGlobal.h"

#include <QString>

class QLocalServer;
class QLockFile;

class WENDARO_EXPORT CInstanceHelper
{
public:
    CInstanceHelper();
    ~CInstanceHelper();

    // strSemaphoreName names the mark of a running instance (one per user); strClassName and
    // strWindowTitle find the main window to raise: the class is the widget's C++ class
    // (QObject::inherits), the title its windowTitle(). False, storing nothing, when any is empty.
    bool Init(QString strSemaphoreName, QString strClassName, QString strWindowTitle);

    // True when another instance runs: it has been asked to restore and raise its window (true
    // also when that window is not found). False when this is the first instance: the helper then
    // keeps the mark until it is destroyed, and raises its own window when a later instance asks.
    // A mark that cannot be made counts as no other instance (false).
    bool CheckRuning();

    // The local socket name used for strSemaphoreName: a path in the user's own runtime folder.
    static QString ServerNameFor(const QString& strSemaphoreName);

private:
    CInstanceHelper(const CInstanceHelper&) = delete;
    CInstanceHelper& operator=(const CInstanceHelper&) = delete;

    bool AskRunningInstance(const QString& strServerName);
    void RaiseOwnWindow();

    QString m_strSemaphoreName;
    QString m_strClassName;
    QString m_strWindowTitle;
    // In place of the semaphore handle: the listening socket this instance holds, null when none.
    QLocalServer* m_pServer;
};
