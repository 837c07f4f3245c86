// The tool command line as the player writes it or a user types it: "[language] [files...]".
#pragma once

#include <QStringList>

struct SnipvelCommandLine
{
    bool bHasLanguage;      // the first argument is a language number (1 to 2147483647)
    int nLanguage;          // that number, else 0
    bool bHasArguments;     // anything besides the program name was given
    QStringList listFiles;  // every argument, the first included, that names an existing file
};

// arguments as QCoreApplication::arguments() gives them: the program name first.
SnipvelCommandLine ParseSnipvelCommandLine(const QStringList& arguments);
