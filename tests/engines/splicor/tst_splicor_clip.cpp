// The clip and merge engine's clip job, its refusals, and stopping either job, on the real
// test recordings.
#include "SplicorTestUtil.h"

using namespace SplicorTest;

// Runs the engine's clip call on recordings and judges the result by what ffmpeg and ffprobe read
// from the output. The clip slot derives the expected picture numbers from the requested times and
// then demands the source's own decoded pictures; the other slots check the recorded time, the
// container choice, the refusals and the handling of files already on disk. initTestCase has to
// come first, since it fills the paths that the sound-only row and stopMidJob use. Outputs go to a
// fresh temporary folder per row, so a listing of that folder shows whatever a job left behind.
class TstSplicorClip : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void clip_data();
    void clip();
    void clipKeepsRecordedTime_data();
    void clipKeepsRecordedTime();
    void clipContainer_data();
    void clipContainer();
    void clipRefused_data();
    void clipRefused();
    void sameFile_data();
    void sameFile();
    void existingDestination();
    void stopMidJob_data();
    void stopMidJob();

private:
    // The folder is deleted together with the test object, so the paths in the members below stay
    // valid for the whole run.
    QTemporaryDir m_dir;      // inputs made here by the test
    QString m_strLong;        // 25 minutes of the 320x240 recording, by stream copy
    // Generated at run time and not a fixture, which is why clipRefused reaches it through the
    // placeholder "@sound".
    QString m_strAudioOnly;
    // One recording's path repeated SPLICOR_MAX_MERGE_FILES times, to give a merge long enough to
    // be stopped part-way.
    QStringList m_listManyInputs;
};

void TstSplicorClip::initTestCase()
{
    // A failed check inside MakeInputs returns from the helper only, but Qt Test then counts this
    // slot as failed and skips the test functions.
    MakeInputs(m_dir, m_strLong, m_strAudioOnly, m_listManyInputs);
}

// Times are in milliseconds and the sources run at 25 pictures a second, so 40 ms is one picture.
// Begins such as 2300 fall between two pictures on purpose, to pin down the rounding.
void TstSplicorClip::clip_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<uint>("beginMs");
    QTest::addColumn<uint>("endMs");
    QTest::addColumn<QString>("name");
    QTest::newRow("begin inside a group")  << "h264_aac_ct.mp4" << 2300u << 6500u << "c.mp4";
    QTest::newRow("begin on a key frame")  << "h264_aac_ct.mp4" << 4000u << 5000u << "c.mp4";
    QTest::newRow("from the start")        << "h264_aac_ct.mp4" << 0u << 2000u << "c.mp4";
    // An end of 600000 also selects the "to the end" check in clip(), which applies from 10000 up;
    // the other ends in this table stay below that.
    QTest::newRow("end past the file end") << "h264_aac_ct.mp4" << 7000u << 600000u << "c.mp4";
    QTest::newRow("groups of 50")          << "h264_gop50.mp4" << 3100u << 5000u << "c.mp4";
    QTest::newRow("3 to 7 s, groups of 50") << "h264_gop50.mp4" << 3000u << 7000u << "c.mp4";
    QTest::newRow("truncated source")      << "truncated.mp4" << 1000u << 600000u << "c.mp4";
    QTest::newRow("h265")                  << "h265_aac_ct.mp4" << 1500u << 3500u << "c.mp4";
    QTest::newRow("raw h264 .264")         << "h264_aac_ct.mp4" << 1000u << 3000u << "c.264";
    QTest::newRow("mpeg-ts source")        << "h264_aac.ts" << 1000u << 3000u << "c.mp4";
    QTest::newRow("non-ASCII")             << QString::fromUtf8("中文录像.mp4") << 1000u << 3000u
                                           << QString::fromUtf8("片段.mp4");
}

