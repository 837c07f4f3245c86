// The watermark window: records from the engine's watermark callback and records built byte by
// byte, its one-second refresh and its place in the window tree.
#include "WatermarkDlg.h"

#include "DialogShots.h"
#include "LanguageParser.h"
#include "PausedPort.h"
#include "PlayAreaRecords.h"
#include "SkinButton.h"
#include "TextLabel.h"

#include <QMutex>
#include <QSignalSpy>
#include <QtEndian>
#include <QtTest>

#include <cstring>

namespace {

// The 17 bytes as the engine hands them over: time, serial (little endian), MAC, type, info,
// channel.
QByteArray RecordBytes(quint32 dwTime, quint32 dwSerial, const QByteArray& baMac, quint8 byType, quint8 byInfo,
                       quint8 byChannel)
{
    // Eight zero bytes hold the two numbers, time at offset 0 and serial at 4. The rest is
    // appended: MAC at 8, type at 14, info at 15, channel at 16. The total is 17 only when baMac
    // has six bytes.
    QByteArray ba(8, '\0');
    // Writes the low byte first whatever the host's byte order, so 0x3B0AAA9E becomes 9E AA 0A 3B.
    qToLittleEndian(dwTime, ba.data());
    qToLittleEndian(dwSerial, ba.data() + 4);
    ba += baMac;
    ba += char(byType);
    ba += char(byInfo);
    ba += char(byChannel);
    return ba;
}

// What a play window does with the callback's bytes.
WatermarkInfo InfoFromBytes(const QByteArray& ba)
{
    WatermarkInfo info;
    // Copies by position, so the order of the struct's members must be that of the bytes in
    // RecordBytes. The smaller of the two sizes is taken, so neither a short array is read past
    // its end nor the struct written past its own.
    std::memcpy(&info, ba.constData(), size_t(qMin(ba.size(), int(sizeof(info)))));
    return info;
}

// Receiver for the engine's callback. The mutex guards the bytes; the counter is atomic so that a
// test can poll it without taking the lock.
struct CWatermarkCatch
{
    QMutex mtx;
    QByteArray baRecord;
    std::atomic<int> nCount{0};

    static void OnWatermark(int, MOVIXA_WATERMARK_INFO* pInfo, void* pUser)
    {
        CWatermarkCatch* pCatch = static_cast<CWatermarkCatch*>(pUser);
        QMutexLocker lock(&pCatch->mtx);
        // The bytes are copied into the array here, so the test doesn't depend on the engine's
        // buffer after the callback returns.
        pCatch->baRecord = QByteArray(reinterpret_cast<const char*>(pInfo->pDataBuf), int(pInfo->nSize));
        // Counted after the record is stored and still under the lock, so whoever sees a count
        // above 0 and then locks finds a complete record.
        ++pCatch->nCount;
    }
};

} // namespace

// Each test builds its own dialog, so no label text carries over. What they share is the language
// table of the CLanguageParser singleton, which must be English for the caption checks.
class TstWatermarkDlg : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void layout();
    void showsRecord_data();
    void showsRecord();
    void fixtureRecordFromEngine();
    void noWatermarkEmptiesValues();
    void nullRecordChangesNothing();
    void refreshOnlyWhileVisible();
    void screenshots();

private:
    static QStringList Values(CWatermarkDlg& dlg);
};

void TstWatermarkDlg::initTestCase()
{
    QVERIFY(CLanguageParser::GetInstance()->LoadStringFile(LANGUAGE_TYPE_ENGLISH));
}

QStringList TstWatermarkDlg::Values(CWatermarkDlg& dlg)
{
    // MAC, serial, channel, time, info, type: the expected lists in all the tests use this order,
    // so a change here has to be made there too.
    return {dlg.m_pLabelMac->text(),   dlg.m_pLabelDeviceSN->text(),   dlg.m_pLabelChan->text(),
            dlg.m_pLabelGTime->text(), dlg.m_pLabelDeviceInfo->text(), dlg.m_pLabelDeviceType->text()};
}

