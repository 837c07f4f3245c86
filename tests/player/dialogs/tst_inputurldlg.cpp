// The network address dialog against the real RTSP server on 127.0.0.1, driven by timers.
#include "InputURLDlg.h"

#include "DialogShots.h"
#include "LanguageParser.h"
#include "ModalHelpers.h"
#include "RtspPeer.h"
#include "SkinButton.h"
#include "StyledWidgets.h"
#include "TextLabel.h"

#include "Netvora.h"

#include <QElapsedTimer>
#include <QTcpServer>
#include <QtTest>

#include <memory>

class TstInputURLDlg : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void layout();
    void portField_data();
    void portField();
    void emptyAddressRefused();
    void connectionTest_data();
    void connectionTest();
    void closedWhileTesting();
    void screenshots();

private:
    static std::unique_ptr<InputURLDlg> Open();
    QString Address(const QString& strPattern) const;

    CRtspPeer m_peer;
    QTcpServer m_silent;   // accepts and never answers
    int m_nClosedPort = 0;
};

void TstInputURLDlg::initTestCase()
{
    QVERIFY(CLanguageParser::GetInstance()->LoadStringFile(LANGUAGE_TYPE_ENGLISH));
    const QString strFixture = qEnvironmentVariable("ZEN_FIXTURES") + "/h264_noaudio.mp4";
    QVERIFY(QFile::exists(strFixture));
    QVERIFY2(m_peer.Start({"--file", strFixture, "--user", "alice", "--password", "s3cret-Pw"},
                          qEnvironmentVariable("ZEN_SOURCE_DIR")),
             qPrintable(m_peer.Error()));
    QVERIFY(m_silent.listen(QHostAddress::LocalHost, 0));
    QTcpServer probe;
    QVERIFY(probe.listen(QHostAddress::LocalHost, 0));
    m_nClosedPort = probe.serverPort();
}

void TstInputURLDlg::cleanupTestCase()
{
    m_peer.Stop();
}

std::unique_ptr<InputURLDlg> TstInputURLDlg::Open()
{
    std::unique_ptr<InputURLDlg> pDlg(new InputURLDlg(nullptr));
    pDlg->Init();
    pDlg->resize(380, 180);
    return pDlg;
}

// {port} the server, {closed} a port nobody listens on, {silent} one that never answers.
QString TstInputURLDlg::Address(const QString& strPattern) const
{
    QString str = strPattern;
    str.replace("{port}", QString::number(m_peer.Port()));
    str.replace("{closed}", QString::number(m_nClosedPort));
    str.replace("{silent}", QString::number(m_silent.serverPort()));
    return str;
}

void TstInputURLDlg::layout()
{
    auto pDlg = Open();
    QCOMPARE(pDlg->m_pLabelTitle->text(), QString("Open URL"));
    QCOMPARE(pDlg->m_pLabelURL->text(), QString("URL:"));
    QCOMPARE(pDlg->m_pLabelTransmitMode->text(), QString("Connection Mode:"));
    QCOMPARE(pDlg->m_pLabelPort->text(), QString("Port No.:"));
    QCOMPARE(pDlg->m_pComboTransmitMode->count(), 3);
    QCOMPARE(pDlg->m_pComboTransmitMode->itemText(2), QString("HTTP"));
    QCOMPARE(pDlg->m_pComboTransmitMode->currentIndex(), 0);
    QVERIFY(pDlg->m_pEditPort->isHidden());
    QVERIFY(pDlg->m_pLabelPort->isHidden());
    QVERIFY(pDlg->m_pEditPort->text().isEmpty());
    QVERIFY(pDlg->m_pBtnApply->isHidden());
}

void TstInputURLDlg::portField_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("typedBefore");   // into the port field before the mode is chosen
    QTest::addColumn<QString>("typedAfter");    // replacing the port text after it
    QTest::addColumn<bool>("portShown");
    QTest::addColumn<int>("port");
    QTest::newRow("HTTP starts at 80") << 2 << "8554" << "" << true << 80;
    QTest::newRow("HTTP typed port") << 2 << "" << "8554" << true << 8554;
    QTest::newRow("HTTP 0 is the address's port") << 2 << "" << "0" << true << 0;
    QTest::newRow("HTTP empty") << 2 << "" << "-" << true << 0;
    QTest::newRow("HTTP highest") << 2 << "" << "65535" << true << 65535;
    QTest::newRow("HTTP sixth digit dropped") << 2 << "" << "655350" << true << 65535;
    QTest::newRow("HTTP letters dropped") << 2 << "" << "8a0" << true << 80;
    QTest::newRow("UDP reports 0") << 1 << "8554" << "" << false << 0;
    QTest::newRow("TCP after HTTP reports 0") << 0 << "" << "" << false << 0;
}

