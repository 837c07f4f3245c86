// The layout and tools pop-ups of the main window: where they stand (also on a second screen and
// beside panels), what they mark and emit, their texts in both languages, and that a press on the
// anchor that closes a pop-up keeps it closed.
#include "MainWndTestSupport.h"

#include "DlgShow.h"
#include "LanguageParser.h"
#include "ModalHelpers.h"
#include "PlayWndLayoutMenu.h"
#include "PopupAnchor.h"
#include "SkinButton.h"
#include "TextLabel.h"
#include "ToolsMenu.h"
#include "ZentravoDlg.h"

#include <QAction>
#include <QFocusEvent>
#include <QScreen>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

class TstZentravoPopups : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void popupPosition_data();
    void popupPosition();
    void openersPlaceOnWindowScreen_data();
    void openersPlaceOnWindowScreen();
    void layoutMarksCount_data();
    void layoutMarksCount();
    void layoutButtonsEmitCount_data();
    void layoutButtonsEmitCount();
    void toolButtonsReachTools_data();
    void toolButtonsReachTools();
    void textsFollowLanguage();
    void anchorPressKeepsClosed_data();
    void anchorPressKeepsClosed();
    void focusLossHides();
    void screenshotsUnderX();

private:
    QWidget* Popup(const QString& strWhich);
    CSkinButton* Anchor(const QString& strWhich);
    bool Open(const QString& strWhich);
    QString Lang(const char* pszKey, int nLanguage) const
    {
        const auto texts = m_mapTexts.value(QString::fromLatin1(pszKey));
        return nLanguage == LANGUAGE_TYPE_CHINESE_SIMPLIFIED ? texts.second : texts.first;
    }

    QMap<QString, QPair<QString, QString>> m_mapTexts;
    std::unique_ptr<CZentravoDlg> m_pDlg;
    QTemporaryDir m_home;
};

void TstZentravoPopups::initTestCase()
{
    QVERIFY(m_home.isValid());
    qputenv("HOME", m_home.path().toUtf8());
    qputenv("XDG_CONFIG_HOME", (m_home.path() + "/config").toUtf8());
    m_mapTexts = ReadLanguageTable();
    QVERIFY(m_mapTexts.size() > 300);
    QVERIFY2(OwnConfigFolder(), "the test program's folder must be its own and writable");
}

void TstZentravoPopups::init()
{
    QFile::remove(PlayerConfigPath());
    QVERIFY(WriteGlobalLanguage(LANGUAGE_TYPE_ENGLISH));
    m_pDlg.reset(new CZentravoDlg(nullptr));
    QVERIFY(m_pDlg->Init());
    m_pDlg->resize(1160, 660);
    m_pDlg->move(20, 20);
    m_pDlg->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_pDlg.get()));
}

void TstZentravoPopups::cleanup()
{
    m_pDlg.reset();
    CLanguageParser::DeleteInstance();
    QFile::remove(GlobalConfigPath());
    QFile::remove(PlayerConfigPath());
}

QWidget* TstZentravoPopups::Popup(const QString& strWhich)
{
    if (strWhich == "layout")
        return m_pDlg->m_pPlayWndLayoutMenu;
    return m_pDlg->m_pToolsMenu;
}

CSkinButton* TstZentravoPopups::Anchor(const QString& strWhich)
{
    return strWhich == "layout" ? m_pDlg->m_pBtnLayout : m_pDlg->m_pBtnTools;
}

bool TstZentravoPopups::Open(const QString& strWhich)
{
    Anchor(strWhich)->click();
    return Popup(strWhich) && QTest::qWaitFor([&]() { return Popup(strWhich)->isVisible(); }, 2000);
}

