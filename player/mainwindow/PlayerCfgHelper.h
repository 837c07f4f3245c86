// PlayerConfig.xml: the player's settings and its saved playlist, read once at start-up and
// written once at exit.
//
// The file, as written (UTF-8, as it declares; CR LF line ends; tinyxml2's indentation):
//   Config
//     PlayerSetting
//       Common    Language ExitKeepPlaylistFiles KeepPlayProgress AutoAddSimilarFileName
//       HotKeys   OpenFiles ... CapPic FullScreen RepeatAB Exit   (RepeatAB before Exit)
//       CapPic    CapPicFolder CapPicSaveType ConCapPicMode ConCapPicGap MaxConCapPicNum
//     PlaylistFiles
//       Item      MediaType FilePath IsEncrypt DecryptKey TransmitMode Port FilePlayProgress
// Numbers are signed decimals, bools 0 or 1.
//
// Secrets are never in clear:
//   <DecryptKey Protected="1">base64</DecryptKey>  the key sealed with the user's key (CKeyProtect);
//       a DecryptKey without Protected is an older file's key in clear, read as it stands.
//   <FilePath Password="base64">rtsp://user@host/x</FilePath>  a network address keeps its user
//       name; its password is sealed the same way in the Password attribute.
// A secret that cannot be sealed is left out (the entry is kept); one that cannot be opened again
// (another user, a damaged text) is dropped with one log line, and the user is asked for the key
// when the file is opened.
//
// Reading is by element name; a missing element or a value outside its range keeps what the
// record held before (the defaults). A file that is not valid UTF-8 was written by an earlier
// version in GB18030 and is read as such.
#pragma once

#include "PlayerConfigRecords.h"

#include "ConfigLocation.h"

#include <QLocale>
#include <QString>

#include <vector>

class CKeyProtect;
namespace tinyxml2 {
class XMLDocument;
class XMLElement;
}

class PlayerCfgHelper
{
public:
    // The saved playlist holds the progress of the sixteen windows and a full playlist at most.
    static const int kMaxSavedItems = 16 + 200;

    // Secrets are sealed with the key in strKeyFolder; by default the user's configuration folder.
    PlayerCfgHelper();
    explicit PlayerCfgHelper(const QString& strKeyFolder);

    static QString ConfigFilePath(const QString& strConfigFolder);

    // What the main window does at start-up, at exit and for its defaults, in strConfigFolder.
    // LoadConfig always succeeds: without a readable PlayerConfig.xml the defaults stand, with the
    // language from GlobalConfig.xml or else from the system's language.
    bool SetDefaultConfig(AllPlayerConfig* pCfg, const QString& strConfigFolder = CConfigLocation::ConfigFolder());
    bool LoadConfig(AllPlayerConfig* pCfg, const QString& strConfigFolder = CConfigLocation::ConfigFolder(),
                    const QLocale& systemLocale = QLocale::system());
    // Writes GlobalConfig.xml (result ignored) and PlayerConfig.xml (the result).
    bool SaveConfig(AllPlayerConfig* pCfg, const QString& strConfigFolder = CConfigLocation::ConfigFolder());

    // Reads into pCfg without resetting it: settings found overwrite, items found are appended
    // (up to kMaxSavedItems in all). False, pCfg untouched, for an empty path, a null record, a
    // file that cannot be read or parsed, or a document without a root element.
    bool ReadConfigFile(QString strPath, AllPlayerConfig* pCfg);
    // Replaces the file whole or not at all; a file in the way that cannot be parsed is kept
    // aside as "<name>.bad" (numbered) first, and the write fails when that fails.
    bool WriteConfigFile(QString strPath, AllPlayerConfig* pCfg);

    bool ReadNode_PlayerSetting(const tinyxml2::XMLElement* pElement, PlayerCfg* pCfg);
    bool WriteNode_PlayerSetting(tinyxml2::XMLElement* pElement, PlayerCfg* pCfg);
    bool ReadNode_PlaylistFiles(const tinyxml2::XMLElement* pElement, std::vector<PlaylistItemCfg>* pVec);
    bool WriteNode_PlaylistFiles(tinyxml2::XMLElement* pElement, std::vector<PlaylistItemCfg>* pVec);

    // A new element of pDoc named strName with one text child; null for an empty name or a null
    // document. The caller links it in.
    tinyxml2::XMLElement* CreateTextNode(tinyxml2::XMLDocument* pDoc, QString strName, QString strText);
    tinyxml2::XMLElement* CreateTextNode(tinyxml2::XMLDocument* pDoc, QString strName, int nValue);

private:
    void ReadItem(const tinyxml2::XMLElement* pItem, CKeyProtect& protect, PlaylistItemCfg* pItemCfg);
    bool WriteItem(tinyxml2::XMLElement* pItem, CKeyProtect& protect, const PlaylistItemCfg& item);
    void ReadFilePath(const tinyxml2::XMLElement* pPath, CKeyProtect& protect, PlaylistItemCfg* pItemCfg);
    void ReadDecryptKey(const tinyxml2::XMLElement* pKey, CKeyProtect& protect, PlaylistItemCfg* pItemCfg);
    tinyxml2::XMLElement* NewFilePathNode(tinyxml2::XMLDocument* pDoc, CKeyProtect& protect, const QString& strPath);
    tinyxml2::XMLElement* NewDecryptKeyNode(tinyxml2::XMLDocument* pDoc, CKeyProtect& protect,
                                            const PlaylistItemCfg& item);

    QString m_strKeyFolder;
};
