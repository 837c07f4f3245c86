// Pictures of a play window for a person to look at: playing with its on-screen text, and the
// digital zoom with its overview, in English and Chinese. Under the screenshot script they are
// taken on a virtual X server; run alone they are taken offscreen.
#include "PlayWndHarness.h"

#include "PartZoomWnd.h"

#include "LanguageParser.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>

// Drives a play window through playing with text, a volume message and the digital zoom, saving a
// picture of the area after each step, once per language. initTestCase has to run first, because
// it settles the folder in m_strOut that Save writes into. Both test slots go through Shoot, which
// builds its own area and window, so the two runs share only the folder and the private home.
class TstPlayWndScreens : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_dirHome;
    QString m_strOut;

    bool Save(QWidget* pWidget, const QString& strName)
    {
        const QString strPath = m_strOut + QLatin1Char('/') + strName;
        return pWidget->grab().save(strPath);
    }

    void Shoot(int nLanguage, const QString& strSuffix)
    {
        QVERIFY(CLanguageParser::GetInstance()->LoadStringFile(nLanguage));
        CTestPlayArea area;
        area.resize(640, 480);
        // The window is a child of the area on the stack, so it is destroyed with the area, also
        // when a QVERIFY returns early.
        CPlayWnd* pWnd = new CPlayWnd(0, &area);
        pWnd->setGeometry(0, 0, 640, 480);
        area.show();
        QVERIFY(QTest::qWaitForWindowExposed(&area));
        OpenInfo info;
        info.nMediaType = MEDIA_TYPE_FILE;
        info.strFilePath = Fixture("h264_704x576.mp4");
        QVERIFY(pWnd->Open(&info));
        QVERIFY(pWnd->PlayNotSync(false));
        // At a height of 480 a 704x576 picture is 586.7 wide, hence 587, and of the 53 columns
        // left over 27 lie on the left.
        QTRY_COMPARE(pWnd->GetDisplayWnd()->geometry(), QRect(27, 0, 587, 481));
        QVERIFY(pWnd->SetFramePos(40));
        QVERIFY(pWnd->Pause());
        QVERIFY(pWnd->Fast());
        QVERIFY(pWnd->Fast());
        // The frame and its text are polled together, because the picture must show both at once.
        QTRY_VERIFY(ShownFrame(pWnd, 576) == 40 && YellowPixels(ShownPicture(pWnd), QRect(0, 0, 200, 30)) > 20);
        QVERIFY(Save(&area, "playing_text" + strSuffix + ".png"));
        QVERIFY(pWnd->SetVolume(true, 100, true));
        QTRY_VERIFY(YellowPixels(ShownPicture(pWnd), QRect(0, 0, 580, 30)) > 60);
        QTest::qWait(200);
        QVERIFY(Save(&area, "playing_volume" + strSuffix + ".png"));
        QVERIFY(pWnd->PartZoom(true));
        QVERIFY(pWnd->On_PartZoomScalePlus());
        QVERIFY(pWnd->On_PartZoomScalePlus());
        QVERIFY(pWnd->On_PartZoomRectMove(60, 40));
        QTest::qWait(600);
        QVERIFY(pWnd->GetPartZoomWnd()->isVisible());
        QVERIFY(Save(&area, "zoom_overview" + strSuffix + ".png"));
    }

private slots:
    void initTestCase()
    {
        UsePrivateHome(m_dirHome.path());
        m_strOut = qEnvironmentVariable("PLAYAREA_SCREENSHOT_DIR");
        const bool bUnderX = !m_strOut.isEmpty();
        // Without the screenshot variable the pictures go to playarea/offscreen below
        // ZEN_OUTPUT_DIR.
        if (!bUnderX) {
            m_strOut = qEnvironmentVariable("ZEN_OUTPUT_DIR") + "/playarea/offscreen";
        }
        QVERIFY(QDir().mkpath(m_strOut));
    }

    void english() { Shoot(LANGUAGE_TYPE_ENGLISH, QString()); }
    void chinese() { Shoot(LANGUAGE_TYPE_CHINESE_SIMPLIFIED, "_zh"); }
};

QTEST_MAIN(TstPlayWndScreens)
#include "tst_playwnd_screens.moc"
