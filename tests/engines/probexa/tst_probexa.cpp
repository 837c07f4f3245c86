// The media file analyser on the real test recordings. Expected times come from ffprobe (the
// container's creation_time and the last video packet's time), never from the analyser itself.
#include "GbBytes.h"
#include "Probexa.h"
#include "Mp4Bytes.h"

#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTextCodec>
#include <QtTest>

#include <sys/stat.h>
#include <sys/types.h>

#include <atomic>
#include <cmath>
#include <thread>
#include <vector>

namespace {

// Recordings this test makes from the fixtures (in initTestCase), named "@..." in the tables.
QTemporaryDir* g_pMadeDir = nullptr;

// Turns a table's file name into a path. A leading "@" is dropped and the rest looked up in the
// folder of made recordings, so "@matroska.mkv" becomes "matroska.mkv" there. While that folder
// does not exist, the name is looked up among the fixtures as it stands, "@" included.
QString Fixture(const QString& strName)
{
    if (strName.startsWith('@') && g_pMadeDir != nullptr) {
        return g_pMadeDir->filePath(strName.mid(1));
    }
    return QDir(QString::fromLocal8Bit(qgetenv("ZEN_FIXTURES"))).filePath(strName);
}

// Gives back an empty string when the program cannot start, takes over 30 s or exits with an
// error. A caller cannot tell that from a run that printed nothing, so it has to check what it
// parsed from the text.
QString Run(const QString& strProgram, const QStringList& args)
{
    QProcess proc;
    proc.start(strProgram, args);
    if (!proc.waitForFinished(30000) || proc.exitCode() != 0) {
        return QString();
    }
    return QString::fromUtf8(proc.readAllStandardOutput());
}

// What ffprobe says: creation time (local) and the last video picture's time from the first.
struct Reference
{
    QDateTime dtStart;
    // Stays -1 when ffprobe lists no packets; times() asks for a value above 0 and so stops there
    // rather than comparing against a missing reference.
    qint64 llLastMs = -1;
};

// Asks ffprobe three separate questions: the container's creation time, the video stream's start
// and the time of each video packet. An empty answer to the first leaves dtStart invalid, which
// times() checks before it uses the reference.
Reference ProbeReference(const QString& strPath)
{
    Reference ref;
    const QString strCt = Run("ffprobe", {"-v", "error", "-show_entries", "format_tags=creation_time",
                                          "-of", "default=nw=1:nk=1", strPath}).trimmed();
    // The text carries its own zone, so it is parsed as that and then moved to local time, the
    // form ToDateTime builds from the analyser's answer.
    ref.dtStart = QDateTime::fromString(strCt, Qt::ISODateWithMs).toLocalTime();
    const QString strStart = Run("ffprobe", {"-v", "error", "-select_streams", "v:0", "-show_entries",
                                             "stream=start_time", "-of", "default=nw=1:nk=1", strPath}).trimmed();
    const QStringList lines = Run("ffprobe", {"-v", "error", "-select_streams", "v:0", "-show_entries",
                                              "packet=pts_time", "-of", "csv=p=0", strPath})
                                  .split('\n', Qt::SkipEmptyParts);
    // Packets come in decoding order, so with B-pictures the last line need not be the latest
    // picture. The loop therefore keeps the largest time, starting from a value below any real
    // one, and passes over lines that are not a number.
    double dMax = -1e18;
    for (const QString& line : lines) {
        bool bOk = false;
        const double d = line.split(',').first().toDouble(&bOk);
        if (bOk && d > dMax) {
            dMax = d;
        }
    }
    if (!lines.isEmpty()) {
        // Packet times are on the container's clock, which need not start at zero. With a stream
        // start of 0.080 and a latest packet at 10.040, the result is 9960 ms.
        ref.llLastMs = std::llround((dMax - strStart.toDouble()) * 1000.0);
    }
    return ref;
}

// Reads the fields as local time. An all-zero time has month 0 and day 0 and gives an invalid
// QDateTime, so tests that expect no time use IsZero instead.
QDateTime ToDateTime(const MOVIXA_SYSTEM_TIME& st)
{
    return QDateTime(QDate(int(st.dwYear), int(st.dwMonth), int(st.dwDay)),
                     QTime(int(st.dwHour), int(st.dwMin), int(st.dwSec), int(st.dwMillisecond)),
                     Qt::LocalTime);
}

bool IsZero(const MOVIXA_SYSTEM_TIME& st)
{
    const MOVIXA_SYSTEM_TIME zero = {};
    return memcmp(&st, &zero, sizeof(st)) == 0;
}

// Runs one analysis on a handle of its own, so no state passes from one call to the next through
// the handle. The path goes over as GB18030 bytes. If no handle can be made it returns 1000, which
// is neither 0 nor negative, and leaves pInfo as it was.
int Analyze(const QString& strPath, PROBEXA_FILE_INFO* pInfo, bool bEx)
{
    PROBEXA_HANDLE h = PROBEXA_CreateHandle();
    if (h == nullptr) {
        return 1000;
    }
    // A byte the analyser skips keeps 0x5A, so the checks for zero times, zero reserved bytes and
    // a zero encryption flag fail on it. Without the fill, memory that happened to be zero could
    // pass them.
    memset(pInfo, 0x5A, sizeof(*pInfo)); // the analyser must zero what it does not fill
    const QByteArray path = ToGb18030(strPath);
    const int r = bEx ? PROBEXA_AnalyzeFileEX(h, path.constData(), pInfo)
                      : PROBEXA_AnalyzeFile(h, path.constData(), pInfo);
    PROBEXA_DestroyHandle(h);
    return r;
}

} // namespace