void TstInputURLDlg::portField()
{
    QFETCH(int, mode);
    QFETCH(QString, typedBefore);
    QFETCH(QString, typedAfter);
    QFETCH(bool, portShown);
    QFETCH(int, port);
    auto pDlg = Open();
    pDlg->show();
    QVERIFY(QTest::qWaitForWindowExposed(pDlg.get()));
    QTest::keyClicks(pDlg->m_pEditURL, "rtsp://127.0.0.1/x");
    pDlg->m_pEditPort->setText(typedBefore);
    pDlg->m_pComboTransmitMode->setCurrentIndex(2);
    pDlg->m_pComboTransmitMode->setCurrentIndex(mode);
    if (!typedAfter.isEmpty()) {
        pDlg->m_pEditPort->clear();
        QTest::keyClicks(pDlg->m_pEditPort, typedAfter == "-" ? QString() : typedAfter);
    }
    QCOMPARE(pDlg->m_pEditPort->isVisible(), portShown);
    QCOMPARE(pDlg->m_pLabelPort->isVisible(), portShown);
    QString strURL;
    int nMode = -1, nPort = -1;
    QVERIFY(pDlg->GetURLInfo(strURL, nMode, nPort));
    QCOMPARE(strURL, QString("rtsp://127.0.0.1/x"));
    QCOMPARE(nMode, mode);
    QCOMPARE(nPort, port);
    QVERIFY(pDlg->m_pEditURL->hasFocus());
}

void TstInputURLDlg::emptyAddressRefused()
{
    auto pDlg = Open();
    CBoxAnswerer answerer;
    bool bStayedOpen = false;
    WhenModal([&](QWidget* pModal) {
        QTest::mouseClick(pDlg->m_pBtnOK, Qt::LeftButton);
        bStayedOpen = pDlg->isVisible() && !pDlg->IsTesting();
        QTest::keyClick(pModal, Qt::Key_Escape);
    });
    QCOMPARE(pDlg->exec(), 0);
    QVERIFY(bStayedOpen);
    QCOMPARE(answerer.m_listSeen, QStringList{"Hint | The URL is empty."});
}

void TstInputURLDlg::connectionTest_data()
{
    QTest::addColumn<QString>("address");
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("port");        // typed into the HTTP port field; "" keeps 80
    QTest::addColumn<QString>("message");     // empty: accepted
    const QString strRight = "rtsp://alice:s3cret-Pw@127.0.0.1:{port}/test";
    QTest::newRow("success TCP") << strRight << 0 << "" << "";
    QTest::newRow("success UDP") << strRight << 1 << "" << "";
    QTest::newRow("success HTTP, port 0 is the address's") << strRight << 2 << "0" << "";
    QTest::newRow("success HTTP, port typed") << "rtsp://alice:s3cret-Pw@127.0.0.1/test" << 2 << "{port}" << "";
    QTest::newRow("wrong port") << "rtsp://alice:s3cret-Pw@127.0.0.1:{closed}/test" << 0 << "" << "Connection failed.";
    QTest::newRow("wrong port HTTP") << strRight << 2 << "{closed}" << "Connection failed.";
    QTest::newRow("wrong credentials") << "rtsp://alice:wrong@127.0.0.1:{port}/test" << 0 << ""
                                       << "Authentication information error.";
    QTest::newRow("no credentials") << "rtsp://127.0.0.1:{port}/test" << 0 << "" << "Authentication information error.";
    QTest::newRow("time-out") << "rtsp://127.0.0.1:{silent}/test" << 0 << "" << "Connection timed out.";
    QTest::newRow("not rtsp") << "http://127.0.0.1:{closed}/test" << 0 << "" << "Unsupported protocol type.";
    QTest::newRow("only blanks go to the test") << "   " << 0 << "" << "Unsupported protocol type.";
    QTest::newRow("port past the range") << strRight << 2 << "70000" << "Connection failed.";
}

