// The media header probe over recordings built byte by byte here and over the real test
// recordings. Expected codes are written as numbers, as the file information dialog reads them.
#include "MediaProbe.h"
#include "ProbeBytes.h"

#include <QtTest>
#include <QTemporaryDir>

#include <cstring>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

using namespace ProbeBytes;

// Lets the record be a column type, so that addColumn and QFETCH can carry a whole expected record
// in one table cell.
Q_DECLARE_METATYPE(MEDIA_PROBE_INFO)

namespace {

// The maker header, PS/TS and AVI tries refuse a buffer smaller than this, which the rows with
// kMiB - 1 check. The other runs mostly use twice this size.
constexpr uint32_t kMiB = 1048576;
// What a single try returns when it fails on the file itself. The tries return int32_t, so the
// tests cast results to uint before comparing them with this value.
constexpr uint32_t kTryFail = 0x80000002u;

// The arguments follow the order system, video, audio, then frame rate, channels, bits, sample
// rate and bit rate. In the tables below, system 2 is a program stream, 3 a transport stream, 5 an
// MP4 and 7 an AVI. System 1 is set by the block scan, even when it finds nothing.
MEDIA_PROBE_INFO Rec(uint sys, uint video, uint audio, uint fps = 0, uint ch = 0, uint bits = 0, uint rate = 0,
                     uint bitRate = 0)
{
    MEDIA_PROBE_INFO r;
    r.wSystemFormat = quint16(sys);
    r.wVideoFormat = quint16(video);
    r.wFrameRate = quint16(fps);
    r.wAudioFormat = quint16(audio);
    r.byChannels = quint8(ch);
    r.byBitsPerSample = quint8(bits);
    r.dwSampleRate = rate;
    r.dwBitRate = bitRate;
    return r;
}

MEDIA_PROBE_INFO Zero() { return Rec(0, 0, 0); }

// Every field, so a mismatch names the field.
QString Text(const MEDIA_PROBE_INFO& r)
{
    // Tests compare these strings and not the structs. Codes are printed in hexadecimal to match
    // the tables, and counts and rates in decimal.
    return QString("sys=0x%1 video=0x%2 fps=%3 audio=0x%4 ch=%5 bits=%6 rate=%7 bitrate=%8")
        .arg(r.wSystemFormat, 0, 16)
        .arg(r.wVideoFormat, 0, 16)
        .arg(r.wFrameRate)
        .arg(r.wAudioFormat, 0, 16)
        .arg(r.byChannels)
        .arg(r.byBitsPerSample)
        .arg(r.dwSampleRate)
        .arg(r.dwBitRate);
}

// The bytes in a block of exactly their size (a QByteArray keeps a terminating zero after its
// data), so a sanitizer build reports a scan that reads one byte too far.
std::vector<uint8_t> Exact(const QByteArray& bytes) { return std::vector<uint8_t>(bytes.begin(), bytes.end()); }

// The values index kTries, so both lists must keep the same order.
enum Try { TRY_MP4, TRY_QEN, TRY_PSTS, TRY_AVI };

int32_t (*const kTries[])(FILE*, MEDIA_PROBE_INFO*, uint8_t*, uint32_t) = {ProbeMp4, ProbeQenHeader, ProbePsTs,
                                                                          ProbeAvi};

// An MP4 that also holds a complete group pair of the maker's raw stream inside its media data.
QByteArray Mp4HoldingQenStream()
{
    // The stream inside is H.264 with 0x7110 audio, while the track is mp4v. If the block scan
    // won, the record would show system 1 and video 0x100 where 5 and 3 are expected. Padding to
    // 4000 bytes makes the file long enough for that scan to run.
    const QByteArray qen = QenVideoGroup(QByteArray::fromHex("00000001")) + QenAudioGroup(640);
    return Ftyp() + Box("mdat", Padded(qen, 4000)) + Moov(Trak("mp4v"));
}

QByteArray TsOnePacketFor(quint32 pid, const QByteArray& section, int nAdaptation = -1)
{
    // The section is handed over with its leading pointer byte, as Pat and Pmt build it. The
    // default -1 stands for no adaptation field; other values give that field's length.
    return TsPacket(pid, true, section, nAdaptation);
}

} // namespace

class TstMediaProbe : public QObject
{
    Q_OBJECT
private slots:
    // QtTest runs these slots in the order they are declared, initTestCase before the rest, and
    // calls a slot's _data partner first to fill its table.
    void initTestCase();

    void refusesBadArguments_data();
    void refusesBadArguments();
    void missingFileClearsRecord();
    void driver_data();
    void driver();

    void mp4Try_data();
    void mp4Try();
    void mp4LengthMarkerOnPipe_data();
    void mp4LengthMarkerOnPipe();
    void largeSparseMp4_data();
    void largeSparseMp4();

    void qenHeaderTry_data();
    void qenHeaderTry();
    void qenBlocks_data();
    void qenBlocks();

    void programStream_data();
    void programStream();
    void transportStream_data();
    void transportStream();
    void psTsTry_data();
    void psTsTry();
    void descriptors_data();
    void descriptors();
    void streamTypeMap_data();
    void streamTypeMap();

    void aviTry_data();
    void aviTry();
    void aviFourCCMap_data();
    void aviFourCCMap();

    void realRecordings_data();
    void realRecordings();

private:
    QString Write(const QByteArray& bytes);
    int32_t RunTry(int nTry, const QByteArray& bytes, MEDIA_PROBE_INFO* pInfo, uint32_t dwBufSize = 2 * kMiB);

    // The directory and the files in it are removed when the test object is destroyed, so most
    // tests leave their files lying there.
    QTemporaryDir m_dir;
    // One work buffer shared by the tests. A run leaves file bytes or a length marker in it, so
    // tests that depend on its content refill it first.
    std::vector<uint8_t> m_buf;
    int m_nFile = 0;
};

void TstMediaProbe::initTestCase()
{
    QVERIFY(m_dir.isValid());
    // A non-zero fill, so that code counting on a cleared buffer does not pass by luck.
    m_buf.assign(2 * kMiB, 0xCD);
}

QString TstMediaProbe::Write(const QByteArray& bytes)
{
    // The counter gives each call its own file name, so no row reads what an earlier row wrote.
    const QString path = m_dir.filePath(QString("f%1.bin").arg(++m_nFile));
    QFile f(path);
    // A short write counts as a failure too, and the caller gets an empty path. Opening that path
    // fails later, so the row fails rather than testing a cut file.
    if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size())
        return QString();
    return path;
}

// Runs one try alone on a fresh file, without the clearing and the fixed order of tries that
// ProbeMediaHeader adds. dwBufSize is what the try is told; the real buffer stays at 2 MiB, so a
// row can claim less but must not claim more.
int32_t TstMediaProbe::RunTry(int nTry, const QByteArray& bytes, MEDIA_PROBE_INFO* pInfo, uint32_t dwBufSize)
{
    const QString path = Write(bytes);
    FILE* fp = fopen(QFile::encodeName(path).constData(), "rb");
    // No row expects the value returned here, so a file that cannot be opened shows up as a wrong
    // result.
    if (fp == nullptr)
        return 0x7FFFFFFF;
    // Wipes what the previous run left. An old "IIII" marker at the front would otherwise give
    // ProbeMp4 the length of another file.
    std::fill(m_buf.begin(), m_buf.end(), 0xCD);
    const int32_t nRet = kTries[nTry](fp, pInfo, m_buf.data(), dwBufSize);
    fclose(fp);
    return nRet;
}

// ---- the entry ----

void TstMediaProbe::refusesBadArguments_data()
{
    // Each row spoils one argument and keeps the other three good, so a refusal can be put down to
    // that argument.
    QTest::addColumn<bool>("path");
    QTest::addColumn<bool>("record");
    QTest::addColumn<bool>("buffer");
    QTest::addColumn<uint>("size");
    QTest::newRow("null path") << false << true << true << 2 * kMiB;
    QTest::newRow("null record") << true << false << true << 2 * kMiB;
    QTest::newRow("null buffer") << true << true << false << 2 * kMiB;
    QTest::newRow("size 0") << true << true << true << 0u;
}

void TstMediaProbe::refusesBadArguments()
{
    QFETCH(bool, path);
    QFETCH(bool, record);
    QFETCH(bool, buffer);
    QFETCH(uint, size);
    // The file is a proper H.264 MP4, so nothing but the bad argument can cause the failure.
    const QByteArray file = QFile::encodeName(Write(Mp4(Trak("avc1"))));
    MEDIA_PROBE_INFO info = Rec(0xAAAA, 0xBBBB, 0xCCCC, 9, 9, 9, 9, 9);
    // Bad arguments must leave the record as it was. That differs from a missing file, where the
    // record is cleared, so the argument check has to come before the clearing.
    const MEDIA_PROBE_INFO before = info;
    const uint32_t nRet = ProbeMediaHeader(path ? file.constData() : nullptr, record ? &info : nullptr,
                                           buffer ? m_buf.data() : nullptr, size);
    QCOMPARE(nRet, 0x80000001u);
    QCOMPARE(Text(info), Text(before));
}

void TstMediaProbe::missingFileClearsRecord()
{
    // Filled with non-zero values to show that the record is cleared even though no byte of a file
    // was read.
    MEDIA_PROBE_INFO info = Rec(0xAAAA, 0xBBBB, 0xCCCC, 9, 9, 9, 9, 9);
    const QByteArray path = QFile::encodeName(m_dir.filePath("no such file.mp4"));
    QCOMPARE(ProbeMediaHeader(path.constData(), &info, m_buf.data(), 2 * kMiB), 0x80000002u);
    QCOMPARE(Text(info), Text(Zero()));
}