// Centred under the anchor, kept inside the available area of the screen it is on, above the
// anchor where it would pass the bottom.
void TstZentravoPopups::popupPosition_data()
{
    QTest::addColumn<QPoint>("bottomCentre");
    QTest::addColumn<int>("anchorHeight");
    QTest::addColumn<QSize>("popup");
    QTest::addColumn<QRect>("available");
    QTest::addColumn<QPoint>("expected");
    const QSize layout(210, 62), tools(270, 142);
    const QRect full(0, 0, 1920, 1040);
    QTest::newRow("layout under its anchor") << QPoint(1000, 700) << 26 << layout << full << QPoint(895, 700);
    QTest::newRow("layout above when low") << QPoint(1000, 1020) << 26 << layout << full << QPoint(895, 932);
    QTest::newRow("layout at the left edge") << QPoint(50, 700) << 26 << layout << full << QPoint(0, 700);
    QTest::newRow("layout at the right edge") << QPoint(1900, 700) << 26 << layout << full << QPoint(1710, 700);
    QTest::newRow("tools under its anchor") << QPoint(1000, 700) << 35 << tools << full << QPoint(865, 700);
    QTest::newRow("tools in the bottom right corner") << QPoint(1900, 1000) << 35 << tools << full
                                                      << QPoint(1650, 1000 - 35 - 142);
    const QRect second(1920, 0, 1280, 1024);
    QTest::newRow("second screen, under") << QPoint(2500, 500) << 26 << layout << second << QPoint(2395, 500);
    QTest::newRow("second screen, its left edge") << QPoint(1950, 500) << 26 << layout << second << QPoint(1920, 500);
    QTest::newRow("second screen, its right edge") << QPoint(3190, 500) << 26 << layout << second << QPoint(2990, 500);
    QTest::newRow("second screen, its bottom") << QPoint(2500, 1000) << 26 << layout << second << QPoint(2395, 912);
    QTest::newRow("screen above the primary, its bottom")
        << QPoint(500, -20) << 26 << layout << QRect(0, -1080, 1920, 1080) << QPoint(395, -20 - 26 - 62);
    QTest::newRow("panel on the left") << QPoint(100, 500) << 26 << layout << QRect(64, 0, 1856, 1080)
                                       << QPoint(64, 500);
    QTest::newRow("panel at the bottom") << QPoint(1000, 1000) << 26 << layout << QRect(0, 0, 1920, 1040)
                                         << QPoint(895, 912);
    QTest::newRow("panel at the top, room below") << QPoint(1000, 900) << 26 << layout << QRect(0, 40, 1920, 1040)
                                                  << QPoint(895, 900);
}

void TstZentravoPopups::popupPosition()
{
    QFETCH(QPoint, bottomCentre);
    QFETCH(int, anchorHeight);
    QFETCH(QSize, popup);
    QFETCH(QRect, available);
    QFETCH(QPoint, expected);
    QCOMPARE(CPopupAnchor::PopupPosition(bottomCentre, anchorHeight, popup, available), expected);
}

// Opened from the real buttons, each pop-up stands where the rule puts it on the window's screen.
void TstZentravoPopups::openersPlaceOnWindowScreen_data()
{
    QTest::addColumn<QString>("which");
    QTest::addColumn<QSize>("size");
    QTest::newRow("layout") << "layout" << QSize(210, 62);
    QTest::newRow("tools") << "tools" << QSize(270, 142);
}

void TstZentravoPopups::openersPlaceOnWindowScreen()
{
    QFETCH(QString, which);
    QFETCH(QSize, size);
    QVERIFY(!Popup(which));
    QVERIFY(Open(which));
    QWidget* pPopup = Popup(which);
    QCOMPARE(pPopup->size(), size);
    QCOMPARE(pPopup->parentWidget(), m_pDlg.get());
    QVERIFY(pPopup->windowFlags() & Qt::FramelessWindowHint);
    CSkinButton* pAnchor = Anchor(which);
    const QPoint ptBottom = pAnchor->mapToGlobal(QPoint(pAnchor->width() / 2, pAnchor->height()));
    const QRect rcAvailable = m_pDlg->screen()->availableGeometry();
    QCOMPARE(pPopup->pos(), CPopupAnchor::PopupPosition(ptBottom, pAnchor->height(), size, rcAvailable));
    // Across, the pop-up never leaves the available area (the offscreen screen is smaller than the
    // window, so the anchor itself may lie below it).
    QVERIFY(pPopup->x() >= rcAvailable.left());
    QVERIFY(pPopup->geometry().right() <= rcAvailable.right());
    // The second opening reuses the pop-up and hides it.
    pAnchor->click();
    QCOMPARE(Popup(which), pPopup);
    QVERIFY(!pPopup->isVisible());
}