// OK starts the test off the GUI thread: OK is disabled, timers keep running, and the answer
// either closes the dialog or shows the reason with the dialog still open.
void TstInputURLDlg::connectionTest()
{
    QFETCH(QString, address);
    QFETCH(int, mode);
    QFETCH(QString, port);
    QFETCH(QString, message);
    auto pDlg = Open();
    CBoxAnswerer answerer;
    int nTicks = 0;
    QTimer ticker;
    connect(&ticker, &QTimer::timeout, [&]() { ++nTicks; });
    ticker.start(10);
    QSignalSpy spyFinished(pDlg.get(), &InputURLDlg::Sig_TestFinished);
    bool bOKDisabled = false, bStayedOpen = false;
    int nTicksAtFinish = -1;
    connect(pDlg.get(), &InputURLDlg::Sig_TestFinished, [&]() { nTicksAtFinish = nTicks; });
    qint64 nTestMs = -1;
    WhenModal([&](QWidget* pModal) {
        pDlg->m_pEditURL->setText(Address(address));
        pDlg->m_pComboTransmitMode->setCurrentIndex(mode);
        if (!port.isEmpty()) {
            pDlg->m_pEditPort->setText(Address(port));   // past the field's own check
        }
        nTicks = 0;
        QElapsedTimer timer;
        timer.start();
        QTest::mouseClick(pDlg->m_pBtnOK, Qt::LeftButton);
        bOKDisabled = pDlg->IsTesting() && !pDlg->m_pBtnOK->isEnabled() && pDlg->isVisible();
        // A second click while testing starts nothing more.
        QTest::mouseClick(pDlg->m_pBtnOK, Qt::LeftButton);
        if (spyFinished.isEmpty()) {
            spyFinished.wait(5000);
        }
        nTestMs = timer.elapsed();
        bStayedOpen = pDlg->isVisible();
        if (bStayedOpen) {
            QVERIFY(pDlg->m_pBtnOK->isEnabled());
            QTest::keyClick(pModal, Qt::Key_Escape);
        }
    });
    const int nResult = pDlg->exec();
    QVERIFY(bOKDisabled);
    QCOMPARE(spyFinished.size(), 1);
    QVERIFY(!pDlg->IsTesting());
    if (message.isEmpty()) {
        QCOMPARE(nResult, 1);
        QVERIFY2(answerer.m_listSeen.isEmpty(), qPrintable(answerer.m_listSeen.join("; ")));
        QCOMPARE(spyFinished.first().first().toInt(), 0);
    } else {
        QVERIFY(bStayedOpen);
        QCOMPARE(nResult, 0);
        QCOMPARE(answerer.m_listSeen.size(), 1);
        QVERIFY2(answerer.Saw(message), qPrintable(answerer.m_listSeen.join("; ")));
    }
    // The window kept running: a 10 ms timer ticked through a test that took a while.
    if (nTestMs > 300) {
        QVERIFY2(nTicksAtFinish >= nTestMs / 40, qPrintable(QString("%1 ticks in %2 ms").arg(nTicksAtFinish).arg(nTestMs)));
    }
    if (QString(QTest::currentDataTag()) == "time-out") {
        QVERIFY(nTestMs >= InputURLDlg::c_nTestTimeoutMs - 100);
    }
}

// Closing during the test ends the dialog at once as rejected; the late answer opens nothing.
void TstInputURLDlg::closedWhileTesting()
{
    auto pDlg = Open();
    CBoxAnswerer answerer;
    QSignalSpy spyFinished(pDlg.get(), &InputURLDlg::Sig_TestFinished);
    WhenModal([&](QWidget* pModal) {
        pDlg->m_pEditURL->setText(Address("rtsp://127.0.0.1:{silent}/test"));
        QTest::mouseClick(pDlg->m_pBtnOK, Qt::LeftButton);
        QTest::keyClick(pModal, Qt::Key_Escape);
    });
    QCOMPARE(pDlg->exec(), 0);
    QVERIFY(pDlg->IsTesting());
    QVERIFY(spyFinished.wait(5000));
    QCOMPARE(spyFinished.first().first().toInt(), int(WTC_ERR_TIMEOUT));
    QVERIFY(!pDlg->isVisible());
    QVERIFY(pDlg->result() == 0);
    QVERIFY(answerer.m_listSeen.isEmpty());

    // Destroyed while a test runs: the destructor waits for the worker, bounded by the time-out.
    auto pGone = Open();
    pGone->m_pEditURL->setText(Address("rtsp://127.0.0.1:{silent}/test"));
    pGone->show();
    QTest::mouseClick(pGone->m_pBtnOK, Qt::LeftButton);
    QVERIFY(pGone->IsTesting());
    pGone.reset();
    QTest::qWait(50);   // a queued answer to the gone dialog would crash here
}

void TstInputURLDlg::screenshots()
{
    CDialogShots shots("dialogs");
    if (!shots.Active()) {
        QSKIP("only under a display server (screenshots test)");
    }
    for (int nLanguage : {LANGUAGE_TYPE_ENGLISH, LANGUAGE_TYPE_CHINESE_SIMPLIFIED}) {
        QVERIFY(CLanguageParser::GetInstance()->LoadStringFile(nLanguage));
        auto pDlg = Open();
        pDlg->m_pEditURL->setText("rtsp://192.0.2.10:554/stream1");
        QVERIFY(shots.Shoot(pDlg.get(), "open_url", nLanguage));
        pDlg->hide();
        auto pHttp = Open();
        pHttp->m_pEditURL->setText("rtsp://192.0.2.10/stream1");
        pHttp->m_pComboTransmitMode->setCurrentIndex(2);
        QVERIFY(shots.Shoot(pHttp.get(), "open_url_http", nLanguage));
        pHttp->hide();
    }
    QVERIFY(CLanguageParser::GetInstance()->LoadStringFile(LANGUAGE_TYPE_ENGLISH));
}

QTEST_MAIN(TstInputURLDlg)
#include "tst_inputurldlg.moc"
