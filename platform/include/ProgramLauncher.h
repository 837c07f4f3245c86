// Starting another program beside the player, the way the shell's "open" did, without a shell.
#pragma once

#include <QString>
#include <QStringList>

class CProgramLauncher
{
public:
    // The program at a path relative to the player's folder. The Windows form of the name reads as
    // its Linux form: "Transmuda\Transmuda.exe" is <player's folder>/Transmuda/Transmuda. Empty for
    // an empty or absolute path and for one that would leave the player's folder ("..").
    static QString BesidePlayer(const QString& strRelativePath);

    // Starts the program with the arguments, each handed over as it is (no shell, no command line
    // to split), and returns without waiting. False, logged, when it cannot be started: missing,
    // not executable, or an empty name.
    static bool Start(const QString& strProgram, const QStringList& listArguments);
};