// The button of the grid's count is marked; a count none of the four has marks none.
void TstZentravoPopups::layoutMarksCount_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<QString>("marked");
    QTest::newRow("1") << 1 << "m_pBtn1Wnd";
    QTest::newRow("4") << 4 << "m_pBtn4Wnd";
    QTest::newRow("9") << 9 << "m_pBtn9Wnd";
    QTest::newRow("16") << 16 << "m_pBtn16Wnd";
    QTest::newRow("6, none") << 6 << "";
}

void TstZentravoPopups::layoutMarksCount()
{
    QFETCH(int, count);
    QFETCH(QString, marked);
    QVERIFY(Open("layout"));
    CPlayWndLayoutMenu* pMenu = m_pDlg->m_pPlayWndLayoutMenu;
    if (marked.isEmpty()) {
        QVERIFY(pMenu->SetCurPlayWndNum(count));
    } else {
        QVERIFY(m_pDlg->m_pDlgShow->GetPlayWndNum() == count || m_pDlg->m_pDlgShow->ChangePlayWndNum(count));
        QCOMPARE(m_pDlg->m_pDlgShow->GetPlayWndNum(), count);
        m_pDlg->m_pBtnLayout->click();  // hides
        QVERIFY(!pMenu->isVisible());
        QVERIFY(Open("layout"));
    }
    for (CSkinButton* pBtn : {pMenu->m_pBtn1Wnd, pMenu->m_pBtn4Wnd, pMenu->m_pBtn9Wnd, pMenu->m_pBtn16Wnd})
        QCOMPARE(pBtn->IsSelected(), pBtn->objectName() == marked);
}

// Each button emits its count once; the window leaves single-window mode, lays the count out and
// hides the pop-up.
void TstZentravoPopups::layoutButtonsEmitCount_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<int>("count");
    QTest::newRow("1x1") << "m_pBtn1Wnd" << 1;
    QTest::newRow("2x2") << "m_pBtn4Wnd" << 4;
    QTest::newRow("3x3") << "m_pBtn9Wnd" << 9;
    QTest::newRow("4x4") << "m_pBtn16Wnd" << 16;
}

void TstZentravoPopups::layoutButtonsEmitCount()
{
    QFETCH(QString, button);
    QFETCH(int, count);
    // From another count, in single-window mode.
    QVERIFY(m_pDlg->m_pDlgShow->ChangePlayWndNum(count == 4 ? 9 : 4));
    QVERIFY(m_pDlg->m_pDlgShow->SwitchSingleWndMode());
    QVERIFY(Open("layout"));
    CPlayWndLayoutMenu* pMenu = m_pDlg->m_pPlayWndLayoutMenu;
    QSignalSpy spy(pMenu, &CPlayWndLayoutMenu::Sig_ChangePlayWndNum);
    CSkinButton* pBtn = pMenu->findChild<CSkinButton*>(button);
    QVERIFY(pBtn);
    QTest::mouseClick(pBtn, Qt::LeftButton);
    QCOMPARE(spy.count(), 1);
    QCOMPARE(spy.first().first().toInt(), count);
    // The window lays the count out and closes the pop-up, also for the count it has.
    QCOMPARE(m_pDlg->m_pDlgShow->GetPlayWndNum(), count);
    QVERIFY(!m_pDlg->m_pDlgShow->IsSingleWndMode());
    QVERIFY(!pMenu->isVisible());
    QVERIFY(Open("layout"));
    QTest::mouseClick(pBtn, Qt::LeftButton);
    QCOMPARE(m_pDlg->m_pDlgShow->GetPlayWndNum(), count);
    QVERIFY(!pMenu->isVisible());
}

