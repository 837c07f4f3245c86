// The stream byte format shared by Netvora (writer) and Dravix's stream mode (reader): what
// goes in comes out, and anything not exactly a valid header or packet is refused.
#include "NetvoraStream.h"

#include <QtTest>

using namespace NetvoraStream;

namespace {

// One video and one audio stream, with the fields that differ between the kinds filled in. Other
// tests hard-code numbers taken from here: 11 and 2 bytes of extra data, 1920, 27 and 90000.
// Changing a value means changing the sizes, offsets and refusal rows that rest on it.
StreamHeader SampleHeader()
{
    StreamHeader head;
    StreamInfo v;
    v.nMediaType = NVS_MEDIA_VIDEO;
    v.nCodecId = 27;
    v.nWidth = 1920;
    v.nHeight = 1080;
    v.nTimeBaseNum = 1;
    v.nTimeBaseDen = 90000;
    v.vecExtraData = {0, 0, 0, 1, 0x67, 0x42, 0, 0, 0, 1, 0x68};
    StreamInfo a;
    a.nMediaType = NVS_MEDIA_AUDIO;
    a.nCodecId = 86018;
    a.nSampleRate = 44100;
    a.nChannels = 2;
    a.nTimeBaseNum = 1;
    a.nTimeBaseDen = 44100;
    a.nBitsPerCodedSample = 16;
    a.nBlockAlign = 4;
    a.vecExtraData = {0x12, 0x10};
    head.vecStreams = {v, a};
    return head;
}

// Overwrites four bytes, lowest first, whatever the byte order of the machine: 0x00020001 becomes
// 01 00 02 00. There is no bounds check, so off + 4 must not exceed the size of v.
void Put32At(std::vector<uint8_t>& v, size_t off, uint32_t x)
{
    for (int i = 0; i < 4; ++i) {
        v[off + size_t(i)] = uint8_t(x >> (8 * i));
    }
}

} // namespace

// QtTest runs each private slot as a test and calls the slot of the same name ending in _data
// first to fill its rows. The column names given there must match the QFETCH names in the test.
class TstNetvoraStream : public QObject
{
    Q_OBJECT

private slots:
    void headerRoundTrip();
    void headerLayout();
    void headerRefused_data();
    void headerRefused();
    void headerTruncatedAnywhere();
    void writerRefuses();
    void packetRoundTrip_data();
    void packetRoundTrip();
    void packetRefused_data();
    void packetRefused();
};

void TstNetvoraStream::headerRoundTrip()
{
    const StreamHeader in = SampleHeader();
    std::vector<uint8_t> bytes;
    QVERIFY(WriteHeader(in, bytes));
    // 8 fixed bytes, two records of 44 and 13 bytes of extra data make 109.
    QCOMPARE(bytes.size(), NVS_HEADER_FIXED_SIZE + 2 * NVS_STREAM_RECORD_SIZE + 11 + 2);
    StreamHeader out;
    QVERIFY(ParseHeader(bytes.data(), bytes.size(), out));
    QCOMPARE(out.nVersion, NVS_VERSION);
    QCOMPARE(out.vecStreams.size(), size_t(2));
    for (size_t i = 0; i < 2; ++i) {
        const StreamInfo& a = in.vecStreams[i];
        const StreamInfo& b = out.vecStreams[i];
        QCOMPARE(b.nMediaType, a.nMediaType);
        QCOMPARE(b.nCodecId, a.nCodecId);
        QCOMPARE(b.nWidth, a.nWidth);
        QCOMPARE(b.nHeight, a.nHeight);
        QCOMPARE(b.nSampleRate, a.nSampleRate);
        QCOMPARE(b.nChannels, a.nChannels);
        QCOMPARE(b.nTimeBaseNum, a.nTimeBaseNum);
        QCOMPARE(b.nTimeBaseDen, a.nTimeBaseDen);
        QCOMPARE(b.nBitsPerCodedSample, a.nBitsPerCodedSample);
        QCOMPARE(b.nBlockAlign, a.nBlockAlign);
        QVERIFY(b.vecExtraData == a.vecExtraData);
    }
}

void TstNetvoraStream::headerLayout()
{
    // The documented byte positions, little-endian, independent of this machine's struct layout.
    std::vector<uint8_t> bytes;
    QVERIFY(WriteHeader(SampleHeader(), bytes));
    QCOMPARE(QByteArray(reinterpret_cast<const char*>(bytes.data()), 4), QByteArray("NVSH"));
    QCOMPARE(int(bytes[4]), 1);
    QCOMPARE(int(bytes[6]), 2);
    QCOMPARE(int(bytes[8]), int(NVS_MEDIA_VIDEO));
    QCOMPARE(int(bytes[8 + 4]), 27);
    // 1920 is 0x0780, so the low byte 0x80 comes first and 0x07 second.
    QCOMPARE(int(bytes[8 + 8]) | (int(bytes[8 + 9]) << 8), 1920);
    QCOMPARE(int(bytes[8 + 28]) | (int(bytes[8 + 29]) << 8) | (int(bytes[8 + 30]) << 16), 90000);
    QCOMPARE(int(bytes[8 + 40]), 11);
    // Extra data directly follows its own record, ahead of the next stream's record. It starts at
    // 8 + 44 = 52, and its fifth byte is the 0x67 of the sample.
    QCOMPARE(int(bytes[8 + 44 + 4]), 0x67);
}

