// Zentravo, the player.
#include "ZentravoDlg.h"

#include <QApplication>
#include <QDir>
#include <QStringList>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    // Plug-ins shipped beside the program come before the system's. No locale codec is set: texts
    // become GB18030 only where they are handed to an engine. Qt's own texts take the player's
    // language with every load of its language file (start-up and each switch).
    QCoreApplication::addLibraryPath(QDir::toNativeSeparators(QCoreApplication::applicationDirPath())
                                     + QDir::separator() + QStringLiteral("plugins") + QDir::separator());
    CZentravoDlg dlg(nullptr);
    if (!dlg.Init())
        return -1;
    dlg.show();
    dlg.RestorePlaylist();
    const QStringList listFiles = QCoreApplication::arguments().mid(1);
    if (!listFiles.isEmpty())
        dlg.AddFilesAndOpen(listFiles);
    const int nResult = app.exec();
    dlg.UnInit();
    return nResult;
}
