// The play area on the real playback engine and the fixtures, offscreen: the grid of 1, 4, 9 and
// 16 windows, the selection and its signals, single-window mode, the commands that reach the
// selected window (read back by the pictures' barcodes), the by-index forms and the start page.
#include "DlgShowHarness.h"

#include "StartPageWnd.h"

#include "LanguageParser.h"
#include "SkinButton.h"

#include <QDir>
#include <QImage>
#include <QLabel>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <functional>
#include <set>

namespace {

// One command of the play area and how the window it reached shows it.
struct CForwardCase
{
    // Becomes the row name in forwardedCommand_data, so a failing command shows up by name in the
    // test output.
    const char* pszName;
    bool bStartPlaying;   // else paused at picture 10
    bool bCtrlSignal;     // the control states are to be refreshed after it
    // Gives the command to the area, not to a window. It has to return true, otherwise
    // forwardedCommand fails before it looks at any window.
    std::function<bool(CDlgShow*)> fnAct;
    // Is polled on the selected window until true, then must be false on the other three. It
    // therefore has to be false in the starting state too; a condition already met at picture 10
    // would prove nothing.
    std::function<bool(CPlayWnd*)> fnReached;
};

// Takes a single reading of the picture on screen and does not wait. Callers that expect a picture
// to arrive have to poll it, as forwardedCommand does with qWaitFor.
bool Shows(CPlayWnd* pWnd, int nFrame)
{
    return ShownFrame(pWnd, 240) == nFrame;
}

// Hands out one table by reference, so the row number that forwardedCommand_data stores means the
// same entry when forwardedCommand looks it up again.
const std::vector<CForwardCase>& ForwardCases()
{
    // The expected pictures follow from the start at picture 10 of a 200-picture recording with 25
    // pictures a second: one step gives 11 or 9, the end is 199 because counting starts at 0,
    // SetTimePos(2) gives 2 * 25 = 50 and SetPlayedTimeEx(1000), in milliseconds, gives 25. A
    // different fixture would need new numbers here.
    static const std::vector<CForwardCase> s_cases = {
        {"Pause", true, true, [](CDlgShow* a) { return a->Pause(); },
         [](CPlayWnd* w) { return w->GetPlayState() == PLAY_STATE_PAUSED; }},
        {"Play", false, true, [](CDlgShow* a) { return a->Play(); },
         [](CPlayWnd* w) { return w->GetPlayState() == PLAY_STATE_PLAYING; }},
        {"PlayOrPause", false, true, [](CDlgShow* a) { return a->PlayOrPause(); },
         [](CPlayWnd* w) { return w->GetPlayState() == PLAY_STATE_PLAYING; }},
        {"SyncStop", false, true, [](CDlgShow* a) { return a->SyncStop(); },
         [](CPlayWnd* w) { return w->GetPlayState() == PLAY_STATE_STOPPED; }},
        {"Close", false, true, [](CDlgShow* a) { return a->Close(); },
         [](CPlayWnd* w) { return w->GetPlayState() == PLAY_STATE_CLOSED; }},
        {"FrameForward", false, true, [](CDlgShow* a) { return a->FrameForward(); }, [](CPlayWnd* w) { return Shows(w, 11); }},
        {"FrameBackward", false, true, [](CDlgShow* a) { return a->FrameBackward(); }, [](CPlayWnd* w) { return Shows(w, 9); }},
        {"GoToStart", false, true, [](CDlgShow* a) { return a->GoToStart(); }, [](CPlayWnd* w) { return Shows(w, 0); }},
        {"GoToEnd", false, true, [](CDlgShow* a) { return a->GoToEnd(); }, [](CPlayWnd* w) { return Shows(w, 199); }},
        {"SetFramePos", false, true, [](CDlgShow* a) { return a->SetFramePos(40); }, [](CPlayWnd* w) { return Shows(w, 40); }},
        {"SetTimePos", false, true, [](CDlgShow* a) { return a->SetTimePos(2); }, [](CPlayWnd* w) { return Shows(w, 50); }},
        {"SetPlayedTimeEx", false, true, [](CDlgShow* a) { return a->SetPlayedTimeEx(1000); },
         [](CPlayWnd* w) { return Shows(w, 25); }},
        {"Fast", false, true, [](CDlgShow* a) { return a->Fast(); }, [](CPlayWnd* w) { return w->GetSpeedLevel() == 1; }},
        {"Slow", false, true, [](CDlgShow* a) { return a->Slow(); }, [](CPlayWnd* w) { return w->GetSpeedLevel() == -1; }},
        {"SetSpeedLevel", false, false, [](CDlgShow* a) { return a->SetSpeedLevel(2); },
         [](CPlayWnd* w) { return w->GetSpeedLevel() == 2; }},
        {"BackPlay", false, true, [](CDlgShow* a) { return a->BackPlay(true); }, [](CPlayWnd* w) { return w->IsBackPlay(); }},
        {"SetRotateAngle", false, false, [](CDlgShow* a) { return a->SetRotateAngle(ROTATE_ANGLE_180); },
         [](CPlayWnd* w) { return w->GetRotateAngle() == ROTATE_ANGLE_180; }},
        {"SetThrowBFrameNum", false, false, [](CDlgShow* a) { return a->SetThrowBFrameNum(2); },
         [](CPlayWnd* w) { return w->GetThrowBFrameNum() == 2; }},
        {"SetMotionFlow", false, false, [](CDlgShow* a) { return a->SetMotionFlow(1); },
         [](CPlayWnd* w) { return w->GetMotionFlow() == 1; }},
        {"PartZoom", false, false, [](CDlgShow* a) { return a->PartZoom(true); }, [](CPlayWnd* w) { return w->IsPartZoom(); }},
        {"SetRepeatA", false, false, [](CDlgShow* a) { return a->SetRepeatA(5); },
         [](CPlayWnd* w) {
             // The start values differ from the expected ones, so a call that returns true without
             // filling them in does not count as reached.
             bool bSet = false;
             unsigned int nFrame = 0;
             return w->GetRepeatA(&bSet, &nFrame) && bSet && nFrame == 5;
         }},
        {"SetVIEParaConfig", false, false,
         [](CDlgShow* a) {
             // Braces zero the whole structure first, so only the two members set below differ
             // from zero.
             MOVIXA_VIE_PARA_CONFIG st{};
             st.nModuFlag = 1;
             st.anPara[0] = 77;
             return a->SetVIEParaConfig(&st);
         },
         [](CPlayWnd* w) {
             // A second, zeroed structure is filled by the window, so 77 can only come from what
             // the window stored.
             MOVIXA_VIE_PARA_CONFIG st{};
             return w->GetVIEParaConfig(&st) && st.anPara[0] == 77;
         }},
    };
    return s_cases;
}

} // namespace

