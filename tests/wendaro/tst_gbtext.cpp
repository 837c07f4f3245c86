/*
 * Checks a conversion between QString and GB18030 bytes in both directions. Round trips show that
 * no character is lost, and fixed bytes pin the encoding, since any other lossless one would pass
 * the round trips too.
 */
#include "GbText.h"

#include <QtTest>

class TstGbText : public QObject
{
    Q_OBJECT
private slots:
    void roundTrip_data();
    void roundTrip();
    void knownBytes();
};

void TstGbText::roundTrip_data()
{
    QTest::addColumn<QString>("text");
    QTest::newRow("ascii path") << QString("/data/rec/cam01.mp4");
    QTest::newRow("chinese name") << QString::fromUtf8("/data/录像/中文文件.mp4");
    QTest::newRow("four-byte char") << QString::fromUtf8("/tmp/\xF0\x9F\x98\x80.mp4");
    // QCOMPARE treats a null and an empty QString as equal, so this row accepts either.
    QTest::newRow("empty") << QString();
}

void TstGbText::roundTrip()
{
    QFETCH(QString, text);
    QCOMPARE(CGbText::FromBytes(CGbText::ToBytes(text)), text);
}

void TstGbText::knownBytes()
{
    // "中" is D6 D0 in GB18030; a UTF-8 or Latin-1 conversion would give other bytes.
    QCOMPARE(CGbText::ToBytes(QString::fromUtf8("中")), QByteArray("\xD6\xD0"));
    QCOMPARE(CGbText::FromBytes("\xD6\xD0"), QString::fromUtf8("中"));
    QVERIFY(CGbText::FromBytes(nullptr).isNull());
}

QTEST_MAIN(TstGbText)
#include "tst_gbtext.moc"