// Works out the first and last picture number from the times, reads the number each output picture
// carries in its barcode, and finally compares the decoded pictures with the same stretch of the
// source.
void TstSplicorClip::clip()
{
    QFETCH(QString, file);
    QFETCH(uint, beginMs);
    QFETCH(uint, endMs);
    QFETCH(QString, name);
    const QString strSrc = Fixture(file);
    QTemporaryDir out;
    const QString strOut = out.filePath(name);
    SPLICOR_HANDLE h = NewHandle();
    // The temporary byte arrays from Gb() live until the end of this full expression, so the
    // pointers hold for the duration of the call.
    QCOMPARE(SPLICOR_Clip(h, Gb(strSrc).constData(), beginMs, endMs, Gb(strOut).constData()), 0);
    int nPct = -1;
    QCOMPARE(SPLICOR_GetPercent(h, &nPct), 0);
    QCOMPARE(nPct, 100);
    // Entries() lists hidden files too, so a leftover working file would fail this whatever its
    // name.
    QCOMPARE(Entries(out.path()), QStringList{name});

    // The source's pictures: 25 per second from 0, each carrying its index.
    const Decoded& src = DecodedSource(strSrc);
    const int nSrcPictures = src.listHashes.size();
    // Hashes and indices come from two outputs of one ffmpeg run. They must match in number
    // because a picture index is used below as a position in the hash list. Decode() cuts the grey
    // strip at 320 pixels a row, so a source of another width would miscount here.
    QCOMPARE(src.listIndices.size(), nSrcPictures);
    // Key pictures' times from the first picture (an MPEG-TS does not start at 0).
    const double dFirst = Num(ProbeFile(strSrc).Stream("video"), "start_time");
    // KeyTimes() is sorted ascending, so the last match in the loop is the nearest key picture at
    // or before the begin. The small margin keeps a key lying exactly on the begin from being lost
    // to floating-point rounding.
    double dKey = 0;
    for (double k : KeyTimes(strSrc)) {
        if (k - dFirst <= beginMs / 1000.0 + 1e-6) {
            dKey = k - dFirst;
        }
    }
    // A raw stream starts at the key frame at or before the begin; an MP4 shows exactly from the
    // first picture at or after the begin (the pictures from the key frame on stay, not shown).
    const bool bRaw = name.endsWith(".264", Qt::CaseInsensitive) || name.endsWith(".h264", Qt::CaseInsensitive);
    // For an MP4, 2300 ms is 57.5 pictures and rounds up to picture 58, while 4000 ms is exactly
    // 100 and must stay 100, hence the subtracted 1e-9. A raw stream takes the key's time instead:
    // a key at 2 s means picture 50.
    const int nFirst = bRaw ? int(std::lround(dKey * 25)) : int(std::ceil(beginMs / 40.0 - 1e-9));
    // This is the first picture no longer shown: 6500 ms is 162.5, so 163, and the last one shown
    // is 162. An end of 600000 ms gives 15000, which the source's length then caps.
    const int nEndFrame = std::min<int>(int(std::ceil(endMs / 40.0 - 1e-9)), nSrcPictures);
    QVERIFY(nFirst < nEndFrame);

    const Decoded got = Decode(strOut);
    QVERIFY(got.bClean);
    const QList<int>& idx = got.listIndices;
    QVERIFY(!idx.isEmpty());
    // The barcode number doubles as the position in the source, so a wrong start shows up here as
    // a plain number before any hashes are compared.
    QCOMPARE(idx.first(), nFirst);
    for (int i = 1; i < idx.size(); ++i) {
        QCOMPARE(idx[i], idx[i - 1] + 1); // no picture missing or repeated
    }
    const int nLastPlusOne = idx.last() + 1;
    if (endMs >= 10000) {
        QCOMPARE(nLastPlusOne, nSrcPictures); // to the end
    } else if (bRaw) {
        // Ends before the end; with two B-pictures in reorder it may end up to two early.
        QVERIFY2(nLastPlusOne <= nEndFrame && nLastPlusOne >= nEndFrame - 2,
                 qPrintable(QString("%1 of %2").arg(nLastPlusOne).arg(nEndFrame)));
    } else {
        // With begin 2300 and end 6500 the output holds pictures 58 to 162, which is 105 pictures.
        QCOMPARE(nLastPlusOne, nEndFrame); // exactly up to the end
    }
    // The very pictures of the source, decoded bit for bit.
    QCOMPARE(got.listHashes, src.listHashes.mid(nFirst, idx.size()));

    // ProbeFile() caches fixtures only, so an output is probed afresh even when another row used
    // the same file name.
    const Probe probe = ProbeFile(strOut);
    const QString strFormat = probe.format.value("format_name").toString();
    if (name.endsWith(".264", Qt::CaseInsensitive) || name.endsWith(".h264", Qt::CaseInsensitive)) {
        QCOMPARE(strFormat, QString("h264"));
        QVERIFY(probe.Stream("audio").isEmpty());
    } else {
        QVERIFY2(strFormat.contains("mp4"), qPrintable(strFormat));
        const QJsonObject video = probe.Stream("video");
        QCOMPARE(Num(video, "start_time"), 0.0);
        // The length shown is the section's (up to the file's end).
        const double dSection = std::min(endMs / 1000.0, nSrcPictures / 25.0) - beginMs / 1000.0;
        // The section from 2300 to 6500 ms must report 4.2 s, which agrees with its 105 pictures
        // of 40 ms. An end past the file counts as the file's end.
        QVERIFY2(std::fabs(Num(video, "duration") - dSection) < 0.001, qPrintable(video.value("duration").toString()));
        const bool bSourceHasSound = !ProbeFile(strSrc).Stream("audio").isEmpty();
        const QJsonObject audio = probe.Stream("audio");
        // Checked in both directions: sound must not get lost, and a silent source must not gain a
        // track.
        QCOMPARE(!audio.isEmpty(), bSourceHasSound);
        if (bSourceHasSound) {
            QCOMPARE(audio.value("codec_name").toString(), QString("aac"));
            const double dV = Num(video, "duration");
            const double dA = Num(audio, "duration");
            // AAC comes in frames of fixed length that need not end where a picture ends, so the
            // two lengths may differ slightly.
            QVERIFY2(std::fabs(dV - dA) < 0.1, qPrintable(QString("%1 %2").arg(dV).arg(dA)));
        }
    }
}

