/*
 * Turns the argument list into a language number and the files that exist, with defaults when only
 * the program name was given.
 */
#include "SnipvelCommandLine.h"

#include <QFile>

SnipvelCommandLine ParseSnipvelCommandLine(const QStringList& arguments)
{
    SnipvelCommandLine cmd;
    cmd.bHasLanguage = false;
    cmd.nLanguage = 0;
    cmd.bHasArguments = arguments.count() > 1;
    if (!cmd.bHasArguments)
        return cmd;

    bool bOk = false;
    const uint nNumber = arguments.at(1).toUInt(&bOk, 10);
    // 2147483648 parses as uint but turns negative as int, so it is refused.
    if (bOk && nNumber != 0 && static_cast<int>(nNumber) > 0)
    {
        cmd.bHasLanguage = true;
        cmd.nLanguage = static_cast<int>(nNumber);
    }
    for (int i = 1; i < arguments.count(); ++i)
    {
        if (QFile::exists(arguments.at(i)))
            cmd.listFiles.append(arguments.at(i));
    }
    return cmd;
}