void TstWatermarkDlg::layout()
{
    CWatermarkDlg dlg(nullptr);
    QVERIFY(dlg.Init());
    dlg.resize(320, 260);
    dlg.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dlg));
    QVERIFY(!dlg.isModal());
    QCOMPARE(dlg.m_pLabelTitle->text(), QString("Watermark"));
    const QStringList listCaptions = {dlg.m_pLabelMacName->text(),   dlg.m_pLabelDeviceSNName->text(),
                                      dlg.m_pLabelChanName->text(),  dlg.m_pLabelGTimeName->text(),
                                      dlg.m_pLabelDeviceInfoName->text(), dlg.m_pLabelDeviceTypeName->text()};
    // Compared in the order the labels are listed above, against the English table loaded by
    // initTestCase.
    QCOMPARE(listCaptions, QStringList({"MAC", "DeviceSN", "Chan", "GTime", "DeviceInfo", "DeviceType"}));
    QCOMPARE(dlg.m_pLabelMacName->width(), 120);
    // Values to the right of their captions, rows top to bottom.
    QVERIFY(dlg.m_pLabelMac->x() >= dlg.m_pLabelMacName->x() + 120);
    QVERIFY(dlg.m_pLabelDeviceType->y() > dlg.m_pLabelMac->y());
    QVERIFY(!dlg.m_pModalBtnsContainer->isVisible());
    QVERIFY(!dlg.m_pBtnMinimize->isVisible());
    QVERIFY(dlg.m_pBtnExit->isVisible());
    // The exit button only hides it; the owner shows the same window again.
    QTest::mouseClick(dlg.m_pBtnExit, Qt::LeftButton);
    // The dialog is on the stack and outlives the click; being hidden must not mean being deleted.
    QVERIFY(!dlg.isVisible());
}

void TstWatermarkDlg::showsRecord_data()
{
    QTest::addColumn<QByteArray>("record");
    QTest::addColumn<QStringList>("values");   // MAC, serial, channel, time, info, type
    const QByteArray baMac = QByteArray::fromHex("001a2b3c4d5e");
    // The time splits, from the top bit, into 6 bits of year since 2000, 4 of month, 5 of day, 5
    // of hour, 6 of minute and 6 of second. 0x3B0AAA9E gives 14, 12, 5, 10, 42 and 30.
    QTest::newRow("packed time decoded")
        << RecordBytes(0x3B0AAA9E, 12345, baMac, 7, 3, 1)
        << QStringList({"00:1a:2b:3c:4d:5e", "12345", "1", "2014-12-05 10:42:30", "3", "7"});
    // Serials from 2^31 on are shown as the unsigned numbers they are.
    QTest::newRow("serial 3000000000")
        << RecordBytes(0x3B0AAA9E, 3000000000u, baMac, 0, 0, 0)
        << QStringList({"00:1a:2b:3c:4d:5e", "3000000000", "0", "2014-12-05 10:42:30", "0", "0"});
    // The first value with the top bit set; read as a signed number it would show as -2147483648.
    QTest::newRow("serial 2^31") << RecordBytes(0x3B0AAA9E, 0x80000000u, baMac, 0, 0, 0)
                                 << QStringList({"00:1a:2b:3c:4d:5e", "2147483648", "0", "2014-12-05 10:42:30", "0", "0"});
    // All bits set in every field but the time: a signed reading would show -1 for the serial and
    // for the three single bytes.
    QTest::newRow("largest serial, bytes at 255")
        << RecordBytes(0x3B0AAA9E, 0xFFFFFFFFu, QByteArray::fromHex("ffffffffffff"), 255, 255, 255)
        << QStringList({"ff:ff:ff:ff:ff:ff", "4294967295", "255", "2014-12-05 10:42:30", "255", "255"});
    // Fields are printed as stored, without range checks: month 15, day 31, hour 31, minute 63.
    QTest::newRow("fields out of calendar range")
        << RecordBytes((63u << 26) | (15u << 22) | (31u << 17) | (31u << 12) | (63u << 6) | 63u, 1, baMac, 0, 0, 0)
        << QStringList({"00:1a:2b:3c:4d:5e", "1", "0", "2063-15-31 31:63:63", "0", "0"});
    // Year 0, month 1, day 1 pack to 0x00420000. That is small but not 0, so it must still be
    // shown as a date and not be taken for a missing watermark.
    QTest::newRow("earliest time") << RecordBytes((1u << 22) | (1u << 17), 1, baMac, 0, 0, 0)
                                   << QStringList({"00:1a:2b:3c:4d:5e", "1", "0", "2000-01-01 00:00:00", "0", "0"});
}

