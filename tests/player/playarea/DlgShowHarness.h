// What the play area's tests share: its windows by index, opening fixtures into them, waiting for
// a shown picture, and recording the order of the area's signals.
#pragma once

#include "PlayWndHarness.h"

#include "DlgShow.h"

#include <QList>
#include <QStringList>
#include <QTest>

// The play area's windows are its first sixteen children, made in index order.
inline CPlayWnd* AreaWnd(CDlgShow* pArea, int nIndex)
{
    const QList<CPlayWnd*> list = pArea->findChildren<CPlayWnd*>(QString(), Qt::FindDirectChildrenOnly);
    return nIndex >= 0 && nIndex < list.size() ? list[nIndex] : nullptr;
}

inline OpenInfo FileOpenInfo(const QString& strPath, const QString& strKey = QString())
{
    OpenInfo info;
    info.nMediaType = MEDIA_TYPE_FILE;
    info.strFilePath = strPath;
    info.strDecryptKey = strKey;
    return info;
}

// Opens and plays a fixture in a window through the area; waits for its first picture.
inline bool AreaOpenAndPlay(CDlgShow* pArea, int nIndex, const QString& strPath, const QString& strKey = QString())
{
    OpenInfo info = FileOpenInfo(strPath, strKey);
    if (!pArea->OpenAndPlay(nIndex, &info)) {
        return false;
    }
    CPlayWnd* pWnd = AreaWnd(pArea, nIndex);
    PlayWndFileInfo fi;
    return QTest::qWaitFor([&]() { return pWnd->GetFileInfo(&fi) && fi.nPicWidth > 0; }, 5000);
}

inline bool WaitShows(CPlayWnd* pWnd, int nFrame, int nPictureHeight = 240, int nTimeoutMs = 5000)
{
    return QTest::qWaitFor([&]() { return ShownFrame(pWnd, nPictureHeight) == nFrame; }, nTimeoutMs);
}

// The area's signals as "name(argument)" in the order they came.
class CAreaSignals
{
public:
    explicit CAreaSignals(CDlgShow* pArea)
    {
        QObject::connect(pArea, &CDlgShow::Sig_ChangeSelWnd, [this](int n) { m_list << QString("ChangeSelWnd(%1)").arg(n); });
        QObject::connect(pArea, &CDlgShow::Sig_UpdateCtrlStatus, [this]() { m_list << "UpdateCtrlStatus"; });
        QObject::connect(pArea, &CDlgShow::Sig_DbClickPlayWnd, [this](int n) { m_list << QString("DbClickPlayWnd(%1)").arg(n); });
        QObject::connect(pArea, &CDlgShow::Sig_FileEnd, [this](int n) { m_list << QString("FileEnd(%1)").arg(n); });
        QObject::connect(pArea, &CDlgShow::Sig_Update, [this]() { m_list << "Update"; });
        QObject::connect(pArea, &CDlgShow::Sig_OpenFiles, [this]() { m_list << "OpenFiles"; });
        QObject::connect(pArea, &CDlgShow::Sig_OpenFolder, [this]() { m_list << "OpenFolder"; });
        QObject::connect(pArea, &CDlgShow::Sig_OpenURL, [this]() { m_list << "OpenURL"; });
        QObject::connect(pArea, &CDlgShow::Sig_MousePressEvent, [this](QMouseEvent*) { m_list << "MousePress"; });
    }
    // Without the repaint requests, which come with most changes.
    QStringList Without(const QString& strName) const
    {
        QStringList list = m_list;
        list.removeAll(strName);
        return list;
    }
    QStringList m_list;
};