// The expected time follows the requested begin and not the key picture the copy has to start
// from.
void TstSplicorClip::clipKeepsRecordedTime_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<uint>("beginMs");
    QTest::addColumn<QString>("time");
    // The source's creation time plus the time of the first picture shown.
    QTest::newRow("from the start") << "h264_aac_ct.mp4" << 0u << "2026-05-17T08:00:00.000000Z";
    QTest::newRow("on a key frame") << "h264_aac_ct.mp4" << 3000u << "2026-05-17T08:00:03.000000Z";
    // With 50 pictures to a group the keys lie 2 s apart, so the copy begins at 2 s, yet the time
    // must say 3 s.
    QTest::newRow("key frame a second before") << "h264_gop50.mp4" << 3000u << "2026-05-17T08:00:03.000000Z";
    // The result of 08:00:22 for a begin at 12 s means that this recording itself started at
    // 08:00:10.
    QTest::newRow("a later recording") << "sync_b.mp4" << 12000u << "2026-05-17T08:00:22.000000Z";
    // A tag missing from ffprobe's output reads as an empty string, so these rows demand that no
    // time is made up.
    QTest::newRow("source without one") << "h264_noaudio.mp4" << 1000u << QString();
    QTest::newRow("TS source (none)") << "h264_aac.ts" << 1000u << QString();
}

void TstSplicorClip::clipKeepsRecordedTime()
{
    QFETCH(QString, file);
    QFETCH(uint, beginMs);
    QFETCH(QString, time);
    QTemporaryDir out;
    const QString strOut = out.filePath("c.mp4");
    QCOMPARE(SPLICOR_Clip(NewHandle(), Gb(Fixture(file)).constData(), beginMs, beginMs + 2000, Gb(strOut).constData()), 0);
    QCOMPARE(ProbeFile(strOut).format.value("tags").toObject().value("creation_time").toString(), time);
}

