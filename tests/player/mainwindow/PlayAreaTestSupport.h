// What the main window's tests share over the real play area: the fixture recordings, the play
// windows, and opening one that plays.
#pragma once

#include "DlgShow.h"
#include "PlayWnd.h"

#include <QList>
#include <QString>
#include <QtTest>

inline QString Fixture(const char* pszName)
{
    return qEnvironmentVariable("ZEN_FIXTURES") + QLatin1Char('/') + QString::fromUtf8(pszName);
}

inline CPlayWnd* Wnd(CDlgShow* pArea, int nIndex)
{
    const QList<CPlayWnd*> list = pArea->findChildren<CPlayWnd*>(QString(), Qt::FindDirectChildrenOnly);
    return nIndex >= 0 && nIndex < list.size() ? list[nIndex] : nullptr;
}

// The selected window has shown a picture past frame n (before its first picture the engine
// reports 0xFFFFFFFF, which is past every frame).
inline bool ShownPast(CDlgShow* pArea, unsigned int n)
{
    const unsigned int nFrame = pArea->GetCurrentFrameNum();
    return nFrame != 0xFFFFFFFFu && nFrame > n;
}

// Opens and plays through the play area; true once the window shows a picture.
inline bool OpenAndPlay(CDlgShow* pArea, int nIndex, const QString& strPath, int nMediaType = MEDIA_TYPE_FILE)
{
    OpenInfo info;
    info.nMediaType = nMediaType;
    info.strFilePath = strPath;
    if (!pArea->OpenAndPlay(nIndex, &info))
        return false;
    CPlayWnd* pWnd = Wnd(pArea, nIndex);
    PlayWndFileInfo fi;
    return pWnd && QTest::qWaitFor([&]() { return pWnd->GetFileInfo(&fi) && fi.nPicWidth > 0; }, 8000);
}