// QTest::addColumn and QFETCH carry the edit lists as QVariant, which needs the type declared to
// Qt. The declaration has to stand at global scope, ahead of its first use in the class below.
Q_DECLARE_METATYPE(Mp4Bytes::Edit)
Q_DECLARE_METATYPE(QList<Mp4Bytes::Edit>)

class TstProbexa : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls initTestCase before the other slots and cleanupTestCase after them, and fills
    // each test's table from the slot of the same name ending in _data.
    void initTestCase();
    void times_data();
    void times();
    void encryptionFlag_data();
    void encryptionFlag();
    void noCreationTime_data();
    void noCreationTime();
    void brokenFiles_data();
    void brokenFiles();
    void badArguments();
    void notARegularFile();
    void hostileBoxes();
    void craftedTables_data();
    void craftedTables();
    void editList_data();
    void editList();
    void fuzzFindings_data();
    void fuzzFindings();
    void concurrentHandles();
    void cleanupTestCase();
};

// Deleting the QTemporaryDir also removes the recordings made in it. If initTestCase failed before
// creating the folder, the pointer is still null and the delete does nothing.
void TstProbexa::cleanupTestCase()
{
    delete g_pMadeDir;
    g_pMadeDir = nullptr;
}

// A failure here keeps the other tests from running, so they can rely on the fixtures, the time
// zone and the two made recordings.
void TstProbexa::initTestCase()
{
    QVERIFY2(QFile::exists(Fixture("h264_aac_ct.mp4")), "fixtures missing: run make_fixtures.sh");
    // The tables hold times such as "2026-05-17 08:00:00.000" without a zone, and Qt parses those
    // as local time. They match the recordings' UTC creation times only while local time is UTC.
    QCOMPARE(qgetenv("TZ"), QByteArray("UTC"));
    // The same recording as a fragmented MP4 and as Matroska: files whose times come through the
    // demuxer rather than from the movie box's tables.
    g_pMadeDir = new QTemporaryDir();
    QVERIFY(g_pMadeDir->isValid());
    const QString strSrc = Fixture("h264_aac_ct.mp4");
    // Copying the streams keeps the pictures and their coding as in the source, so times() can
    // expect the same size and codec from the copies. The creation time is given explicitly so
    // that both outputs carry it.
    const QStringList common = {"-v", "error", "-nostdin", "-y", "-i", strSrc, "-c", "copy",
                                "-metadata", "creation_time=2026-05-17T08:00:00.000000Z"};
    QProcess proc;
    // With empty_moov the leading movie box lists no samples; they are described in the fragments,
    // each beginning at a key picture.
    proc.start("ffmpeg", common + QStringList{"-movflags", "+frag_keyframe+empty_moov",
                                              Fixture("@fragmented.mp4")});
    QVERIFY(proc.waitForFinished(30000) && proc.exitCode() == 0);
    proc.start("ffmpeg", common + QStringList{Fixture("@matroska.mkv")});
    QVERIFY(proc.waitForFinished(30000) && proc.exitCode() == 0);
}