// Every test builds its own play area through NewArea and cleanup() removes it, so no test depends
// on windows or selection left by another. Slots ending in _data supply the rows for the slot of
// the same name; the column names there must match the QFETCH names.
class TstDlgShow : public QObject
{
    Q_OBJECT

private:
    // Holds the private home directory. As a member it outlives all the test functions, and the
    // directory is removed with the test object.
    QTemporaryDir m_dirHome;
    // The area of the running test, owned here because it has no parent widget. Null whenever no
    // area exists, which lets both NewArea and cleanup() delete it without asking.
    CDlgShow* m_pArea = nullptr;

    // Replaces any earlier area, so pointers to its windows are dead after a second call. The
    // returned pointer stays owned by m_pArea; a test that deletes the area itself must also reset
    // the member.
    CDlgShow* NewArea(int w, int h)
    {
        delete m_pArea;
        m_pArea = new CDlgShow(nullptr);
        m_pArea->resize(w, h);
        m_pArea->show();
        // Only warns, because QVERIFY contains a plain return and cannot be used in a function
        // that returns a value. The test goes on and fails at its own checks.
        if (!QTest::qWaitForWindowExposed(m_pArea))
            qWarning("NewArea: the play area was never shown");
        return m_pArea;
    }

    // Four windows of a 2x2 grid playing the same recording, paused on picture 10 with the index.
    bool FourPausedAt10(CDlgShow* pArea)
    {
        // A new area starts with one window, so the change to 4 is a real one; asking for the
        // number already in use would be refused.
        pArea->ChangePlayWndNum(4);
        for (int i = 0; i < 4; ++i) {
            if (!AreaOpenAndPlay(pArea, i, Fixture("h264_gop50.mp4"))) {
                return false;
            }
            CPlayWnd* pWnd = AreaWnd(pArea, i);
            // The order matters: pausing first keeps playback from moving on, the index is awaited
            // before the jump to picture 10, and WaitShows then confirms that the picture is
            // really on screen. The chain stops at the first step that fails.
            if (!pWnd->Pause() || !QTest::qWaitFor([&]() { return pWnd->IsFileRefCreated(); }, 10000) ||
                !pWnd->SetFramePos(10) || !WaitShows(pWnd, 10)) {
                return false;
            }
        }
        return true;
    }

private slots:
    void initTestCase()
    {
        // Runs once before all tests; if it fails, Qt Test skips the rest. English is also the
        // language whose button pictures startPageFollowsTheLanguage takes as its reference.
        QVERIFY(UsePrivateHomeInEnglish(m_dirHome.path()));
    }

    // Qt Test calls this after every test function and every data row, also when a check returned
    // early, so a failed test does not leave its area behind.
    void cleanup()
    {
        delete m_pArea;
        m_pArea = nullptr;
        HideNonModal();
    }

    void construction()
    {
        CDlgShow* pArea = NewArea(400, 300);
        // All 16 windows exist from the start as direct children. Changing the grid shows or hides
        // them and does not create any, which is why AreaWnd can be asked for a window outside the
        // current grid.
        QCOMPARE(pArea->findChildren<CPlayWnd*>(QString(), Qt::FindDirectChildrenOnly).size(), 16);
        QCOMPARE(pArea->GetPlayWndNum(), 1);
        QCOMPARE(pArea->GetSelWndIndex(), 0);
        QVERIFY(!pArea->IsSingleWndMode());
        QVERIFY(!pArea->IsSyncPlay());
        QVERIFY(!pArea->acceptDrops());
        QVERIFY(pArea->hasMouseTracking());
        // With one window the margin is 0, so it fills the area completely.
        QCOMPARE(AreaWnd(pArea, 0)->geometry(), QRect(0, 0, 400, 300));
        for (int i = 1; i < 16; ++i) {
            QVERIFY(!AreaWnd(pArea, i)->isVisible());
        }
        // Each window knows its place: its double click names its own index.
        pArea->ChangePlayWndNum(16);
        // Window 13 is hidden in smaller grids, hence the change to 16 before it is clicked. The
        // spy listens to the window itself, so the index checked is the one the window holds.
        QSignalSpy spy(AreaWnd(pArea, 13), &CPlayWnd::Sig_DbClickPlayWnd);
        QTest::mouseDClick(AreaWnd(pArea, 13), Qt::LeftButton);
        QCOMPARE(spy.size(), 1);
        QCOMPARE(spy[0][0].toInt(), 13);
    }

    void gridPlacement_data()
    {
        QTest::addColumn<int>("nNum");
        QTest::addColumn<int>("nColumns");
        QTest::newRow("1") << 1 << 1;
        QTest::newRow("4") << 4 << 2;
        QTest::newRow("9") << 9 << 3;
        QTest::newRow("16") << 16 << 4;
    }
    void gridPlacement()
    {
        QFETCH(int, nNum);
        QFETCH(int, nColumns);
        // 806 x 602 divides evenly for every grid: margin 2 and spacing 2 around the cells.
        CDlgShow* pArea = NewArea(806, 602);
        // A new area already has one window and a change to the same number returns false, so the
        // row for 1 has to skip the call.
        if (nNum != 1) {
            QVERIFY(pArea->ChangePlayWndNum(nNum));
        }
        // The layout may take effect only when events are processed; waiting for the last window
        // of the grid comes before the geometry is read.
        QTRY_VERIFY(AreaWnd(pArea, nNum - 1)->isVisible());
        const int nMargin = nNum == 1 ? 0 : 2;
        // Takes both outer margins and the gaps between columns off the width. For 9 windows: (806
        // - 4 - 4) / 3 = 266 wide and (602 - 4 - 4) / 3 = 198 high; for 4 windows: 400 x 298. The
        // row count equals the column count, so the height uses nColumns too.
        const int nCellW = (806 - 2 * nMargin - 2 * (nColumns - 1)) / nColumns;
        const int nCellH = (602 - 2 * nMargin - 2 * (nColumns - 1)) / nColumns;
        for (int i = 0; i < 16; ++i) {
            CPlayWnd* pWnd = AreaWnd(pArea, i);
            if (i >= nNum) {
                QVERIFY2(!pWnd->isVisible(), qPrintable(QString("window %1").arg(i)));
                continue;
            }
            const int nRow = i / nColumns;
            const int nCol = i % nColumns;
            // Windows fill the grid row by row. Window 5 of 9 is in row 1, column 2, so it starts
            // at x = 2 + 2 * 268 = 538 and y = 2 + 200 = 202.
            QCOMPARE(pWnd->geometry(), QRect(nMargin + nCol * (nCellW + 2), nMargin + nRow * (nCellH + 2), nCellW, nCellH));
        }
        // Checks the row-by-row order once more without the division and remainder above: 5 closes
        // the second row and 6 opens the third.
        if (nNum == 9) {
            QCOMPARE(AreaWnd(pArea, 5)->geometry().topLeft(), QPoint(2 + 2 * (nCellW + 2), 2 + nCellH + 2));
            QCOMPARE(AreaWnd(pArea, 6)->geometry().topLeft(), QPoint(2, 2 + 2 * (nCellH + 2)));
        }
    }