// The extension alone picks the container: .h264 in either case gives a raw stream, and the other
// names here give an MP4.
void TstSplicorClip::clipContainer_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("format");
    QTest::newRow(".H264 in capitals") << "c.H264" << "h264";
    QTest::newRow(".h264")             << "c.h264" << "h264";
    // This is ffprobe's one name for the whole family, the same for MP4 and QuickTime, so
    // clipContainer() also has to look at the brand.
    QTest::newRow(".MP4")              << "c.MP4" << "mov,mp4,m4a,3gp,3g2,mj2";
    QTest::newRow(".mov is mp4")       << "c.mov" << "mov,mp4,m4a,3gp,3g2,mj2";
    QTest::newRow("other name is mp4") << "c.rec" << "mov,mp4,m4a,3gp,3g2,mj2";
}

void TstSplicorClip::clipContainer()
{
    QFETCH(QString, name);
    QFETCH(QString, format);
    QTemporaryDir out;
    const QString strOut = out.filePath(name);
    QCOMPARE(SPLICOR_Clip(NewHandle(), Gb(Fixture("part1.mp4")).constData(), 0, 1000, Gb(strOut).constData()), 0);
    const Probe probe = ProbeFile(strOut);
    QCOMPARE(probe.format.value("format_name").toString(), format);
    // An MP4 is an ISO file (its major brand), not QuickTime, whatever the extension.
    if (format.contains("mp4")) {
        QCOMPARE(probe.format.value("tags").toObject().value("major_brand").toString(), QString("isom"));
    }
    // One second shown; an MP4 may hold, after it, the pictures the last shown ones refer to.
    QCOMPARE(Decode(strOut).listIndices.size(), 25);
    // A raw stream has no table of samples, so ffprobe reports no count. An MP4's table also
    // counts stored pictures that are not shown, so it may exceed the 25 that decode.
    if (format == "h264")
        QCOMPARE(probe.Stream("video").value("nb_frames").toString(), QString());
    else
        QVERIFY(probe.Stream("video").value("nb_frames").toString().toInt() >= 25);
}

// Each row pairs one reason for refusal with its own error code, so a caller can tell a bad time
// range from a bad file.
void TstSplicorClip::clipRefused_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<uint>("beginMs");
    QTest::addColumn<uint>("endMs");
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("code");
    QTest::newRow("begin equals end")     << "h264_aac_ct.mp4" << 2000u << 2000u << "c.mp4" << int(SPLICOR_ERR_PARA);
    QTest::newRow("begin after end")      << "h264_aac_ct.mp4" << 3000u << 1000u << "c.mp4" << int(SPLICOR_ERR_PARA);
    QTest::newRow("begin past file end")  << "h264_aac_ct.mp4" << 20000u << 30000u << "c.mp4" << int(SPLICOR_ERR_PARA);
    // The same source is clipped into an MP4 by a row of clip_data, so it is the combination with
    // a raw .264 output that is refused.
    QTest::newRow("h265 into raw h264")   << "h265_aac_ct.mp4" << 0u << 2000u << "c.264" << int(SPLICOR_ERR_UNSUPPORTED);
    QTest::newRow("missing source")       << "no_such.mp4" << 0u << 2000u << "c.mp4" << int(SPLICOR_ERR_OPEN_INPUT);
    QTest::newRow("garbage source")       << "garbage.mp4" << 0u << 2000u << "c.mp4" << int(SPLICOR_ERR_OPEN_INPUT);
    QTest::newRow("sound only")           << "@sound" << 0u << 1000u << "c.mp4" << int(SPLICOR_ERR_NO_VIDEO);
    QTest::newRow("encrypted source")     << "h264_aac_cenc.mp4" << 0u << 2000u << "c.mp4" << int(SPLICOR_ERR_UNSUPPORTED);
    QTest::newRow("avi, B-pictures without times") << "h264_ulaw.avi" << 0u << 2000u << "c.mp4"
                                                   << int(SPLICOR_ERR_UNSUPPORTED);
    // The engine is expected not to create folders; the empty listing in clipRefused() would also
    // reveal a "no" folder.
    QTest::newRow("folder does not exist") << "h264_aac_ct.mp4" << 0u << 2000u << "no/such/dir/c.mp4"
                                           << int(SPLICOR_ERR_CREATE_OUTPUT);
}

