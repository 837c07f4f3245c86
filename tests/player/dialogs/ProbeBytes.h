// Builders of small recordings, byte by byte, for the media header probe's tests and the fuzz
// target's seed corpus. Each builds only what the probe reads; the rest is filler.
#pragma once

#include <QByteArray>
#include <QList>
#include <QPair>

namespace ProbeBytes {

// Builds recordings from the inside out: small functions return finished boxes, blocks, sections
// or chunks, and outer ones wrap them, taking length fields from the bytes they receive. The Be
// helpers serve MP4 and the MPEG streams, the Le helpers the maker's stream and AVI. Nothing is
// shared between calls, so pieces can be joined freely with +. Some optional parameters replace a
// true count or length, which lets a caller build a header that contradicts its content.
inline QByteArray Be16(quint32 v) { QByteArray b(2, 0); b[0] = char(v >> 8); b[1] = char(v); return b; }
inline QByteArray Be32(quint32 v)
{
    QByteArray b(4, 0);
    for (int i = 0; i < 4; ++i)
        b[i] = char(v >> (24 - 8 * i));
    return b;
}
inline QByteArray Be64(quint64 v) { return Be32(quint32(v >> 32)) + Be32(quint32(v)); }
inline QByteArray Le16(quint32 v) { QByteArray b(2, 0); b[0] = char(v); b[1] = char(v >> 8); return b; }
inline QByteArray Le32(quint32 v)
{
    QByteArray b(4, 0);
    for (int i = 0; i < 4; ++i)
        b[i] = char(v >> (8 * i));
    return b;
}
inline QByteArray Le64(quint64 v) { return Le32(quint32(v)) + Le32(quint32(v >> 32)); }
// Never shortens: data already longer than nSize comes back unchanged, so callers needing an exact
// size add left().
inline QByteArray Padded(QByteArray b, int nSize, char fill = 0)
{
    if (b.size() < nSize)
        b.append(QByteArray(nSize - b.size(), fill));
    return b;
}

// ---- MP4 ----
inline QByteArray Box(const char* type, const QByteArray& body) { return Be32(quint32(8 + body.size())) + type + body; }
inline QByteArray Box64(const char* type, const QByteArray& body)
{
    // A 32-bit size of 1 says that the real size follows the type as 64 bits. The 16 covers size,
    // type and long size, so a 100-byte body gives 116.
    return Be32(1) + type + Be64(quint64(16 + body.size())) + body;
}
// A sample description with nEntries entries of the given type.
inline QByteArray Stsd(const char* entry, int nEntries = 1)
{
    QByteArray body = Be32(0) + Be32(quint32(nEntries));
    for (int i = 0; i < nEntries; ++i)
        body += Box(entry, QByteArray(8, '\0'));
    return Box("stsd", body);
}
// Takes a finished stsd so that a caller can pass one with several entries. The other boxes are
// zero-filled siblings that a reader must step over by their sizes to get down to stsd.
inline QByteArray TrakOf(const QByteArray& stsd)
{
    const QByteArray stbl = Box("stbl", stsd + Box("stts", QByteArray(8, '\0')));
    const QByteArray minf = Box("minf", Box("vmhd", QByteArray(12, '\0')) + stbl);
    const QByteArray mdia = Box("mdia", Box("mdhd", QByteArray(24, '\0')) + Box("hdlr", QByteArray(24, '\0')) + minf);
    return Box("trak", Box("tkhd", QByteArray(84, '\0')) + mdia);
}
inline QByteArray Trak(const char* entry) { return TrakOf(Stsd(entry)); }
inline QByteArray Moov(const QByteArray& traks) { return Box("moov", Box("mvhd", QByteArray(100, '\0')) + traks); }
inline QByteArray Ftyp() { return Box("ftyp", QByteArray("isom") + Be32(0x200) + "isomiso2avc1mp41"); }
// File type, media data of nMdat body bytes, then the movie box.
inline QByteArray Mp4(const QByteArray& traks, int nMdat = 64)
{
    // Ftyp takes 32 bytes and the default mdat 72, so moov starts at offset 104; a larger nMdat
    // moves it further back.
    return Ftyp() + Box("mdat", QByteArray(nMdat, '\x11')) + Moov(traks);
}

// ---- the maker's stream ----
inline QByteArray QenBlock(quint32 type, const QByteArray& payload, quint32 lenField = 0xFFFFFFFF)
{
    // The header is 20 bytes: type, 14 zeros, length. 0xFFFFFFFF means "use the payload's size",
    // so that value itself can only be written for a payload of that size.
    return Le16(type) + QByteArray(14, '\0') + Le32(lenField == 0xFFFFFFFF ? quint32(payload.size()) : lenField) +
           payload;
}
inline QByteArray QenGroup(quint32 kind, const QList<QByteArray>& blocks, quint32 w = 352, quint32 h = 288,
                           quint32 groupType = 0x1001, qint64 countField = -1)
{
    // The count is stored with 0x1000 added: two blocks give 0x1002. A countField of zero or more
    // is written as it is, without the addition; its 64-bit type leaves -1 free as the mark for
    // "not given".
    const quint32 count = countField < 0 ? 0x1000 + quint32(blocks.size()) : quint32(countField);
    QByteArray g = Le32(1) + QByteArray(8, '\0') + Le32(kind) + Le32(count) + Le16(w) + Le16(h) + Le32(groupType) +
                   QByteArray(20, '\0');
    for (const QByteArray& b : blocks)
        g += b;
    return g;
}
inline QByteArray QenVideoGroup(const QByteArray& frameStart, quint32 w = 352, quint32 h = 288)
{
    return QenGroup(0x1000, {QenBlock(0x1003, Padded(frameStart, 200, '\x55'))}, w, h);
}
inline QByteArray QenAudioGroup(int nFrameLen, int nFrames = 2)
{
    QList<QByteArray> blocks;
    for (int i = 0; i < nFrames; ++i)
        blocks << QenBlock(0x1001, QByteArray(nFrameLen, '\x22'));
    return QenGroup(0x1000 + 1, blocks, 0, 0);
}

// ---- program stream ----
inline QByteArray Pack(bool bMpeg2 = true)
{
    // The two forms differ in length, 14 bytes against 12, so whatever follows the pack shifts
    // with bMpeg2.
    QByteArray p = QByteArray::fromHex("000001BA");
    if (bMpeg2)
        p += QByteArray::fromHex("440004000401018BB3F8"); // '01' marker, stuffing 0
    else
        p += QByteArray::fromHex("2100010001800001"); // the MPEG-1 form, 12 bytes
    return p;
}
inline QByteArray SystemHeader(quint8 byte11 = 0xFF)
{
    QByteArray h = QByteArray::fromHex("000001BB") + Be16(6) + QByteArray::fromHex("8000010000");
    // The last of the six bytes counted by the length field, at offset 11 from the start code.
    h += char(byte11);
    return h;
}
inline QByteArray Descriptor(quint8 tag, const QByteArray& body) { return QByteArray(1, char(tag)) + char(body.size()) + body; }
// The maker's marker (tag 0x40) and audio descriptor (tag 0x43).
inline QByteArray MarkerDescriptor() { return Descriptor(0x40, Padded("QN", 14)); }
inline QByteArray AudioDescriptor(bool bStereo, quint32 rate, quint32 bitRate)
{
    // Each rate is spread over three bytes: its upper 16 bits in two, its low 6 bits at the top of
    // the third. 8000 is 125 * 64 + 0, giving 00 7D 00; a bit rate of 1 gives 00 00 04.
    QByteArray b(8, '\0');
    b[2] = char(bStereo ? 1 : 0);
    b[3] = char((rate / 64) >> 8);
    b[4] = char(rate / 64);
    b[5] = char((rate % 64) << 2);
    b[6] = char((bitRate / 64) >> 8);
    b[7] = char(bitRate / 64);
    b += char((bitRate % 64) << 2);
    b += char(0);
    return Descriptor(0x43, b);
}
using Entry = QPair<quint8, QByteArray>; // stream type and its descriptors
inline QByteArray Psm(const QList<Entry>& entries, const QByteArray& progDesc = QByteArray(), int nLengthField = -1)
{
    QByteArray es;
    // Every entry gets stream id 0xE0, audio included, so only the stream type tells them apart.
    for (const Entry& e : entries)
        es += QByteArray(1, char(e.first)) + char(0xE0) + Be16(quint32(e.second.size())) + e.second;
    // The closing four bytes stand in the checksum's place but are a constant, not computed. They
    // count in the length: one entry without descriptors gives 14.
    QByteArray body = QByteArray::fromHex("8001") + Be16(quint32(progDesc.size())) + progDesc + Be16(quint32(es.size())) +
                      es + Be32(0x12345678);
    return QByteArray::fromHex("000001BC") + Be16(nLengthField < 0 ? quint32(body.size()) : quint32(nLengthField)) + body;
}
inline QByteArray Pes(quint8 id, int nPayload)
{
    return QByteArray::fromHex("000001") + char(id) + Be16(quint32(nPayload)) + QByteArray(nPayload, '\x33');
}
// Pack, system header, stream map, some packets; at least 2 KiB.
inline QByteArray ProgramStream(const QList<Entry>& entries, const QByteArray& progDesc = QByteArray())
{
    QByteArray ps = Pack() + SystemHeader() + Psm(entries, progDesc);
    // Adds whole steps of 420 bytes, a 14-byte pack and a 406-byte packet, so the stream ends on a
    // packet boundary somewhat past 2048.
    while (ps.size() < 2048)
        ps += Pack() + Pes(0xE0, 400);
    return ps;
}

// ---- transport stream ----
inline QByteArray TsPacket(quint32 pid, bool bStart, const QByteArray& payload, int nAdaptation = -1)
{
    QByteArray p(4, '\0');
    p[0] = 0x47;
    // The 13-bit PID is split 5 and 8: 0x100 gives 01 00, and the start flag turns the first byte
    // into 41.
    p[1] = char((bStart ? 0x40 : 0) | ((pid >> 8) & 0x1F));
    p[2] = char(pid);
    if (nAdaptation < 0) {
        p[3] = 0x10;
    } else {
        p[3] = 0x30;
        p += char(nAdaptation);
        // The length byte keeps the value given, even one too large for the packet, while the
        // filler stops at 183: 4 + 1 + 183 = 188.
        p += QByteArray(qMin(nAdaptation, 183), '\xFF');
    }
    p += payload;
    // A payload too long for the packet is cut, not continued in a second one, so a table has to
    // fit into 184 bytes when there is no adaptation field.
    return Padded(p, 188, '\xFF').left(188);
}
inline QByteArray Section(quint8 tableId, quint32 idField, quint8 secNum, quint8 lastNum, const QByteArray& rest)
{
    // Counts what follows the length field: five bytes of id, version and section numbers, the
    // rest, and four in the checksum's place. One PAT program adds 4, giving 13.
    const quint32 len = quint32(5 + rest.size() + 4);
    QByteArray s(1, char(tableId));
    s += char(0xB0 | ((len >> 8) & 0x0F));
    s += char(len);
    s += Be16(idField) + char(0xC1) + char(secNum) + char(lastNum) + rest + Be32(0xCAFEF00D);
    return s;
}
inline QByteArray Pat(const QList<QPair<quint16, quint16>>& programs)
{
    QByteArray rest;
    for (const auto& p : programs)
        rest += Be16(p.first) + Be16(0xE000 | p.second);
    // The leading zero is the pointer field: the section begins with the next byte.
    return QByteArray(1, '\0') + Section(0x00, 1, 0, 0, rest);
}
inline QByteArray Pmt(quint16 program, const QList<Entry>& entries, const QByteArray& progDesc = QByteArray(),
                      quint8 secNum = 0, quint8 lastNum = 0)
{
    QByteArray rest = Be16(0xE100) + Be16(0xF000 | quint32(progDesc.size())) + progDesc;
    // Streams are numbered 0x101, 0x102 and so on in list order, starting just above the PID that
    // TransportStream gives the PMT itself.
    quint16 pid = 0x101;
    for (const Entry& e : entries)
        rest += QByteArray(1, char(e.first)) + Be16(0xE000 | pid++) + Be16(0xF000 | quint32(e.second.size())) + e.second;
    return QByteArray(1, '\0') + Section(0x02, program, secNum, lastNum, rest);
}
inline QByteArray NullPackets(int n)
{
    QByteArray b;
    for (int i = 0; i < n; ++i)
        b += TsPacket(0x1FFF, false, QByteArray());
    return b;
}
// PAT for program 1 on PID 0x100, its PMT, then null packets; 12 packets.
inline QByteArray TransportStream(const QList<Entry>& entries, const QByteArray& progDesc = QByteArray())
{
    return NullPackets(1) + TsPacket(0, true, Pat({{1, 0x100}})) + TsPacket(0x100, true, Pmt(1, entries, progDesc)) +
           NullPackets(9);
}

// ---- AVI ----
inline QByteArray Chunk(const char* id, const QByteArray& body) { return QByteArray(id, 4) + Le32(quint32(body.size())) + body; }
inline QByteArray List(const char* type, const QByteArray& body) { return Chunk("LIST", QByteArray(type, 4) + body); }
inline QByteArray Avih(quint32 streams)
{
    QByteArray b(56, '\0');
    // The stream count sits at offset 24 and comes from the caller, so it need not match the
    // number of strl lists.
    b.replace(24, 4, Le32(streams));
    return Chunk("avih", b);
}
inline QByteArray Strh(const char* type, const char* handler, quint32 scale, quint32 rate)
{
    // Scale lands at offset 20 and rate at 24. Their quotient is the frame rate: 30000 / 1001 is
    // about 29.97.
    QByteArray b = QByteArray(type, 4) + QByteArray(handler, 4) + QByteArray(12, '\0') + Le32(scale) + Le32(rate);
    return Chunk("strh", Padded(b, 56));
}
inline QByteArray VideoStream(const char* handler, quint32 scale, quint32 rate, int nFormat = 40)
{
    return List("strl", Strh("vids", handler, scale, rate) + Chunk("strf", QByteArray(nFormat, '\0')));
}
inline QByteArray AudioStream(quint32 tag, quint32 ch, quint32 rate, quint32 avg, quint32 bits, int nFormat = 18)
{
    QByteArray f = Le16(tag) + Le16(ch) + Le32(rate) + Le32(avg) + Le16(ch * bits / 8) + Le16(bits);
    // The fields take 16 bytes, so the default 18 leaves two filler bytes, while an nFormat below
    // 16 cuts fields off.
    f = Padded(f, nFormat, '\x7E').left(nFormat);
    return List("strl", Strh("auds", "\0\0\0\0", 1, rate) + Chunk("strf", f));
}
// RIFF AVI with the given stream lists (nStreams in the main header), padded to 2 KiB.
inline QByteArray Avi(const QByteArray& streams, quint32 nStreams)
{
    const QByteArray hdrl = List("hdrl", Avih(nStreams) + streams);
    QByteArray body = QByteArray("AVI ") + hdrl + List("movi", Chunk("00dc", QByteArray(64, '\0')));
    // The filler brings a short body to 2048 bytes before the JUNK and RIFF headers add 8 each,
    // 2064 in all. A longer body still gets 8 bytes of junk.
    body += Chunk("JUNK", QByteArray(qMax(8, 2048 - body.size()), '\0'));
    return Chunk("RIFF", body);
}

} // namespace ProbeBytes