    void frames()
    {
        CDlgShow* pArea = NewArea(806, 602);
        // A background unlike either frame colour, so a pixel where no frame was drawn cannot pass
        // as one.
        pArea->setStyleSheet("CDlgShow{background-color: rgb(40, 40, 200);}");
        QImage img = pArea->grab().toImage();
        // One window: no frame, the window covers everything.
        QCOMPARE(AreaWnd(pArea, 0)->geometry(), pArea->rect());
        QVERIFY(pArea->ChangePlayWndNum(4));
        // The start page lies over an idle single window and goes away only at a refresh, so it
        // must be taken off before the area is grabbed.
        QVERIFY(pArea->UpdateStartPage());
        QVERIFY(pArea->On_ChangeSelWnd(3));
        QTRY_VERIFY(AreaWnd(pArea, 3)->isVisible());
        img = pArea->grab().toImage();
        const QRect rc3 = AreaWnd(pArea, 3)->geometry();
        const QRect rc0 = AreaWnd(pArea, 0)->geometry();
        // QRect::right() and bottom() are the last pixels inside, so one step further is in the
        // gap or margin, where the frames are drawn. Left of and below window 3 the colour must be
        // that of the selected window.
        QCOMPARE(QColor(img.pixel(rc3.left() - 1, rc3.center().y())), QColor(230, 192, 19));
        QCOMPARE(QColor(img.pixel(rc3.center().x(), rc3.bottom() + 1)), QColor(230, 192, 19));
        // Window 0 covers x 2 to 401, so this reads x 402, in the gap towards window 1. Neither of
        // these is selected, which calls for the plain frame colour.
        QCOMPARE(QColor(img.pixel(rc0.right() + 1, rc0.center().y())), QColor(0, 25, 30));
    }

    void changePlayWndNum_data()
    {
        QTest::addColumn<int>("nFrom");
        QTest::addColumn<int>("nSel");
        QTest::addColumn<int>("nTo");
        QTest::addColumn<bool>("bResult");
        QTest::addColumn<int>("nSelAfter");
        QTest::addColumn<QStringList>("listSignals");
        // Index 7 does not exist in a grid of 4, so the selection goes back to 0 and this is
        // announced before the control states are refreshed.
        QTest::newRow("9 -> 4, selection 7 falls out") << 9 << 7 << 4 << true << 0
                                                      << QStringList{"ChangeSelWnd(0)", "UpdateCtrlStatus"};
        // Index 3 is the last one that still fits, so the selection is kept and no selection
        // signal may come.
        QTest::newRow("9 -> 4, selection 3 stays") << 9 << 3 << 4 << true << 3 << QStringList{"UpdateCtrlStatus"};
        // Index 4 is the first one outside a grid of 4; a comparison that is off by one would keep
        // it.
        QTest::newRow("16 -> 4, selection 4 falls out") << 16 << 4 << 4 << true << 0
                                                       << QStringList{"ChangeSelWnd(0)", "UpdateCtrlStatus"};
        // The number already in use is refused like the unsupported 6 and 0 below: false, no
        // change and no signal.
        QTest::newRow("4 -> 4") << 4 << 1 << 4 << false << 1 << QStringList{};
        QTest::newRow("4 -> 6") << 4 << 1 << 6 << false << 1 << QStringList{};
        QTest::newRow("4 -> 0") << 4 << 1 << 0 << false << 1 << QStringList{};
    }
    void changePlayWndNum()
    {
        QFETCH(int, nFrom);
        QFETCH(int, nSel);
        QFETCH(int, nTo);
        QFETCH(bool, bResult);
        QFETCH(int, nSelAfter);
        QFETCH(QStringList, listSignals);
        CDlgShow* pArea = NewArea(400, 300);
        QVERIFY(pArea->ChangePlayWndNum(nFrom));
        // Selecting the window that is already selected returns false, and a new area has 0
        // selected, so no row may use 0 for nSel.
        QVERIFY(pArea->On_ChangeSelWnd(nSel));
        // Recording starts after the preparation, so the signals of the two calls above are not in
        // the list.
        CAreaSignals sigs(pArea);
        QCOMPARE(pArea->ChangePlayWndNum(nTo), bResult);
        QCOMPARE(pArea->GetSelWndIndex(), nSelAfter);
        QCOMPARE(pArea->GetPlayWndNum(), bResult ? nTo : nFrom);
        // Leaves out the plain Update entries, so their number is not pinned here.
        // UpdateCtrlStatus is a different entry and stays in the comparison, in its order.
        QCOMPARE(sigs.Without("Update"), listSignals);
    }

    void selection_data()
    {
        QTest::addColumn<int>("nTo");
        QTest::addColumn<bool>("bResult");
        QTest::newRow("another window") << 2 << true;
        QTest::newRow("the selected one") << 1 << false;
        // A grid of 4 has the indexes 0 to 3. Window 4 exists as a hidden child, yet it must not
        // become the selected one.
        QTest::newRow("past the grid") << 4 << false;
        QTest::newRow("negative") << -1 << false;
    }
    void selection()
    {
        QFETCH(int, nTo);
        QFETCH(bool, bResult);
        CDlgShow* pArea = NewArea(400, 300);
        pArea->ChangePlayWndNum(4);
        pArea->On_ChangeSelWnd(1);
        CAreaSignals sigs(pArea);
        QCOMPARE(pArea->On_ChangeSelWnd(nTo), bResult);
        QCOMPARE(pArea->GetSelWndIndex(), bResult ? nTo : 1);
        // A refused change must be silent as well. The extra parentheses keep the preprocessor
        // from splitting the braced list at its commas.
        QCOMPARE(sigs.m_list, (bResult ? QStringList{QString("ChangeSelWnd(%1)").arg(nTo), "Update"} : QStringList{}));
    }

