// What the synchronised-playback window tests share: recorded times from text, the main window's
// answers as a test sets them, real engine ports on the fixtures, and mouse events sent directly.
#pragma once

#include "GbText.h"
#include "PlayAreaRecords.h"
#include "PlayHelper.h"
#include "SyncPlayHost.h"

#include "Dravix.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QElapsedTimer>
#include <QMouseEvent>
#include <QThread>
#include <QWidget>

inline MOVIXA_SYSTEM_TIME ToRecord(const QString& strText)
{
    const QDateTime dt = QDateTime::fromString(strText, "yyyy-MM-dd HH:mm:ss");
    MOVIXA_SYSTEM_TIME st{};
    st.dwYear = unsigned(dt.date().year());
    st.dwMonth = unsigned(dt.date().month());
    st.dwDay = unsigned(dt.date().day());
    st.dwHour = unsigned(dt.time().hour());
    st.dwMin = unsigned(dt.time().minute());
    st.dwSec = unsigned(dt.time().second());
    return st;
}

inline QString FromRecord(const MOVIXA_SYSTEM_TIME& st)
{
    return QString("%1-%2-%3 %4:%5:%6")
        .arg(st.dwYear)
        .arg(st.dwMonth, 2, 10, QChar('0'))
        .arg(st.dwDay, 2, 10, QChar('0'))
        .arg(st.dwHour, 2, 10, QChar('0'))
        .arg(st.dwMin, 2, 10, QChar('0'))
        .arg(st.dwSec, 2, 10, QChar('0'));
}

// Whole seconds from a to b in the calendar (negative when b is earlier).
inline long long SecondsBetween(MOVIXA_SYSTEM_TIME a, MOVIXA_SYSTEM_TIME b)
{
    return (long long)CPlayHelper::GetGlobalTimeStamp(&b) - (long long)CPlayHelper::GetGlobalTimeStamp(&a);
}

inline FILE_INFO_SYNC Range(const QString& strStart, const QString& strEnd)
{
    FILE_INFO_SYNC f{};
    f.stStartTime = ToRecord(strStart);
    f.stEndTime = ToRecord(strEnd);
    return f;
}

inline SyncPlayItem Item(int nWndIndex, const QString& strPath, const FILE_INFO_SYNC& f)
{
    SyncPlayItem item;
    item.nWndIndex = nWndIndex;
    item.strFilePath = strPath;
    item.stFileTime = f;
    return item;
}

inline QString FixturePath(const QString& strName)
{
    return qEnvironmentVariable("ZEN_FIXTURES") + "/" + strName;
}

// The main window's answers, as the test sets them.
class CTestSyncHost : public CSyncPlayHost
{
public:
    int GetSelWndIndex() const override { return m_nSel; }
    int GetPlayState() const override { return m_nState; }
    bool IsSyncPlay() const override { return m_bSync; }
    int m_nSel = 0;
    int m_nState = 1;
    bool m_bSync = true;
};

// A mouse event straight to the widget, with the buttons held during it.
inline void SendMouse(QWidget* pWnd, QEvent::Type type, const QPoint& pt, Qt::MouseButton button,
                      Qt::MouseButtons buttons)
{
    QMouseEvent ev(type, pt, pWnd->mapToGlobal(pt), button, buttons, Qt::NoModifier);
    QCoreApplication::sendEvent(pWnd, &ev);
}

// One engine port on a fixture.
class CFixturePort
{
public:
    CFixturePort() { Movixa_GetPort(&m_nPort); }
    ~CFixturePort()
    {
        if (m_nPort >= 0) {
            Movixa_Stop(m_nPort);
            Movixa_CloseFile(m_nPort);
            Movixa_FreePort(m_nPort);
        }
    }
    CFixturePort(const CFixturePort&) = delete;
    CFixturePort& operator=(const CFixturePort&) = delete;

    bool Open(const QString& strName)
    {
        return m_nPort >= 0 && Movixa_OpenFile(m_nPort, CGbText::ToBytes(FixturePath(strName)).constData());
    }

    // Paused on the picture at the fraction of the recording; waits (bounded) for it.
    bool PausedAtFraction(double dFraction)
    {
        if (!Movixa_Play(m_nPort, nullptr) || !Movixa_Pause(m_nPort, 1)) {
            return false;
        }
        const unsigned nFrames = WaitForFrames();
        if (nFrames == 0) {
            return false;
        }
        const unsigned nTarget = unsigned((nFrames - 1) * dFraction);
        if (!Movixa_SetCurrentFrameNum(m_nPort, nTarget)) {
            return false;
        }
        return WaitFor([&] { return Movixa_GetCurrentFrameNum(m_nPort) == nTarget; });
    }

    unsigned WaitForFrames()
    {
        WaitFor([&] { return Movixa_GetFileTotalFrames(m_nPort) > 0; });
        return Movixa_GetFileTotalFrames(m_nPort);
    }

    bool RecordedTime(MOVIXA_SYSTEM_TIME& st) { return Movixa_GetSystemTime(m_nPort, &st); }

    template <class F>
    static bool WaitFor(F fnDone, int nMs = 10000)
    {
        QElapsedTimer timer;
        timer.start();
        while (timer.elapsed() < nMs) {
            if (fnDone()) {
                return true;
            }
            QCoreApplication::processEvents();
            QThread::msleep(5);
        }
        return fnDone();
    }

    int m_nPort = -1;
};
