// The settings dialog's working record; the main window fills it from and reads it back into its
// player configuration, so the dialog never sees the main window.
#pragma once

#include "PlayerConfigRecords.h"

enum TopMode
{
    TOP_MODE_NEVER = 0,
    TOP_MODE_PLAYING = 1,
    TOP_MODE_ALWAYS = 2,
};

struct PlayerSetDlgCfg
{
    PlayerSetDlgCfg()
    {
        stCapPicCfg.strCapPicFolder = QStringLiteral("/");   // the design's "c:\"; always overwritten
        stCapPicCfg.nCapPicSaveType = CAP_PIC_SAVE_BMP;
    }

    int nTopMode = TOP_MODE_NEVER;
    bool bExitKeepPlaylistFiles = false;
    bool bKeepPlayProgress = false;
    bool bAutoAddSimilarFileName = false;
    bool bAutoShowGuide = false;   // no counterpart in the player configuration
    CapPicCfg stCapPicCfg;
    HotKeysCfg stHotKeysCfg;
};
