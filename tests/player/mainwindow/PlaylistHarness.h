// What the playlist's tests share: fixtures, waiting for the worker's answers, reading a row.
#pragma once

#include "Playlist.h"
#include "TextLabel.h"

#include <QDateTime>
#include <QtTest>

// Builds open requests and looks into a CPlaylist by file path: EntryInfo reads the record a row
// holds, RowTexts the labels it shows. Local files get their details later from the worker, so
// WaitAllReady has to come before checks on them. The helpers keep no state; the list holds it
// all. ToDateTime and ToRecord convert recorded times for comparison.
inline QString Fixture(const QString& strName)
{
    return qEnvironmentVariable("ZEN_FIXTURES") + QLatin1Char('/') + strName;
}

inline OpenInfo FileRequest(const QString& strPath, const QString& strKey = QString())
{
    OpenInfo info;
    info.strFilePath = strPath;
    info.strDecryptKey = strKey;
    return info;
}

inline OpenInfo UrlRequest(const QString& strAddress, int nTransmitMode = TRANSMIT_MODE_TCP, int nPort = 0)
{
    OpenInfo info;
    info.nMediaType = MEDIA_TYPE_URL;
    info.strFilePath = strAddress;
    info.nTransmitMode = nTransmitMode;
    info.nPort = nPort;
    return info;
}

// With no row widget for the path the record comes back as constructed, so a missing entry isn't
// reported as an error.
inline Item_FileInfo EntryInfo(CPlaylist* pList, const QString& strPath)
{
    Item_FileInfo st;
    if (CPlaylistItem* pWidget = pList->ItemWidget(pList->FindItemByFilePath(strPath))) {
        pWidget->GetFileInfo(&st);
    }
    return st;
}

inline bool IsReady(CPlaylist* pList, const QString& strPath)
{
    return EntryInfo(pList, strPath).bFileInfoReady;
}

// Waits until the worker has answered for every listed local file.
inline bool WaitAllReady(CPlaylist* pList, int nMs = 20000)
{
    // qWaitFor runs the event loop between checks, which lets queued answers reach the list. An
    // empty list is ready at once.
    return QTest::qWaitFor(
        [pList]() {
            for (int i = 0; i < pList->count(); ++i) {
                Item_FileInfo st;
                CPlaylistItem* pWidget = pList->ItemWidget(pList->item(i));
                if (pWidget == nullptr || !pWidget->GetFileInfo(&st)) {
                    return false;
                }
                // Addresses are passed over and don't hold up the wait.
                if (st.nMediaType != MEDIA_TYPE_URL && !st.bFileInfoReady) {
                    return false;
                }
            }
            return true;
        },
        nMs);
}

// The texts of a row: its name (the tool tip; the label shows it elided to its width, checked
// here), then time and size as shown.
inline QStringList RowTexts(CPlaylist* pList, const QString& strPath)
{
    QStringList list;
    CPlaylistItem* pWidget = pList->ItemWidget(pList->FindItemByFilePath(strPath));
    if (pWidget == nullptr) {
        return list;
    }
    QList<TextLabel*> labels = pWidget->findChildren<TextLabel*>();
    // findChildren gives no promise about position, so the labels are sorted top to bottom: name,
    // time, size.
    std::sort(labels.begin(), labels.end(), [](TextLabel* a, TextLabel* b) { return a->y() < b->y(); });
    if (labels.size() != 3) {
        return list;
    }
    const QString strName = pWidget->toolTip();
    // A name that isn't elided as expected yields an empty list, which fails the caller's
    // comparison.
    if (labels.at(0)->text() != QFontMetrics(labels.at(0)->font()).elidedText(strName, Qt::ElideMiddle, labels.at(0)->width())) {
        return list;
    }
    list << strName << labels.at(1)->text() << labels.at(2)->text();
    return list;
}

inline QStringList VisiblePaths(CPlaylist* pList)
{
    QStringList list;
    for (int i = 0; i < pList->count(); ++i) {
        if (!pList->item(i)->isHidden()) {
            list << pList->ItemWidget(pList->item(i))->GetFilePath();
        }
    }
    return list;
}

// Drops the milliseconds, which ToRecord keeps. UTC keeps daylight saving out of time differences.
inline QDateTime ToDateTime(const MOVIXA_SYSTEM_TIME& st)
{
    return QDateTime(QDate(int(st.dwYear), int(st.dwMonth), int(st.dwDay)),
                     QTime(int(st.dwHour), int(st.dwMin), int(st.dwSec)), Qt::UTC);
}

inline MOVIXA_SYSTEM_TIME ToRecord(const QDateTime& dt)
{
    MOVIXA_SYSTEM_TIME st{};
    st.dwYear = dt.date().year();
    st.dwMonth = dt.date().month();
    st.dwDay = dt.date().day();
    st.dwHour = dt.time().hour();
    st.dwMin = dt.time().minute();
    st.dwSec = dt.time().second();
    st.dwMillisecond = dt.time().msec();
    return st;
}
