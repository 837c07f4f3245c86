// Jointra, the merge tool: "jointra [language] [files...]".
#include "JointraDlg.h"
#include "ToolStartup.h"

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

    CJointraDlg* pDlg = new CJointraDlg(nullptr);
    if (!pDlg->Init(cmd.bHasLanguage, cmd.nLanguage))
    {
        delete pDlg;
        return -1;
    }
    pDlg->show();
    if (cmd.bHasArguments)
        pDlg->AddMergeFiles(cmd.listFiles);

    const int nResult = app.exec();
    delete pDlg;
    return nResult;
}