void TstMediaProbe::driver_data()
{
    // A result of 0 means a try recognised the file, 1 that none did. The record is checked in
    // both cases, since a failed probe can still carry system code 1.
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<uint>("bufSize");
    QTest::addColumn<uint>("result");
    QTest::addColumn<MEDIA_PROBE_INFO>("want");

    const QByteArray ps = ProgramStream({{0x1B, {}}, {0x90, {}}});
    const QByteArray ts = Padded(TransportStream({{0x1B, {}}, {0x0F, {}}}), 3000);
    QTest::newRow("empty file") << QByteArray() << 2 * kMiB << 1u << Zero();
    // 3000 bytes are enough for the block scan, which writes system code 1 before it searches.
    // Nothing is found and the later tries fail as well, so the 1 stays beside the result 1.
    QTest::newRow("3000 zero bytes marked by the block scan") << QByteArray(3000, 0) << 2 * kMiB << 1u << Rec(1, 0, 0);
    QTest::newRow("2047 zero bytes, too short for the block scan") << QByteArray(2047, 0) << 2 * kMiB << 1u << Zero();
    QTest::newRow("mp4 h264 aac") << Mp4(Trak("avc1") + Trak("mp4a")) << 2 * kMiB << 0u << Rec(5, 0x100, 0x2001);
    QTest::newRow("mp4 holding a block stream stays mp4")
        << Mp4HoldingQenStream() << 2 * kMiB << 0u << Rec(5, 3, 0);
    // The moov walk fails at the second track after reading an H.264 entry: that entry must not
    // make the block scan (which finds nothing here) report a recognised file.
    QTest::newRow("failed mp4 walk leaves no codes")
        << Padded(Mp4(Trak("avc1") + TrakOf(Stsd("mp4a", 2))), 3000) << 2 * kMiB << 1u << Rec(1, 0, 0);
    // The broken MP4 has already read an H.264 entry, the block scan then writes system 1, and the
    // transport stream replaces that with 3. Stream type 0x24 has no code, so video must read 0; a
    // 0x100 here would be left over from the MP4. Naming the container is enough for result 0.
    QTest::newRow("failed mp4 walk, then a transport stream")
        << Padded(Mp4(Trak("avc1") + TrakOf(Stsd("mp4a", 2))), 1500) + TransportStream({{0x24, {}}})
        << 2 * kMiB << 0u << Rec(3, 0, 0);
    QTest::newRow("program stream") << ps << 2 * kMiB << 0u << Rec(2, 0x100, 0x7111);
    QTest::newRow("transport stream") << ts << 2 * kMiB << 0u << Rec(3, 0x100, 0x2001);
    // The frame rate is an integer division: 30000 / 1001 is 29.97 and gives 29.
    QTest::newRow("avi") << Avi(VideoStream("XVID", 1001, 30000) + AudioStream(0x55, 2, 8000, 16000, 16), 2)
                         << 2 * kMiB << 0u << Rec(7, 3, 0x2000, 29, 2, 16, 8000, 16000);
    // Magic and 36 zero bytes make a complete 40-byte header whose codes are all zero. The try
    // still succeeds, so the program stream behind it must not be looked at and the record stays
    // zero.
    QTest::newRow("maker header with zero codes ends the tries")
        << QByteArray("IMNQ") + QByteArray(36, 0) + ps << 2 * kMiB << 0u << Zero();
    QTest::newRow("maker raw stream")
        << Padded(QenVideoGroup(QByteArray::fromHex("00000001")) + QenAudioGroup(640), 3000) << 2 * kMiB << 0u
        << Rec(1, 0x100, 0x7110, 0, 1, 16, 8000, 16000);
    // With one byte less than 1 MiB the block scan does not run either, which is why the system
    // code is 0 here and not 1.
    QTest::newRow("buffer below 1 MiB: program stream unread") << ps << kMiB - 1 << 1u << Zero();
    // The MP4 try has no 1 MiB limit; 16 bytes of buffer are enough for it.
    QTest::newRow("buffer below 1 MiB: mp4 still named") << Mp4(Trak("avc1")) << 16u << 0u << Rec(5, 0x100, 0);
}

void TstMediaProbe::driver()
{
    QFETCH(QByteArray, bytes);
    QFETCH(uint, bufSize);
    QFETCH(uint, result);
    QFETCH(MEDIA_PROBE_INFO, want);
    const QByteArray path = QFile::encodeName(Write(bytes));
    // The non-zero start values prove that the driver clears the record itself: most rows expect
    // zeros in fields that no try sets.
    MEDIA_PROBE_INFO info = Rec(0xAAAA, 0xBBBB, 0xCCCC, 9, 9, 9, 9, 9);
    QCOMPARE(ProbeMediaHeader(path.constData(), &info, m_buf.data(), bufSize), result);
    QCOMPARE(Text(info), Text(want));
}

// ---- MP4 ----

void TstMediaProbe::mp4Try_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<uint>("result");
    QTest::addColumn<MEDIA_PROBE_INFO>("want");

    // One byte short of a box header, which is a 4-byte size followed by a 4-byte type.
    QTest::newRow("7 bytes") << QByteArray(7, 'x') << kTryFail << Zero();
    // In the MP4 format size 0 means that the box reaches the end of the file. The try does not
    // follow that reading and fails.
    QTest::newRow("first box size 0") << Be32(0) + "moov" + QByteArray(100, 0) << kTryFail << Zero();
    // A box cannot be smaller than its own 8 bytes. Stepping on by 4 would land inside the header,
    // so the walk stops there, although a good moov follows.
    QTest::newRow("first box smaller than its header") << Be32(4) + "free" + Moov(Trak("avc1")) << kTryFail << Zero();
    QTest::newRow("moov first") << Moov(Trak("avc1")) << 0u << Rec(5, 0x100, 0);
    QTest::newRow("ftyp, large mdat, moov") << Mp4(Trak("avc1") + Trak("mp4a"), 300000) << 0u << Rec(5, 0x100, 0x2001);
    // In this form the 32-bit size is 1 and the real size follows the type as 64 bits, so the
    // header takes 16 bytes. The moov is found only if the larger header is taken into account.
    QTest::newRow("mdat in the 64-bit form")
        << Ftyp() + Box64("mdat", QByteArray(5000, 1)) + Moov(Trak("avc1") + Trak("mp4a")) << 0u
        << Rec(5, 0x100, 0x2001);
    // Finding a moov is enough to name the file an MP4; the codes for missing tracks stay 0.
    QTest::newRow("moov without tracks") << Ftyp() + Moov(QByteArray()) << 0u << Rec(5, 0, 0);
    QTest::newRow("empty moov box") << Ftyp() + Box("moov", QByteArray()) << 0u << Rec(5, 0, 0);
    QTest::newRow("mp4v") << Mp4(Trak("mp4v")) << 0u << Rec(5, 3, 0);
    QTest::newRow("jpeg and alaw") << Mp4(Trak("jpeg") + Trak("alaw")) << 0u << Rec(5, 4, 0x7111);
    QTest::newRow("ulaw") << Mp4(Trak("ulaw")) << 0u << Rec(5, 0, 0x7110);
    // This entry brings fixed audio values of 1 channel, 16 bits and 8000 Hz. The other known
    // entries in this table set just their format code.
    QTest::newRow("samr sets channels, bits and rate") << Mp4(Trak("samr")) << 0u << Rec(5, 0, 0x3000, 0, 1, 16, 8000);
    QTest::newRow("unknown entries set nothing") << Mp4(Trak("hvc1") + Trak("enca")) << 0u << Rec(5, 0, 0);
    // Video goes from 3 to 0x100 and audio from 0x7110 to 0x7111, as each later track overwrites
    // the earlier one of its kind.
    QTest::newRow("later track of a kind wins") << Mp4(Trak("mp4v") + Trak("avc1") + Trak("ulaw") + Trak("alaw"))
                                                << 0u << Rec(5, 0x100, 0x7111);
    // The good avc1 track comes first, yet the record stays zero: codes reach the caller's record
    // only when the whole walk has succeeded.
    QTest::newRow("stsd with two entries fails, keeping nothing")
        << Mp4(Trak("avc1") + TrakOf(Stsd("mp4a", 2))) << kTryFail << Zero();
    QTest::newRow("stsd with no entries fails") << Mp4(TrakOf(Stsd("avc1", 0))) << kTryFail << Zero();
    // This stsd announces one entry but ends after its count. The avc1 box behind it is a
    // neighbour and not its entry, so it must not be read as one.
    QTest::newRow("stsd too short for its entry")
        << Mp4(TrakOf(Box("stsd", Be32(0) + Be32(1)) + Box("avc1", QByteArray(8, 0)))) << kTryFail << Zero();
    // A child of size 0 would keep the walk on the same spot without end, so it has to count as a
    // failure.
    QTest::newRow("child box of size 0 inside moov")
        << Ftyp() + Box("moov", Be32(0) + "trak" + QByteArray(64, 0)) << kTryFail << Zero();
    QTest::newRow("child box smaller than its header inside moov")
        << Ftyp() + Box("moov", Be32(3) + "free" + QByteArray(64, 0)) << kTryFail << Zero();
    QTest::newRow("moov in the 64-bit form") << Ftyp() + Box64("moov", Box("mvhd", QByteArray(100, 0)) + Trak("avc1"))
                                             << 0u << Rec(5, 0x100, 0);
    // The second trak holds a tkhd and no sample description, so it must leave the mp4v code
    // alone. Both 64-bit boxes have to be stepped over by their full size to reach what comes
    // after them.
    QTest::newRow("64-bit child boxes inside moov")
        << Ftyp() + Moov(Box64("udta", QByteArray(40, 0)) + Trak("mp4v") + Box64("trak", Box("tkhd", QByteArray(84, 0))))
        << 0u << Rec(5, 3, 0);
    // At 200 bytes the file ends inside the moov, so the walk runs out of data. The parts already
    // read are dropped.
    QTest::newRow("moov cut inside a track") << (Ftyp() + Moov(Trak("avc1") + Trak("mp4a"))).left(200) << kTryFail
                                             << Zero();
    QTest::newRow("no moov before the end") << Ftyp() + Box("mdat", QByteArray(5000, 0)) << kTryFail << Zero();
    // The box claims 100000 bytes where the file has just its header. Following that size would
    // leave the file, so the walk fails.
    QTest::newRow("last box runs past the end") << Ftyp() + Box("free", QByteArray(10, 0)) + Be32(100000) + "mdat"
                                                << kTryFail << Zero();
}

