// Helpers of the clip and merge engine's tests: what went into a file is read back with the
// ffmpeg command (packet hashes, decoded picture hashes, the frame-index barcode), never with the
// engine itself.
#pragma once

#include "Barcode.h"
#include "GbBytes.h"
#include "Splicor.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QTextCodec>
#include <QtTest>

#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <thread>
#include <vector>

namespace SplicorTest {

inline QString Fixture(const QString& strName)
{
    return QDir(QString::fromLocal8Bit(qgetenv("ZEN_FIXTURES"))).filePath(strName);
}

inline QByteArray Gb(const QString& str)
{
    return ToGb18030(str);
}

inline QByteArray Run(const QString& strProgram, const QStringList& args, int* pExit = nullptr,
               QByteArray* pErr = nullptr)
{
    QProcess proc;
    proc.start(strProgram, args);
    const bool bDone = proc.waitForFinished(60000);
    if (pExit != nullptr) {
        *pExit = bDone && proc.exitStatus() == QProcess::NormalExit ? proc.exitCode() : -1;
    }
    if (pErr != nullptr) {
        *pErr = proc.readAllStandardError();
    }
    return proc.readAllStandardOutput();
}

// Hashes of a file's packets of one kind ("v" or "a"), in stored order: the packet data only
// (side data such as an encoder's skip count lives in the container, not in the packet). One
// ffmpeg run per file gives both kinds.
inline QStringList PacketHashes(const QString& strPath, const QString& strKind)
{
    static QHash<QString, QPair<QStringList, QStringList>> s_cache;
    const QString strKey = strPath + '|' + QString::number(QFileInfo(strPath).lastModified().toMSecsSinceEpoch());
    if (!s_cache.contains(strKey)) {
        const QByteArray out = Run("ffmpeg", {"-v", "error", "-nostdin", "-i", strPath, "-map", "0:v:0",
                                              "-map", "0:a:0?", "-c", "copy", "-f", "framemd5", "-"});
        QPair<QStringList, QStringList> hashes;
        for (const QByteArray& line : out.split('\n')) {
            const QList<QByteArray> f = line.split(',');
            if (line.isEmpty() || line.startsWith('#') || f.size() < 6) {
                continue;
            }
            (f[0].trimmed() == "0" ? hashes.first : hashes.second) << QString::fromLatin1(f[5].trimmed());
        }
        s_cache.insert(strKey, hashes);
    }
    return strKind == "v" ? s_cache[strKey].first : s_cache[strKey].second;
}

// A file's video decoded once: the hash of every picture in presentation order, the frame index
// each carries in its top 16 rows (12-cell barcode), and whether it decoded without a complaint.
struct Decoded
{
    QStringList listHashes;
    QList<int> listIndices;
    bool bClean = false;
};

inline Decoded Decode(const QString& strPath, int nWidth = 320)
{
    Decoded d;
    QTemporaryDir tmp;
    const QString strMd5 = tmp.filePath("pictures.md5");
    int nExit = -1;
    QByteArray err;
    const QByteArray raw = Run("ffmpeg", {"-v", "error", "-nostdin", "-i", strPath,
                                          "-map", "0:v:0", "-fps_mode", "passthrough", "-f", "framemd5", strMd5,
                                          "-map", "0:v:0", "-fps_mode", "passthrough", "-vf",
                                          "crop=iw:16:0:0,format=gray", "-f", "rawvideo", "-"},
                               &nExit, &err);
    d.bClean = nExit == 0 && err.trimmed().isEmpty();
    QFile f(strMd5);
    if (f.open(QIODevice::ReadOnly)) {
        for (const QByteArray& line : f.readAll().split('\n')) {
            if (!line.isEmpty() && !line.startsWith('#')) {
                d.listHashes << QString::fromLatin1(line.split(',').last().trimmed());
            }
        }
    }
    const int nFrameBytes = nWidth * 16;
    for (int off = 0; off + nFrameBytes <= raw.size(); off += nFrameBytes) {
        d.listIndices << BarcodeOfI420(raw.constData() + off, nWidth, 16);
    }
    return d;
}

inline const Decoded& DecodedSource(const QString& strPath)
{
    static QHash<QString, Decoded> s_cache;
    if (!s_cache.contains(strPath)) {
        s_cache.insert(strPath, Decode(strPath));
    }
    return s_cache[strPath];
}

inline QList<int> FrameIndices(const QString& strPath)
{
    return Decode(strPath).listIndices;
}

inline bool Decodes(const QString& strPath)
{
    return Decode(strPath).bClean;
}

// ffprobe's view of a file's format and streams.
struct Probe
{
    QJsonObject format;
    QJsonArray streams;
    QJsonObject Stream(const QString& strType) const
    {
        for (const QJsonValue& v : streams) {
            if (v.toObject().value("codec_type").toString() == strType) {
                return v.toObject();
            }
        }
        return QJsonObject();
    }
};

inline Probe ProbeFile(const QString& strPath)
{
    static QHash<QString, Probe> s_cache; // fixtures only: outputs change under the same name
    const bool bFixture = strPath.startsWith(Fixture(QString()));
    if (bFixture && s_cache.contains(strPath)) {
        return s_cache.value(strPath);
    }
    const QByteArray out = Run("ffprobe", {"-v", "error", "-show_format", "-show_streams", "-of", "json", strPath});
    const QJsonObject root = QJsonDocument::fromJson(out).object();
    Probe p;
    p.format = root.value("format").toObject();
    p.streams = root.value("streams").toArray();
    if (bFixture) {
        s_cache.insert(strPath, p);
    }
    return p;
}

inline double Num(const QJsonObject& o, const char* pszKey)
{
    return o.value(pszKey).toString().toDouble();
}

// Presentation times (s) of the key pictures of a file's video.
inline QList<double> KeyTimes(const QString& strPath)
{
    static QHash<QString, QList<double>> s_cache;
    if (s_cache.contains(strPath)) {
        return s_cache.value(strPath);
    }
    const QByteArray out = Run("ffprobe", {"-v", "error", "-select_streams", "v:0", "-show_entries",
                                           "packet=pts_time,flags", "-of", "csv=p=0", strPath});
    QList<double> keys;
    for (const QByteArray& line : out.split('\n')) {
        const QList<QByteArray> f = line.split(',');
        if (f.size() >= 2 && f[1].contains('K')) {
            keys << f[0].toDouble();
        }
    }
    std::sort(keys.begin(), keys.end());
    s_cache.insert(strPath, keys);
    return keys;
}

inline QStringList Entries(const QString& strDir)
{
    return QDir(strDir).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden, QDir::Name);
}

