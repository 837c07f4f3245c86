// Pictures of the play area for a person to look at: sixteen windows playing sixteen recordings,
// two recordings playing in step, and the start page with its pop-up in English and Chinese.
// Under the screenshot script they are taken on a virtual X server; run alone, offscreen.
#include "DlgShowHarness.h"

#include "StartPageWnd.h"

#include "LanguageParser.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>

class TstDlgShowScreens : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_dirHome;
    QString m_strOut;

    bool Save(QWidget* pWidget, const QString& strName)
    {
        return pWidget->grab().save(m_strOut + QLatin1Char('/') + strName);
    }

    void ShootStartPage(int nLanguage, const QString& strSuffix)
    {
        QVERIFY(CLanguageParser::GetInstance()->LoadStringFile(nLanguage));
        CDlgShow area(nullptr);
        area.resize(800, 600);
        area.ReTranslate();
        area.show();
        QVERIFY(QTest::qWaitForWindowExposed(&area));
        StartPageWnd* pPage = area.findChild<StartPageWnd*>();
        QTRY_VERIFY(pPage->isVisible());
        QVERIFY(pPage->ShowOpenMenu(true));
        QTest::qWait(100);
        QVERIFY(Save(&area, "start_page" + strSuffix + ".png"));
    }

private slots:
    void initTestCase()
    {
        UsePrivateHome(m_dirHome.path());
        m_strOut = qEnvironmentVariable("PLAYAREA_SCREENSHOT_DIR");
        if (m_strOut.isEmpty()) {
            m_strOut = qEnvironmentVariable("ZEN_OUTPUT_DIR") + "/playarea/offscreen";
        }
        QVERIFY(QDir().mkpath(m_strOut));
        QVERIFY(CLanguageParser::GetInstance()->LoadStringFile(LANGUAGE_TYPE_ENGLISH));
    }

    void sixteenWindows()
    {
        const char* apszFiles[16] = {"h264_aac_ct.mp4", "h264_gop50.mp4", "h264_noaudio.mp4", "h265_aac_ct.mp4",
                                     "h264_aac.ts", "h265.ts", "h264_mp2.mpg", "h264_ulaw.avi",
                                     "sync_a.mp4", "sync_b.mp4", "sync_early.mp4", "part1.mp4",
                                     "h264_704x576.mp4", "h264_702x578.mp4", "mismatch_640x480.mp4", "h264_watermark.mp4"};
        CDlgShow area(nullptr);
        area.resize(1280, 720);
        QVERIFY(area.ChangePlayWndNum(16));
        area.show();
        QVERIFY(QTest::qWaitForWindowExposed(&area));
        QVERIFY(area.UpdateStartPage());
        for (int i = 0; i < 16; ++i) {
            QVERIFY2(AreaOpenAndPlay(&area, i, Fixture(apszFiles[i])), apszFiles[i]);
        }
        QVERIFY(area.On_ChangeSelWnd(5));
        // Every window shows a moving picture of its own.
        QTest::qWait(1500);
        for (int i = 0; i < 16; ++i) {
            QCOMPARE(area.GetPlayStateByWndIndex(i), int(PLAY_STATE_PLAYING));
        }
        QVERIFY(Save(&area, "grid_16_playing.png"));
    }

    void twoInStep()
    {
        CDlgShow area(nullptr);
        area.resize(1280, 720);
        QVERIFY(area.ChangePlayWndNum(4));
        area.show();
        QVERIFY(QTest::qWaitForWindowExposed(&area));
        QVERIFY(area.UpdateStartPage());
        QVERIFY(AreaOpenAndPlay(&area, 0, Fixture("sync_a.mp4")));
        QVERIFY(AreaOpenAndPlay(&area, 1, Fixture("sync_b.mp4")));
        QVERIFY(area.SyncPlay());
        // 08:00:12 on the day's scale: the first recording 12 s in, the second 2 s in.
        QVERIFY(area.SetSyncPlayPrecent((8 * 3600 + 12 + 0.5) / 86399.0));
        QTest::qWait(1200);
        QVERIFY(area.Pause());
        CPlayWnd* pA = AreaWnd(&area, 0);
        CPlayWnd* pB = AreaWnd(&area, 1);
        QTRY_VERIFY(std::abs(ShownFrame(pA, 240) - (ShownFrame(pB, 240) + 250)) <= 1);
        QVERIFY(Save(&area, "sync_two_in_step.png"));
    }

    void startPageEnglish() { ShootStartPage(LANGUAGE_TYPE_ENGLISH, QString()); }
    void startPageChinese() { ShootStartPage(LANGUAGE_TYPE_CHINESE_SIMPLIFIED, "_zh"); }
};

QTEST_MAIN(TstDlgShowScreens)
#include "tst_dlgshow_screens.moc"