void TstSplicorClip::clipRefused()
{
    QFETCH(QString, file);
    QFETCH(uint, beginMs);
    QFETCH(uint, endMs);
    QFETCH(QString, name);
    QFETCH(int, code);
    QTemporaryDir out;
    const QString strSrc = file == "@sound" ? m_strAudioOnly : Fixture(file);
    const QString strOut = out.filePath(name);
    QCOMPARE(SPLICOR_Clip(NewHandle(), Gb(strSrc).constData(), beginMs, endMs, Gb(strOut).constData()), code);
    QVERIFY(!QFile::exists(strOut));
    // The check before this one covers the requested name only; the listing also catches a partial
    // file under a different name.
    QCOMPARE(Entries(out.path()), QStringList());
}

// Two jobs times four ways of naming the input give eight rows. newRow() keeps its own copy of the
// row name, so the temporary string may go.
void TstSplicorClip::sameFile_data()
{
    QTest::addColumn<bool>("merge");
    QTest::addColumn<QString>("how");
    for (bool bMerge : {true, false}) {
        const char* pszJob = bMerge ? "merge" : "clip";
        for (const char* pszHow : {"same text", "other path", "symbolic link", "hard link"}) {
            QTest::newRow(qPrintable(QString("%1, %2").arg(pszJob, pszHow))) << bMerge << QString(pszHow);
        }
    }
}

// Writing to an output that is really the input would destroy the recording, so the job has to
// refuse before it touches anything. The checksum and the listing confirm that it did.
void TstSplicorClip::sameFile()
{
    QFETCH(bool, merge);
    QFETCH(QString, how);
    QTemporaryDir dir;
    const QString strIn = dir.filePath("in.mp4");
    QVERIFY(QFile::copy(Fixture("part1.mp4"), strIn));
    // The folder must exist, or the path through "sub/.." would not resolve to in.mp4.
    QVERIFY(QDir(dir.path()).mkdir("sub"));
    QString strOut = strIn;
    if (how == "other path") {
        strOut = dir.path() + "/sub/../in.mp4";
    } else if (how == "symbolic link") {
        strOut = dir.filePath("link.mp4");
        QVERIFY(QFile::link(strIn, strOut));
    } else if (how == "hard link") {
        strOut = dir.filePath("hard.mp4");
        // QFile::link() makes a symbolic link on Unix, so a hard link needs the system call, with
        // names in the file system's encoding and not GB18030. Both names are equal owners of one
        // file, so comparing resolved paths cannot detect this case; the identity of the file can.
        QCOMPARE(::link(QFile::encodeName(strIn).constData(), QFile::encodeName(strOut).constData()), 0);
    }
    const QByteArray md5 = Md5Of(strIn);
    // Taken after the links are made, so that they count as part of the state to be kept.
    const QStringList before = Entries(dir.path());
    SPLICOR_HANDLE h = NewHandle();
    // In the merge the clashing file is second in the list, so checking the first input alone
    // would not be enough.
    const int r = merge ? Merge(h, {Fixture("part2.mp4"), strIn}, strOut)
                        : SPLICOR_Clip(h, Gb(strIn).constData(), 0, 2000, Gb(strOut).constData());
    QCOMPARE(r, int(SPLICOR_ERR_SAME_FILE));
    QCOMPARE(Md5Of(strIn), md5);
    QCOMPARE(Entries(dir.path()), before);
}

void TstSplicorClip::existingDestination()
{
    QTemporaryDir dir;
    const QString strOut = dir.filePath("out.mp4");
    QFile f(strOut);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write("an earlier file the user keeps");
    f.close();
    const QByteArray md5 = Md5Of(strOut);
    // One handle serves both jobs, which also shows that a refused merge does not block a later
    // clip.
    SPLICOR_HANDLE h = NewHandle();
    // A refused job leaves the earlier file as it was...
    QCOMPARE(Merge(h, {Fixture("part1.mp4"), Fixture("mismatch_640x480.mp4")}, strOut),
             int(SPLICOR_ERR_MISMATCH));
    QCOMPARE(Md5Of(strOut), md5);
    // ...and a complete one replaces it.
    QCOMPARE(SPLICOR_Clip(h, Gb(Fixture("part1.mp4")).constData(), 0, 1000, Gb(strOut).constData()), 0);
    // The old content was plain text, so a first picture with index 0 proves that the file was
    // really replaced.
    QCOMPARE(FrameIndices(strOut).first(), 0);
    QCOMPARE(Entries(dir.path()), QStringList{"out.mp4"});
}