void TstProbexa::times_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("start");   // what the fixture script wrote, for a person to read
    QTest::newRow("h264 aac, index at end") << "h264_aac_ct.mp4" << "2026-05-17 08:00:00.000";
    QTest::newRow("index at front")         << "h264_aac_ct_faststart.mp4" << "2026-05-17 08:00:00.000";
    QTest::newRow("h265")                   << "h265_aac_ct.mp4" << "2026-05-17 08:00:00.000";
    QTest::newRow("gop 50")                 << "h264_gop50.mp4" << "2026-05-17 08:00:00.000";
    QTest::newRow("later creation time")    << "sync_b.mp4" << "2026-05-17 08:00:10.000";
    QTest::newRow("merge part 2")           << "part2.mp4" << "2026-05-17 09:00:03.000";
    QTest::newRow("encrypted keeps times")  << "h264_aac_cenc.mp4" << "2026-05-17 08:00:00.000";
    QTest::newRow("non-ASCII name")         << QString::fromUtf8("中文录像.mp4") << "2026-05-17 08:00:00.000";
    QTest::newRow("fragmented mp4")         << "@fragmented.mp4" << "2026-05-17 08:00:00.000";
    QTest::newRow("matroska")               << "@matroska.mkv" << "2026-05-17 08:00:00.000";
    QTest::newRow("clip, edit list hides 1 s") << "h264_gop50_clip_elst.mp4" << "2026-05-17 08:00:03.000";
}

void TstProbexa::times()
{
    QFETCH(QString, file);
    QFETCH(QString, start);
    const QString strPath = Fixture(file);
    const Reference ref = ProbeReference(strPath);
    QVERIFY(ref.dtStart.isValid());
    QVERIFY(ref.llLastMs > 0);
    // Checks the fixture, not the analyser: ffprobe's creation time must equal the one in the
    // table. A failure here points at the recording or the script that made it.
    QCOMPARE(ref.dtStart, QDateTime::fromString(start, "yyyy-MM-dd HH:mm:ss.zzz"));

    // Both entry points must give the same times, size and codec. The structure is filled with
    // 0x5A again before each call, so the second cannot pass on what the first wrote.
    for (bool bEx : {false, true}) {
        PROBEXA_FILE_INFO info;
        QCOMPARE(Analyze(strPath, &info, bEx), 0);
        QCOMPARE(ToDateTime(info.stStartTime), ref.dtStart);
        // The end is the time of the last picture, not that picture's time plus its duration.
        // dwLastPictureMs gives the same distance in milliseconds, so the two must stay in step.
        QCOMPARE(ToDateTime(info.stEndTime), ref.dtStart.addMSecs(ref.llLastMs));
        QCOMPARE(qint64(info.dwLastPictureMs), ref.llLastMs);
        // The size comes in two 32-bit halves. Widening the high half before the shift keeps its
        // bits: a high half of 1 and a low half of 5 give 4294967301.
        const quint64 ullSize = (quint64(info.dwFileSizeHigh) << 32) | info.dwFileSizeLow;
        QCOMPARE(ullSize, quint64(QFileInfo(strPath).size()));
        QCOMPARE(info.dwWidth, 320u);
        QCOMPARE(info.dwHeight, 240u);
        // The codec is told from the file name, so a new H.265 row needs a name starting with
        // "h265". The "@" files are made from an H.264 recording and fall into the other case.
        QCOMPARE(info.dwVideoCodec, file.startsWith("h265") ? unsigned(PROBEXA_CODEC_H265)
                                                            : unsigned(PROBEXA_CODEC_H264));
        for (unsigned char by : info.byReserved) {
            QCOMPARE(int(by), 0);
        }
    }
}

void TstProbexa::encryptionFlag_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<int>("flag");
    QTest::addColumn<int>("result");
    // Both encrypted rows expect flag 1 and result 0: the length of the key changes neither, and
    // the times of an encrypted recording can still be read.
    QTest::newRow("cenc, 16-character key") << "h264_aac_cenc.mp4" << 1 << 0;
    QTest::newRow("cenc, short key")        << "h264_cenc_shortkey.mp4" << 1 << 0;
    QTest::newRow("plain mp4")              << "h264_aac_ct.mp4" << 0 << 0;
    // A missing creation time is an error, yet the flag must still be written as 0 along with it.
    QTest::newRow("plain, no time")         << "h264_noaudio.mp4" << 0 << int(PROBEXA_ERR_NO_TIME);
    QTest::newRow("mpeg-ts")                << "h264_aac.ts" << 0 << int(PROBEXA_ERR_NO_TIME);
    QTest::newRow("watermark sei")          << "h264_watermark.mp4" << 0 << 0;
}

