// What the main window's tests share: the language source table read straight from the source
// tree, a capture of the window's debug lines, and GlobalConfig.xml beside the test program.
#pragma once

#include "ConfigLocation.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QMap>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QTextStream>

#include <memory>

// key -> (English, Simplified Chinese), from tools/lang/LanguageTexts.tsv.
inline QMap<QString, QPair<QString, QString>> ReadLanguageTable()
{
    QMap<QString, QPair<QString, QString>> map;
    QFile file(qEnvironmentVariable("ZEN_SOURCE_DIR") + "/tools/lang/LanguageTexts.tsv");
    if (!file.open(QIODevice::ReadOnly))
        return map;
    QTextStream in(&file);
    in.setCodec("UTF-8");
    while (!in.atEnd()) {
        const QStringList fields = in.readLine().split('\t');
        if (fields.size() == 3 && !fields[0].startsWith('#') && fields[0] != "key")
            map.insert(fields[0], qMakePair(fields[1], fields[2]));
    }
    return map;
}

// The debug lines written while it lives.
class CDebugLines
{
public:
    CDebugLines() { m_pPrevious = qInstallMessageHandler(&CDebugLines::Handler); Lines().clear(); }
    ~CDebugLines() { qInstallMessageHandler(m_pPrevious); }
    int Count(const QString& strLine) const { return Lines().count(strLine); }
    int CountContaining(const QString& strPart) const
    {
        int n = 0;
        for (const QString& strLine : Lines())
            n += strLine.contains(strPart) ? 1 : 0;
        return n;
    }
    void Clear() { Lines().clear(); }
    QStringList All() const { return Lines(); }

private:
    static QStringList& Lines()
    {
        static QStringList s_lines;
        return s_lines;
    }
    static void Handler(QtMsgType type, const QMessageLogContext&, const QString& strMessage)
    {
        if (type == QtDebugMsg)
            Lines() << strMessage;
    }
    QtMessageHandler m_pPrevious = nullptr;
};

// The test programs lie in a folder of their own, so this file is nobody else's.
inline QString GlobalConfigPath()
{
    return CConfigLocation::ConfigFolder() + "/GlobalConfig.xml";
}

inline QString PlayerConfigPath()
{
    return CConfigLocation::ConfigFolder() + "/PlayerConfig.xml";
}

inline bool OwnConfigFolder()
{
    return QDir(CConfigLocation::ConfigFolder()).canonicalPath()
           == QDir(QCoreApplication::applicationDirPath()).canonicalPath();
}

// nLanguage < 0: no file at all.
inline bool WriteGlobalLanguage(int nLanguage)
{
    QFile::remove(GlobalConfigPath());
    if (nLanguage < 0)
        return true;
    QFile file(GlobalConfigPath());
    if (!file.open(QIODevice::WriteOnly))
        return false;
    file.write(QString("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Config><GlobalSetting><Language>%1"
                       "</Language></GlobalSetting></Config>\n").arg(nLanguage).toUtf8());
    return true;
}

// HOME and the user's configuration folder inside dirHome, so no test writes a real user's files;
// false when the test program's folder is not its own configuration folder.
inline bool UsePrivateHome(const QString& strHome)
{
    qputenv("HOME", strHome.toUtf8());
    qputenv("XDG_CONFIG_HOME", (strHome + "/config").toUtf8());
    return OwnConfigFolder();
}

// A freshly initialised window in English with no PlayerConfig.xml, or null when Init fails.
template <class TDlg>
std::unique_ptr<TDlg> NewEnglishWindow()
{
    QFile::remove(PlayerConfigPath());
    if (!WriteGlobalLanguage(2))   // English
        return nullptr;
    std::unique_ptr<TDlg> pDlg(new TDlg(nullptr));
    if (!pDlg->Init())
        return nullptr;
    return pDlg;
}