void TstSplicorClip::stopMidJob_data()
{
    QTest::addColumn<bool>("merge");
    QTest::newRow("merge of 100 inputs") << true;
    QTest::newRow("clip of 25 minutes") << false;
}

// The job runs in a worker thread while this thread polls the percent, stops it part-way and
// measures how long it takes to end.
void TstSplicorClip::stopMidJob()
{
    QFETCH(bool, merge);
    QTemporaryDir out;
    const QString strOut = out.filePath("stopped.mp4");
    // Named variables and not temporaries, because the worker uses these bytes for as long as the
    // job runs.
    const QByteArray out8 = Gb(strOut);
    const QByteArray long8 = Gb(m_strLong);
    SPLICOR_HANDLE h = NewHandle();
    if (merge) {
        for (const QString& strIn : m_listManyInputs) {
            QCOMPARE(SPLICOR_AddToMergeList(h, Gb(strIn).constData(), 0, 15000), 0);
        }
    }
    std::atomic<bool> bDone{false};
    std::atomic<int> nResult{-1};
    // Not atomic: the worker writes it once, and it is read only after join(), which orders the
    // two.
    std::chrono::steady_clock::time_point tEnd;
    std::thread worker([&]() {
        nResult = merge ? SPLICOR_MergeFileInList(h, out8.constData())
                        : SPLICOR_Clip(h, long8.constData(), 0, 0xFFFFFFFFu, out8.constData());
        tEnd = std::chrono::steady_clock::now();
        bDone = true;
    });
    int nPct = 0;
    // Waits for 5 percent so that the stop hits a job which is already copying. The bDone test
    // ends the loop if the job returns early, for instance with an error.
    while (!bDone.load() && nPct < 5) {
        SPLICOR_GetPercent(h, &nPct);
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    const auto tStop = std::chrono::steady_clock::now();
    QCOMPARE(SPLICOR_Stop(h), 0);
    const auto tReturned = std::chrono::steady_clock::now();
    worker.join();
    // A job that finished before the stop would prove nothing, so that run fails instead of
    // passing by luck.
    QVERIFY2(nPct >= 5 && nPct < 100, "the job must be under way when stopped");
    QCOMPARE(nResult.load(), int(SPLICOR_ERR_STOPPED));
    const long long llStopCallUs = std::chrono::duration_cast<std::chrono::microseconds>(tReturned - tStop).count();
    // Counted from just before the stop call, so the time spent in the call itself is included.
    const long long llEndMs = std::chrono::duration_cast<std::chrono::milliseconds>(tEnd - tStop).count();
    qInfo("stop call %lld us, job ended %lld ms after the stop at %d%%", llStopCallUs, llEndMs, nPct);
    // The job ends promptly instead of running on (the 100 ms figure is measured by the
    // benchmark; this bound only tells a stop that works from one that is ignored).
    QVERIFY2(llEndMs < 1000, qPrintable(QString::number(llEndMs)));
    QVERIFY(!QFile::exists(strOut));
    QCOMPARE(Entries(out.path()), QStringList());
    // A stopped job must not look like a complete one to a caller who watches only the percent.
    QVERIFY(SPLICOR_GetPercent(h, &nPct) == 0 && nPct < 100);
    // The handle serves the next job.
    QCOMPARE(SPLICOR_Clip(h, Gb(Fixture("part1.mp4")).constData(), 0, 1000, out8.constData()), 0);
    QVERIFY(QFile::exists(strOut));
}

// Runs on a QCoreApplication, so no display is needed. The .moc include below is required because
// the Q_OBJECT class is defined in a .cpp file.
QTEST_GUILESS_MAIN(TstSplicorClip)
#include "tst_splicor_clip.moc"
