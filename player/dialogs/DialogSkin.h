// Loading the dialogs' skin images so that a missing one is logged once and reported.
#pragma once

#include <QString>

class CSkinButton;

class CDialogSkin
{
public:
    // True when the compiled-in image exists; else one debug line naming the caller and the path.
    static bool Exists(const char* pszPath, const char* pszCaller);
    // CSkinButton::SetBitmap, logged on failure the same way.
    static bool SetButtonBitmap(CSkinButton* pButton, const char* pszPath, bool bNoDisabledRow, bool bNoHoverRow,
                                const char* pszCaller);
    // The player's dark scroll bars with image arrows, for both bars of a scroll area.
    static QString ScrollBarSheet();
    // Whether the twelve arrow images of that sheet exist; each missing one is logged.
    static bool ScrollArrowImagesExist(const char* pszCaller);
};