void TstNetvoraStream::headerRefused_data()
{
    QTest::addColumn<int>("offset");     // where to write
    QTest::addColumn<uint>("value");     // 32-bit little-endian value written there
    QTest::addColumn<int>("resize");     // new length, -1 keeps it
    // Start of the first stream's record; the offsets added to it below are fields within that
    // record.
    const int s0 = int(NVS_HEADER_FIXED_SIZE);
    QTest::newRow("wrong magic")          << 0 << uint(0x48535658) << -1;
    QTest::newRow("later version")        << 4 << uint(0x00020002) << -1;   // version 2, 2 streams
    QTest::newRow("no streams")           << 4 << uint(0x00000001) << -1;
    QTest::newRow("too many streams")     << 4 << uint(0x00110001) << -1;
    QTest::newRow("media type 3")         << s0 << uint(3) << -1;
    QTest::newRow("time base num 0")      << s0 + 24 << uint(0) << -1;
    QTest::newRow("time base den < 0")    << s0 + 28 << uint(0xffffffff) << -1;
    QTest::newRow("negative width")       << s0 + 8 << uint(0x80000000) << -1;
    // The sample holds 11 bytes here. Claiming 12 moves the start of the second record one byte
    // on, and claiming 10 moves it one byte back, so the rest no longer adds up.
    QTest::newRow("extra data too long")  << s0 + 40 << uint(12) << -1;
    // Close to the 32-bit limit: added to the data's offset of 52 in 32 bits, it would wrap to 36
    // and look as if it fitted.
    QTest::newRow("extra data huge")      << s0 + 40 << uint(0xfffffff0) << -1;
    QTest::newRow("extra data too short") << s0 + 40 << uint(10) << -1;
    // Writes the magic "NVSH" that is already there, so the extra byte (110 instead of 109) is the
    // only thing wrong.
    QTest::newRow("trailing byte")        << 0 << uint(0x4853564e) << 8 + 88 + 13 + 1;
}

void TstNetvoraStream::headerRefused()
{
    QFETCH(int, offset);
    QFETCH(uint, value);
    QFETCH(int, resize);
    std::vector<uint8_t> bytes;
    QVERIFY(WriteHeader(SampleHeader(), bytes));
    if (resize >= 0) {
        // Growing comes before the patch and fills with zeros.
        bytes.resize(size_t(resize), 0);
    }
    Put32At(bytes, size_t(offset), value);
    StreamHeader out;
    QVERIFY(!ParseHeader(bytes.data(), bytes.size(), out));
    // A header can fail at its second stream, after the first was read; not even that first one
    // may be handed out.
    QVERIFY(out.vecStreams.empty());
}

void TstNetvoraStream::headerTruncatedAnywhere()
{
    std::vector<uint8_t> bytes;
    QVERIFY(WriteHeader(SampleHeader(), bytes));
    StreamHeader out;
    // Starts at 0 bytes and stops one short of the full length, so each cut is tried: inside the
    // fixed part, a record or the extra data.
    for (size_t n = 0; n < bytes.size(); ++n) {
        QVERIFY2(!ParseHeader(bytes.data(), n, out), qPrintable(QString("accepted %1 bytes").arg(n)));
    }
    QVERIFY(!ParseHeader(nullptr, bytes.size(), out));
    // The same object is used after all the refusals, and the complete bytes must still parse,
    // which shows that the length alone caused them.
    QVERIFY(ParseHeader(bytes.data(), bytes.size(), out));
}

void TstNetvoraStream::writerRefuses()
{
    // Filled beforehand so that the check below proves a refusal empties the output.
    std::vector<uint8_t> bytes{1, 2, 3};
    StreamHeader none;
    QVERIFY(!WriteHeader(none, bytes));
    QVERIFY(bytes.empty());
    StreamHeader bad = SampleHeader();
    bad.vecStreams[0].nTimeBaseDen = 0;
    QVERIFY(!WriteHeader(bad, bytes));
    StreamHeader many;
    many.vecStreams.resize(size_t(NVS_MAX_STREAMS) + 1, SampleHeader().vecStreams[0]);
    QVERIFY(!WriteHeader(many, bytes));
    // A length without a buffer and a buffer without a length are both refused: a packet has to
    // carry at least one byte.
    QVERIFY(!WritePacket(0, 0, 0, 0, 0, nullptr, 1, bytes));
    const uint8_t b = 0;
    QVERIFY(!WritePacket(0, 0, 0, 0, 0, &b, 0, bytes));
}

