// The analyser's own MP4 reader, compiled into the test: which files it answers itself (and what),
// and which it leaves to the demuxer. The analyser's results for the same files are checked in
// tst_probexa; here the point is that the fast reader does not hand off what it should follow.
#include "Mp4Bytes.h"
#include "Mp4Facts.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

Q_DECLARE_METATYPE(Mp4Bytes::Edit)
Q_DECLARE_METATYPE(QList<Mp4Bytes::Edit>)

class TstMp4Facts : public QObject
{
    Q_OBJECT

private slots:
    void editList_data();
    void editList();
    void clipFixture();
};

void TstMp4Facts::editList_data()
{
    using Mp4Bytes::Edit;
    QTest::addColumn<QList<Edit>>("edits");
    QTest::addColumn<bool>("known");
    QTest::addColumn<int>("lastMs"); // of 100 pictures 40 ms apart, the shown ones'
    QTest::newRow("none")                    << QList<Edit>{} << true << 3960;
    QTest::newRow("delay, then whole track") << QList<Edit>{{-1, 1000}, {0, 4000}} << true << 3960;
    QTest::newRow("hides the first second")  << QList<Edit>{{12800, 3000}} << true << 2960;
    QTest::newRow("hides both ends")         << QList<Edit>{{12800, 2000}} << true << 1960;
    QTest::newRow("starts past every picture") << QList<Edit>{{64000, 1000}} << false << 0;
    QTest::newRow("two pieces")              << QList<Edit>{{0, 1000}, {25600, 1000}} << false << 0;
    QTest::newRow("double rate")             << QList<Edit>{{0, 2000, 0x20000}} << false << 0;
    QTest::newRow("no length")               << QList<Edit>{{12800, 0}} << false << 0;
}

void TstMp4Facts::editList()
{
    QFETCH(QList<Mp4Bytes::Edit>, edits);
    QFETCH(bool, known);
    QFETCH(int, lastMs);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    Mp4Bytes::Track t;
    t.nFrames = 100;
    t.edits = edits;
    const QByteArray bytes = Mp4Bytes::File(t, 1778918400u);
    const QString strPath = dir.filePath("edits.mp4");
    QFile f(strPath);
    QVERIFY(f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size());
    f.close();
    Probexa::Mp4Facts facts;
    QVERIFY(Probexa::ReadMp4Facts(QFile::encodeName(strPath).toStdString(), bytes.size(), Probexa::Deadline(3000),
                                  &facts));
    QCOMPARE(facts.llCreationUs, 1778918400LL * 1000000);
    QCOMPARE(facts.bTimesKnown, known);
    if (known) {
        QCOMPARE(int(facts.llLastPictureMs), lastMs);
    }
}

void TstMp4Facts::clipFixture()
{
    // Stream-copied seconds 3 to 7 of a 25 fps recording with a key picture every 2 s: 25 pictures
    // are stored only to decode from the key picture; 102 are shown, the last 4.12 s after the first
    // (ffprobe: the packets not flagged discard).
    const QString strPath =
        QDir(QString::fromLocal8Bit(qgetenv("ZEN_FIXTURES"))).filePath("h264_gop50_clip_elst.mp4");
    QVERIFY(QFile::exists(strPath));
    Probexa::Mp4Facts facts;
    QVERIFY(Probexa::ReadMp4Facts(QFile::encodeName(strPath).toStdString(), QFileInfo(strPath).size(),
                                  Probexa::Deadline(3000), &facts));
    QVERIFY(facts.bTimesKnown);
    QCOMPARE(facts.llLastPictureMs, 4120LL);
}

QTEST_GUILESS_MAIN(TstMp4Facts)
#include "tst_mp4facts.moc"
