// One conversation of a play window with the network client: the client's callbacks get this
// record, not the window, so a conversation the window has let go of reaches nothing.
#pragma once

#include <QMutex>

#include <atomic>
#include <thread>

class CPlayWnd;

struct CNetConversation
{
    CPlayWnd* pWnd = nullptr;
    int nHandle = -1;
    unsigned int nGeneration = 0;
    bool bReplay = false;          // a reconnect of a stopped stream, not the first open

    // Guards the two flags; held by a callback while it feeds the engine, so that once the window
    // has set bAbandoned no callback of this conversation touches the window.
    QMutex mtx;
    bool bAbandoned = false;
    bool bOpenDone = false;        // the connect worker's Wtc_Open has returned

    std::thread worker;            // runs Wtc_Open
    std::atomic<bool> bWorkerDone{false};

    // Refused data is logged once, then at most once a second with the count in between.
    std::atomic<qint64> llLastLogMs{-1};
    std::atomic<int> nSuppressed{0};
};
