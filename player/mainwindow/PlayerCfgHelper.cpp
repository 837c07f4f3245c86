/*
 * Loads and saves the player's settings and playlist as one XML file, with a separate global file
 * that carries the language. Loading starts from defaults, lays the file's values over them and
 * picks a language when the file cannot be read. Saving writes the global file first, then builds
 * the whole player document in memory and hands it over to replace the old file. The two top-level
 * blocks are passed to their own node readers and writers.
 */
#include "PlayerCfgHelper.h"

#include "CapPicFolder.h"
#include "ConfigFile.h"
#include "GbText.h"
#include "GlobalCfgHelper.h"
#include "LanguageParser.h"
#include "PlayHelper.h"

#include <QDir>
#include <QFile>
#include <QTextCodec>

#include <cstring>
#include <tinyxml2.h>

namespace {

const char* const kRootName = "Config";
const char* const kPlayerSettingName = "PlayerSetting";
const char* const kPlaylistFilesName = "PlaylistFiles";

// Guards against a number from the global file that matches neither supported language.
bool IsLanguage(int nLanguage)
{
    return nLanguage == LANGUAGE_TYPE_CHINESE_SIMPLIFIED || nLanguage == LANGUAGE_TYPE_ENGLISH;
}

// Earlier versions wrote GB18030 under the UTF-8 declaration; such a file is not valid UTF-8.
QByteArray AsUtf8(const QByteArray& baData)
{
    QTextCodec::ConverterState state;
    // MIB number 106 is UTF-8. The decoded text is thrown away and only the state matters:
    // invalidChars counts bad sequences, and remainingChars shows one cut off at the end of the
    // data.
    QTextCodec::codecForMib(106)->toUnicode(baData.constData(), baData.size(), &state);
    if (state.invalidChars == 0 && state.remainingChars == 0) {
        return baData;
    }
    return CGbText::FromBytes(baData).toUtf8();
}

} // namespace

PlayerCfgHelper::PlayerCfgHelper()
    : m_strKeyFolder(CConfigLocation::UserConfigFolder())
{
}

PlayerCfgHelper::PlayerCfgHelper(const QString& strKeyFolder)
    : m_strKeyFolder(strKeyFolder)
{
}

QString PlayerCfgHelper::ConfigFilePath(const QString& strConfigFolder)
{
    return CPlayHelper::LinkFolderAndFileName(strConfigFolder, QStringLiteral("PlayerConfig.xml"));
}

bool PlayerCfgHelper::SetDefaultConfig(AllPlayerConfig* pCfg, const QString& strConfigFolder)
{
    if (pCfg == nullptr) {
        return false;
    }
    *pCfg = AllPlayerConfig();
    // Set separately because this default depends on the configuration folder, which the record's
    // own defaults cannot know.
    pCfg->stPlayerCfg.stCapPicCfg.strCapPicFolder = DefaultCapPicFolderFor(strConfigFolder);
    return true;
}

bool PlayerCfgHelper::LoadConfig(AllPlayerConfig* pCfg, const QString& strConfigFolder, const QLocale& systemLocale)
{
    // The reset has to come before the read. ReadConfigFile appends playlist items, so loading
    // twice into the same record would otherwise double the list. This fails only for a null
    // record.
    if (!SetDefaultConfig(pCfg, strConfigFolder)) {
        return false;
    }
    if (ReadConfigFile(ConfigFilePath(strConfigFolder), pCfg)) {
        return true;
    }
    // No player file yet: the language the tools were last given, else the system's.
    AllGlobalConfig globalCfg{{0}};
    GlobalCfgHelper globalHelper;
    const QString strGlobalPath = CPlayHelper::LinkFolderAndFileName(strConfigFolder, QStringLiteral("GlobalConfig.xml"));
    // A reference into the record, so both branches below set the player's language directly.
    int& nLanguage = pCfg->stPlayerCfg.stCommonCfg.nLanguage;
    if (globalHelper.ReadConfigFile(strGlobalPath, &globalCfg) && IsLanguage(globalCfg.stGlobalCfg.nLanguage)) {
        nLanguage = globalCfg.stGlobalCfg.nLanguage;
    } else {
        // Compares the language alone, so a Chinese system locale of any region or script gives
        // Simplified Chinese, and every other language gives English.
        nLanguage = systemLocale.language() == QLocale::Chinese ? LANGUAGE_TYPE_CHINESE_SIMPLIFIED : LANGUAGE_TYPE_ENGLISH;
    }
    return true;
}

