// Builders of small MP4 files, byte by byte, for the analyser's tests and its fuzz target's seeds:
// a movie box with one video track whose tables (times, sizes, chunks, edit list) the caller sets.
#pragma once

#include <QByteArray>
#include <QList>

namespace Mp4Bytes {

inline QByteArray Be16(quint32 v)
{
    QByteArray b(2, 0);
    b[0] = char(v >> 8);
    b[1] = char(v);
    return b;
}
inline QByteArray Be32(quint32 v)
{
    QByteArray b(4, 0);
    for (int i = 0; i < 4; ++i) {
        b[i] = char(v >> (24 - 8 * i));
    }
    return b;
}
inline QByteArray Be64(quint64 v) { return Be32(quint32(v >> 32)) + Be32(quint32(v)); }

inline QByteArray Box(const char* type, const QByteArray& body) { return Be32(quint32(8 + body.size())) + type + body; }
inline QByteArray FullBox(const char* type, const QByteArray& body) { return Box(type, Be32(0) + body); }

// Seconds from 1904 to 1970, as the movie header counts.
constexpr quint32 kMacEpoch = 2082844800u;

struct Edit
{
    qint32 nMediaTime = 0;  // -1: an empty edit
    quint32 nSegment = 0;   // in the movie's time scale (1000)
    quint32 nRate = 0x00010000u;
};

// One video track of nFrames pictures, nDelta apart in a 12800 time scale, each nSize bytes in one
// chunk at nChunkOffset; composition offsets given per picture (empty: none).
struct Track
{
    quint32 nFrames = 25;
    quint32 nDelta = 512;
    quint32 nSize = 100;
    quint32 nChunkOffset = 48;
    QList<qint32> ctts;
    QList<Edit> edits;
    // Raw tables in place of the built ones, for crafted files (empty: built from the above).
    QByteArray stts, stsc, stsz, stco;
    QByteArray sampleEntry;
};

inline QByteArray SampleEntry(const char* type, quint16 nWidth, quint16 nHeight)
{
    return Box(type, QByteArray(6, '\0') + Be16(1) + QByteArray(16, '\0') + Be16(nWidth) + Be16(nHeight) +
                         QByteArray(50, '\0'));
}

inline QByteArray Stbl(const Track& t)
{
    const QByteArray entry = t.sampleEntry.isEmpty() ? SampleEntry("avc1", 320, 240) : t.sampleEntry;
    QByteArray stbl = FullBox("stsd", Be32(1) + entry);
    stbl += t.stts.isEmpty() ? FullBox("stts", Be32(1) + Be32(t.nFrames) + Be32(t.nDelta)) : t.stts;
    if (!t.ctts.isEmpty()) {
        QByteArray body = Be32(quint32(t.ctts.size()));
        for (qint32 n : t.ctts) {
            body += Be32(1) + Be32(quint32(n));
        }
        stbl += FullBox("ctts", body);
    }
    stbl += t.stsc.isEmpty() ? FullBox("stsc", Be32(1) + Be32(1) + Be32(t.nFrames) + Be32(1)) : t.stsc;
    if (t.stsz.isEmpty()) {
        QByteArray sizes;
        for (quint32 i = 0; i < t.nFrames; ++i) {
            sizes += Be32(t.nSize);
        }
        stbl += FullBox("stsz", Be32(0) + Be32(t.nFrames) + sizes);
    } else {
        stbl += t.stsz;
    }
    stbl += t.stco.isEmpty() ? FullBox("stco", Be32(1) + Be32(t.nChunkOffset)) : t.stco;
    return Box("stbl", stbl);
}

inline QByteArray Trak(const Track& t)
{
    QByteArray edts;
    if (!t.edits.isEmpty()) {
        QByteArray body = Be32(quint32(t.edits.size()));
        for (const Edit& e : t.edits) {
            body += Be32(e.nSegment) + Be32(quint32(e.nMediaTime)) + Be32(e.nRate);
        }
        edts = Box("edts", FullBox("elst", body));
    }
    const QByteArray mdhd = FullBox("mdhd", Be32(0) + Be32(0) + Be32(12800) + Be32(t.nFrames * t.nDelta) + Be32(0));
    const QByteArray hdlr = FullBox("hdlr", Be32(0) + QByteArray("vide") + QByteArray(12, '\0') + QByteArray(1, '\0'));
    const QByteArray minf = Box("minf", FullBox("vmhd", QByteArray(8, '\0')) + Stbl(t));
    return Box("trak", FullBox("tkhd", QByteArray(80, '\0')) + edts + Box("mdia", mdhd + hdlr + minf));
}

// The movie box: a header with the creation time (seconds since 1970, 0 for none), then the body.
inline QByteArray Moov(quint32 nCreation1970, const QByteArray& body)
{
    const quint32 nCreation = nCreation1970 ? nCreation1970 + kMacEpoch : 0;
    const QByteArray mvhd = FullBox("mvhd", Be32(nCreation) + Be32(nCreation) + Be32(1000) + Be32(1000) +
                                                QByteArray(80, '\0'));
    return Box("moov", mvhd + body);
}

inline QByteArray Ftyp() { return Box("ftyp", QByteArray("isom") + Be32(0x200) + "isomiso2avc1mp41"); }

// File type, media data of nMdat bytes, then the movie box with the track. The chunk offset of a
// built track points just past the media data's header.
inline QByteArray File(Track t, quint32 nCreation1970, int nMdat = -1)
{
    if (nMdat < 0) {
        nMdat = int(t.nFrames * t.nSize);
    }
    t.nChunkOffset = quint32(Ftyp().size() + 8);
    return Ftyp() + Box("mdat", QByteArray(nMdat, '\x11')) + Moov(nCreation1970, Trak(t));
}

// A chain of nDepth sample descriptions, each holding the next as its only entry.
inline QByteArray NestedStsd(int nDepth)
{
    QByteArray chain;
    chain.reserve(16 * nDepth);
    for (int i = 0; i < nDepth; ++i) {
        chain += Be32(quint32(16 * (nDepth - i))) + "stsd" + Be32(0) + Be32(1);
    }
    return chain;
}

} // namespace Mp4Bytes