void TstWatermarkDlg::showsRecord()
{
    QFETCH(QByteArray, record);
    QFETCH(QStringList, values);
    // A wrongly built row, for instance one with a short MAC, stops here instead of shifting the
    // later fields.
    QCOMPARE(record.size(), 17);
    CWatermarkDlg dlg(nullptr);
    QVERIFY(dlg.Init());
    const WatermarkInfo info = InfoFromBytes(record);
    QVERIFY(dlg.ShowWatermarkInfo(&info));
    QCOMPARE(Values(dlg), values);
}

// The watermark fixture's record as the engine's callback delivers it while the recording plays.
void TstWatermarkDlg::fixtureRecordFromEngine()
{
    // Declared before the port and so destroyed after it, because the engine is handed a pointer
    // to it.
    CWatermarkCatch catcher;
    CPausedPort port;
    // Set before the file is opened and played, so that the first record can't slip by.
    QVERIFY(Movixa_SetCheckWatermarkCallBack(port.m_nPort, &CWatermarkCatch::OnWatermark, &catcher));
    QVERIFY(Movixa_OpenFile(port.m_nPort, CGbText::ToBytes(FixturePath("h264_watermark.mp4")).constData()));
    QVERIFY(Movixa_Play(port.m_nPort, nullptr));
    // Polls while events are processed, for up to 5 s, as the record comes only once the engine is
    // under way.
    QTRY_VERIFY_WITH_TIMEOUT(catcher.nCount > 0, 5000);
    QByteArray baRecord;
    {
        // Held just for the copy; playback goes on, and another record may arrive meanwhile.
        QMutexLocker lock(&catcher.mtx);
        baRecord = catcher.baRecord;
    }
    QCOMPARE(baRecord.size(), 17);

    CWatermarkDlg dlg(nullptr);
    QVERIFY(dlg.Init());
    const WatermarkInfo info = InfoFromBytes(baRecord);
    QVERIFY(dlg.ShowWatermarkInfo(&info));
    // Packed time 0x65c6a4b2, serial 0x40e20100, MAC 00:11:22:33:44:55, type 0x66, info 1, channel 2.
    QCOMPARE(Values(dlg), QStringList({"00:11:22:33:44:55", "1088553216", "2", "2025-07-03 10:18:50", "1", "102"}));
}

void TstWatermarkDlg::noWatermarkEmptiesValues()
{
    CWatermarkDlg dlg(nullptr);
    QVERIFY(dlg.Init());
    const WatermarkInfo full = InfoFromBytes(RecordBytes(0x3B0AAA9E, 5, QByteArray::fromHex("010203040506"), 1, 2, 3));
    QVERIFY(dlg.ShowWatermarkInfo(&full));
    // Shows that the labels were really filled, without which the empty texts below would prove
    // nothing.
    QCOMPARE(dlg.m_pLabelDeviceSN->text(), QString("5"));
    // A time of 0 means no watermark, whatever the other fields hold.
    const WatermarkInfo none = InfoFromBytes(RecordBytes(0, 5, QByteArray::fromHex("010203040506"), 1, 2, 3));
    QVERIFY(dlg.ShowWatermarkInfo(&none));
    QCOMPARE(Values(dlg), QStringList({"", "", "", "", "", ""}));
}