void TstMediaProbe::mp4Try()
{
    QFETCH(QByteArray, bytes);
    QFETCH(uint, result);
    QFETCH(MEDIA_PROBE_INFO, want);
    MEDIA_PROBE_INFO info = Zero();
    QCOMPARE(uint(RunTry(TRY_MP4, bytes, &info)), result);
    QCOMPARE(Text(info), Text(want));
}

void TstMediaProbe::mp4LengthMarkerOnPipe_data()
{
    QTest::addColumn<bool>("marker");
    QTest::addColumn<quint64>("length");
    QTest::addColumn<uint>("result");
    QTest::addColumn<MEDIA_PROBE_INFO>("want");
    // This is the length of the complete test file, the value the marker has to carry for the walk
    // to reach the moov.
    const quint64 n = quint64(Mp4(Trak("avc1") + Trak("mp4a")).size());
    QTest::newRow("marker with the length") << true << n << 0u << Rec(5, 0x100, 0x2001);
    QTest::newRow("no marker") << false << n << kTryFail << Zero();
    // Eight bytes cover the first box header and nothing behind it, so the ftyp already reaches
    // past the stated end.
    QTest::newRow("marker of 8 bytes") << true << quint64(8) << kTryFail << Zero();
    // The whole file is in the pipe, but the moov lies beyond the stated 100 bytes. The stated
    // length decides, not the data that could still be read.
    QTest::newRow("marker shorter than ftyp and mdat") << true << quint64(100) << kTryFail << Zero();
}

// A pipe cannot tell its length or seek: the marker gives the length, box bodies are read over.
void TstMediaProbe::mp4LengthMarkerOnPipe()
{
    QFETCH(bool, marker);
    QFETCH(quint64, length);
    QFETCH(uint, result);
    QFETCH(MEDIA_PROBE_INFO, want);
    const QByteArray bytes = Mp4(Trak("avc1") + Trak("mp4a"));
    int fds[2];
    QCOMPARE(pipe(fds), 0);
    QCOMPARE(write(fds[1], bytes.constData(), size_t(bytes.size())), ssize_t(bytes.size())); // fits the pipe
    // With the write end closed, a read past the last byte sees the end of the data. Left open,
    // such a read would block for good.
    close(fds[1]);
    FILE* fp = fdopen(fds[0], "rb");
    QVERIFY(fp != nullptr);
    // The rows share m_buf and the one without a marker follows one that has it, so the old marker
    // must be wiped.
    std::fill(m_buf.begin(), m_buf.end(), 0xCD);
    if (marker) {
        // The marker takes the first 12 bytes of the work buffer: four letters I, then the file
        // length as a little-endian 64-bit number at offset 4.
        std::memcpy(m_buf.data(), "IIII", 4);
        const QByteArray le = Le64(length);
        std::memcpy(m_buf.data() + 4, le.constData(), 8);
    }
    MEDIA_PROBE_INFO info = Zero();
    const int32_t nRet = ProbeMp4(fp, &info, m_buf.data(), 2 * kMiB);
    // Closes the read end as well, because fdopen took over the descriptor.
    fclose(fp);
    QCOMPARE(uint(nRet), result);
    QCOMPARE(Text(info), Text(want));
}

void TstMediaProbe::largeSparseMp4_data()
{
    QTest::addColumn<QByteArray>("head");   // written at offset 0
    QTest::addColumn<qint64>("moovAt");     // the moov box goes here, with a hole before it
    QTest::addColumn<bool>("moov64");
    const QByteArray ftyp = Ftyp();
    const qint64 f = ftyp.size();
    const qint64 k3GiB = 3LL << 30;
    // The 64-bit size counts the box's own 16-byte header, so the next box starts exactly 3 GiB
    // after the end of ftyp.
    QTest::newRow("3 GiB mdat, 64-bit size") << ftyp + Be32(1) + "mdat" + Be64(k3GiB) << f + k3GiB << false;
    // 0xE0000000 has its top bit set and would turn negative if the size were held in a signed
    // 32-bit number.
    QTest::newRow("3.5 GiB mdat, 32-bit size") << ftyp + Be32(0xE0000000u) + "mdat" << f + 0xE0000000LL << false;
    // 1 << 32 has zeros in its low 32 bits. Cut to 32 bits, the size would read as 0 and the walk
    // would fail.
    QTest::newRow("4 GiB mdat, 64-bit size with low word 0")
        << ftyp + Be32(1) + "mdat" + Be64(1ULL << 32) << f + (1LL << 32) << false;
    // Cut to 32 bits, 5 GiB becomes 1 GiB, and the walk would land in the hole instead of on the
    // moov.
    QTest::newRow("moov beyond 5 GiB in the 64-bit form")
        << ftyp + Be32(1) + "mdat" + Be64(5ULL << 30) << f + (5LL << 30) << true;
}

// Files over 2 GiB, made sparse: only the headers take disk space.
void TstMediaProbe::largeSparseMp4()
{
    QFETCH(QByteArray, head);
    QFETCH(qint64, moovAt);
    QFETCH(bool, moov64);
    const QString path = m_dir.filePath("large.mp4");
    {
        // The inner block closes the file, which writes out buffered data, before stat and the
        // probe look at it.
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        QCOMPARE(f.write(head), qint64(head.size()));
        const QByteArray traks = Box("mvhd", QByteArray(100, 0)) + Trak("avc1") + Trak("mp4a");
        // Seeking past the end and writing there leaves a hole that reads as zeros and takes no
        // blocks on a file system with sparse files.
        QVERIFY(f.seek(moovAt));
        const QByteArray moov = moov64 ? Box64("moov", traks) : Box("moov", traks);
        QCOMPARE(f.write(moov), qint64(moov.size()));
    }
    struct stat st;
    QCOMPARE(stat(QFile::encodeName(path).constData(), &st), 0);
    QVERIFY(st.st_size > (2LL << 30));
    // st_blocks counts units of 512 bytes whatever the block size of the file system. Under 16 MiB
    // in use for several GiB of length proves the hole.
    QVERIFY2(qint64(st.st_blocks) * 512 < 16 * 1024 * 1024, "the file system made no hole");

    MEDIA_PROBE_INFO info = Rec(0xAAAA, 0xBBBB, 0xCCCC);
    QCOMPARE(ProbeMediaHeader(QFile::encodeName(path).constData(), &info, m_buf.data(), 2 * kMiB), 0u);
    QCOMPARE(Text(info), Text(Rec(5, 0x100, 0x2001)));
    // The rows all use the same file name, so the large file is removed at once and not left for
    // the temporary directory's cleanup.
    QVERIFY(QFile::remove(path));
}

// ---- the maker's header and block stream ----