    void selectionByClickPointerAndPosition()
    {
        CDlgShow* pArea = NewArea(400, 300);
        pArea->ChangePlayWndNum(4);
        // The click and the global positions below need windows that are already shown and laid
        // out.
        QTRY_VERIFY(AreaWnd(pArea, 3)->isVisible());
        CAreaSignals sigs(pArea);
        // A click on a window selects it.
        QTest::mouseClick(AreaWnd(pArea, 3), Qt::LeftButton);
        QCOMPARE(pArea->GetSelWndIndex(), 3);
        QVERIFY(sigs.m_list.contains("ChangeSelWnd(3)"));
        QVERIFY(sigs.m_list.contains("MousePress"));
        // By pointer: the selected one says nothing; another is selected.
        sigs.m_list.clear();
        // ChangeSelWnd leaves early for the window already selected, so unlike the not-found case
        // further down nothing is announced.
        pArea->ChangeSelWnd(AreaWnd(pArea, 3));
        QCOMPARE(sigs.m_list, QStringList{});
        pArea->ChangeSelWnd(AreaWnd(pArea, 1));
        QCOMPARE(pArea->GetSelWndIndex(), 1);
        QCOMPARE(sigs.m_list, (QStringList{"ChangeSelWnd(1)", "Update"}));
        // A window outside the grid is not found: the selection stays and is announced.
        sigs.m_list.clear();
        pArea->ChangeSelWnd(AreaWnd(pArea, 9));
        QCOMPARE(pArea->GetSelWndIndex(), 1);
        QCOMPARE(sigs.m_list, (QStringList{"ChangeSelWnd(1)", "Update"}));
        // By a global position, as a drop gives it.
        sigs.m_list.clear();
        CPlayWnd* pWnd2 = AreaWnd(pArea, 2);
        pArea->ChangeSelWndByPos(pWnd2->mapToGlobal(QPoint(5, 5)));
        QCOMPARE(pArea->GetSelWndIndex(), 2);
        QCOMPARE(sigs.m_list, (QStringList{"ChangeSelWnd(2)", "Update"}));
        sigs.m_list.clear();
        // Another point in the same window resolves to the same selection, so it stays silent; the
        // test is on the window found, not on the position.
        pArea->ChangeSelWndByPos(pWnd2->mapToGlobal(QPoint(6, 6)));
        QCOMPARE(sigs.m_list, QStringList{});
        // A point outside the area finds no window. This behaves like the pointer to a window
        // outside the grid: selection 2 is kept but announced again.
        pArea->ChangeSelWndByPos(pArea->mapToGlobal(QPoint(-50, -50)));
        QCOMPARE(pArea->GetSelWndIndex(), 2);
        QCOMPARE(sigs.m_list, (QStringList{"ChangeSelWnd(2)", "Update"}));
    }

    void doubleClick()
    {
        CDlgShow* pArea = NewArea(806, 602);
        CAreaSignals sigs(pArea);
        // One window: the main window's full screen, nothing else.
        QTest::mouseDClick(AreaWnd(pArea, 0), Qt::LeftButton);
        QVERIFY(sigs.m_list.contains("DbClickPlayWnd(0)"));
        QVERIFY(!pArea->IsSingleWndMode());
        QCOMPARE(pArea->GetPlayWndNum(), 1);
        // Four windows: the clicked one is selected and shown alone, then all four again.
        pArea->ChangePlayWndNum(4);
        QTRY_VERIFY(AreaWnd(pArea, 3)->isVisible());
        sigs.m_list.clear();
        QTest::mouseDClick(AreaWnd(pArea, 2), Qt::LeftButton);
        // With several windows the area uses the double click itself to switch the mode and does
        // not pass it on, so the main window cannot go to full screen at the same time.
        QVERIFY(!sigs.m_list.contains("DbClickPlayWnd(2)"));
        QCOMPARE(pArea->GetSelWndIndex(), 2);
        QVERIFY(pArea->IsSingleWndMode());
        // The window shown alone keeps the margin of the grid: 806 - 4 = 802 and 602 - 4 = 598. A
        // grid of one window would fill all 806 x 602.
        QTRY_COMPARE(AreaWnd(pArea, 2)->geometry(), QRect(2, 2, 802, 598));
        for (int i : {0, 1, 3}) {
            QVERIFY(!AreaWnd(pArea, i)->isVisible());
        }
        QTest::mouseDClick(AreaWnd(pArea, 2), Qt::LeftButton);
        QVERIFY(!pArea->IsSingleWndMode());
        // Back in its cell in row 1, column 0: x = 2 and y = 2 + 298 + 2 = 302.
        QTRY_COMPARE(AreaWnd(pArea, 2)->geometry(), QRect(2, 302, 400, 298));
        for (int i : {0, 1, 3}) {
            QVERIFY(AreaWnd(pArea, i)->isVisible());
        }
    }

    void forwardedCommand_data()
    {
        QTest::addColumn<int>("nCase");
        // A row carries only the position in the table; the functions of the case are looked up
        // again when the row runs.
        for (size_t i = 0; i < ForwardCases().size(); ++i) {
            QTest::newRow(ForwardCases()[i].pszName) << int(i);
        }
    }
    void forwardedCommand()
    {
        QFETCH(int, nCase);
        const CForwardCase& c = ForwardCases()[size_t(nCase)];
        CDlgShow* pArea = NewArea(640, 480);
        QVERIFY(FourPausedAt10(pArea));
        // Pausing shows an effect only on a playing window, so all four are set playing first, the
        // other three too; otherwise they would already count as reached.
        if (c.bStartPlaying) {
            for (int i = 0; i < 4; ++i) {
                QVERIFY(AreaWnd(pArea, i)->PlayNotSync(false));
            }
        }
        // Window 2 is neither the first nor the last, so a command that went to a fixed end of the
        // grid would be noticed.
        QVERIFY(pArea->On_ChangeSelWnd(2));
        // Created after the selection change, so signals sent by that change are not counted for
        // the command.
        QSignalSpy spyCtrl(pArea, &CDlgShow::Sig_UpdateCtrlStatus);
        QVERIFY(c.fnAct(pArea));
        // Both sides are bool: at least one signal where the case asks for it, none at all where
        // it does not. How often it is sent is left open.
        QCOMPARE(spyCtrl.size() >= 1, c.bCtrlSignal);
        // A new picture or state may show up later than the call returns, so the condition is
        // polled for up to 5 seconds.
        QVERIFY(QTest::qWaitFor([&]() { return c.fnReached(AreaWnd(pArea, 2)); }, 5000));
        // Gives a command that went to the wrong window time to take effect there; without the
        // pause the check below could look too early and pass.
        QTest::qWait(100);
        for (int i : {0, 1, 3}) {
            QVERIFY2(!c.fnReached(AreaWnd(pArea, i)), qPrintable(QString("window %1 was reached").arg(i)));
        }
    }

