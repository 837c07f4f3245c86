// The About box: version lines, the build date, the engine's version and the program icon.
#include "AboutDlg.h"

#include "DialogShots.h"
#include "LanguageParser.h"
#include "ModalHelpers.h"
#include "SkinButton.h"
#include "TextLabel.h"

#include "Dravix.h"

#include <QtTest>

class TstAboutDlg : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void buildDate_data();
    void buildDate();
    void engineLine_data();
    void engineLine();
    void shownLines();
    void iconFromSkin();
    void onlyOkCloses();
    void copyrightWraps();
    void screenshots();
};

void TstAboutDlg::initTestCase()
{
    QVERIFY(CLanguageParser::GetInstance()->LoadStringFile(LANGUAGE_TYPE_ENGLISH));
}

void TstAboutDlg::buildDate_data()
{
    QTest::addColumn<QString>("compilerDate");
    QTest::addColumn<QString>("line");
    QTest::newRow("two-digit day") << "Dec 29 2014" << "Zentravo, V7.1.0 Build20141229";
    QTest::newRow("day padded by a space") << "Dec  9 2014" << "Zentravo, V7.1.0 Build20141209";
    QTest::newRow("January") << "Jan 15 2026" << "Zentravo, V7.1.0 Build20260115";
    QTest::newRow("unknown month kept") << "Foo 15 2026" << "Zentravo, V7.1.0 Build2026Foo15";
    QTest::newRow("month compared exactly") << "dec 15 2026" << "Zentravo, V7.1.0 Build2026dec15";
    QTest::newRow("two parts") << "Dec2014 29" << "Zentravo, V7.1.0 Build";
    QTest::newRow("five parts") << "Dec  9  2014" << "Zentravo, V7.1.0 Build";
    QTest::newRow("empty") << "" << "Zentravo, V7.1.0 Build";
}

void TstAboutDlg::buildDate()
{
    QFETCH(QString, compilerDate);
    QFETCH(QString, line);
    AboutDlg dlg(nullptr);
    QCOMPARE(dlg.ProductLine(compilerDate), line);
}

void TstAboutDlg::engineLine_data()
{
    QTest::addColumn<uint>("version");
    QTest::addColumn<QString>("line");
    QTest::newRow("7.1.2.3") << uint(0x07010203) << "Dravix.dll, V7.1.2.3";
    QTest::newRow("bytes above 127") << uint(0xFF80FE01) << "Dravix.dll, V255.128.254.1";
    QTest::newRow("zero") << uint(0) << "Dravix.dll, V0.0.0.0";
}

void TstAboutDlg::engineLine()
{
    QFETCH(uint, version);
    QFETCH(QString, line);
    QCOMPARE(AboutDlg::EngineLine(version), line);
}

// The lines as shown: today's build and the engine that is linked in.
void TstAboutDlg::shownLines()
{
    AboutDlg dlg(nullptr);
    dlg.Init();
    QCOMPARE(dlg.m_pLabelTitle->text(), QString("About"));
    const QDate today = QDate::currentDate();
    const QString strBuilt = dlg.m_pLabelPlayerVision->text();
    QVERIFY2(strBuilt.startsWith("Zentravo, V7.1.0 Build20"), qPrintable(strBuilt));
    const QDate built = QDate::fromString(strBuilt.mid(QString("Zentravo, V7.1.0 Build").size()), "yyyyMMdd");
    QVERIFY2(built.isValid() && built <= today, qPrintable(strBuilt));
    const unsigned int v = Movixa_GetSdkVersion();
    QCOMPARE(dlg.m_pLabelDravixVision->text(), QString("Dravix.dll, V%1.%2.%3.%4")
                                                   .arg(v >> 24).arg((v >> 16) & 0xFF).arg((v >> 8) & 0xFF).arg(v & 0xFF));
    QString strCompany;
    QVERIFY(CLanguageParser::FindString("IDS_MainWnd_CompanyInfo", strCompany, QString()));
    QCOMPARE(dlg.m_pLabelCompanyVision->text(), strCompany);
}