void TstMediaProbe::qenHeaderTry_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<uint>("bufSize");
    QTest::addColumn<uint>("result");
    QTest::addColumn<MEDIA_PROBE_INFO>("want");

    // Builds the 40-byte header: magic at 0, a word at 4 that shows up nowhere in the record, then
    // system, video and audio codes at 8, 10 and 12. Channels and bits follow at 14 and 15, sample
    // rate at 16 and bit rate at 20. Bytes 24 to 39 are filler, and the rest brings the file to
    // 4096 bytes.
    auto header40 = [](quint32 sys, quint32 video, quint32 audio, quint8 ch, quint8 bits, quint32 rate, quint32 bitRate) {
        QByteArray h = QByteArray("IMNQ") + Le32(0x12345678) + Le16(sys) + Le16(video) + Le16(audio) + char(ch) +
                       char(bits) + Le32(rate) + Le32(bitRate);
        return Padded(Padded(h, 40, '\x5A'), 4096);
    };
    // The older layout: channels at 20, bits at 22, sample rate at 24 and the audio code at 32.
    // The 0x7F bytes and 0x99999999 between them are filler that must not turn up in the record.
    // It has no video code of its own, so the magic decides that.
    auto oldHeader = [](const char* magic, quint32 audio) {
        QByteArray h = Padded(QByteArray(magic), 20, '\x01');
        h += char(2);
        h += char(0x7F);
        h += char(16);
        h += char(0x7F);
        h += Le32(16000) + Le32(0x99999999) + Le32(audio);
        return Padded(h, 4096);
    };
    // Marks all fields, so the rows show exactly which ones a header sets. The frame rate keeps
    // its mark in all the rows below, and the old headers leave the bit rate alone too.
    const MEDIA_PROBE_INFO sentinel = Rec(0xEEEE, 0xEEEE, 0xEEEE, 0xEEEE, 0xEE, 0xEE, 0xEEEEEEEE, 0xEEEEEEEE);
    QTest::newRow("buffer below 1 MiB") << header40(1, 1, 1, 1, 1, 1, 1) << kMiB - 1 << uint(-2) << sentinel;
    // Complete groups are present, but the file is one byte below 2 KiB. The try fails before the
    // scan and does not even write system code 1.
    QTest::newRow("2047 bytes are not scanned")
        << Padded(QenVideoGroup(QByteArray::fromHex("00000001")) + QenAudioGroup(640), 2047).left(2047) << 2 * kMiB
        << kTryFail << sentinel;
    QTest::newRow("IMNQ copies its fields") << header40(0x401, 1, 0x7221, 2, 16, 16000, 32000) << 2 * kMiB << 0u
                                            << Rec(0x401, 1, 0x7221, 0xEEEE, 2, 16, 16000, 32000);
    // Zeros are copied like other values, and the result is still 0. The driver relies on this to
    // stop at such a header.
    QTest::newRow("IMNQ with zero codes") << header40(0, 0, 0, 0, 0, 0, 0) << 2 * kMiB << 0u
                                          << Rec(0, 0, 0, 0xEEEE, 0, 0, 0, 0);
    // For this magic the system code becomes 1 and video keeps what it held. The other three old
    // magics set video to 1, 2 or 3, as the next rows show.
    QTest::newRow("4MNQ keeps video, maps 0x1012") << oldHeader("4MNQ", 0x1012) << 2 * kMiB << 0u
                                                   << Rec(1, 0xEEEE, 0x7221, 0xEEEE, 2, 16, 16000, 0xEEEEEEEE);
    QTest::newRow("4HNQ, 0x1014") << oldHeader("4HNQ", 0x1014) << 2 * kMiB << 0u
                                  << Rec(1, 1, 0x2000, 0xEEEE, 2, 16, 16000, 0xEEEEEEEE);
    QTest::newRow("2MSH, 0x7110") << oldHeader("2MSH", 0x7110) << 2 * kMiB << 0u
                                  << Rec(1, 2, 0x7110, 0xEEEE, 2, 16, 16000, 0xEEEEEEEE);
    QTest::newRow("4MSH, 0x7111") << oldHeader("4MSH", 0x7111) << 2 * kMiB << 0u
                                  << Rec(1, 3, 0x7111, 0xEEEE, 2, 16, 16000, 0xEEEEEEEE);
    QTest::newRow("4MSH, 0x1011 and 0x7221 are G.722") << oldHeader("4MSH", 0x1011) << 2 * kMiB << 0u
                                                       << Rec(1, 3, 0x7221, 0xEEEE, 2, 16, 16000, 0xEEEEEEEE);
    // An audio code that has no mapping leaves the field as it was, while channels, bits and
    // sample rate are still taken over.
    QTest::newRow("old header, unknown audio unchanged") << oldHeader("4HNQ", 0x5555) << 2 * kMiB << 0u
                                                         << Rec(1, 1, 0xEEEE, 0xEEEE, 2, 16, 16000, 0xEEEEEEEE);
    // Without a known magic the try goes on to the block scan. That sets system code 1 and,
    // finding no group, returns 1 and leaves the other fields alone.
    QTest::newRow("no magic: block scan finds nothing") << QByteArray(4096, '\x09') << 2 * kMiB << 1u
                                                        << Rec(1, 0xEEEE, 0xEEEE, 0xEEEE, 0xEE, 0xEE, 0xEEEEEEEE,
                                                               0xEEEEEEEE);
}

void TstMediaProbe::qenHeaderTry()
{
    QFETCH(QByteArray, bytes);
    QFETCH(uint, bufSize);
    QFETCH(uint, result);
    QFETCH(MEDIA_PROBE_INFO, want);
    // Must be the same marks as the sentinel in the data function, or the fields left alone would
    // not match.
    MEDIA_PROBE_INFO info = Rec(0xEEEE, 0xEEEE, 0xEEEE, 0xEEEE, 0xEE, 0xEE, 0xEEEEEEEE, 0xEEEEEEEE);
    QCOMPARE(uint(RunTry(TRY_QEN, bytes, &info, bufSize)), result);
    QCOMPARE(Text(info), Text(want));
}

void TstMediaProbe::qenBlocks_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<uint>("result");
    QTest::addColumn<MEDIA_PROBE_INFO>("want");

    const QByteArray h264 = QByteArray::fromHex("00000001");
    // Expected for 640-byte audio frames: the frame length alone selects the code and the fixed
    // values of 1 channel, 16 bits, 8000 Hz and bit rate 16000. Frames of 80 bytes select 0x7221
    // with 16000 Hz in the same way.
    const MEDIA_PROBE_INFO g711 = Rec(1, 0x100, 0x7110, 0, 1, 16, 8000, 16000);
    QTest::newRow("h264 video and 640-byte audio") << QenVideoGroup(h264) + QenAudioGroup(640) << 0u << g711;
    QTest::newRow("audio before video") << QenAudioGroup(640) + QenVideoGroup(h264) << 0u << g711;
    QTest::newRow("80-byte audio is G.722") << QenVideoGroup(QByteArray::fromHex("000001B6")) + QenAudioGroup(80) << 0u
                                            << Rec(1, 3, 0x7221, 0, 1, 16, 16000, 16000);
    // The first four bytes of a frame decide the video code. The rows that follow take the known
    // values in turn and end with the fallback for other bytes.
    QTest::newRow("video start 000001B0") << QenVideoGroup(QByteArray::fromHex("000001B0")) << 0u << Rec(1, 3, 0);
    QTest::newRow("video start 00000100") << QenVideoGroup(QByteArray::fromHex("00000100")) << 0u << Rec(1, 2, 0);
    QTest::newRow("video start 000001B8") << QenVideoGroup(QByteArray::fromHex("000001B8")) << 0u << Rec(1, 2, 0);
    QTest::newRow("video start FFD8FFFE") << QenVideoGroup(QByteArray::fromHex("FFD8FFFE")) << 0u << Rec(1, 4, 0);
    QTest::newRow("other video start is the maker's H.264") << QenVideoGroup(QByteArray::fromHex("12345678")) << 0u
                                                            << Rec(1, 1, 0);
    // Here the first one counts, unlike MP4 tracks, where the later one does: 000001B6 gives 3 and
    // the H.264 group after it changes nothing.
    QTest::newRow("first video frame decides")
        << QenVideoGroup(QByteArray::fromHex("000001B6")) + QenVideoGroup(h264) + QenAudioGroup(640) << 0u
        << Rec(1, 3, 0x7110, 0, 1, 16, 8000, 16000);
    // 160 bytes matches neither 80 nor 640, so the groups are valid but give no audio code. With
    // no video either, the result is 1.
    QTest::newRow("audio frames of 160 bytes only") << QenAudioGroup(160, 4) << 1u << Rec(1, 0, 0);
    // Both frames are in one group. The 160-byte frame says nothing, so the next is tried and its
    // 80 bytes decide.
    QTest::newRow("audio frames tried until one fits")
        << QenGroup(0x1001, {QenBlock(0x1001, QByteArray(160, 0)), QenBlock(0x1002, QByteArray(80, 0))}, 0, 0) << 0u
        << Rec(1, 0, 0x7221, 0, 1, 16, 16000, 16000);
    QTest::newRow("garbage before the first group") << QByteArray(333, '\x07') + QenVideoGroup(h264) << 0u
                                                    << Rec(1, 0x100, 0);
    QTest::newRow("group kind 0x1002 is no group")
        << QenGroup(0x1002, {QenBlock(0x1003, Padded(h264, 64))}) << 1u << Rec(1, 0, 0);
    // 95 is one below the smallest width; a width of 96 is used in the resynchronising row further
    // down.
    QTest::newRow("width 95 is no group") << QenVideoGroup(h264, 95, 288) << 1u << Rec(1, 0, 0);
    QTest::newRow("height 1921 is no group") << QenVideoGroup(h264, 352, 1921) << 1u << Rec(1, 0, 0);
    QTest::newRow("group type 0x1008 is no group")
        << QenGroup(0x1000, {QenBlock(0x1003, Padded(h264, 64))}, 352, 288, 0x1008) << 1u << Rec(1, 0, 0);
    QTest::newRow("four blocks in a video group is no group")
        << QenGroup(0x1000, {QenBlock(0x1003, Padded(h264, 64)), QenBlock(0x1004, Padded(h264, 64)),
                             QenBlock(0x1004, Padded(h264, 64)), QenBlock(0x1004, Padded(h264, 64))})
        << 1u << Rec(1, 0, 0);
    // The long frame invalidates the first group; the search restarts one byte after its start and
    // finds the MPEG-4 group that lies where that frame's payload would have been.
    {
        // For 96 x 48 the limit is 96 * 48 * 3 / 2 = 6912 bytes, and the block claims 6913 while
        // carrying no payload at all. The next group therefore starts right behind the block
        // header.
        QByteArray bad = QenGroup(0x1000, {QenBlock(0x1003, QByteArray(), 96 * 48 * 3 / 2 + 1)}, 96, 48);
        bad += QenVideoGroup(QByteArray::fromHex("000001B6"));
        QTest::newRow("frame longer than w*h*3/2 resynchronises inside the group") << bad << 0u << Rec(1, 3, 0);
    }
    QTest::newRow("block type 0x1006 resynchronises")
        << QenGroup(0x1000, {QenBlock(0x1006, Padded(h264, 64))}) + QenAudioGroup(80) << 0u
        << Rec(1, 0, 0x7221, 0, 1, 16, 16000, 16000);
    // The video code is read from four bytes, so a payload of three cannot be judged.
    QTest::newRow("payload of 3 bytes is no block") << QenGroup(0x1000, {QenBlock(0x1003, h264.left(3))}) << 1u
                                                    << Rec(1, 0, 0);
    QTest::newRow("audio frame over 1024 bytes") << QenGroup(0x1001, {QenBlock(0x1001, QByteArray(1025, 0))}, 0, 0)
                                                 << 1u << Rec(1, 0, 0);
    // The block claims 5000 bytes and 64 are there. That length is within the limit for 352 x 288,
    // so it is not taken as a false group; the data simply ends.
    QTest::newRow("payload past the data ends the scan")
        << QenGroup(0x1000, {QenBlock(0x1003, Padded(h264, 64), 5000)}) << 1u << Rec(1, 0, 0);
    // The count field of 0x0FFF gives no usable number of blocks, so blocks are read until the
    // data runs out. Type 0x1005 counts as video here as 0x1003 does elsewhere.
    QTest::newRow("count field below 0x1000 reads blocks to the end")
        << QenGroup(0x1000, {QenBlock(0x1005, Padded(h264, 64)), QenBlock(0x1005, Padded(h264, 64))}, 352, 288,
                    0x1001, 0x0FFF)
        << 0u << Rec(1, 0x100, 0);
    QTest::newRow("group header cut short") << QenVideoGroup(h264).left(47) << 1u << Rec(1, 0, 0);
    // An empty vector may hand out a null pointer, so the scan must look at the size before it
    // reads. System code 1 is written all the same.
    QTest::newRow("empty data") << QByteArray() << 1u << Rec(1, 0, 0);
}