// Each tool button emits its signal with no file, and the main window's tool slot answers: no
// tool lies beside this test, so each shows the need message with the tool's name.
void TstZentravoPopups::toolButtonsReachTools_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("tool");
    QTest::newRow("Clip") << "m_pBtnCut" << "snipvel";
    QTest::newRow("Convert") << "m_pBtnConvert" << "Transmuda/Transmuda";
    QTest::newRow("Merge") << "m_pBtnMerge" << "jointra";
}

void TstZentravoPopups::toolButtonsReachTools()
{
    QFETCH(QString, button);
    QFETCH(QString, tool);
    QVERIFY(Open("tools"));
    CToolsMenu* pMenu = m_pDlg->m_pToolsMenu;
    QSignalSpy spyCut(pMenu, &CToolsMenu::Sig_ShowSnipvelDlg);
    QSignalSpy spyConvert(pMenu, &CToolsMenu::Sig_ShowFileConvertDlg);
    QSignalSpy spyMerge(pMenu, &CToolsMenu::Sig_ShowJointraDlg);
    CBoxAnswerer answerer;
    QTest::mouseClick(pMenu->findChild<CSkinButton*>(button), Qt::LeftButton);
    QCOMPARE(spyCut.count() + spyConvert.count() + spyMerge.count(), 1);
    QSignalSpy& spy = button == "m_pBtnCut" ? spyCut : button == "m_pBtnConvert" ? spyConvert : spyMerge;
    QCOMPARE(spy.count(), 1);
    QCOMPARE(spy.first().first().toBool(), false);
    QCOMPARE(answerer.m_listSeen.size(), 1);
    QVERIFY2(answerer.m_listSeen.first().contains("Need " + tool), qPrintable(answerer.m_listSeen.first()));
}

// Tool tips and the tool captions follow the language; the 1x1 to 4x4 captions stay.
void TstZentravoPopups::textsFollowLanguage()
{
    QVERIFY(Open("layout"));
    m_pDlg->m_pBtnLayout->click();
    QVERIFY(Open("tools"));
    CToolsMenu* pTools = m_pDlg->m_pToolsMenu;
    CPlayWndLayoutMenu* pLayout = m_pDlg->m_pPlayWndLayoutMenu;
    const QImage imgLayoutEnglish = pLayout->grab().toImage();
    for (int nLanguage : {LANGUAGE_TYPE_CHINESE_SIMPLIFIED, LANGUAGE_TYPE_ENGLISH}) {
        QVERIFY(m_pDlg->On_ChangeLanguageCN_EN());  // Chinese, then English again
        QCOMPARE(pTools->m_pLabelTitle->text(), Lang("IDS_Global_ToolBox", nLanguage));
        QCOMPARE(pTools->m_pBtnCut->toolTip(), Lang("IDS_Global_Cut", nLanguage));
        QCOMPARE(pTools->m_pBtnConvert->toolTip(), Lang("IDS_Global_Convert", nLanguage));
        QCOMPARE(pTools->m_pBtnMerge->toolTip(), Lang("IDS_Global_Merge", nLanguage));
        QCOMPARE(pLayout->m_pBtn1Wnd->toolTip(), Lang("IDS_PlayWnd_1PlayWnd", nLanguage));
        QCOMPARE(pLayout->m_pBtn16Wnd->toolTip(), Lang("IDS_PlayWnd_16PlayWnd", nLanguage));
    }
    QVERIFY(Lang("IDS_Global_Cut", 1) != Lang("IDS_Global_Cut", 2));
    // Back in English the layout pop-up paints as it did: its captions never changed.
    QCOMPARE(pLayout->grab().toImage(), imgLayoutEnglish);
}