    void queriesOfTheSelectedWindow()
    {
        CDlgShow* pArea = NewArea(640, 480);
        pArea->ChangePlayWndNum(4);
        // Four different recordings, so an answer taken from a window other than the selected one
        // differs in at least the path.
        const char* apszFiles[4] = {"h264_gop50.mp4", "h264_704x576.mp4", "h264_aac_ct.mp4", "h264_702x578.mp4"};
        for (int i = 0; i < 4; ++i) {
            QVERIFY(AreaOpenAndPlay(pArea, i, Fixture(apszFiles[i])));
            QVERIFY(AreaWnd(pArea, i)->Pause());
        }
        std::set<QString> setPaths;
        std::set<unsigned int> setFrames;
        std::set<int> setWidths, setPorts;
        for (int i = 0; i < 4; ++i) {
            CPlayWnd* pWnd = AreaWnd(pArea, i);
            // Selecting the current window again returns false and would fail the check, so the
            // call is made only when the selection really changes.
            if (i != pArea->GetSelWndIndex()) {
                QVERIFY(pArea->On_ChangeSelWnd(i));
            }
            QCOMPARE(pArea->GetFilePath(), pWnd->GetFilePath());
            QCOMPARE(pArea->GetFilePathByWndIndex(i), pWnd->GetFilePath());
            QCOMPARE(pArea->GetPort(), pWnd->GetPort());
            QCOMPARE(pArea->GetFileTotalFrames(), pWnd->GetFileTotalFrames());
            QCOMPARE(pArea->GetFileTime(), pWnd->GetFileTime());
            QCOMPARE(pArea->GetFileTimeByWndIndex(i), pWnd->GetFileTime());
            QCOMPARE(pArea->GetPlayState(), int(PLAY_STATE_PAUSED));
            QCOMPARE(pArea->GetPlayStateByWndIndex(i), int(PLAY_STATE_PAUSED));
            QCOMPARE(pArea->GetMediaTypeByWndIndex(i), int(MEDIA_TYPE_FILE));
            int w = 0, h = 0;
            QVERIFY(pArea->GetImageSize(&w, &h));
            PlayWndFileInfo fi;
            QVERIFY(pArea->GetFileInfo(&fi));
            QCOMPARE(fi.strFilePath, pWnd->GetFilePath());
            // The width comes by two routes, the picture size and the file information, and both
            // must agree.
            QCOMPARE(fi.nPicWidth, w);
            setPaths.insert(pArea->GetFilePath());
            setFrames.insert(pArea->GetFileTotalFrames());
            setWidths.insert(w);
            setPorts.insert(pArea->GetPort());
        }
        QCOMPARE(int(setPaths.size()), 4);
        // The four frame counts all differ, so this also shows that each selection change switched
        // the source of the answers.
        QCOMPARE(setFrames, (std::set<unsigned int>{200, 75, 250, 50}));
        // Only three values for four files: two of the recordings share a width, and a set keeps
        // it once.
        QCOMPARE(setWidths, (std::set<int>{320, 704, 702}));
        // Each open window holds an engine port of its own; a shared one would leave fewer than 4
        // entries.
        QCOMPARE(int(setPorts.size()), 4);
        // Null output pointers are answered with false, although the selected window has a file
        // open.
        QVERIFY(!pArea->GetImageSize(nullptr, nullptr));
        QVERIFY(!pArea->GetFileInfo(nullptr));
        QVERIFY(!pArea->GetWatermarkInfo(nullptr));
    }

    void byIndexRefusesOutOfRange_data()
    {
        QTest::addColumn<int>("nIndex");
        // The windows have the indexes 0 to 15, so -1 and 16 are the nearest values on either
        // side.
        QTest::newRow("-1") << -1;
        QTest::newRow("16") << 16;
        QTest::newRow("large") << 1000;
    }
    void byIndexRefusesOutOfRange()
    {
        QFETCH(int, nIndex);
        CDlgShow* pArea = NewArea(320, 240);
        QCOMPARE(pArea->GetFilePathByWndIndex(nIndex), QString());
        QCOMPARE(pArea->GetPlayStateByWndIndex(nIndex), 0);
        QCOMPARE(pArea->GetMediaTypeByWndIndex(nIndex), 0);
        QCOMPARE(pArea->GetPlayedTimeByWndIndex(nIndex), 0u);
        QCOMPARE(pArea->GetFileTimeByWndIndex(nIndex), 0u);
        QCOMPARE(pArea->GetRenderPrivateData(nIndex), 0);
        QVERIFY(!pArea->SetRenderPrivateData(nIndex, RENDER_PRIVATE_MD, true));
        QVERIFY(!pArea->SetTimePosByWndIndex(nIndex, 1));
        QVERIFY(!pArea->PlayByWndIndex(nIndex));
        QVERIFY(!pArea->StopByWndIndex(nIndex));
        QVERIFY(!pArea->SetVolume(nIndex, true, 50, false));
        QVERIFY(!pArea->SetImageScaleMode(nIndex, IMAGE_SCALE_MODE_FILL));
        // A mark that no call here should write. It must still be there afterwards, which shows
        // that a refused call leaves the output alone.
        int nMode = -7;
        QVERIFY(!pArea->GetImageScaleMode(nIndex, &nMode));
        QCOMPARE(pArea->GetPlayWndPrecentMode(nIndex, &nMode), 0);
        QCOMPARE(nMode, -7);
        // The file is one that other tests play, so the refusal can only be due to the index.
        OpenInfo info = FileOpenInfo(Fixture("h264_gop50.mp4"));
        QVERIFY(!pArea->OpenAndPlay(nIndex, &info));
        QVERIFY(!pArea->On_ConCapPicFail(nIndex));
    }

    // A series started through the area runs on the area's own worker: pictures land in the folder,
    // the series ends at its maximum, and tearing the area down with the worker running is clean.
    void seriesUsesTheAreasWorker()
    {
        QTemporaryDir dirOut;
        QVERIFY(dirOut.isValid());
        // The folder does not exist yet; the series has to create it. Until then entryList() gives
        // an empty list, so the wait below simply goes on.
        const QString strFolder = dirOut.filePath("series");
        CDlgShow* pArea = NewArea(400, 300);
        QVERIFY(AreaOpenAndPlay(pArea, 0, Fixture("h264_gop50.mp4")));
        QVERIFY(pArea->ConCapPic(true, 1, 5, 4, strFolder, 1));
        QVERIFY(QTest::qWaitFor([&]() { return QDir(strFolder).entryList(QDir::Files).size() == 4; }, 15000));
        // The fourth file can appear before the worker has finished, so the end of the series is
        // awaited separately from the file count.
        QTRY_VERIFY_WITH_TIMEOUT(!pArea->IsConCapPicRunning(), 5000);
        for (const QString& strName : QDir(strFolder).entryList(QDir::Files)) {
            // Loads each file as an image, because a name and a file count alone would also be
            // satisfied by empty files.
            QVERIFY2(strName.endsWith(".jpeg") && QImage(QDir(strFolder).filePath(strName)).width() > 0,
                     qPrintable(strName));
        }
        // A maximum of 100 pictures keeps the worker busy well past the delete that follows at
        // once.
        QVERIFY(pArea->ConCapPic(true, 1, 1, 100, strFolder, 0));   // left running at tear-down
        // Deleted here and not in cleanup(), because dirOut is a local: its folder must still
        // exist while the worker is being ended.
        delete m_pArea;
        // Without the reset cleanup() would delete the same area a second time.
        m_pArea = nullptr;
    }

