// The content of PlayerConfig.xml: the player's settings and its saved playlist.
#pragma once

#include <QString>

#include <vector>

// The UI language and three options (element Common).
struct CommonCfg
{
    int nLanguage = 2;                   // LanguageType: 1 Simplified Chinese, 2 English
    bool bExitKeepPlaylistFiles = true;
    bool bKeepPlayProgress = false;
    bool bAutoAddSimilarFileName = false;   // only stored and handed to the settings dialog
};

// Eighteen hot keys (element HotKeys): a Qt key code plus Qt's modifier bits; 0 is no key.
// The record holds nExit before nRepeatAB; the file writes RepeatAB first.
struct HotKeysCfg
{
    int nOpenFiles = 0x0400004F;      // Ctrl+O
    int nOpenFolder = 0x04000044;     // Ctrl+D
    int nOpenURL = 0x04000055;        // Ctrl+U
    int nPlayOrPause = 0x00000020;    // Space
    int nStop = 0x04000053;           // Ctrl+S
    int nFrameForward = 0x01000014;   // Right
    int nFrameBackward = 0x01000012;  // Left
    int nFast = 0x05000014;           // Ctrl+Right
    int nSlow = 0x05000012;           // Ctrl+Left
    int nRestoreSpeed = 0x04000052;   // Ctrl+R
    int nVolumeUp = 0x01000013;       // Up
    int nVolumeDown = 0x01000015;     // Down
    int nGotoBegin = 0x0400004B;      // Ctrl+K
    int nGotoEnd = 0x0400004A;        // Ctrl+J
    int nCapPic = 0x0100003A;         // F11
    int nFullScreen = 0x04000046;     // Ctrl+F
    int nExit = 0x04000057;           // Ctrl+W
    int nRepeatAB = 0x04000043;       // Ctrl+C
};

enum CapPicSaveType
{
    CAP_PIC_SAVE_BMP = 0,
    CAP_PIC_SAVE_JPEG = 1,
};

enum ConCapPicMode
{
    CON_CAP_BY_TIME = 0,
    CON_CAP_BY_FRAME = 1,
};

// Snapshot and continuous-capture settings (element CapPic). The default folder is
// DefaultCapPicFolder() (CapPicFolder.h), filled in with the other defaults of the file.
struct CapPicCfg
{
    QString strCapPicFolder;
    int nCapPicSaveType = CAP_PIC_SAVE_JPEG;
    int nConCapPicMode = CON_CAP_BY_TIME;
    int nConCapPicGap = 1;           // seconds or frames
    int nMaxConCapPicNum = 100;
};

struct PlayerCfg
{
    CommonCfg stCommonCfg;
    HotKeysCfg stHotKeysCfg;
    CapPicCfg stCapPicCfg;
};

// One saved playlist entry or one saved play progress (element Item).
struct PlaylistItemCfg
{
    int nMediaType = 0;        // MediaType
    QString strFilePath;       // file path or network address
    bool bIsEncrypt = false;
    QString strDecryptKey;     // in memory only; the file holds it protected
    int nTransmitMode = 0;     // TransmitMode
    int nPort = 0;             // HTTP only
    int nFilePlayProgress = 0; // seconds played, saved at exit
};

struct AllPlayerConfig
{
    PlayerCfg stPlayerCfg;
    std::vector<PlaylistItemCfg> vecPlaylistFiles;
};