void TstProbexa::encryptionFlag()
{
    QFETCH(QString, file);
    QFETCH(int, flag);
    QFETCH(int, result);
    PROBEXA_FILE_INFO info;
    QCOMPARE(Analyze(Fixture(file), &info, true), result);
    QCOMPARE(info.nEncryptFlag, flag);
    // The plain analysis does not look for encryption.
    QCOMPARE(Analyze(Fixture(file), &info, false), result);
    QCOMPARE(info.nEncryptFlag, 0);
}

void TstProbexa::noCreationTime_data()
{
    QTest::addColumn<QString>("file");
    QTest::newRow("mp4 without creation time") << "h264_noaudio.mp4";
    QTest::newRow("other size, no time")       << "mismatch_640x480.mp4";
    QTest::newRow("mov with g711")             << "g711_part1.mov";
    QTest::newRow("mpeg-ts")                   << "h265.ts";
    QTest::newRow("mpeg-ps")                   << "h264_mp2.mpg";
    QTest::newRow("avi")                       << "h264_ulaw.avi";
}

// No start time means no end time either: both stay zero even where the file has playable video. A
// time counted from some default date would look real to a caller, so the test wants zero bytes
// and not merely an odd date.
void TstProbexa::noCreationTime()
{
    QFETCH(QString, file);
    PROBEXA_FILE_INFO info;
    QVERIFY(Analyze(Fixture(file), &info, false) < 0);
    QVERIFY(IsZero(info.stStartTime));
    QVERIFY(IsZero(info.stEndTime));
    QVERIFY(Analyze(Fixture(file), &info, true) != 0);
    QVERIFY(IsZero(info.stStartTime));
    QVERIFY(IsZero(info.stEndTime));
    QCOMPARE(info.nEncryptFlag, 0);
}

void TstProbexa::brokenFiles_data()
{
    // hasTimes separates files whose index can still be read from those without one. A file cut
    // short with its index in front still lists its pictures; one cut before its index gives no
    // times at all.
    QTest::addColumn<QString>("file");
    QTest::addColumn<bool>("hasTimes");
    QTest::newRow("truncated, index at front") << "truncated.mp4" << true;
    QTest::newRow("truncated, no index")       << "truncated_nomoov.mp4" << false;
    QTest::newRow("corrupted")                 << "corrupted.mp4" << true;
    QTest::newRow("garbage")                   << "garbage.mp4" << false;
    QTest::newRow("text file")                 << "notmedia.txt" << false;
}

void TstProbexa::brokenFiles()
{
    QFETCH(QString, file);
    QFETCH(bool, hasTimes);
    PROBEXA_FILE_INFO info;
    QElapsedTimer timer;
    timer.start();
    const int r = Analyze(Fixture(file), &info, true);
    // A guard against hanging, far above the analyser's own read deadline; not a speed target.
    QVERIFY2(timer.elapsed() < 15000, qPrintable(QString::number(timer.elapsed())));
    if (!hasTimes) {
        QVERIFY(r < 0);
        QVERIFY(IsZero(info.stStartTime));
        QVERIFY(IsZero(info.stEndTime));
        return;
    }
    QCOMPARE(r, 0);
    const QDateTime dtStart = QDateTime::fromString("2026-05-17 08:00:00.000", "yyyy-MM-dd HH:mm:ss.zzz");
    QCOMPARE(ToDateTime(info.stStartTime), dtStart);
    // The end is a picture that is really in the file: never past the complete recording's end.
    const QDateTime dtEnd = ToDateTime(info.stEndTime);
    // Strictly later than the start, so an answer that falls back to the start time for both ends
    // does not pass.
    QVERIFY(dtEnd > dtStart);
    QVERIFY(dtEnd <= dtStart.addMSecs(9960));
    // The file without an index also starts with "truncated" but has returned above. The corrupted
    // file is not held to this bound, only to the complete recording's 9960 ms.
    if (file.startsWith("truncated")) {
        // Half the file is gone: the last readable picture lies well before the promised end.
        QVERIFY2(dtEnd < dtStart.addMSecs(9000), qPrintable(dtEnd.toString(Qt::ISODateWithMs)));
    }
}

