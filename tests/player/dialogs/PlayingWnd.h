// A real play window in a stand-in play area, paused on a fixture, as a dialog's opener finds it.
#pragma once

#include "PlayWndHarness.h"

#include <QtTest>

class CPlayingWnd
{
public:
    CPlayingWnd()
    {
        m_area.resize(352, 288);
        m_pWnd = new CPlayWnd(0, &m_area);
        m_pWnd->setGeometry(0, 0, 352, 288);
        m_pWnd->InitUI();
        m_area.show();
        if (!QTest::qWaitForWindowExposed(&m_area))
            qWarning("CPlayingWnd: the play area was never shown");
    }
    ~CPlayingWnd() { m_pWnd->Close(); }
    CPlayingWnd(const CPlayingWnd&) = delete;
    CPlayingWnd& operator=(const CPlayingWnd&) = delete;

    // Opened, played until a picture shows, paused, with the frame index ready.
    bool PausedOn(const char* pszFixture)
    {
        OpenInfo info;
        info.nMediaType = MEDIA_TYPE_FILE;
        info.strFilePath = Fixture(pszFixture);
        if (!m_pWnd->Open(&info) || !m_pWnd->PlayNotSync(false)) {
            return false;
        }
        PlayWndFileInfo fi;
        return QTest::qWaitFor([&]() { return m_pWnd->GetFileInfo(&fi) && fi.nPicWidth > 0; }, 5000)
               && m_pWnd->Pause() && QTest::qWaitFor([&]() { return m_pWnd->IsFileRefCreated(); }, 10000);
    }

    // The window shows the picture with barcode n (bounded wait).
    bool Shows(int nFrame, int nPictureHeight = 240)
    {
        return QTest::qWaitFor([&]() { return ShownFrame(m_pWnd, nPictureHeight) == nFrame; }, 5000);
    }
    int Shown(int nPictureHeight = 240) { return ShownFrame(m_pWnd, nPictureHeight); }

    CTestPlayArea m_area;
    CPlayWnd* m_pWnd = nullptr;
};