bool PlayerCfgHelper::SaveConfig(AllPlayerConfig* pCfg, const QString& strConfigFolder)
{
    if (pCfg == nullptr) {
        return false;
    }
    // The tools read the language from here; their file failing does not stop the player's.
    AllGlobalConfig globalCfg{{pCfg->stPlayerCfg.stCommonCfg.nLanguage}};
    GlobalCfgHelper().WriteConfigFile(CPlayHelper::LinkFolderAndFileName(strConfigFolder, QStringLiteral("GlobalConfig.xml")),
                                      &globalCfg);
    return WriteConfigFile(ConfigFilePath(strConfigFolder), pCfg);
}

bool PlayerCfgHelper::ReadConfigFile(QString strPath, AllPlayerConfig* pCfg)
{
    if (strPath.isEmpty() || pCfg == nullptr) {
        return false;
    }
    strPath = QDir::toNativeSeparators(strPath);
    // Bounded, and a named pipe is refused rather than waited on.
    QByteArray baRaw;
    if (!CConfigFile::Read(strPath, &baRaw)) {
        return false;
    }
    // Converted before parsing, because tinyxml2 takes its input as UTF-8.
    const QByteArray baData = AsUtf8(baRaw);

    tinyxml2::XMLDocument doc;
    // Leaving here keeps pCfg untouched, since nothing has been stored yet.
    if (CConfigFile::Parse(baData, doc, "PlayerCfgHelper::ReadConfigFile()") != CConfigFile::PARSE_OK) {
        return false;
    }
    // The blocks may come in either order and unknown ones are skipped. The readers' results are
    // not used, so a file with a damaged or missing block still counts as read and the record
    // keeps its earlier values there.
    for (const tinyxml2::XMLElement* pChild = doc.RootElement()->FirstChildElement(); pChild != nullptr;
         pChild = pChild->NextSiblingElement()) {
        if (std::strcmp(pChild->Name(), kPlayerSettingName) == 0) {
            ReadNode_PlayerSetting(pChild, &pCfg->stPlayerCfg);
        } else if (std::strcmp(pChild->Name(), kPlaylistFilesName) == 0) {
            ReadNode_PlaylistFiles(pChild, &pCfg->vecPlaylistFiles);
        }
    }
    return true;
}

bool PlayerCfgHelper::WriteConfigFile(QString strPath, AllPlayerConfig* pCfg)
{
    if (strPath.isEmpty() || pCfg == nullptr) {
        return false;
    }
    strPath = QDir::toNativeSeparators(strPath);

    tinyxml2::XMLDocument doc;
    tinyxml2::XMLElement* pRoot = CConfigFile::NewDocument(doc, kRootName);
    tinyxml2::XMLElement* pSetting = doc.NewElement(kPlayerSettingName);
    tinyxml2::XMLElement* pPlaylist = doc.NewElement(kPlaylistFilesName);
    // One test covers the three nodes before any is linked. The document owns them, so returning
    // early leaks nothing.
    if (pRoot == nullptr || pSetting == nullptr || pPlaylist == nullptr) {
        return false;
    }
    pRoot->InsertEndChild(pSetting);
    pRoot->InsertEndChild(pPlaylist);
    // A failure here returns before Replace is called, so the file on disk stays as it was.
    if (!WriteNode_PlayerSetting(pSetting, &pCfg->stPlayerCfg)
        || !WriteNode_PlaylistFiles(pPlaylist, &pCfg->vecPlaylistFiles)) {
        return false;
    }
    return CConfigFile::Replace(strPath, CConfigFile::Print(doc), "PlayerCfgHelper::WriteConfigFile()");
}