void TstMediaProbe::qenBlocks()
{
    QFETCH(QByteArray, bytes);
    QFETCH(uint, result);
    QFETCH(MEDIA_PROBE_INFO, want);
    MEDIA_PROBE_INFO info = Zero();
    const std::vector<uint8_t> data = Exact(bytes);
    QCOMPARE(uint(ScanQenBlocks(data.data(), uint32_t(data.size()), &info)), result);
    QCOMPARE(Text(info), Text(want));
}

// ---- PS and TS ----

void TstMediaProbe::programStream_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<uint>("result");
    QTest::addColumn<MEDIA_PROBE_INFO>("want");

    QTest::newRow("h264 and G.711 A-law") << ProgramStream({{0x1B, {}}, {0x90, {}}}) << 0u << Rec(2, 0x100, 0x7111);
    // The system header between the pack and the stream map is optional; the map is found straight
    // after the pack.
    QTest::newRow("without a system header") << Pack() + Psm({{0x02, {}}, {0x03, {}}}) + Pes(0xE0, 100) << 0u
                                             << Rec(2, 2, 0x2000);
    // The first map names video 0x10, which would give code 3. Video 0 in the result shows that
    // only the map behind the pack was read.
    QTest::newRow("map before the first pack is skipped")
        << Psm({{0x10, {}}}) + Pes(0xE0, 50) + Pack() + Psm({{0x0F, {}}}) << 0u << Rec(2, 0, 0x2001);
    QTest::newRow("MPEG-1 packs never open the map") << Pack(false) + Psm({{0x1B, {}}}) + Pack(false) + Pes(0xE0, 100)
                                                     << 1u << Zero();
    // The length field counts 10 fixed bytes, 4 for the entry and the descriptor bytes: 10 + 4 +
    // 1005 = 1019, one over the limit. The map after the next pack is used instead.
    QTest::newRow("map length 1019 is invalid, scan moves on")
        << Pack() + Psm({{0x10, QByteArray(1019 - 14, '\0')}}) + Pack() + Psm({{0x1B, {}}})
        << 0u << Rec(2, 0x100, 0);
    // The largest valid map: 10 fixed bytes, two entries of 4 bytes and 1000 descriptor bytes make
    // 1018.
    QTest::newRow("map length 1018 is read")
        << Pack() + Psm({{0x1B, {}}, {0x91, QByteArray(1018 - 18, '\0')}}) << 0u << Rec(2, 0x100, 0x7110);
    QTest::newRow("broken system header resynchronises")
        << Pack() + SystemHeader(0x80) + Pes(0xC0, 20) + Pack() + Psm({{0x80, {}}, {0x98, {}}}) << 0u
        << Rec(2, 6, 0x7262);
    QTest::newRow("maker video 0xB2, raw audio 0x9C") << ProgramStream({{0xB2, {}}, {0x9C, {}}}) << 0u
                                                      << Rec(2, 5, 0x7001);
    // Video ends with 0xB1, which is code 4, and audio with 0x96, which is 0x7260; the entries
    // before them are overwritten.
    QTest::newRow("later entry of a kind wins") << ProgramStream({{0x01, {}}, {0x9D, {}}, {0xB1, {}}, {0x96, {}}})
                                                << 0u << Rec(2, 4, 0x7260);
    QTest::newRow("unknown types leave zero") << ProgramStream({{0x24, {}}, {0x81, {}}}) << 0u << Rec(2, 0, 0);
    // The marker stands in the program information, which is read before the entries, so the audio
    // descriptor in the second entry is accepted. Its flag true comes out as 2 channels, and bits
    // are set to 16.
    QTest::newRow("maker descriptors give channels and rate")
        << ProgramStream({{0xB0, {}}, {0x91, AudioDescriptor(true, 8000, 64000)}}, MarkerDescriptor()) << 0u
        << Rec(2, 1, 0x7110, 0, 2, 16, 8000, 64000);
    QTest::newRow("audio descriptor without the marker is ignored")
        << ProgramStream({{0xB0, {}}, {0x91, AudioDescriptor(true, 8000, 64000)}}) << 0u << Rec(2, 1, 0x7110);
    // With a marker, channels and rates are taken from the scan even if no audio descriptor filled
    // them, so they read 0 while bits is 16. Tag 0x41 is accepted as a marker with a length of 18.
    QTest::newRow("marker without audio descriptor zeroes the rate")
        << ProgramStream({{0x1B, {}}, {0x90, {}}}, Descriptor(0x41, Padded("QN", 18))) << 0u
        << Rec(2, 0x100, 0x7111, 0, 0, 16, 0, 0);
    // Tag 0x40 needs a length of 14. With 13 it is no marker, so the audio descriptor is ignored
    // and just the format codes are set.
    QTest::newRow("marker of the wrong length is no marker")
        << ProgramStream({{0x1B, {}}, {0x90, AudioDescriptor(false, 16000, 1)}}, Descriptor(0x40, Padded("QN", 13)))
        << 0u << Rec(2, 0x100, 0x7111);
    // The second entry's info length reaches past the map: the walk stops, the map still counts.
    QTest::newRow("entry reaching past the map")
        << Pack() + Psm({{0x1B, {}}, {0x0F, {}}}).replace(18, 2, Be16(500)) + Pes(0xE0, 600) << 0u
        << Rec(2, 0x100, 0);
    // Offset 8 holds the program information length, after the 4-byte start code, the 2-byte map
    // length and 2 flag bytes. In the row above, 18 is the second entry's length field: entries
    // start at 12, each has 4 fixed bytes, and the field is 2 bytes into its entry.
    QTest::newRow("program info reaching past the map is invalid")
        << Pack() + Psm({{0x1B, {}}}).replace(8, 2, Be16(900)) + Pes(0xE0, 1000) << 1u << Zero();
    // The map length is 2, which covers the flag bytes and leaves no room for the field that would
    // follow. Reading on would take bytes of the next packet for a length.
    QTest::newRow("map too short for its program info length")
        << Pack() + QByteArray::fromHex("000001BC0002FFFF") + Pes(0xE0, 30) << 1u << Zero();
    QTest::newRow("no start code anywhere") << QByteArray(3000, '\x01') << 1u << Zero();
    QTest::newRow("pack cut short") << Pack().left(10) << 1u << Zero();
}

void TstMediaProbe::programStream()
{
    QFETCH(QByteArray, bytes);
    QFETCH(uint, result);
    QFETCH(MEDIA_PROBE_INFO, want);
    MEDIA_PROBE_INFO info = Zero();
    const std::vector<uint8_t> data = Exact(bytes);
    QCOMPARE(uint(ScanPs(data.data(), uint32_t(data.size()), &info)), result);
    QCOMPARE(Text(info), Text(want));
}