    void byIndexReachesItsWindow()
    {
        CDlgShow* pArea = NewArea(640, 480);
        pArea->ChangePlayWndNum(4);
        // Two windows play the same recording, so after each command to one of them the other
        // shows whether it was left alone.
        QVERIFY(AreaOpenAndPlay(pArea, 1, Fixture("h264_gop50.mp4")));
        QVERIFY(AreaOpenAndPlay(pArea, 3, Fixture("h264_gop50.mp4")));
        OpenInfo info;
        QVERIFY(!pArea->OpenAndPlay(2, nullptr));
        QVERIFY(!pArea->PlayByWndIndex(1));   // already playing
        QVERIFY(pArea->StopByWndIndex(3));
        QCOMPARE(pArea->GetPlayStateByWndIndex(3), int(PLAY_STATE_STOPPED));
        QCOMPARE(pArea->GetPlayStateByWndIndex(1), int(PLAY_STATE_PLAYING));
        QVERIFY(pArea->PlayByWndIndex(3));
        QCOMPARE(pArea->GetPlayStateByWndIndex(3), int(PLAY_STATE_PLAYING));
        QVERIFY(pArea->SetImageScaleMode(3, IMAGE_SCALE_MODE_FILL));
        int nMode = -1;
        QVERIFY(pArea->GetImageScaleMode(3, &nMode));
        QCOMPARE(nMode, int(IMAGE_SCALE_MODE_FILL));
        QVERIFY(pArea->GetImageScaleMode(1, &nMode));
        // Window 1 still has the mode it started with; the change to window 3 did not spread.
        QCOMPARE(nMode, int(IMAGE_SCALE_MODE_PICTURE));
        QVERIFY(pArea->SetRenderPrivateData(1, RENDER_PRIVATE_MD, false));
        // A window starts with the value 7, and switching one kind off clears just its bit. Window
        // 3, checked next, still has the full 7.
        QCOMPARE(pArea->GetRenderPrivateData(1), 7 & ~RENDER_PRIVATE_MD);
        QCOMPARE(pArea->GetRenderPrivateData(3), 7);
        QVERIFY(pArea->SetTimePosByWndIndex(1, 4));
        // The jump is awaited for at most 3 seconds. Window 3 was restarted shortly before and
        // plays on meanwhile, so a longer limit could let it reach 4 seconds by itself and break
        // the next check.
        QVERIFY(QTest::qWaitFor([&]() { return pArea->GetPlayedTimeByWndIndex(1) >= 4; }, 3000));
        QVERIFY(pArea->GetPlayedTimeByWndIndex(3) < 4);
        // Stopping by engine port finds the window that holds it.
        const int nPort1 = AreaWnd(pArea, 1)->GetPort();
        QVERIFY(pArea->StopByPort(nPort1));
        QCOMPARE(pArea->GetPlayStateByWndIndex(1), int(PLAY_STATE_STOPPED));
        QCOMPARE(pArea->GetPlayStateByWndIndex(3), int(PLAY_STATE_PLAYING));
        // No window holds this port, so there is nothing to stop and the answer is false.
        QVERIFY(!pArea->StopByPort(-2));
    }

    void noWindowResults()
    {
        // Nothing open: the selected window answers with its empty values.
        CDlgShow* pArea = NewArea(320, 240);
        QCOMPARE(pArea->GetPlayState(), int(PLAY_STATE_CLOSED));
        // With no file in the selected window there is nothing to start or to pause, so the
        // command reports false like the stepping and repeat commands below.
        QVERIFY(!pArea->PlayOrPause());
        QCOMPARE(pArea->GetFilePath(), QString());
        QCOMPARE(pArea->GetFileTotalFrames(), 0u);
        QCOMPARE(pArea->GetSpeedLevel(), 0);
        QVERIFY(!pArea->FrameForward());
        QVERIFY(!pArea->SetRepeatA(1));
    }

    void colourReachesOpenWindows()
    {
        // Cells of 320 x 240 filled by the picture: at widths that are not a multiple of 8 the
        // engine's colour path writes past its picture (an engine fault this test does not aim at).
        CDlgShow* pArea = NewArea(644, 484);
        pArea->ChangePlayWndNum(4);
        for (int i = 0; i < 2; ++i) {
            QVERIFY(pArea->SetImageScaleMode(i, IMAGE_SCALE_MODE_FILL));
            QVERIFY(AreaOpenAndPlay(pArea, i, Fixture("h264_gop50.mp4")));
        }
        // The display has to have its final size before the colours are set, since the width is
        // what matters here.
        QTRY_COMPARE(AreaWnd(pArea, 0)->GetDisplayWnd()->size(), QSize(320, 240));
        // The counterexample: a window that has a file but is stopped. SetColor must pass it by,
        // as the check on window 1 below shows.
        QVERIFY(AreaWnd(pArea, 1)->Stop());
        pArea->SetColor(20, 30, 40, 50);
        int b = 0, c = 0, s = 0, h = 0;
        AreaWnd(pArea, 0)->GetColor(&b, &c, &s, &h);
        QCOMPARE(QList<int>({b, c, s, h}), QList<int>({20, 30, 40, 50}));
        AreaWnd(pArea, 1)->GetColor(&b, &c, &s, &h);
        QVERIFY(QList<int>({b, c, s, h}) != QList<int>({20, 30, 40, 50}));
        // Clears what the windows returned above, so the area's answer cannot pass on left-over
        // values.
        b = c = s = h = -1;
        pArea->GetColor(&b, &c, &s, &h);
        QCOMPARE(QList<int>({b, c, s, h}), QList<int>({20, 30, 40, 50}));
        // Lets window 0 go on playing with the new colours for a moment, so that pictures are
        // drawn with them before the area is removed.
        QTest::qWait(300);
    }

    void closeByFilePath()
    {
        CDlgShow* pArea = NewArea(640, 480);
        pArea->ChangePlayWndNum(4);
        const QString strPath = Fixture("h264_gop50.mp4");
        QVERIFY(AreaOpenAndPlay(pArea, 0, strPath));
        QVERIFY(AreaOpenAndPlay(pArea, 2, strPath));
        // Opened but not played: the same path as windows 0 and 2, in a different state. It
        // decides the last check of this test.
        QVERIFY(AreaWnd(pArea, 3)->OpenFile(strPath, QString()));
        QSignalSpy spy(pArea, &CDlgShow::Sig_UpdateCtrlStatus);
        // Only an opened window shows the other file: nothing closes, nothing is said.
        QVERIFY(AreaWnd(pArea, 1)->OpenFile(Fixture("h264_704x576.mp4"), QString()));
        // True does not mean that something was closed; it is also the result when no window
        // qualifies.
        QVERIFY(pArea->CloseByFilePath(Fixture("h264_704x576.mp4")));
        QCOMPARE(spy.size(), 0);
        QCOMPARE(pArea->GetPlayStateByWndIndex(1), int(PLAY_STATE_OPENED));
        QVERIFY(pArea->CloseByFilePath(strPath));
        // Two windows were closed, yet the control states are refreshed once for the whole call,
        // not once per window.
        QCOMPARE(spy.size(), 1);
        QCOMPARE(pArea->GetPlayStateByWndIndex(0), int(PLAY_STATE_CLOSED));
        QCOMPARE(pArea->GetPlayStateByWndIndex(2), int(PLAY_STATE_CLOSED));
        // The path matches, but the window was only opened and never played, so it is left as it
        // is.
        QCOMPARE(pArea->GetPlayStateByWndIndex(3), int(PLAY_STATE_OPENED));
    }