// Covers each refusal in turn: a null handle, path or result and an empty path give the parameter
// error, while a well-formed path to no file gives the open error. The calls that should succeed
// come last, on the same handle, to show that refusals leave it usable.
void TstProbexa::badArguments()
{
    PROBEXA_HANDLE h = PROBEXA_CreateHandle();
    QVERIFY(h != nullptr);
    PROBEXA_FILE_INFO info;
    const QByteArray path = ToGb18030(Fixture("h264_aac_ct.mp4"));
    QCOMPARE(PROBEXA_AnalyzeFile(nullptr, path.constData(), &info), int(PROBEXA_ERR_PARA));
    QCOMPARE(PROBEXA_AnalyzeFileEX(nullptr, path.constData(), &info), int(PROBEXA_ERR_PARA));
    QCOMPARE(PROBEXA_AnalyzeFile(h, nullptr, &info), int(PROBEXA_ERR_PARA));
    QCOMPARE(PROBEXA_AnalyzeFileEX(h, path.constData(), nullptr), int(PROBEXA_ERR_PARA));
    QCOMPARE(PROBEXA_AnalyzeFileEX(h, "", &info), int(PROBEXA_ERR_PARA));
    QCOMPARE(PROBEXA_AnalyzeFileEX(h, "/no/such/file.mp4", &info), int(PROBEXA_ERR_OPEN));
    // The handle still works after refusals, and twice in a row.
    QCOMPARE(PROBEXA_AnalyzeFileEX(h, path.constData(), &info), 0);
    QCOMPARE(PROBEXA_AnalyzeFileEX(h, path.constData(), &info), 0);
    PROBEXA_DestroyHandle(h);
    // Destroying a null handle must simply return; a crash here would end the test run.
    PROBEXA_DestroyHandle(nullptr);
}

// Nothing ever writes to the pipe, so a plain open for reading would wait for a writer that never
// comes. The analyser has to find out what kind of file it is before it reads; a folder gets the
// same open error.
void TstProbexa::notARegularFile()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    // A named pipe would block a reader forever; a folder is no recording either.
    const QString strFifo = dir.filePath("pipe.mp4");
    QCOMPARE(mkfifo(QFile::encodeName(strFifo).constData(), 0600), 0);
    PROBEXA_FILE_INFO info;
    QCOMPARE(Analyze(strFifo, &info, true), int(PROBEXA_ERR_OPEN));
    QCOMPARE(Analyze(dir.path(), &info, true), int(PROBEXA_ERR_OPEN));
}

void TstProbexa::hostileBoxes()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    // A real recording followed by boxes whose sizes lie: one claims more than the file holds,
    // one claims less than its own header, one a 64-bit size far past the end.
    QFile src(Fixture("h264_aac_ct_faststart.mp4"));
    QVERIFY(src.open(QIODevice::ReadOnly));
    QByteArray data = src.readAll();
    // Builds just the 8-byte header, size first in big-endian order, then the type. The size is
    // not checked against what follows, which is what lets it lie: 0x7FFFFFF0 becomes the bytes 7F
    // FF FF F0.
    auto box = [](quint32 nSize, const char* pszType) {
        QByteArray b(8, '\0');
        b[0] = char(nSize >> 24);
        b[1] = char(nSize >> 16);
        b[2] = char(nSize >> 8);
        b[3] = char(nSize);
        memcpy(b.data() + 4, pszType, 4);
        return b;
    };
    QByteArray tail = box(0x7FFFFFF0u, "free") ;
    const QString strHuge = dir.filePath("huge_box.mp4");
    QFile f1(strHuge);
    QVERIFY(f1.open(QIODevice::WriteOnly));
    // The free box claims over 2 GB with 64 bytes behind it. It stands after the whole recording,
    // so the analysis must still succeed.
    f1.write(data + tail + QByteArray(64, 'x'));
    // QFile buffers its writes; closing puts the bytes in the file before the analyser opens it by
    // path.
    f1.close();
    QByteArray deep;
    for (int i = 0; i < 64; ++i) {
        // Each header counts itself and what is left after it, so the boxes nest 64 deep: the
        // first claims 8 + 8 * 64 = 520 bytes, the last 8 + 8 * 1 = 16. Those last 16 take in the
        // box written next, whose size of 4 is less than its own 8-byte header.
        deep += box(8 + 8 * (64 - i), "moov");
    }
    const QString strDeep = dir.filePath("deep_boxes.mp4");
    QFile f2(strDeep);
    QVERIFY(f2.open(QIODevice::WriteOnly));
    f2.write(box(16, "ftyp") + QByteArray("isom\0\0\0\0", 8) + deep + box(4, "moov") + box(1, "mdat"));
    f2.close();

    PROBEXA_FILE_INFO info;
    QElapsedTimer timer;
    timer.start();
    QCOMPARE(Analyze(strHuge, &info, true), 0); // the recording itself is intact
    QCOMPARE(info.nEncryptFlag, 0);
    QVERIFY(Analyze(strDeep, &info, true) < 0);
    QCOMPARE(info.nEncryptFlag, 0);
    QVERIFY2(timer.elapsed() < 15000, "hang guard");
}