// A press on the anchor of an open pop-up takes its focus, so the pop-up hides itself, before or
// after the press arrives; the click that follows must not open it again. A click well after a
// focus loss elsewhere opens it.
void TstZentravoPopups::anchorPressKeepsClosed_data()
{
    QTest::addColumn<QString>("which");
    QTest::addColumn<QString>("order");
    QTest::addColumn<bool>("openAfter");
    for (const char* pszWhich : {"layout", "tools"}) {
        const QString which = QString::fromLatin1(pszWhich);
        QTest::newRow(qPrintable(which + ": focus lost before the press")) << which << "focus, press" << false;
        QTest::newRow(qPrintable(which + ": focus lost after the press")) << which << "press, focus" << false;
        QTest::newRow(qPrintable(which + ": press without focus loss")) << which << "press" << false;
        QTest::newRow(qPrintable(which + ": focus lost long before")) << which << "focus, wait, press" << true;
    }
}

void TstZentravoPopups::anchorPressKeepsClosed()
{
    QFETCH(QString, which);
    QFETCH(QString, order);
    QFETCH(bool, openAfter);
    QVERIFY(Open(which));
    QWidget* pPopup = Popup(which);
    CSkinButton* pAnchor = Anchor(which);
    const QPoint ptCentre = pAnchor->rect().center();
    auto loseFocus = [&]() {
        QFocusEvent event(QEvent::FocusOut, Qt::ActiveWindowFocusReason);
        QApplication::sendEvent(pPopup, &event);
        QVERIFY(!pPopup->isVisible());
    };
    for (const QString& strStep : order.split(", ")) {
        if (strStep == "focus")
            loseFocus();
        else if (strStep == "wait")
            QTest::qWait(400);
        else
            QTest::mousePress(pAnchor, Qt::LeftButton, {}, ptCentre);
    }
    if (order == "press, focus")
        QVERIFY(!pPopup->isVisible());
    QTest::mouseRelease(pAnchor, Qt::LeftButton, {}, ptCentre);
    QCoreApplication::processEvents();
    QCOMPARE(pPopup->isVisible(), openAfter);
    // The next click opens it again: the closing press is spent.
    if (!openAfter) {
        QTest::qWait(400);
        QTest::mouseClick(pAnchor, Qt::LeftButton, {}, ptCentre);
        QVERIFY(pPopup->isVisible());
    }
}

void TstZentravoPopups::focusLossHides()
{
    for (const QString& which : {QString("layout"), QString("tools")}) {
        QVERIFY(Open(which));
        QFocusEvent event(QEvent::FocusOut, Qt::MouseFocusReason);
        QApplication::sendEvent(Popup(which), &event);
        QVERIFY(!Popup(which)->isVisible());
    }
}

// Both pop-ups open over the window in both languages, for a person to look at.
void TstZentravoPopups::screenshotsUnderX()
{
    const QString strDir = qEnvironmentVariable("ZEN_POPUP_SCREENSHOT_DIR");
    if (strDir.isEmpty())
        QSKIP("only under popup_screenshots.sh");
    CZentravoDlg* d = m_pDlg.get();
    d->move(0, 0);
    QScreen* pScreen = QGuiApplication::primaryScreen();
    for (int nLanguage : {LANGUAGE_TYPE_ENGLISH, LANGUAGE_TYPE_CHINESE_SIMPLIFIED}) {
        if (nLanguage == LANGUAGE_TYPE_CHINESE_SIMPLIFIED)
            QVERIFY(d->On_ChangeLanguageCN_EN());
        const QString strLang = nLanguage == LANGUAGE_TYPE_ENGLISH ? "en" : "zh";
        for (const QString& which : {QString("layout"), QString("tools")}) {
            QVERIFY(Open(which));
            QWidget* pPopup = Popup(which);
            QTest::qWait(400);
            const QRect rcShot = d->frameGeometry().united(pPopup->frameGeometry()).adjusted(0, 0, 1, 1);
            const QPixmap pix = pScreen->grabWindow(0, rcShot.x(), rcShot.y(), rcShot.width(), rcShot.height());
            QVERIFY(pix.save(strDir + QString("/popup_%1_%2.png").arg(which, strLang)));
            pPopup->grab().save(strDir + QString("/popup_%1_%2_alone.png").arg(which, strLang));
            Anchor(which)->click();
            QVERIFY(!pPopup->isVisible());
        }
    }
}

QTEST_MAIN(TstZentravoPopups)
#include "tst_zentravopopups.moc"