    void fileEndReachesTheMainWindow()
    {
        CDlgShow* pArea = NewArea(640, 480);
        pArea->ChangePlayWndNum(4);
        QSignalSpy spy(pArea, &CDlgShow::Sig_FileEnd);
        QVERIFY(AreaOpenAndPlay(pArea, 3, Fixture("h264_702x578.mp4")));
        // The recording is played through to its end, so the limit has to be longer than its
        // playing time.
        QVERIFY(spy.wait(6000));
        QCOMPARE(spy[0][0].toInt(), 3);
    }

    void eventsReachTheMainWindow()
    {
        CDlgShow* pArea = NewArea(640, 480);
        pArea->ChangePlayWndNum(4);
        // Takes away the start page that the idle single window had, now that there are four
        // windows.
        QVERIFY(pArea->UpdateStartPage());
        QTRY_VERIFY(AreaWnd(pArea, 1)->isVisible());
        QSignalSpy spyKey(pArea, &CDlgShow::Sig_KeyPressEvent);
        QSignalSpy spyPress(pArea, &CDlgShow::Sig_MousePressEvent);
        QSignalSpy spyMove(pArea, &CDlgShow::Sig_MouseMoveEvent);
        QSignalSpy spyRef(pArea, &CDlgShow::Sig_FileRefCreated);
        QTest::keyClick(pArea, Qt::Key_Space);
        QCOMPARE(spyKey.size(), 1);
        // On the area's own margin, and on a window.
        QTest::mousePress(pArea, Qt::LeftButton, Qt::NoModifier, QPoint(1, 1));
        QTest::mousePress(AreaWnd(pArea, 1), Qt::LeftButton, Qt::NoModifier, QPoint(10, 10));
        // Both ways end in the same signal, once each: a press on a window must not be reported
        // twice.
        QCOMPARE(spyPress.size(), 2);
        // Built by hand and sent straight to the window, so the test does not depend on where the
        // real pointer is.
        QMouseEvent move(QEvent::MouseMove, QPointF(20, 20), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(AreaWnd(pArea, 1), &move);
        QCOMPARE(spyMove.size(), 1);
        // The frame index of a file opened in window 3 is announced with the window's index.
        QVERIFY(AreaOpenAndPlay(pArea, 3, Fixture("h264_gop50.mp4")));
        // The index may be ready before this line; waiting then would only time out, so the count
        // is looked at first.
        QVERIFY(spyRef.size() == 1 || spyRef.wait(10000));
        QCOMPARE(spyRef[0][0].toInt(), 3);
    }

    void volumeUpHotKeyText()
    {
        CDlgShow* pArea = NewArea(320, 240);
        pArea->SetVolumeUpHotKeyTextFunc([]() { return QStringLiteral("Alt+Up"); });
        // The function is already set but is not used until a main window is known.
        QCOMPARE(pArea->GetVolumeUpHotKeyText(), QString());   // no main window yet
        QVERIFY(!pArea->SetMainDlg(nullptr));
        // Any QObject is accepted as the main window, so no real one has to be built for the test.
        QObject main;
        QVERIFY(pArea->SetMainDlg(&main));
        QCOMPARE(pArea->GetVolumeUpHotKeyText(), QStringLiteral("Alt+Up"));
        // The window's volume tip asks the area.
        QVERIFY(AreaOpenAndPlay(pArea, 0, Fixture("h264_aac_ct.mp4")));
        // At 100 the tip names the hot key for going louder, and the text has to come from the
        // function given to the area above.
        QVERIFY(AreaWnd(pArea, 0)->SetVolume(true, 100, true));
        QTRY_VERIFY(AreaWnd(pArea, 0)->GetDisplayInfo().contains("Alt+Up"));
    }

    // ---- the start page ----

    void startPageGeometry()
    {
        StartPageWnd page(nullptr);
        QVERIFY(page.Init());
        page.resize(800, 600);
        page.show();
        QVERIFY(QTest::qWaitForWindowExposed(&page));
        // Finds the children by object name, so the names set in the page are part of what this
        // test relies on; a renamed child gives null.
        auto fnChild = [&](const char* pszName) { return page.findChild<QWidget*>(pszName); };
        QVERIFY(fnChild("m_pLabelTopLeft") && fnChild("m_pBtnOpenURL"));
        QCOMPARE(fnChild("m_pLabelTopLeft")->geometry(), QRect(0, 0, 148, 44));
        // The label ends at 597 + 202 = 799, one pixel short of the page width of 800.
        QCOMPARE(fnChild("m_pLabelTopRight")->geometry(), QRect(597, 0, 202, 44));
        // Centred in both directions: (800 - 520) / 2 = 140 and (600 - 328) / 2 = 136.
        QCOMPARE(fnChild("m_pCenterWnd")->geometry(), QRect(140, 136, 520, 328));
        QWidget* pOpenFile = fnChild("m_pBtnOpenFile");
        // Mapped to the page because geometry() counts from the parent. From the corner of the
        // centre window this is (171, 268), and 171 + 171 = 342 is where the menu button starts,
        // so the two buttons touch.
        QCOMPARE(QRect(pOpenFile->mapTo(&page, QPoint(0, 0)), pOpenFile->size()), QRect(311, 404, 171, 38));
        QCOMPARE(fnChild("m_pBtnOpenMenu")->geometry(), QRect(342, 268, 33, 38));
        QCOMPARE(fnChild("m_pBtnOpenFolder")->size(), QSize(204, 32));
        QWidget* pMenu = fnChild("m_pOpenMenuWnd");
        QVERIFY(!pMenu->isVisible());
        QTest::mouseClick(fnChild("m_pBtnOpenMenu"), Qt::LeftButton);
        QVERIFY(pMenu->isVisible());
        // Starts at the left edge of the Open File button, one pixel below its end at 404 + 38 =
        // 442. The width equals both buttons together, 171 + 33 = 204, and the height is two
        // entries of 32.
        QCOMPARE(pMenu->geometry(), QRect(311, 443, 204, 64));
        QCOMPARE(fnChild("m_pBtnOpenFolder")->geometry(), QRect(0, 0, 204, 32));
        QCOMPARE(fnChild("m_pBtnOpenURL")->geometry(), QRect(0, 32, 204, 32));
        // The background colour of the page.
        const QImage img = page.grab().toImage();
        // A point between the two top labels and above the centre window, where nothing covers the
        // background.
        QCOMPARE(QColor(img.pixel(400, 20)), QColor(0, 12, 17));
    }

    void startPageButtons_data()
    {
        QTest::addColumn<QString>("strButton");
        QTest::addColumn<QString>("strSignal");
        QTest::addColumn<bool>("bMenuAfter");
        // Open File is not an entry of the pop-up, so using it leaves the pop-up open; the two
        // entries below close it.
        QTest::newRow("Open File") << "m_pBtnOpenFile" << "OpenFiles" << true;
        QTest::newRow("Open Folder") << "m_pBtnOpenFolder" << "OpenFolder" << false;
        QTest::newRow("Open URL") << "m_pBtnOpenURL" << "OpenURL" << false;
    }
    void startPageButtons()
    {
        QFETCH(QString, strButton);
        QFETCH(QString, strSignal);
        QFETCH(bool, bMenuAfter);
        // Through the play area, as the main window hears them.
        CDlgShow* pArea = NewArea(800, 600);
        QVERIFY(pArea->UpdateStartPage());
        StartPageWnd* pPage = pArea->findChild<StartPageWnd*>();
        QTRY_VERIFY(pPage->isVisible());
        // The page covers the whole area without a margin, just as a single window does.
        QCOMPARE(pPage->geometry(), QRect(0, 0, 800, 600));
        QWidget* pMenu = pPage->findChild<QWidget*>("m_pOpenMenuWnd");
        QTest::mouseClick(pPage->findChild<QWidget*>("m_pBtnOpenMenu"), Qt::LeftButton);
        QVERIFY(pMenu->isVisible());
        // Recording starts after the click that opened the pop-up, so only the button under test
        // can add to the list.
        CAreaSignals sigs(pArea);
        // Starts as true, so the rows that expect a closed pop-up pass only if a signal really
        // came and found it closed.
        bool bMenuAtSignal = true;
        // Runs inside the emit and notes the state at that moment. The pop-up has to be closed
        // before the signal goes out, since a receiver may open a dialog and return much later.
        auto fnNote = [&]() { bMenuAtSignal = pMenu->isVisible(); };
        connect(pArea, &CDlgShow::Sig_OpenFiles, this, fnNote);
        connect(pArea, &CDlgShow::Sig_OpenFolder, this, fnNote);
        connect(pArea, &CDlgShow::Sig_OpenURL, this, fnNote);
        QTest::mouseClick(pPage->findChild<QWidget*>(strButton), Qt::LeftButton);
        // Exactly one entry: a click on a button must not also be reported as a mouse press on the
        // area.
        QCOMPARE(sigs.m_list, QStringList{strSignal});
        QCOMPARE(bMenuAtSignal, bMenuAfter);
        QCOMPARE(pMenu->isVisible(), bMenuAfter);
    }

    void startPageClosesItsMenu_data()
    {
        QTest::addColumn<QString>("strHow");
        QTest::newRow("leave") << "leave";
        QTest::newRow("press") << "press";
        QTest::newRow("resize") << "resize";
    }
    void startPageClosesItsMenu()
    {
        QFETCH(QString, strHow);
        CDlgShow* pArea = NewArea(800, 600);
        StartPageWnd* pPage = pArea->findChild<StartPageWnd*>();
        // A new area shows the page without any call to UpdateStartPage.
        QTRY_VERIFY(pPage->isVisible());
        QWidget* pMenu = pPage->findChild<QWidget*>("m_pOpenMenuWnd");
        QVERIFY(pPage->ShowOpenMenu(true));
        QVERIFY(pMenu->isVisible());
        CAreaSignals sigs(pArea);
        if (strHow == "leave") {
            // Sent by hand, because the real pointer does not move in this test.
            QEvent ev(QEvent::Leave);
            QApplication::sendEvent(pPage, &ev);
        } else if (strHow == "press") {
            // The point is left of and below the centre window, which covers x 140 to 659 and y
            // 136 to 463, so the press lands on the page itself.
            QTest::mousePress(pPage, Qt::LeftButton, Qt::NoModifier, QPoint(30, 500));
        } else {
            // The area is resized, not the page: the page has to follow, and its own resize closes
            // the pop-up.
            pArea->resize(900, 650);
            QTRY_COMPARE(pPage->size(), QSize(900, 650));
        }
        QVERIFY(!pMenu->isVisible());
        // Only the press is passed on to the main window; leaving and resizing close the pop-up
        // without it.
        QCOMPARE(sigs.m_list.contains("MousePress"), strHow == "press");
    }

    void startPageFollowsTheLanguage()
    {
        StartPageWnd page(nullptr);
        QVERIFY(page.Init());
        page.resize(800, 600);
        page.show();
        QVERIFY(QTest::qWaitForWindowExposed(&page));
        QWidget* pOpenFile = page.findChild<QWidget*>("m_pBtnOpenFile");
        QWidget* pFolder = page.findChild<QWidget*>("m_pBtnOpenFolder");
        // The texts are compared as grabbed pictures, which also covers a button that took the new
        // text but was not drawn again.
        const QImage imgFileEn = pOpenFile->grab().toImage();
        const QImage imgFolderEn = pFolder->grab().toImage();
        // Loading changes the strings of the one shared parser; the page shows them only after
        // ReTranslate().
        QVERIFY(CLanguageParser::GetInstance()->LoadStringFile(LANGUAGE_TYPE_CHINESE_SIMPLIFIED));
        QVERIFY(page.ReTranslate());
        const QImage imgFileZh = pOpenFile->grab().toImage();
        const QImage imgFolderZh = pFolder->grab().toImage();
        // Goes back to English before the pictures are compared, so a failed comparison does not
        // leave later tests with Chinese strings.
        QVERIFY(CLanguageParser::GetInstance()->LoadStringFile(LANGUAGE_TYPE_ENGLISH));
        // Opening the pop-up sets the texts again.
        QVERIFY(page.ShowOpenMenu(true));
        QVERIFY(imgFileZh != imgFileEn);
        QVERIFY(imgFolderZh != imgFolderEn);
        // ReTranslate() was not called again after the return to English, so equal pictures prove
        // that opening the pop-up renewed the texts, on the button outside it as well.
        QCOMPARE(pOpenFile->grab().toImage(), imgFileEn);
        QCOMPARE(pFolder->grab().toImage(), imgFolderEn);
    }

    void startPageOnlyOverAnIdleSingleWindow()
    {
        CDlgShow* pArea = NewArea(800, 600);
        StartPageWnd* pPage = pArea->findChild<StartPageWnd*>();
        QTRY_VERIFY(pPage->isVisible());
        QVERIFY(AreaOpenAndPlay(pArea, 0, Fixture("h264_gop50.mp4")));
        QVERIFY(pPage->isVisible());   // until the next refresh
        QVERIFY(pArea->UpdateStartPage());
        QVERIFY(!pPage->isVisible());
        // A paused window still counts as in use, so the refresh must not bring the page back.
        QVERIFY(pArea->Pause());
        QVERIFY(pArea->UpdateStartPage());
        QVERIFY(!pPage->isVisible());
        QVERIFY(pArea->SyncStop());
        // Resizing the area refreshes the page too: it comes back over the stopped window without
        // a call to UpdateStartPage, and in the new size.
        pArea->resize(820, 600);
        QTRY_VERIFY(pPage->isVisible());
        QCOMPARE(pPage->size(), QSize(820, 600));
        // The windows are idle here as well, so it is the number of windows alone that keeps the
        // page away.
        QVERIFY(pArea->ChangePlayWndNum(4));
        QVERIFY(pArea->UpdateStartPage());
        QVERIFY(!pPage->isVisible());
    }
};

// Supplies main() with the QApplication that widgets need. The moc include after it is required
// because the Q_OBJECT class is defined in a source file and not in a header.
QTEST_MAIN(TstDlgShow)
#include "tst_dlgshow.moc"
