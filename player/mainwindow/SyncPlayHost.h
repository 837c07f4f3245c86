// What the synchronised-playback windows ask of the main window. The main dialog implements it;
// the windows work without one (no selection highlight, play state 0, no playback to cancel).
#pragma once

class CSyncPlayHost
{
public:
    virtual ~CSyncPlayHost() = default;

    // Index 0..15 of the selected play window.
    virtual int GetSelWndIndex() const = 0;
    // PlayState of the selected window, or of the synchronised group while it plays in step.
    virtual int GetPlayState() const = 0;
    virtual bool IsSyncPlay() const = 0;
};
