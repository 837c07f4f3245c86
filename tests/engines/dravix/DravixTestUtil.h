// Shared helpers of the engine tests: fixture paths, callback recorders, reading the barcode.
#pragma once

#include "Barcode.h"
#include "Dravix.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>
#include <QImage>
#include <QMutex>
#include <QString>
#include <QTextCodec>
#include <QVector>

#include <atomic>

inline QString FixturePath(const QString& strName)
{
    return qEnvironmentVariable("ZEN_FIXTURES") + "/" + strName;
}

// The engine takes paths as GB18030 bytes.
inline QByteArray Gb(const QString& str)
{
    return QTextCodec::codecForName("GB18030")->fromUnicode(str);
}

// Collects what the callbacks of one port report.
struct CRecorder
{
    QMutex mtx;
    QVector<int> vecShown;    // barcode of each displayed picture
    QVector<int> vecStamps;
    QVector<int> vecDecoded;  // barcode of each decoded picture
    QByteArray baLastI420;
    int nLastWidth = 0, nLastHeight = 0, nLastType = 0, nLastFrameRate = 0;
    std::atomic<int> nDisplayed{0};
    std::atomic<int> nDecodedCount{0};
    std::atomic<int> nFileEnd{0};
    std::atomic<int> nFileRef{0};
    std::atomic<int> nDraw{0};
    std::atomic<int> nSleepMs{0}; // make callbacks slow, to catch late ones

    int LastShown()
    {
        QMutexLocker lock(&mtx);
        return vecShown.isEmpty() ? -1 : vecShown.last();
    }
    void Clear()
    {
        QMutexLocker lock(&mtx);
        vecShown.clear();
        vecStamps.clear();
        vecDecoded.clear();
        nDisplayed = 0;
        nDecodedCount = 0;
    }
};

// Each test program records the pictures as far as it needs them.
void RecDisplay(MOVIXA_DISPLAY_INFO* p);

// A shown picture's barcode, time stamp, pixels and type, for the programs that look at all three.
inline void RecordShownPicture(CRecorder& r, const MOVIXA_DISPLAY_INFO& info)
{
    QMutexLocker lock(&r.mtx);
    r.vecShown.append(BarcodeOfI420(info.pBuf, info.nWidth, info.nHeight));
    r.vecStamps.append(info.nStamp);
    r.baLastI420 = QByteArray(info.pBuf, info.nBufLen);
    r.nLastWidth = info.nWidth;
    r.nLastHeight = info.nHeight;
    r.nLastType = info.nType;
}
void RecDecode(int nPort, const char* pBuf, int nSize, MOVIXA_FRAME_INFO* pInfo, void* pUser, int);

inline void RecFileEnd(int, void* pUser)
{
    ++static_cast<CRecorder*>(pUser)->nFileEnd;
}

inline void RecFileRef(int, void* pUser)
{
    ++static_cast<CRecorder*>(pUser)->nFileRef;
}

// Registers every recorder callback on the port.
inline bool RegisterAll(int nPort, CRecorder* pRec)
{
    return Movixa_SetDisplayCallBackEx(nPort, RecDisplay, pRec) &&
           Movixa_SetDecCallBackExMend(nPort, RecDecode, nullptr, 0, pRec) &&
           Movixa_SetFileEndCallback(nPort, RecFileEnd, pRec) && Movixa_SetFileRefCallBack(nPort, RecFileRef, pRec);
}

// One port with the recorder on it, freed at the end of the scope.
struct CPortGuard
{
    int nPort = -1;
    CRecorder rec;
    CPortGuard()
    {
        Movixa_GetPort(&nPort);
        RegisterAll(nPort, &rec);
    }
    ~CPortGuard()
    {
        if (nPort >= 0) {
            Movixa_FreePort(nPort);
        }
    }
    bool Open(const QString& strName) { return Movixa_OpenFile(nPort, Gb(FixturePath(strName)).constData()); }
    // Plays paused on the first picture with the index complete.
    bool Ready(const QString& strName)
    {
        if (!Open(strName) || !Movixa_Play(nPort, nullptr) || !Movixa_Pause(nPort, 1)) {
            return false;
        }
        QElapsedTimer t;
        t.start();
        while (rec.nFileRef == 0 && t.elapsed() < 10000) {
            QThread::msleep(5);
        }
        return rec.nFileRef == 1;
    }
    // Ready, then sought to picture n and showing it.
    bool ReadyAt(const QString& strName, unsigned n);
};

// Waits (bounded) until the port shows the picture with index n.
inline bool WaitShown(CRecorder& rec, int n, int nMs = 10000)
{
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < nMs) {
        if (rec.LastShown() == n) {
            return true;
        }
        QCoreApplication::processEvents();
        QThread::msleep(2);
    }
    return false;
}

inline bool CPortGuard::ReadyAt(const QString& strName, unsigned n)
{
    return Ready(strName) && Movixa_SetCurrentFrameNum(nPort, n) && WaitShown(rec, int(n));
}