void TstWatermarkDlg::nullRecordChangesNothing()
{
    CWatermarkDlg dlg(nullptr);
    QVERIFY(dlg.Init());
    const WatermarkInfo info = InfoFromBytes(RecordBytes(0x3B0AAA9E, 9, QByteArray::fromHex("0a0b0c0d0e0f"), 1, 2, 3));
    QVERIFY(dlg.ShowWatermarkInfo(&info));
    const QStringList listBefore = Values(dlg);
    // Null is reported as false and, unlike a time of 0, leaves the old texts standing.
    QVERIFY(!dlg.ShowWatermarkInfo(nullptr));
    QCOMPARE(Values(dlg), listBefore);
}

// The owner answers each tick with the selected window's record, as the main window does.
void TstWatermarkDlg::refreshOnlyWhileVisible()
{
    CWatermarkDlg dlg(nullptr);
    QVERIFY(dlg.Init());
    dlg.resize(320, 260);
    WatermarkInfo info = InfoFromBytes(RecordBytes(0x3B0AAA9E, 1, QByteArray::fromHex("001a2b3c4d5e"), 0, 0, 0));
    // The record is captured by reference, so changing info below alters what the next tick shows.
    // This connection is made before the spy's, so the labels are already updated when the spy
    // notes the signal.
    connect(&dlg, &CWatermarkDlg::Sig_WatermarkTimer, [&]() { dlg.ShowWatermarkInfo(&info); });
    QSignalSpy spy(&dlg, &CWatermarkDlg::Sig_WatermarkTimer);

    // Hidden: the timer runs, nothing is asked.
    QVERIFY(dlg.m_pWatermarkTimer->isActive());
    QCOMPARE(dlg.m_pWatermarkTimer->interval(), 1000);
    // 1300 ms is longer than the 1000 ms interval, so at least one timeout falls inside the wait;
    // false means it raised no signal.
    QVERIFY(!spy.wait(1300));

    dlg.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dlg));
    info.dwDeviceSN = 777;
    // Waits for a fresh tick, as one that came while the window was being exposed would still have
    // shown serial 1.
    QVERIFY(spy.wait(2000));
    QCOMPARE(dlg.m_pLabelDeviceSN->text(), QString("777"));
    info.dwDeviceSN = 778;
    QVERIFY(spy.wait(2000));
    QCOMPARE(dlg.m_pLabelDeviceSN->text(), QString("778"));

    QTest::mouseClick(dlg.m_pBtnExit, Qt::LeftButton);
    spy.clear();
    // Hidden again by the exit button, the dialog goes quiet although its timer keeps running.
    QVERIFY(!spy.wait(1300));
    QVERIFY(dlg.m_pWatermarkTimer->isActive());
}

void TstWatermarkDlg::screenshots()
{
    CDialogShots shots("dialogs");
    if (!shots.Active()) {
        QSKIP("only under a display server (screenshots test)");
    }
    for (int nLanguage : {LANGUAGE_TYPE_ENGLISH, LANGUAGE_TYPE_CHINESE_SIMPLIFIED}) {
        QVERIFY(CLanguageParser::GetInstance()->LoadStringFile(nLanguage));
        CWatermarkDlg dlg(nullptr);
        dlg.Init();
        dlg.resize(320, 260);
        const WatermarkInfo info =
            InfoFromBytes(RecordBytes(0x3B0AAA9E, 3000000000u, QByteArray::fromHex("001a2b3c4d5e"), 102, 1, 2));
        QVERIFY(dlg.ShowWatermarkInfo(&info));
        QVERIFY(shots.Shoot(&dlg, "watermark", nLanguage));
    }
    // The loop ends with Chinese in the shared parser; English is put back for any test that runs
    // afterwards.
    QVERIFY(CLanguageParser::GetInstance()->LoadStringFile(LANGUAGE_TYPE_ENGLISH));
}

// Supplies main() with a QApplication. The moc file included next is needed because the Q_OBJECT
// class is declared in this source file and not in a header.
QTEST_MAIN(TstWatermarkDlg)
#include "tst_watermarkdlg.moc"