namespace {

// The file is closed when f goes out of scope, so the bytes are on their way out of Qt's buffer
// before the caller hands the path to the analyser. A short write returns false.
bool WriteFile(const QString& strPath, const QByteArray& data)
{
    QFile f(strPath);
    return f.open(QIODevice::WriteOnly) && f.write(data) == data.size();
}

// 2026-05-17 08:00:00 UTC, the fixtures' creation time.
constexpr quint32 kCreation = 1778918400u;

// The last picture starts at 99 * 40 = 3960 ms, the number the edit list rows count from.
Mp4Bytes::Track HundredPictures()
{
    Mp4Bytes::Track t;
    t.nFrames = 100; // 40 ms apart
    return t;
}

} // namespace

void TstProbexa::craftedTables_data()
{
    using namespace Mp4Bytes;
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<qint64>("sparseMoov"); // > 0: a free box of this size leads the movie box
    QTest::addColumn<int>("result");
    QTest::addColumn<int>("lastMs");

    // A walk that called itself once per level would need 300000 stack frames for this; the answer
    // must be an ordinary "no video" error.
    const QByteArray nested = Box("trak", Box("mdia", Box("minf", Box("stbl", NestedStsd(300000)))));
    QTest::newRow("300000 nested sample descriptions") << (Ftyp() + Moov(kCreation, nested)) << qint64(0)
                                                       << int(PROBEXA_ERR_NO_VIDEO) << 0;
    // This row passes the bare track, because craftedTables writes the file type box and the movie
    // box around it. The other rows pass a complete file.
    QTest::newRow("nested, movie box over 64 MB") << nested << qint64(66 * 1024 * 1024)
                                                  << int(PROBEXA_ERR_NO_VIDEO) << 0;
    // A few bytes of tables claiming 2^32 - 1 samples of one byte in one chunk.
    Track huge;
    // The three tables agree with each other, so comparing their counts shows nothing wrong. Work
    // that grew with the claimed 4294967295 samples, rather than with the few bytes present, would
    // run into the time bound in craftedTables.
    huge.stts = FullBox("stts", Be32(1) + Be32(0xFFFFFFFFu) + Be32(1));
    huge.stsc = FullBox("stsc", Be32(1) + Be32(1) + Be32(0xFFFFFFFFu) + Be32(1));
    huge.stsz = FullBox("stsz", Be32(1) + Be32(0xFFFFFFFFu));
    QTest::newRow("constant size, 2^32 samples") << File(huge, kCreation, 1000) << qint64(0)
                                                 << int(PROBEXA_ERR_NO_VIDEO) << 0;
    // 25 real sizes, but a chunk that claims 2^32 - 1 of them.
    Track perChunk;
    // Only the chunk table is replaced; the 25 sizes decide how many pictures there are. The last
    // is at 24 * 40 = 960 ms.
    perChunk.stsc = FullBox("stsc", Be32(1) + Be32(1) + Be32(0xFFFFFFFFu) + Be32(1));
    QTest::newRow("chunk of 2^32 samples, 25 sizes") << File(perChunk, kCreation) << qint64(0) << 0 << 960;
    // A million chunks of no samples before the one that holds them.
    Track chunks;
    QByteArray offsets = Be32(1000001);
    for (int i = 0; i < 1000001; ++i) {
        offsets += Be32(48);
    }
    chunks.stco = FullBox("stco", offsets);
    // Two runs: from chunk 1 on, chunks of 0 samples, and from chunk 1000001 on, chunks of 25. The
    // reader has to get past a million empty chunks to reach the first picture, and the last is
    // again at 960 ms.
    chunks.stsc = FullBox("stsc", Be32(2) + Be32(1) + Be32(0) + Be32(1) + Be32(1000001) + Be32(25) + Be32(1));
    QTest::newRow("a million empty chunks") << File(chunks, kCreation) << qint64(0) << 0 << 960;
}

