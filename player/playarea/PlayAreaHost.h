// What a play window asks of the play area that holds it. The grid implements it; a window whose
// parent is no play area works without one.
#pragma once

#include <QString>

class CPlayAreaHost
{
public:
    virtual ~CPlayAreaHost() = default;

    // Index 0..15 of the selected window, -1 for none.
    virtual int GetSelWndIndex() = 0;
    // Synchronised playback is running.
    virtual bool IsSyncPlay() = 0;
    // The text of the volume-up hot key, as the volume hint shows it.
    virtual QString GetVolumeUpHotKeyText() = 0;
};