void TstMediaProbe::transportStream_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<uint>("result");
    QTest::addColumn<MEDIA_PROBE_INFO>("want");

    // Program 1 with its map on PID 0x100, shared by the rows that vary what arrives on that PID.
    const QByteArray pat = TsOnePacketFor(0, Pat({{1, 0x100}}));
    QTest::newRow("h264 and AAC") << TransportStream({{0x1B, {}}, {0x0F, {}}}) << 0u << Rec(3, 0x100, 0x2001);
    // Program number 0 points to network information and not to a program map. It comes last in
    // this table and still must not replace PID 0x100.
    QTest::newRow("program 0 is passed over")
        << TsOnePacketFor(0, Pat({{1, 0x100}, {0, 0x10}})) + TsOnePacketFor(0x100, Pmt(1, {{0x02, {}}, {0x04, {}}})) +
               NullPackets(2)
        << 0u << Rec(3, 2, 0x2000);
    // Each new entry overwrites the remembered program, so PID 0x200 is followed. Type 0x10 gives
    // 3, while the H.264 of program 1 does not appear.
    QTest::newRow("last program of the PAT wins")
        << TsOnePacketFor(0, Pat({{1, 0x100}, {2, 0x200}})) + TsOnePacketFor(0x100, Pmt(1, {{0x1B, {}}})) +
               TsOnePacketFor(0x200, Pmt(2, {{0x10, {}}})) + NullPackets(2)
        << 0u << Rec(3, 3, 0);
    // The section arrives on the right PID but carries program number 7 where the table promised
    // 1. It is dropped and the next section is used.
    QTest::newRow("PMT of another program is ignored")
        << pat + TsOnePacketFor(0x100, Pmt(7, {{0x10, {}}})) + TsOnePacketFor(0x100, Pmt(1, {{0xB1, {}}})) +
               NullPackets(2)
        << 0u << Rec(3, 4, 0);
    // Section number 0 with a last section number of 1 means that a second part is still to come.
    // It does not arrive, so nothing is reported.
    QTest::newRow("PMT section 0 of 1 does not complete")
        << pat + TsOnePacketFor(0x100, Pmt(1, {{0x1B, {}}}, {}, 0, 1)) + NullPackets(3) << 1u << Zero();
    // The PID of the map is known only after the PAT has been read, and the scan does not go back
    // for packets it has passed.
    QTest::newRow("PMT before the PAT is not read")
        << TsOnePacketFor(0x100, Pmt(1, {{0x10, {}}})) + pat + NullPackets(3) << 1u << Zero();
    QTest::newRow("maker video 0xB0") << TransportStream({{0xB0, {}}, {0x92, {}}}) << 0u << Rec(3, 1, 0x7221);
    // A program stream maps 0x80 and 0xB2 to video 6 and 5. The transport stream scan picks from a
    // smaller set of types, as the next row shows for audio 0x98.
    QTest::newRow("0x80 and 0xB2 are not PMT video") << TransportStream({{0x80, {}}, {0xB2, {}}, {0x93, {}}}) << 0u
                                                     << Rec(3, 0, 0x7231);
    QTest::newRow("0x98 is not PMT audio") << TransportStream({{0x1B, {}}, {0x98, {}}}) << 0u << Rec(3, 0x100, 0);
    // Both are known audio types: 0x99 alone would give 0x7290, but the later 0x9D replaces it.
    QTest::newRow("G.729, raw 8-bit") << TransportStream({{0x99, {}}, {0x9D, {}}}) << 0u << Rec(3, 0, 0x7000);
    QTest::newRow("maker descriptors")
        << TransportStream({{0x1B, {}}, {0x90, AudioDescriptor(false, 16000, 32000)}}, MarkerDescriptor()) << 0u
        << Rec(3, 0x100, 0x7111, 0, 1, 16, 16000, 32000);
    QTest::newRow("adaptation field, then the PMT")
        << pat + TsOnePacketFor(0x100, Pmt(1, {{0x1B, {}}}), 7) + NullPackets(2) << 0u << Rec(3, 0x100, 0);
    // A packet has 188 bytes; 4 go to the header and 1 to this length field, so 183 is the largest
    // possible value and 184 would leave the packet.
    QTest::newRow("adaptation field length 184 is passed over")
        << pat + TsPacket(0x100, true, QByteArray(), 184) + NullPackets(3) << 1u << Zero();
    // 183 is valid and fills the packet exactly. Nothing is left for a section, so not even its
    // pointer byte may be read.
    QTest::newRow("adaptation field length 183 leaves no payload")
        << pat + TsPacket(0x100, true, QByteArray(), 183) + NullPackets(3) << 1u << Zero();
    // The first payload byte tells how far ahead the section starts. 200 is more than the 184
    // bytes a payload can hold.
    QTest::newRow("pointer beyond the payload")
        << pat + TsPacket(0x100, true, QByteArray(1, char(200)) + Pmt(1, {{0x1B, {}}}).mid(1)) + NullPackets(3)
        << 1u << Zero();
    QTest::newRow("garbage before the first packet") << QByteArray(100, '\x11') + TransportStream({{0x1B, {}}}) << 0u
                                                     << Rec(3, 0x100, 0);
    // 0xF0FF holds a section length of 255 in its low 12 bits, more than one packet can carry. The
    // scan drops this table and finds the good one behind it.
    QTest::newRow("broken PAT resynchronises")
        << TsPacket(0, true, QByteArray(1, 0) + QByteArray::fromHex("00F0FF")) + TransportStream({{0x10, {}}}) << 0u
        << Rec(3, 3, 0);
    // The replaced field is the entry's descriptor length: 1 pointer byte, 12 bytes of section
    // header, then 3 bytes for type and PID. 0xF0FF sets it to 255, far beyond the end of the
    // section.
    QTest::newRow("PMT entry reaching past the section")
        << pat + TsOnePacketFor(0x100, Pmt(1, {{0x1B, {}}}).replace(1 + 12 + 3, 2, Be16(0xF0FF))) + NullPackets(2)
        << 1u << Zero();
    // 187 bytes is one less than a packet.
    QTest::newRow("one packet short") << TransportStream({{0x1B, {}}}).left(187) << 1u << Zero();
    // The bytes are 0x46, next to the sync byte 0x47, so no packet start is found.
    QTest::newRow("no sync byte") << QByteArray(2000, '\x46') << 1u << Zero();
}

void TstMediaProbe::transportStream()
{
    QFETCH(QByteArray, bytes);
    QFETCH(uint, result);
    QFETCH(MEDIA_PROBE_INFO, want);
    MEDIA_PROBE_INFO info = Zero();
    const std::vector<uint8_t> data = Exact(bytes);
    QCOMPARE(uint(ScanTs(data.data(), uint32_t(data.size()), &info)), result);
    QCOMPARE(Text(info), Text(want));
}

void TstMediaProbe::psTsTry_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<uint>("bufSize");
    QTest::addColumn<uint>("result");
    QTest::addColumn<MEDIA_PROBE_INFO>("want");
    const QByteArray ps = ProgramStream({{0x1B, {}}, {0x90, {}}});
    const QByteArray ts = TransportStream({{0x10, {}}, {0x0F, {}}});
    QTest::newRow("buffer below 1 MiB") << ps << kMiB - 1 << uint(-2) << Zero();
    QTest::newRow("1023 bytes") << ps.left(1023) << 2 * kMiB << kTryFail << Zero();
    QTest::newRow("transport stream") << ts << 2 * kMiB << 0u << Rec(3, 3, 0x2001);
    // The transport stream comes first in the file, yet the result is a program stream: a program
    // stream found anywhere in the data read takes precedence.
    QTest::newRow("transport stream, then program stream is PS") << ts + ps << 2 * kMiB << 0u << Rec(2, 0x100, 0x7111);
    // Each byte looks like a sync byte here. The PID read from such a packet is 0x0747 and not 0,
    // so no PAT turns up.
    QTest::newRow("neither") << QByteArray(5000, '\x47') << 2 * kMiB << 1u << Zero();
}

void TstMediaProbe::psTsTry()
{
    QFETCH(QByteArray, bytes);
    QFETCH(uint, bufSize);
    QFETCH(uint, result);
    QFETCH(MEDIA_PROBE_INFO, want);
    MEDIA_PROBE_INFO info = Zero();
    QCOMPARE(uint(RunTry(TRY_PSTS, bytes, &info, bufSize)), result);
    QCOMPARE(Text(info), Text(want));
}

void TstMediaProbe::descriptors_data()
{
    QTest::addColumn<QByteArray>("loop");
    // 0 means that the loop was read to its end, -1 that a descriptor reaches past the data, and
    // -2 that a private tag has the wrong length. What was found before an error stays in the scan
    // record.
    QTest::addColumn<int>("result");
    QTest::addColumn<bool>("marker");
    QTest::addColumn<uint>("channels");
    QTest::addColumn<uint>("rate");
    QTest::newRow("marker and audio") << MarkerDescriptor() + AudioDescriptor(true, 8000, 16000) << 0 << true << 2u
                                      << 8000u;
    // Descriptors are taken in order, and an audio descriptor counts only once the marker has been
    // seen. Here it comes too early, so channels and rate stay 0.
    QTest::newRow("audio before marker") << AudioDescriptor(true, 8000, 16000) + MarkerDescriptor() << 0 << true << 0u
                                         << 0u;
    QTest::newRow("marker needs QN") << Descriptor(0x40, Padded("QX", 14)) + AudioDescriptor(true, 8000, 16000) << 0
                                     << false << 0u << 0u;
    // 11025 is not a round number in binary, so a bit lost or shifted while the packed rate is put
    // together would show. The flag false comes out as 1 channel.
    QTest::newRow("odd rate bits") << MarkerDescriptor() + AudioDescriptor(false, 11025, 0) << 0 << true << 1u << 11025u;
    QTest::newRow("other tags pass") << Descriptor(0x0A, "eng") + Descriptor(0x42, QByteArray(14, 0)) +
                                            Descriptor(0x44, QByteArray(10, 0)) + MarkerDescriptor()
                                     << 0 << true << 0u << 0u;
    // The second descriptor claims 10 bytes and 6 remain. The result is -1, and the marker read
    // before it stays set.
    QTest::newRow("length past the loop") << MarkerDescriptor() + Descriptor(0x43, QByteArray(10, 0)).left(8) << -1
                                          << true << 0u << 0u;
    QTest::newRow("lone tag byte") << QByteArray(1, '\x40') << -1 << false << 0u << 0u;
    // Tag 0x42 passes with 14 bytes in the row above but stops the loop with 13. The good marker
    // behind it is no longer reached.
    QTest::newRow("private tag of wrong length ends the loop")
        << Descriptor(0x42, QByteArray(13, 0)) + MarkerDescriptor() << -2 << false << 0u << 0u;
}

