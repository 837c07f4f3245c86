// Pictures written to a file by the engine are whole or not there at all: a full disk or a
// folder without write access leaves the earlier file of that name as it was and no piece of a
// picture beside it; a write that succeeds replaces the earlier file.
#include "ChildRun.h"
#include "DravixTestUtil.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <QtTest>

namespace {

constexpr int c_nWidth = 352;
constexpr int c_nHeight = 288;

// A grey ramp in I420, the engine's YV12 type 3.
QByteArray RampI420()
{
    QByteArray yuv(c_nWidth * c_nHeight * 3 / 2, char(128));
    for (int y = 0; y < c_nHeight; ++y)
        for (int x = 0; x < c_nWidth; ++x)
            yuv[y * c_nWidth + x] = char(16 + (x * 200) / c_nWidth);
    return yuv;
}

BOOL Convert(bool bJpeg, const QByteArray& yuv, const QString& strPath)
{
    const QByteArray baPath = Gb(strPath);
    return bJpeg ? Movixa_ConvertToJpegFile(yuv.constData(), yuv.size(), c_nWidth, c_nHeight, 3, baPath.constData())
                 : Movixa_ConvertToBmpFile(yuv.constData(), yuv.size(), c_nWidth, c_nHeight, 3, baPath.constData());
}

}  // namespace

class TstDravixSnapFile : public QObject
{
    Q_OBJECT
private slots:
    void wholeOrNothing_data();
    void wholeOrNothing();
};

void TstDravixSnapFile::wholeOrNothing_data()
{
    QTest::addColumn<bool>("jpeg");
    QTest::addColumn<QString>("limit");   // "none", "full disk", "read-only folder"
    QTest::addColumn<bool>("written");
    for (bool bJpeg : {false, true}) {
        const QString strType = bJpeg ? "jpeg" : "bmp";
        QTest::newRow(qPrintable(strType + ", room")) << bJpeg << "none" << true;
        QTest::newRow(qPrintable(strType + ", full disk")) << bJpeg << "full disk" << false;
        QTest::newRow(qPrintable(strType + ", read-only folder")) << bJpeg << "read-only folder" << false;
    }
}

void TstDravixSnapFile::wholeOrNothing()
{
    QFETCH(bool, jpeg);
    QFETCH(QString, limit);
    QFETCH(bool, written);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString strPath = dir.path() + (jpeg ? "/抓图 1.jpeg" : "/抓图 1.bmp");
    const QByteArray baOld = "an earlier picture of this name";
    {
        QFile old(strPath);
        QVERIFY(old.open(QIODevice::WriteOnly));
        QCOMPARE(old.write(baOld), qint64(baOld.size()));
    }
    const QByteArray yuv = RampI420();
    ChildLimits limits;
    limits.bDropRoot = limit == "read-only folder";
    if (limit == "full disk")
        limits.llMaxFileBytes = 256;   // less than any picture, even a small JPEG
    if (limits.bDropRoot)
        QVERIFY(QFile::setPermissions(dir.path(), QFileDevice::ReadOwner | QFileDevice::ExeOwner | QFileDevice::ReadOther
                                                      | QFileDevice::ExeOther | QFileDevice::ReadGroup | QFileDevice::ExeGroup));
    const int nCode = RunInChild([&]() { return Convert(jpeg, yuv, strPath) ? 1 : 0; }, limits);
    QFile::setPermissions(dir.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    QCOMPARE(nCode, written ? 1 : 0);
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QFileInfo(strPath).fileName()});
    QFile file(strPath);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray baNow = file.readAll();
    if (!written) {
        QCOMPARE(baNow, baOld);
        return;
    }
    QImage img;
    QVERIFY(img.loadFromData(baNow, jpeg ? "JPEG" : "BMP"));
    QCOMPARE(img.size(), QSize(c_nWidth, c_nHeight));
    QVERIFY(qAbs(qGray(img.pixel(c_nWidth - 4, 10)) - qGray(img.pixel(4, 10))) > 150);
}

QTEST_GUILESS_MAIN(TstDravixSnapFile)
#include "tst_dravix_snapfile.moc"