inline QByteArray Md5Of(const QString& strPath)
{
    QFile f(strPath);
    if (!f.open(QIODevice::ReadOnly)) {
        return QByteArray();
    }
    return QCryptographicHash::hash(f.readAll(), QCryptographicHash::Md5);
}

// Handles live for the whole process (the engine has no release call); keeping them here keeps
// them reachable.
inline std::vector<SPLICOR_HANDLE>& Handles()
{
    static std::vector<SPLICOR_HANDLE>* s_pHandles = new std::vector<SPLICOR_HANDLE>(); // never freed
    return *s_pHandles;
}

inline SPLICOR_HANDLE NewHandle()
{
    SPLICOR_HANDLE h = SPLICOR_CreateHandle();
    Handles().push_back(h);
    return h;
}

inline int Merge(SPLICOR_HANDLE h, const QStringList& inputs, const QString& strOut)
{
    if (SPLICOR_ClearMergeList(h) != 0) {
        return -1;
    }
    for (const QString& strIn : inputs) {
        const int r = SPLICOR_AddToMergeList(h, Gb(strIn).constData(), 0, 0);
        if (r != 0) {
            return 1000 + r;
        }
    }
    return SPLICOR_MergeFileInList(h, Gb(strOut).constData());
}

// The inputs both test programs make in dir: 25 minutes of the 320x240 recording by stream copy,
// a file with sound only, and the longest merge list of one recording.
inline void MakeInputs(const QTemporaryDir& dir, QString& strLong, QString& strAudioOnly, QStringList& listManyInputs)
{
    QVERIFY2(QFile::exists(Fixture("part1.mp4")), "fixtures missing: run make_fixtures.sh");
    QVERIFY(dir.isValid());
    strLong = dir.filePath("long.mp4");
    int nExit = -1;
    Run("ffmpeg", {"-v", "error", "-nostdin", "-y", "-stream_loop", "99", "-i", Fixture("sync_a.mp4"),
                   "-c", "copy", strLong}, &nExit);
    QCOMPARE(nExit, 0);
    strAudioOnly = dir.filePath("sound_only.m4a");
    Run("ffmpeg", {"-v", "error", "-nostdin", "-y", "-f", "lavfi", "-i",
                   "sine=frequency=440:sample_rate=8000:duration=2", "-c:a", "aac", strAudioOnly}, &nExit);
    QCOMPARE(nExit, 0);
    for (int i = 0; i < SPLICOR_MAX_MERGE_FILES; ++i) {
        listManyInputs << Fixture("sync_a.mp4");
    }
}

} // namespace SplicorTest
