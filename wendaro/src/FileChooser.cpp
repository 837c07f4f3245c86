/*
 * Runs the file dialogs for opening and saving, all fed from one CFileChoice. Both open methods
 * return a list that is empty after a cancel, and SaveFile returns an empty string then.
 */
#include "FileChooser.h"

#include <QFileDialog>
#include <QFileInfo>

QStringList CFileChooser::OpenFiles(const CFileChoice& choice)
{
    return QFileDialog::getOpenFileNames(choice.pParent, choice.strCaption, choice.strFolder, choice.strFilter);
}

QStringList CFileChooser::OpenFile(const CFileChoice& choice)
{
    const QString strPath =
        QFileDialog::getOpenFileName(choice.pParent, choice.strCaption, choice.strFolder, choice.strFilter);
    return strPath.isEmpty() ? QStringList() : QStringList{strPath};
}

QString CFileChooser::SaveFile(const CFileChoice& choice)
{
    QFileDialog dialog(choice.pParent, choice.strCaption, choice.strFolder, choice.strFilter);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setDefaultSuffix("mp4");
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return QString();
    return CompleteSavePath(dialog.selectedFiles().first());
}

QString CFileChooser::CompleteSavePath(const QString& strPath)
{
    // A path that already has a suffix stays as it is, so "a.avi" is kept, while "a" and "a." both
    // become "a.mp4", the second without a doubled dot.
    if (strPath.isEmpty() || !QFileInfo(strPath).suffix().isEmpty())
        return strPath;
    return strPath.endsWith('.') ? strPath + "mp4" : strPath + ".mp4";
}