void TstMediaProbe::descriptors()
{
    QFETCH(QByteArray, loop);
    QFETCH(int, result);
    QFETCH(bool, marker);
    QFETCH(uint, channels);
    QFETCH(uint, rate);
    PSTS_SCAN_INFO scan;
    // ParseDescriptors adds to this record and is not expected to clear it, so the test starts it
    // at zero.
    std::memset(&scan, 0, sizeof(scan));
    const std::vector<uint8_t> data = Exact(loop);
    QCOMPARE(int(ParseDescriptors(data.data(), uint32_t(data.size()), &scan)), result);
    QCOMPARE(scan.bMarker, marker);
    QCOMPARE(uint(scan.byChannels), channels);
    QCOMPARE(scan.dwSampleRate, rate);
}

void TstMediaProbe::streamTypeMap_data()
{
    QTest::addColumn<uint>("videoType");
    QTest::addColumn<uint>("audioType");
    QTest::addColumn<uint>("video"); // 0xFFFF: left unchanged
    QTest::addColumn<uint>("audio");
    // Stands for a field the mapping does not touch. It differs from 0, because type 0x00 writes a
    // 0 while an unknown type writes nothing.
    const uint keep = 0xFFFF;
    const uint video[][2] = {{0x00, 0},     {0x01, 2},     {0x02, 2},     {0x10, 3},    {0x1B, 0x100},
                             {0x80, 6},     {0xB0, 1},     {0xB1, 4},     {0xB2, 5},    {0x24, keep}, {0x03, keep}};
    const uint audio[][2] = {{0x00, 0},      {0x03, 0x2000}, {0x04, 0x2000}, {0x0F, 0x2001}, {0x90, 0x7111},
                             {0x91, 0x7110}, {0x92, 0x7221}, {0x93, 0x7231}, {0x96, 0x7260}, {0x98, 0x7262},
                             {0x99, 0x7290}, {0x9C, 0x7001}, {0x9D, 0x7000}, {0x97, keep},   {0x1B, keep}};
    // The type not under test is set to 0xEE, which has no mapping, so its format must keep the
    // start value. That shows that the video and audio mappings do not disturb each other.
    for (const auto& v : video)
        QTest::newRow(qPrintable(QString("video 0x%1").arg(v[0], 2, 16, QChar('0')))) << v[0] << 0xEEu << v[1] << keep;
    for (const auto& a : audio)
        QTest::newRow(qPrintable(QString("audio 0x%1").arg(a[0], 2, 16, QChar('0')))) << 0xEEu << a[0] << keep << a[1];
}

void TstMediaProbe::streamTypeMap()
{
    QFETCH(uint, videoType);
    QFETCH(uint, audioType);
    QFETCH(uint, video);
    QFETCH(uint, audio);
    PSTS_SCAN_INFO scan;
    std::memset(&scan, 0, sizeof(scan));
    scan.byVideoType = quint8(videoType);
    scan.byAudioType = quint8(audioType);
    // Formats start at the keep value and the audio parameters at 9. The scan record has no
    // marker, so those parameters must still be 9 afterwards.
    MEDIA_PROBE_INFO info = Rec(0, 0xFFFF, 0xFFFF, 0, 9, 9, 9, 9);
    MapStreamTypes(&scan, &info);
    QCOMPARE(uint(info.wVideoFormat), video);
    QCOMPARE(uint(info.wAudioFormat), audio);
    QCOMPARE(Text(Rec(0, 0, 0, info.wFrameRate, info.byChannels, info.byBitsPerSample, info.dwSampleRate, info.dwBitRate)),
             Text(Rec(0, 0, 0, 0, 9, 9, 9, 9))); // no marker: audio parameters untouched
}

// ---- AVI ----

void TstMediaProbe::aviTry_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<uint>("bufSize");
    QTest::addColumn<uint>("result");
    QTest::addColumn<MEDIA_PROBE_INFO>("want");

    // Stands in the rows that fail: an AVI try that gives up, however far it got, leaves all
    // fields of the record alone.
    const MEDIA_PROBE_INFO untouched = Rec(0xEEEE, 0xEEEE, 0xEEEE, 0xEEEE, 0xEE, 0xEE, 0xEEEEEEEE, 0xEEEEEEEE);
    const QByteArray xvid = VideoStream("XVID", 1001, 30000);
    const QByteArray mp3 = AudioStream(0x55, 2, 8000, 16000, 16);
    QTest::newRow("XVID and MPEG audio") << Avi(xvid + mp3, 2) << 2 * kMiB << 0u
                                         << Rec(7, 3, 0x2000, 29, 2, 16, 8000, 16000);
    // The search for "RIFF" goes byte by byte from the start, so 77 extra bytes in front change
    // nothing.
    QTest::newRow("bytes before RIFF are skipped") << QByteArray(77, 'z') + Avi(xvid + mp3, 2) << 2 * kMiB << 0u
                                                   << Rec(7, 3, 0x2000, 29, 2, 16, 8000, 16000);
    QTest::newRow("buffer below 1 MiB") << Avi(xvid + mp3, 2) << kMiB - 1 << uint(-2) << untouched;
    QTest::newRow("1023 bytes") << Avi(xvid, 1).left(1023) << 2 * kMiB << kTryFail << untouched;
    QTest::newRow("wave file is no AVI")
        << Padded(Chunk("RIFF", QByteArray("WAVE") + Chunk("fmt ", QByteArray(16, 1))), 2000) << 2 * kMiB << uint(-2)
        << untouched;
    QTest::newRow("no RIFF at all") << QByteArray(4000, 'R') << 2 * kMiB << uint(-2) << untouched;
    // A RIFF header has 12 bytes: the tag, a size and the form type. This one ends after 10, so
    // the form type must not be read.
    QTest::newRow("RIFF whose header is cut by the end") << Padded(QByteArray(), 1100, 'q') + "RIFF" + Le32(10) + "AV"
                                                         << 2 * kMiB << uint(-2) << untouched;
    QTest::newRow("H264 handler, video only") << Avi(VideoStream("H264", 1, 25), 1) << 2 * kMiB << 0u
                                              << Rec(7, 0x100, 0, 25);
    // The codes are compared with their case, so "xvid" is not "XVID". An unknown codec still
    // leaves a recognised AVI with its frame rate.
    QTest::newRow("lower-case xvid is unknown") << Avi(VideoStream("xvid", 1, 25), 1) << 2 * kMiB << 0u
                                                << Rec(7, 0, 0, 25);
    // The frame rate is rate divided by scale. A scale of 0 cannot be divided by, so 25 is used in
    // its place.
    QTest::newRow("scale 0 gives 25 fps") << Avi(VideoStream("MJPG", 0, 12), 1) << 2 * kMiB << 0u << Rec(7, 4, 0, 25);
    // 999 / 1000 is cut to 0.
    QTest::newRow("rate below scale gives 0 fps") << Avi(VideoStream("avc1", 1000, 999), 1) << 2 * kMiB << 0u
                                                  << Rec(7, 0x100, 0, 0);
    // The quotient 4294967295 does not fit the 16-bit field. It is limited to 65535 and not cut to
    // its low bits.
    QTest::newRow("huge rate is held at 65535") << Avi(VideoStream("FMP4", 1, 0xFFFFFFFF), 1) << 2 * kMiB << 0u
                                                << Rec(7, 3, 0, 65535);
    QTest::newRow("format tag 1 is ADPCM") << Avi(AudioStream(1, 1, 8000, 4000, 4), 1) << 2 * kMiB << 0u
                                           << Rec(7, 0, 0x1000, 0, 1, 4, 8000, 4000);
    QTest::newRow("format tag 6 is A-law") << Avi(AudioStream(6, 1, 8000, 8000, 8), 1) << 2 * kMiB << 0u
                                           << Rec(7, 0, 0x7111, 0, 1, 8, 8000, 8000);
    // The second audio stream has an unknown tag. It overwrites the first one's code with 0 and
    // clears channels, bits and rates too, so no mixture of two streams is reported.
    QTest::newRow("format tag 0x11 clears the parameters")
        << Avi(AudioStream(0x55, 2, 8000, 16000, 16) + AudioStream(0x11, 1, 8000, 4055, 4), 2) << 2 * kMiB << 0u
        << Rec(7, 0, 0, 0);
    QTest::newRow("later stream of a kind wins")
        << Avi(VideoStream("DIVX", 1, 30) + VideoStream("S264", 1, 15) + AudioStream(7, 1, 8000, 8000, 8), 3)
        << 2 * kMiB << 0u << Rec(7, 0x100, 0x7110, 15, 1, 8, 8000, 8000);
    // Video and audio have been read before the text stream is met, and the whole try fails
    // nevertheless.
    QTest::newRow("text stream fails the try")
        << Avi(xvid + mp3 + List("strl", Strh("txts", "\0\0\0\0", 1, 1) + Chunk("strf", QByteArray(8, 0))), 3)
        << 2 * kMiB << uint(-2) << untouched;
    QTest::newRow("video format of 44 bytes fails") << Avi(VideoStream("XVID", 1, 25, 44), 1) << 2 * kMiB << uint(-2)
                                                    << untouched;
    QTest::newRow("audio format of 50 bytes is read") << Avi(AudioStream(0x50, 2, 44100, 24000, 16, 50), 1)
                                                      << 2 * kMiB << 0u << Rec(7, 0, 0x2000, 0, 2, 16, 44100, 24000);
    // Four bytes hold just the format tag and the channel count. Bits, sample rate and bit rate
    // come out as 0 and not as bytes of the next chunk.
    QTest::newRow("audio format of 4 bytes reads zeros beyond it")
        << Avi(AudioStream(7, 1, 8000, 8000, 8, 4), 1) << 2 * kMiB << 0u << Rec(7, 0, 0x7110, 0, 1, 0, 0, 0);
    {
        QByteArray big = Avi(xvid, 1);
        // The file header takes 12 bytes and the list's tag 4, so this replaces the list size. A
        // list of 1 MiB that starts behind them cannot end within the first megabyte, and the
        // result is -1, not -2.
        big.replace(12 + 4, 4, Le32(kMiB)); // the header list claims more than the first megabyte
        QTest::newRow("header list past the first megabyte") << big << 2 * kMiB << uint(-1) << untouched;
    }
    {
        QByteArray avi = Avi(xvid, 1);
        // After the 12-byte file header and the 12-byte list header come the main header's tag
        // and, 4 bytes on, its size. The expected size is 56.
        avi.replace(12 + 12 + 4, 4, Le32(52));
        QTest::newRow("main header of 52 bytes") << avi << 2 * kMiB << uint(-2) << untouched;
    }
    // The count asks for streams that are not there. The walk has to stop at the end of the list
    // and must not trust the number.
    QTest::newRow("stream count beyond the streams") << Avi(xvid, 0xFFFFFFFF) << 2 * kMiB << uint(-2) << untouched;
    QTest::newRow("no streams") << Avi(QByteArray(), 0) << 2 * kMiB << 0u << Rec(7, 0, 0, 0);
    // The offset adds up the file header 12, list header 12, main header chunk 64, stream list
    // header 12, stream header chunk 64 and the format chunk's tag 4. The format size there
    // becomes 5000 in a file of about 1030 bytes.
    QTest::newRow("audio format past the data")
        << Padded(Chunk("RIFF", QByteArray("AVI ") + List("hdrl", Avih(1) + AudioStream(1, 1, 8000, 4000, 4))), 1030)
               .replace(12 + 12 + 64 + 12 + 64 + 4, 4, Le32(5000))
        << 2 * kMiB << uint(-1) << untouched;
}