// Passes once the player's skin holds the program icon.
void TstAboutDlg::iconFromSkin()
{
    AboutDlg dlg(nullptr);
    QVERIFY(dlg.Init());
    const QImage imgIcon(":/Resources/Zentravo.png");
    QCOMPARE(imgIcon.size(), QSize(128, 128));
    const QPixmap pix = dlg.m_pLabelPlayerIcon->pixmap(Qt::ReturnByValue);
    QVERIFY(!pix.isNull());
    QCOMPARE(pix.size(), QSize(64, 64));
    // Unsmoothed scaling: every shown pixel is one of the icon's own.
    const QImage imgShown = pix.toImage().convertToFormat(QImage::Format_ARGB32);
    const QImage imgSource = imgIcon.convertToFormat(QImage::Format_ARGB32);
    QCOMPARE(imgShown.pixel(10, 20), imgSource.pixel(20, 40));
    QCOMPARE(imgShown.pixel(40, 33), imgSource.pixel(80, 66));
}

void TstAboutDlg::onlyOkCloses()
{
    AboutDlg dlg(nullptr);
    dlg.Init();
    dlg.resize(350, 200);
    bool bSeen = false;
    WhenModal([&](QWidget* pModal) {
        bSeen = pModal == &dlg && dlg.m_pBtnOK->isVisible() && !dlg.m_pBtnCancel->isVisible()
                && !dlg.m_pBtnApply->isVisible() && !dlg.m_pBtnMinimize->isVisible()
                && !dlg.m_pBtnMaximize->isVisible() && dlg.m_pBtnExit->isVisible();
        QTest::mouseClick(dlg.m_pBtnOK, Qt::LeftButton);
    });
    QCOMPARE(dlg.exec(), 1);
    QVERIFY(bSeen);
    WhenModal([&](QWidget*) { QTest::mouseClick(dlg.m_pBtnExit, Qt::LeftButton); });
    QCOMPARE(dlg.exec(), 0);
}

// The copyright line wraps inside the 350-pixel dialog instead of widening it, in both languages.
void TstAboutDlg::copyrightWraps()
{
    for (int nLanguage : {LANGUAGE_TYPE_ENGLISH, LANGUAGE_TYPE_CHINESE_SIMPLIFIED}) {
        QVERIFY(CLanguageParser::GetInstance()->LoadStringFile(nLanguage));
        AboutDlg dlg(nullptr);
        dlg.Init();
        dlg.resize(350, 200);
        dlg.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dlg));
        QCOMPARE(dlg.width(), 350);
        QVERIFY(dlg.m_pLabelCompanyVision->wordWrap());
        const QRect rcLabel(dlg.m_pLabelCompanyVision->mapTo(&dlg, QPoint(0, 0)), dlg.m_pLabelCompanyVision->size());
        QVERIFY(dlg.rect().contains(rcLabel));
        QVERIFY(dlg.m_pLabelPlayerVision->sizeHint().width() <= dlg.m_pLabelPlayerVision->width());
    }
    QVERIFY(CLanguageParser::GetInstance()->LoadStringFile(LANGUAGE_TYPE_ENGLISH));
}

void TstAboutDlg::screenshots()
{
    CDialogShots shots("dialogs");
    if (!shots.Active()) {
        QSKIP("only under a display server (screenshots test)");
    }
    for (int nLanguage : {LANGUAGE_TYPE_ENGLISH, LANGUAGE_TYPE_CHINESE_SIMPLIFIED}) {
        QVERIFY(CLanguageParser::GetInstance()->LoadStringFile(nLanguage));
        AboutDlg dlg(nullptr);
        dlg.Init();
        dlg.resize(350, 200);
        QVERIFY(shots.Shoot(&dlg, "about", nLanguage));
    }
    QVERIFY(CLanguageParser::GetInstance()->LoadStringFile(LANGUAGE_TYPE_ENGLISH));
}

QTEST_MAIN(TstAboutDlg)
#include "tst_aboutdlg.moc"
