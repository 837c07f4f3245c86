// Showing a file in the user's file manager, with the file selected.
#pragma once

#include <QString>

class CFolderView
{
public:
    // Asks the file manager over the session bus (org.freedesktop.FileManager1.ShowItems with the
    // file's URI) to show the file selected; without an answer within c_nShowItemsTimeoutMs, or
    // without a file manager on the bus, opens the file's folder through the desktop instead.
    // False for a network address, a file that does not exist, or when neither way succeeded.
    static bool ShowItem(const QString& strPath);

    // A file manager the bus starts for the call has this long to answer.
    static const int c_nShowItemsTimeoutMs = 5000;

private:
    static bool AskFileManager(const QString& strLocalPath);
    static bool OpenFolder(const QString& strLocalPath);
};