void TstMediaProbe::aviTry()
{
    QFETCH(QByteArray, bytes);
    QFETCH(uint, bufSize);
    QFETCH(uint, result);
    QFETCH(MEDIA_PROBE_INFO, want);
    MEDIA_PROBE_INFO info = Rec(0xEEEE, 0xEEEE, 0xEEEE, 0xEEEE, 0xEE, 0xEE, 0xEEEEEEEE, 0xEEEEEEEE);
    QCOMPARE(uint(RunTry(TRY_AVI, bytes, &info, bufSize)), result);
    QCOMPARE(Text(info), Text(want));
}

void TstMediaProbe::aviFourCCMap_data()
{
    QTest::addColumn<uint>("input");
    QTest::addColumn<uint>("code");
    // Packs four characters with the first in the lowest byte, the way a little-endian read of the
    // file gives them. Going through uchar keeps characters above 0x7F from turning negative.
    auto cc = [](const char* s) { return uint(uchar(s[0]) | uchar(s[1]) << 8 | uchar(s[2]) << 16 | uint(uchar(s[3])) << 24); };
    // Both cases of h264 and s264 are known, while the lower-case mjpg and divx give 0. An unknown
    // code gives 0 here, where the stream type mapping leaves the field alone.
    const struct
    {
        const char* name;
        uint code;
    } fourCCs[] = {{"MJPG", 4},     {"MP4V", 3},     {"XVID", 3},     {"DIVX", 3},     {"FMP4", 3},
                   {"h264", 0x100}, {"H264", 0x100}, {"s264", 0x100}, {"S264", 0x100}, {"avc1", 0x100},
                   {"mjpg", 0},     {"hev1", 0},     {"divx", 0}};
    for (const auto& f : fourCCs)
        QTest::newRow(f.name) << cc(f.name) << f.code;
    // The same function maps the audio format tags, small numbers that cannot collide with four
    // packed letters.
    QTest::newRow("tag 1") << 1u << 0x1000u;
    QTest::newRow("tag 6") << 6u << 0x7111u;
    QTest::newRow("tag 7") << 7u << 0x7110u;
    QTest::newRow("tag 0x50") << 0x50u << 0x2000u;
    QTest::newRow("tag 0x55") << 0x55u << 0x2000u;
    QTest::newRow("tag 0x11") << 0x11u << 0u;
    QTest::newRow("tag 0") << 0u << 0u;
}

void TstMediaProbe::aviFourCCMap()
{
    QFETCH(uint, input);
    QFETCH(uint, code);
    QCOMPARE(uint(MapAviFourCC(input)), code);
}

// ---- the real test recordings ----

void TstMediaProbe::realRecordings_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<uint>("result");
    QTest::addColumn<MEDIA_PROBE_INFO>("want");

    // The codes repeat those of the built files above, checked here on complete recordings. Where
    // a codec has no code, the container is still named and the result stays 0.
    QTest::newRow("h264 aac mp4") << "h264_aac_ct.mp4" << 0u << Rec(5, 0x100, 0x2001);
    QTest::newRow("h264 aac mp4, index first") << "h264_aac_ct_faststart.mp4" << 0u << Rec(5, 0x100, 0x2001);
    QTest::newRow("non-ASCII name") << QString::fromUtf8("中文录像.mp4") << 0u << Rec(5, 0x100, 0x2001);
    QTest::newRow("h264 without sound") << "h264_noaudio.mp4" << 0u << Rec(5, 0x100, 0);
    QTest::newRow("h264 gop 50") << "h264_gop50.mp4" << 0u << Rec(5, 0x100, 0);
    QTest::newRow("h265 aac mp4: hvc1 has no code") << "h265_aac_ct.mp4" << 0u << Rec(5, 0, 0x2001);
    QTest::newRow("encrypted mp4: encv and enca have no code") << "h264_aac_cenc.mp4" << 0u << Rec(5, 0, 0);
    QTest::newRow("watermarked mp4") << "h264_watermark.mp4" << 0u << Rec(5, 0x100, 0);
    QTest::newRow("G.711 A-law mov") << "g711_part1.mov" << 0u << Rec(5, 0x100, 0x7111);
    QTest::newRow("h264 aac ts") << "h264_aac.ts" << 0u << Rec(3, 0x100, 0x2001);
    QTest::newRow("h265 ts: type 0x24 has no code") << "h265.ts" << 0u << Rec(3, 0, 0);
    QTest::newRow("h264 G.711 u-law avi") << "h264_ulaw.avi" << 0u << Rec(7, 0x100, 0x7110, 25, 1, 8, 8000, 8000);
    // The ffmpeg "mpeg" muxer writes MPEG-1 packs and no stream map: not named PS.
    QTest::newRow("MPEG-1 system stream") << "h264_mp2.mpg" << 1u << Rec(1, 0, 0);
    QTest::newRow("MPEG-2 program stream with a map") << "h264_mp2_psm.mpg" << 0u << Rec(2, 0x100, 0x2000);
    // The media data is cut but the moov can still be read, which is all the MP4 try needs. In the
    // next row the moov is lost, and the file ends as unrecognised with the block scan's system
    // code 1.
    QTest::newRow("truncated, index intact") << "truncated.mp4" << 0u << Rec(5, 0x100, 0x2001);
    QTest::newRow("truncated before the index") << "truncated_nomoov.mp4" << 1u << Rec(1, 0, 0);
    QTest::newRow("corrupted media data") << "corrupted.mp4" << 0u << Rec(5, 0x100, 0x2001);
    QTest::newRow("random bytes") << "garbage.mp4" << 1u << Rec(1, 0, 0);
    QTest::newRow("text file") << "notmedia.txt" << 1u << Rec(1, 0, 0);
}

void TstMediaProbe::realRecordings()
{
    QFETCH(QString, name);
    QFETCH(uint, result);
    QFETCH(MEDIA_PROBE_INFO, want);
    const QString dir = qEnvironmentVariable("ZEN_FIXTURES");
    // A missing variable fails the test and does not skip it, so a run without the recordings
    // cannot pass unnoticed.
    QVERIFY2(!dir.isEmpty(), "ZEN_FIXTURES is not set");
    const QString path = QDir(dir).filePath(name);
    QVERIFY2(QFile::exists(path), qPrintable(path));
    MEDIA_PROBE_INFO info = Rec(0xAAAA, 0xBBBB, 0xCCCC);
    // encodeName turns the path into the bytes the file system uses, which the row with the
    // non-ASCII name depends on.
    QCOMPARE(ProbeMediaHeader(QFile::encodeName(path).constData(), &info, m_buf.data(), 2 * kMiB), result);
    QCOMPARE(Text(info), Text(want));
}

// Runs with a core application and no GUI, so this test needs no display.
QTEST_GUILESS_MAIN(TstMediaProbe)
#include "tst_mediaprobe.moc"