void TstNetvoraStream::packetRoundTrip_data()
{
    QTest::addColumn<int>("stream");
    QTest::addColumn<bool>("key");
    QTest::addColumn<qint64>("pts");
    QTest::addColumn<qint64>("dts");
    QTest::addColumn<int>("size");
    QTest::newRow("video key")       << 0 << true << qint64(90000) << qint64(86400) << 5000;
    QTest::newRow("no timestamps")   << 0 << false << qint64(NVS_NO_TS) << qint64(NVS_NO_TS) << 1;
    QTest::newRow("audio negative")  << 1 << false << qint64(-1024) << qint64(-2048) << 300;
    // Timestamps beyond 32 bits and a payload beyond 65535 bytes show up any field that is written
    // too narrow.
    QTest::newRow("large timestamp") << 1 << true << qint64(0x123456789abcLL) << qint64(0x123456789abbLL) << 70000;
}

void TstNetvoraStream::packetRoundTrip()
{
    QFETCH(int, stream);
    QFETCH(bool, key);
    QFETCH(qint64, pts);
    QFETCH(qint64, dts);
    QFETCH(int, size);
    std::vector<uint8_t> payload(static_cast<size_t>(size));
    for (size_t i = 0; i < payload.size(); ++i) {
        // Runs 3, 10, 17 and so on, repeating only after 256 bytes, so shifted or swapped payload
        // bytes fail the comparison.
        payload[i] = uint8_t(i * 7 + 3);
    }
    std::vector<uint8_t> bytes;
    QVERIFY(WritePacket(uint8_t(stream), key ? NVS_FLAG_KEY : 0, pts, dts, 1797888669604865LL, payload.data(),
                        payload.size(), bytes));
    QCOMPARE(bytes.size(), NVS_PACKET_FIXED_SIZE + payload.size());
    PacketView v;
    // The last argument is the number of streams: with 2, stream numbers 0 and 1 are accepted.
    QVERIFY(ParsePacket(bytes.data(), bytes.size(), v, 2));
    QCOMPARE(int(v.nStream), stream);
    QCOMPARE(v.IsKey(), key);
    QCOMPARE(qint64(v.llPts), pts);
    QCOMPARE(qint64(v.llDts), dts);
    QCOMPARE(qint64(v.llRecvTimeUs), qint64(1797888669604865LL));
    QCOMPARE(v.nPayloadLen, uint32_t(size));
    // The view points into bytes, so that buffer must outlive it and stay unchanged.
    QCOMPARE(v.pPayload, bytes.data() + NVS_PACKET_FIXED_SIZE);   // no copy
    QVERIFY(memcmp(v.pPayload, payload.data(), payload.size()) == 0);
}

void TstNetvoraStream::packetRefused_data()
{
    QTest::addColumn<int>("offset");
    QTest::addColumn<uint>("value");
    QTest::addColumn<int>("length");   // length handed to the parser, -1 the whole packet
    QTest::newRow("wrong magic")       << 0 << uint(0x48535658) << -1;
    QTest::newRow("a header")          << 0 << uint(0x4853564e) << -1;
    QTest::newRow("later version")     << 4 << uint(0x00000002) << -1;   // also stream 0, flags 0
    QTest::newRow("stream beyond")     << 4 << uint(0x00020001) << -1;   // stream 2 of 2
    // The length field must match the 100 payload bytes exactly; one more or one less is refused.
    QTest::newRow("length too long")   << 32 << uint(101) << -1;
    QTest::newRow("length too short")  << 32 << uint(99) << -1;
    QTest::newRow("length zero")       << 32 << uint(0) << -1;
    // Adding the 36 fixed bytes in 32 bits would wrap this to 35, below the real size of 136.
    QTest::newRow("length huge")       << 32 << uint(0xffffffff) << -1;
    // The patch leaves the magic valid, so only the length is at fault: 135 is one byte short of
    // 36 + 100, and 35 in the next row is one short of the fixed part.
    QTest::newRow("truncated payload") << 0 << uint(0x5053564e) << 135;
    QTest::newRow("truncated fixed")   << 0 << uint(0x5053564e) << 35;
    QTest::newRow("empty")             << 0 << uint(0x5053564e) << 0;
}

void TstNetvoraStream::packetRefused()
{
    QFETCH(int, offset);
    QFETCH(uint, value);
    QFETCH(int, length);
    std::vector<uint8_t> payload(100, 0xab);
    std::vector<uint8_t> bytes;
    QVERIFY(WritePacket(1, NVS_FLAG_KEY, 1, 1, 1, payload.data(), payload.size(), bytes));
    Put32At(bytes, size_t(offset), value);
    PacketView v;
    QVERIFY(!ParsePacket(bytes.data(), length < 0 ? bytes.size() : size_t(length), v, 2));
    // A refused packet leaves no payload pointer that a caller could follow by mistake.
    QVERIFY(v.pPayload == nullptr);
}

QTEST_GUILESS_MAIN(TstNetvoraStream)
#include "tst_netvorastream.moc"