void TstProbexa::craftedTables()
{
    QFETCH(QByteArray, bytes);
    QFETCH(qint64, sparseMoov);
    QFETCH(int, result);
    QFETCH(int, lastMs);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString strPath = dir.filePath("crafted.mp4");
    if (sparseMoov > 0) {
        // ftyp, then a movie box whose first child is a free box of sparseMoov bytes (a hole in
        // the file), then the given boxes: too large for the in-memory reader.
        using namespace Mp4Bytes;
        QFile f(strPath);
        QVERIFY(f.open(QIODevice::WriteOnly));
        // MP4 counts seconds from 1904 and kCreation from 1970, hence the added kMacEpoch. The 80
        // zero bytes fill the rest of the header's fixed fields.
        const QByteArray mvhd = FullBox("mvhd", Be32(kCreation + kMacEpoch) + Be32(0) + Be32(1000) + Be32(0) +
                                                    QByteArray(80, '\0'));
        // The movie box's size covers its own 8-byte header, the mvhd box, the free box and the
        // given boxes. sparseMoov already includes the free box's header.
        f.write(Ftyp() + Be32(quint32(8 + mvhd.size() + sparseMoov + bytes.size())) + "moov" + mvhd +
                Be32(quint32(sparseMoov)) + "free");
        // The free box's 8 header bytes are written, so the seek skips the other sparseMoov - 8:
        // for 66 MB, 69206016 - 8 = 69206008. Without the subtraction the given boxes would start
        // 8 bytes after the free box's end.
        QVERIFY(f.seek(f.pos() + sparseMoov - 8));
        QCOMPARE(f.write(bytes), qint64(bytes.size()));
    } else {
        QVERIFY(WriteFile(strPath, bytes));
    }
    PROBEXA_FILE_INFO info;
    QElapsedTimer timer;
    timer.start();
    const int r = Analyze(strPath, &info, true);
    // The answer comes from the work on the bytes, not from the read deadline running out; the
    // bound here only keeps a regression from hanging the suite (the speed is a benchmark's).
    QVERIFY2(timer.elapsed() < 2500, qPrintable(QString::number(timer.elapsed())));
    QCOMPARE(r, result);
    QCOMPARE(info.nEncryptFlag, 0);
    // Rows that end in an error expect 0 here, which the analyser has to write itself over the
    // 0x5A fill.
    QCOMPARE(int(info.dwLastPictureMs), lastMs);
}

// An edit is a start in ticks, 12800 to the second, a length in ms and an optional rate. {12800,
// 2000} shows the pictures from 1000 up to 3000 ms; the last, at 2960, lies 1960 ms after the
// first shown. For two pieces, the second begins at 1000 and its last picture is 960 later, again
// 1960.
void TstProbexa::editList_data()
{
    using Mp4Bytes::Edit;
    QTest::addColumn<QList<Edit>>("edits");
    QTest::addColumn<int>("lastMs"); // of 100 pictures 40 ms apart, the shown ones'
    QTest::newRow("none")                     << QList<Edit>{} << 3960;
    QTest::newRow("whole track")              << QList<Edit>{{0, 4000}} << 3960;
    QTest::newRow("delay, then whole track")  << QList<Edit>{{-1, 1000}, {0, 4000}} << 3960;
    QTest::newRow("hides the first second")   << QList<Edit>{{12800, 3000}} << 2960;
    QTest::newRow("hides both ends")          << QList<Edit>{{12800, 2000}} << 1960;
    QTest::newRow("ends past the last picture") << QList<Edit>{{12800, 9000}} << 2960;
    // Read by the demuxer, with the same rule.
    QTest::newRow("two pieces")               << QList<Edit>{{0, 1000}, {25600, 1000}} << 1960;
    // 0x20000 is a rate of 2.0 in 16.16 fixed point. The expected 1960 is what the same 2000 ms
    // edit gives at normal rate, so the rate does not alter the result.
    QTest::newRow("double rate")              << QList<Edit>{{0, 2000, 0x20000}} << 1960;
}

void TstProbexa::editList()
{
    QFETCH(QList<Mp4Bytes::Edit>, edits);
    QFETCH(int, lastMs);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    Mp4Bytes::Track t = HundredPictures();
    t.edits = edits;
    const QString strPath = dir.filePath("edits.mp4");
    QVERIFY(WriteFile(strPath, Mp4Bytes::File(t, kCreation)));
    PROBEXA_FILE_INFO info;
    QCOMPARE(Analyze(strPath, &info, false), 0);
    // The start is the creation time in each row, whether the list delays the track or hides its
    // beginning; edits move only the end.
    const QDateTime dtStart = QDateTime::fromSecsSinceEpoch(kCreation, Qt::UTC).toLocalTime();
    QCOMPARE(ToDateTime(info.stStartTime), dtStart);
    QCOMPARE(ToDateTime(info.stEndTime), dtStart.addMSecs(lastMs));
    QCOMPARE(int(info.dwLastPictureMs), lastMs);
}

