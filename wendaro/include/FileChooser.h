// The file choosers the programs open. A window keeps one of these as a member, so a test can put
// its own answer in place of Qt's file dialog; the defaults are Qt's dialogs.
#pragma once

#include "WendaroGlobal.h"

#include <QString>
#include <QStringList>

#include <functional>

class QWidget;

// What a chooser is asked: the parent window, its caption, the folder it opens in and its filter.
struct CFileChoice
{
    QWidget* pParent = nullptr;
    QString strCaption;
    QString strFolder;
    QString strFilter;
};

// Existing files to open (empty when cancelled).
using FileOpenChooser = std::function<QStringList(const CFileChoice&)>;
// A file to write (empty when cancelled); a name typed without an extension is given ".mp4".
using FileSaveChooser = std::function<QString(const CFileChoice&)>;

class WENDARO_EXPORT CFileChooser
{
public:
    // Qt's dialog for several existing files.
    static QStringList OpenFiles(const CFileChoice& choice);
    // Qt's dialog for one existing file, as a list of at most one.
    static QStringList OpenFile(const CFileChoice& choice);
    // Qt's save dialog, its answer completed by CompleteSavePath.
    static QString SaveFile(const CFileChoice& choice);

    // ".mp4" added to a path without an extension ("clip" and "clip." both give "clip.mp4").
    static QString CompleteSavePath(const QString& strPath);
};
