// Snipvel, the clip tool: "snipvel [language] [file...]".
#include "ToolStartup.h"
#include "SnipvelDlg.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QCoreApplication::addLibraryPath(QDir::toNativeSeparators(QCoreApplication::applicationDirPath())
                                     + QDir::separator() + "plugins" + QDir::separator());

    // Arguments arrive in the locale's encoding; the GB18030 form is made only where text goes
    // to an engine.
    const ToolCommandLine cmd = ParseToolCommandLine(QCoreApplication::arguments());

    CSnipvelDlg* pDlg = new CSnipvelDlg(nullptr);
    // The window is shown even when its set-up failed part way.
    pDlg->Init(cmd.bHasLanguage, cmd.nLanguage);
    pDlg->resize(380, 180);
    pDlg->show();
    if (cmd.bHasArguments && !cmd.listFiles.isEmpty())
        pDlg->OpenSrcFile(cmd.listFiles.first());

    const int nResult = app.exec();
    delete pDlg;
    return nResult;
}