// Inputs the fuzz target once found slow or failing, kept as hex text: the whole analyser answers
// each from its bytes, long before the read deadline.
void TstProbexa::fuzzFindings_data()
{
    QTest::addColumn<QString>("hexFile");
    const QDir found(QString::fromLocal8Bit(qgetenv("ZEN_SOURCE_DIR")) + "/tests/engines/probexa/fuzz/found");
    const QStringList names = found.entryList({"*.hex"}, QDir::Files, QDir::Name);
    // A missing or empty folder fails the test; otherwise it would pass without having tried one
    // input.
    QVERIFY2(!names.isEmpty(), qPrintable(found.path()));
    for (const QString& name : names) {
        QTest::newRow(qPrintable(name)) << found.filePath(name);
    }
}

void TstProbexa::fuzzFindings()
{
    QFETCH(QString, hexFile);
    QFile hex(hexFile);
    QVERIFY(hex.open(QIODevice::ReadOnly));
    // Line breaks and runs of blanks become single spaces, which are then removed, so "0A 1B" and
    // "2C" on two lines give three bytes. Keep notes out of these files: fromHex would read their
    // letters a to f and digits as data.
    const QByteArray bytes = QByteArray::fromHex(hex.readAll().simplified().replace(' ', ""));
    QVERIFY(!bytes.isEmpty());
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString strPath = dir.filePath("found.mp4");
    QVERIFY(WriteFile(strPath, bytes));
    PROBEXA_FILE_INFO info;
    QElapsedTimer timer;
    timer.start();
    const int r = Analyze(strPath, &info, true);
    QVERIFY2(timer.elapsed() < 2500, qPrintable(QString::number(timer.elapsed())));
    // Success and ordinary errors are both fine for such input; a time-out is not, since it means
    // that the deadline gave the answer.
    QVERIFY(r != PROBEXA_ERR_TIMEOUT);
}

// Analyses each file once on its own for the expected answers, then has 8 threads repeat the work,
// each on its own handle. State shared between handles would show up as a changed result or a
// changed byte in the structure.
void TstProbexa::concurrentHandles()
{
    const QStringList files = {"h264_aac_ct.mp4", "h264_aac_cenc.mp4", "h265_aac_ct.mp4",
                               "sync_b.mp4", "h264_noaudio.mp4", "truncated.mp4"};
    std::vector<PROBEXA_FILE_INFO> expected(size_t(files.size()));
    std::vector<int> expectedResult(size_t(files.size()));
    for (int i = 0; i < files.size(); ++i) {
        expectedResult[size_t(i)] = Analyze(Fixture(files[i]), &expected[size_t(i)], true);
    }
    std::vector<QByteArray> paths;
    for (const QString& f : files) {
        paths.push_back(ToGb18030(Fixture(f)));
    }
    std::atomic<int> nMismatch{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < 8; ++t) {
        // t is captured by value because the loop goes on changing it. The rest is captured by
        // reference, which holds because the threads are joined before these locals go away.
        threads.emplace_back([&, t]() {
            PROBEXA_HANDLE h = PROBEXA_CreateHandle();
            for (int k = 0; k < 12; ++k) {
                // Each thread starts at another place and wraps around, so different files are in
                // work at once. With 6 files, 12 rounds visit each file twice; thread 7 begins at
                // index 1.
                const size_t i = size_t((t + k) % files.size());
                PROBEXA_FILE_INFO info;
                const int r = PROBEXA_AnalyzeFileEX(h, paths[i].constData(), &info);
                // info is not filled beforehand, so the comparison of whole structures also needs
                // the analyser to write each byte, whatever was on the thread's stack.
                if (r != expectedResult[i] || memcmp(&info, &expected[i], sizeof(info)) != 0) {
                    // Counted rather than checked with QCOMPARE here, which on failure would
                    // return from the lambda and not from the test.
                    ++nMismatch;
                }
            }
            PROBEXA_DestroyHandle(h);
        });
    }
    for (std::thread& th : threads) {
        // The counter is final only once each thread has ended, so the check comes after the
        // joins.
        th.join();
    }
    QCOMPARE(nMismatch.load(), 0);
}

QTEST_GUILESS_MAIN(TstProbexa)
#include "tst_probexa.moc"
