// The clip and merge engine's merge list and merge job on the real test recordings.
#include "SplicorTestUtil.h"

using namespace SplicorTest;

// Joins recordings through the engine's merge list and checks that the output holds the inputs'
// packets or pictures in list order on one time line. The first slots look at finished files:
// sound, names, containers, recorded time and damaged input. The later ones cover refusals, the
// rules of the list and what other threads see while a merge runs. Those start the merge in a
// worker thread and poll the same handle, with the long inputs that initTestCase prepares, so it
// must have run first.
class TstSplicorMerge : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void mergeThree();
    void mergeSoundOnlyInSome();
    void mergeG711ToAac();
    void mergeNonAsciiPaths();
    void mergeOneEncodeTwoForms_data();
    void mergeOneEncodeTwoForms();
    void mergeKeepsRecordedTime_data();
    void mergeKeepsRecordedTime();
    void truncatedInput();
    void mergeRefused_data();
    void mergeRefused();
    void listRules();
    void percentRises();
    void percentEqualShares();
    void busyWhileRunning();

private:
    QTemporaryDir m_dir;      // inputs made here by the test
    // Paired with a 3 second part in percentEqualShares(), where the extreme difference in length
    // is the point.
    QString m_strLong;        // 25 minutes of the 320x240 recording, by stream copy
    QString m_strAudioOnly;
    // Keeps a merge running long enough to sample its percent and to call into the busy handle.
    QStringList m_listManyInputs;
};

void TstSplicorMerge::initTestCase()
{
    MakeInputs(m_dir, m_strLong, m_strAudioOnly, m_listManyInputs);
}

// Comparing packet hashes shows that the streams are copied and not encoded again, since a new
// encode would change the packets even if the pictures looked alike.
void TstSplicorMerge::mergeThree()
{
    QTemporaryDir out;
    const QString strOut = out.filePath("merged.mp4");
    const QStringList inputs = {Fixture("part1.mp4"), Fixture("part2.mp4"), Fixture("part3.mp4")};
    SPLICOR_HANDLE h = NewHandle();
    QVERIFY(h != nullptr);
    // Merge() empties the list first and returns 1000 plus the code if adding an input fails, so a
    // failed add can be told from a failed merge.
    QCOMPARE(Merge(h, inputs, strOut), 0);
    int nPct = -1;
    QCOMPARE(SPLICOR_GetPercent(h, &nPct), 0);
    QCOMPARE(nPct, 100);
    QCOMPARE(Entries(out.path()), QStringList{"merged.mp4"}); // no temporary file left

    // The output's packets are the inputs' packets, in list order.
    QStringList expectedV, expectedA;
    double dSum = 0;
    for (const QString& strIn : inputs) {
        expectedV += PacketHashes(strIn, "v");
        expectedA += PacketHashes(strIn, "a");
        dSum += Num(ProbeFile(strIn).Stream("video"), "duration");
    }
    // PacketHashes() keys its cache on path and modification time, and hashes packet data only, so
    // the new timestamps in the output do not matter.
    QCOMPARE(PacketHashes(strOut, "v"), expectedV);
    QCOMPARE(PacketHashes(strOut, "a"), expectedA);
    // Each part's pictures follow the previous part's: 0..74 three times, in one time line.
    QList<int> expectedIdx;
    // A part is 3 s at 25 pictures a second, so 75 pictures, and three parts make 225 entries. A
    // lost, doubled or swapped picture changes this list.
    for (int k = 0; k < 3; ++k) {
        for (int i = 0; i < 75; ++i) {
            expectedIdx << i;
        }
    }
    const Decoded decoded = Decode(strOut);
    QCOMPARE(decoded.listIndices, expectedIdx);
    QVERIFY(decoded.bClean);
    const Probe probe = ProbeFile(strOut);
    // The allowance is 1 ms for the whole file, well below one 40 ms picture, so a picture dropped
    // or added at a seam would show.
    QVERIFY(std::fabs(Num(probe.Stream("video"), "duration") - dSum) < 0.001);
    QCOMPARE(Num(probe.Stream("video"), "start_time"), 0.0);
    QVERIFY(probe.format.value("format_name").toString().contains("mp4"));
}

void TstSplicorMerge::mergeSoundOnlyInSome()
{
    QTemporaryDir out;
    const QString strOut = out.filePath("gap.mp4");
    // The silent recording sits in the middle, so there is sound on both sides and the pause can
    // be measured.
    const QStringList inputs = {Fixture("part1.mp4"), Fixture("h264_noaudio.mp4"), Fixture("part2.mp4")};
    QCOMPARE(Merge(NewHandle(), inputs, strOut), 0);
    QCOMPARE(PacketHashes(strOut, "v"),
             PacketHashes(inputs[0], "v") + PacketHashes(inputs[1], "v") + PacketHashes(inputs[2], "v"));
    // The sound of the parts that have it, nothing invented for the silent one.
    QCOMPARE(PacketHashes(strOut, "a"), PacketHashes(inputs[0], "a") + PacketHashes(inputs[2], "a"));
    // part2's sound starts with part2's pictures, after the silent recording's 4 s.
    const QByteArray pts = Run("ffprobe", {"-v", "error", "-select_streams", "a:0", "-show_entries",
                                           "packet=pts_time", "-of", "csv=p=0", strOut});
    // Looks for the longest step between neighbouring sound packets. The -1 in dPrev means no
    // packet has been seen yet, so the first one is not measured against anything.
    double dMaxGap = 0, dPrev = -1;
    for (const QByteArray& line : pts.split('\n')) {
        if (line.trimmed().isEmpty()) {
            continue;
        }
        const double d = line.toDouble();
        if (dPrev >= 0 && d - dPrev > dMaxGap) {
            dMaxGap = d - dPrev;
        }
        dPrev = d;
    }
    // If the silent part were ignored, the longest step would be about one packet and part2's
    // sound would play some 4 s too early. The range leaves room for packets that do not end
    // exactly with the pictures.
    QVERIFY2(dMaxGap > 3.9 && dMaxGap < 4.2, qPrintable(QString::number(dMaxGap)));
    QVERIFY(Decodes(strOut));
}

// G.711 sound is the case where the merge has to encode: the sound becomes AAC while the video
// packets are still copied unchanged.
void TstSplicorMerge::mergeG711ToAac()
{
    QTemporaryDir out;
    const QString strOut = out.filePath("g711.mp4");
    const QStringList inputs = {Fixture("g711_part1.mov"), Fixture("g711_part2.mov")};
    // Checks the fixture itself, because finding AAC in the output would prove no conversion if
    // the input already had it.
    QCOMPARE(ProbeFile(inputs[0]).Stream("audio").value("codec_name").toString(), QString("pcm_alaw"));
    SPLICOR_HANDLE h = NewHandle();
    QCOMPARE(Merge(h, inputs, strOut), 0);
    const QJsonObject audio = ProbeFile(strOut).Stream("audio");
    QCOMPARE(audio.value("codec_name").toString(), QString("aac"));
    QCOMPARE(audio.value("sample_rate").toString(), QString("8000"));
    QCOMPARE(PacketHashes(strOut, "v"), PacketHashes(inputs[0], "v") + PacketHashes(inputs[1], "v"));
    const double dAudio = Num(audio, "duration");
    // An AAC frame of 1024 samples lasts 128 ms at 8000 Hz, so filling up the last frame can move
    // the length by about that much.
    QVERIFY2(std::fabs(dAudio - 4.0) < 0.2, qPrintable(QString::number(dAudio)));
    QVERIFY(Decodes(strOut));
}

void TstSplicorMerge::mergeNonAsciiPaths()
{
    QTemporaryDir out;
    const QString strOut = out.filePath(QString::fromUtf8("合并结果.mp4"));
    const QString strIn = Fixture(QString::fromUtf8("中文录像.mp4"));
    // The same recording may appear twice in a list; only an output that is one of the inputs
    // counts as a clash.
    QCOMPARE(Merge(NewHandle(), {strIn, strIn}, strOut), 0);
    QVERIFY(QFile::exists(strOut));
    QCOMPARE(PacketHashes(strOut, "v"), PacketHashes(strIn, "v") + PacketHashes(strIn, "v"));
}

// The same pictures are stored in different containers, so the merge has to compare what the
// streams are and bring them into a single form.
void TstSplicorMerge::mergeOneEncodeTwoForms_data()
{
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("second");
    QTest::addColumn<bool>("sound");
    // A TS keeps Annex B parameter sets and ADTS headers, an MP4 avcC and the AAC configuration.
    QTest::newRow("MP4 then TS") << "one_encode.mp4" << "one_encode.ts" << true;
    QTest::newRow("TS then MP4") << "one_encode.ts" << "one_encode.mp4" << true;
    // With no MP4 in the list there is no ready avcC to take over, so the set-up has to be built
    // from what the stream carries.
    QTest::newRow("TS then TS") << "one_encode.ts" << "one_encode.ts" << true;
    // The false in this row means that the joined file must have no sound track.
    QTest::newRow("PS then MP4") << "one_encode_ps.mpg" << "one_encode_ps.mp4" << false;
    QTest::newRow("MP4 then PS") << "one_encode_ps.mp4" << "one_encode_ps.mpg" << false;
}

void TstSplicorMerge::mergeOneEncodeTwoForms()
{
    QFETCH(QString, first);
    QFETCH(QString, second);
    QFETCH(bool, sound);
    QTemporaryDir out;
    const QString strOut = out.filePath("joined.mp4");
    QCOMPARE(Merge(NewHandle(), {Fixture(first), Fixture(second)}, strOut), 0);
    // One playable MP4: every picture of both, in order, decoded without a complaint.
    const Decoded got = Decode(strOut);
    QVERIFY(got.bClean);
    // Both forms hold pictures 0 to 74, so the joined file must count through them twice, 150 in
    // all.
    QList<int> expected;
    for (int k = 0; k < 2; ++k)
        for (int i = 0; i < 75; ++i)
            expected << i;
    QCOMPARE(got.listIndices, expected);
    const Decoded& src = DecodedSource(Fixture(first));
    // The first form's hashes are expected twice, so the second input has to decode to exactly the
    // same pictures although it was stored differently.
    QCOMPARE(got.listHashes, src.listHashes + src.listHashes);
    const Probe probe = ProbeFile(strOut);
    QVERIFY(probe.format.value("format_name").toString().contains("mp4"));
    // The tag must name H.264 stored the MP4 way, whichever form came first in the list.
    QCOMPARE(probe.Stream("video").value("codec_tag_string").toString().startsWith("avc"), true);
    QCOMPARE(!probe.Stream("audio").isEmpty(), sound);
    if (sound) {
        int nExit = -1;
        QByteArray err;
        // Decode() maps the video only, so the sound needs its own run. The null output throws the
        // samples away and leaves just the error messages.
        Run("ffmpeg", {"-v", "error", "-nostdin", "-i", strOut, "-map", "0:a:0", "-f", "null", "-"}, &nExit, &err);
        QVERIFY2(nExit == 0 && err.trimmed().isEmpty(), err.constData());
        // Two parts of 3 s each make 6 s of sound.
        QVERIFY(std::fabs(Num(probe.Stream("audio"), "duration") - 6.0) < 0.1);
    }
}

// The first input in the list decides the time, and a later input neither replaces it nor fills it
// in.
void TstSplicorMerge::mergeKeepsRecordedTime_data()
{
    QTest::addColumn<QStringList>("inputs");
    QTest::addColumn<QString>("time");
    QTest::newRow("the first input's") << QStringList{"part2.mp4", "part1.mp4"} << "2026-05-17T09:00:03.000000Z";
    QTest::newRow("first with one, then a TS") << QStringList{"one_encode.mp4", "one_encode.ts"}
                                               << "2026-05-17T09:00:00.000000Z";
    // The second file does have a time, but it belongs to pictures that come later, so the joined
    // file must carry none.
    QTest::newRow("first without one") << QStringList{"one_encode.ts", "one_encode.mp4"} << QString();
    QTest::newRow("none at all") << QStringList{"h264_noaudio.mp4", "h264_noaudio.mp4"} << QString();
}

void TstSplicorMerge::mergeKeepsRecordedTime()
{
    QFETCH(QStringList, inputs);
    QFETCH(QString, time);
    QTemporaryDir out;
    const QString strOut = out.filePath("joined.mp4");
    QStringList listPaths;
    for (const QString& strName : inputs)
        listPaths << Fixture(strName);
    QCOMPARE(Merge(NewHandle(), listPaths, strOut), 0);
    QCOMPARE(ProbeFile(strOut).format.value("tags").toObject().value("creation_time").toString(), time);
}

// The damaged file goes first, so that a broken packet would sit in the middle of the output and
// disturb the recording that follows it.
void TstSplicorMerge::truncatedInput()
{
    // The packet the truncation cut off is left out: what is kept decodes cleanly, and it is
    // every whole picture the source holds.
    QTemporaryDir out;
    const QString strOut = out.filePath("joined.mp4");
    QCOMPARE(Merge(NewHandle(), {Fixture("truncated.mp4"), Fixture("h264_aac_ct.mp4")}, strOut), 0);
    const Decoded got = Decode(strOut);
    QVERIFY(got.bClean);
    int nExit = -1;
    QByteArray err;
    Run("ffmpeg", {"-v", "error", "-nostdin", "-i", strOut, "-map", "0:a:0", "-f", "null", "-"}, &nExit, &err);
    QVERIFY2(nExit == 0 && err.trimmed().isEmpty(), err.constData());
    const QList<int> listCut = FrameIndices(Fixture("truncated.mp4"));
    // Guards the fixture: fewer than 250 pictures means that it really is cut, and more than 100
    // that enough is left to compare.
    QVERIFY(listCut.size() > 100 && listCut.size() < 250);
    // The source's own decoder sees one picture more: the one cut short, which it decodes in part.
    QCOMPARE(got.listIndices.mid(0, listCut.size() - 1), listCut.mid(0, listCut.size() - 1));
    // Counted back from the end, so the check does not depend on how many pictures of the damaged
    // file were kept. The whole recording has 250.
    QCOMPARE(got.listIndices.mid(got.listIndices.size() - 250), FrameIndices(Fixture("h264_aac_ct.mp4")));
}

void TstSplicorMerge::mergeRefused_data()
{
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("second");
    QTest::addColumn<int>("code");
    QTest::newRow("other picture size")   << "part1.mp4" << "mismatch_640x480.mp4" << int(SPLICOR_ERR_MISMATCH);
    QTest::newRow("other codec")          << "part1.mp4" << "h265_aac_ct.mp4" << int(SPLICOR_ERR_MISMATCH);
    // The trailing # sends this row to the branch of mergeRefused() that encodes its own second
    // file, so the file named here is not opened.
    QTest::newRow("other decoder set-up") << "part1.mp4" << "h264_gop50.mp4#" << int(SPLICOR_ERR_MISMATCH);
    QTest::newRow("other sound")          << "part1.mp4" << "g711_part1.mov" << int(SPLICOR_ERR_MISMATCH);
    QTest::newRow("garbage")              << "part1.mp4" << "garbage.mp4" << int(SPLICOR_ERR_OPEN_INPUT);
    QTest::newRow("no index")             << "part1.mp4" << "truncated_nomoov.mp4" << int(SPLICOR_ERR_OPEN_INPUT);
    QTest::newRow("sound only")           << "part1.mp4" << "@sound" << int(SPLICOR_ERR_NO_VIDEO);
    QTest::newRow("encrypted")            << "part1.mp4" << "h264_aac_cenc.mp4" << int(SPLICOR_ERR_UNSUPPORTED);
    // What the streams are differs, not only how the container stores them.
    QTest::newRow("TS, other picture size") << "one_encode.ts" << "mismatch_640x480.mp4" << int(SPLICOR_ERR_MISMATCH);
    // Here the chroma format is what sets the second stream apart, a property found in its
    // parameter sets and not in the container.
    QTest::newRow("TS, other chroma format") << "one_encode.ts" << "yuv444.ts" << int(SPLICOR_ERR_MISMATCH);
    QTest::newRow("MP4 and TS, other codec") << "one_encode.mp4" << "h265.ts" << int(SPLICOR_ERR_MISMATCH);
}

void TstSplicorMerge::mergeRefused()
{
    QFETCH(QString, first);
    QFETCH(QString, second);
    QFETCH(int, code);
    QTemporaryDir out;
    QString strSecond = Fixture(second);
    if (second == "@sound") {
        strSecond = m_strAudioOnly;
    } else if (second.endsWith('#')) {
        // The same encoder with another profile: the decoder set-up (SPS) differs.
        strSecond = out.filePath("baseline.mp4");
        int nExit = -1;
        // Made from part2 with the sound copied, so that codec and sound stay the same and the
        // changed profile is what the merge has to notice.
        Run("ffmpeg", {"-v", "error", "-nostdin", "-y", "-i", Fixture("part2.mp4"), "-c:v", "libx264",
                       "-preset", "veryfast", "-profile:v", "baseline", "-c:a", "copy", strSecond}, &nExit);
        // Without this check a failed encode would leave no second file, and the row would fail
        // with a misleading error code.
        QCOMPARE(nExit, 0);
    }
    const QString strOut = out.filePath("refused.mp4");
    // Taken before the merge because baseline.mp4 may already be in this folder.
    const QStringList before = Entries(out.path());
    // Merge() adds 1000 to errors from filling the list, so a bare code here means that the list
    // accepted both files and the merge itself refused them. Even the garbage file is therefore
    // found out only when the job runs.
    QCOMPARE(Merge(NewHandle(), {Fixture(first), strSecond}, strOut), code);
    QVERIFY(!QFile::exists(strOut));
    QCOMPARE(Entries(out.path()), before);
}

// Walks one handle through its states in a fixed order: failed adds, a full list, an empty one, a
// merge and the same merge again. Bad handles and null arguments follow at the end.
void TstSplicorMerge::listRules()
{
    SPLICOR_HANDLE h = NewHandle();
    QVERIFY(h != nullptr);
    const QByteArray part = Gb(Fixture("part1.mp4"));
    // A path that cannot be opened is refused at once, while the contents are left for the merge
    // to judge.
    QCOMPARE(SPLICOR_AddToMergeList(h, Gb(Fixture("no_such.mp4")).constData(), 0, 1000),
             int(SPLICOR_ERR_OPEN_INPUT));
    QCOMPARE(SPLICOR_AddToMergeList(h, Gb(m_dir.path()).constData(), 0, 1000), int(SPLICOR_ERR_OPEN_INPUT));
    QCOMPARE(SPLICOR_AddToMergeList(h, nullptr, 0, 1000), int(SPLICOR_ERR_PARA));
    // The full number of entries must still fit, which shows that the three refused adds above
    // took up no places.
    for (int i = 0; i < SPLICOR_MAX_MERGE_FILES; ++i) {
        QCOMPARE(SPLICOR_AddToMergeList(h, part.constData(), 0, 3000), 0);
    }
    QCOMPARE(SPLICOR_AddToMergeList(h, part.constData(), 0, 3000), int(SPLICOR_ERR_LIST_FULL));
    QCOMPARE(SPLICOR_ClearMergeList(h), 0);
    QTemporaryDir out;
    const QString strOut = out.filePath("m.mp4");
    // Clearing must really empty the list; had entries survived, this merge would run and create a
    // file.
    QCOMPARE(SPLICOR_MergeFileInList(h, Gb(strOut).constData()), int(SPLICOR_ERR_PARA)); // empty list
    QVERIFY(!QFile::exists(strOut));
    // A stop with no job running changes nothing for the next job.
    QCOMPARE(SPLICOR_Stop(h), 0);
    QCOMPARE(SPLICOR_AddToMergeList(h, part.constData(), 0, 3000), 0);
    QCOMPARE(SPLICOR_MergeFileInList(h, Gb(strOut).constData()), 0);
    QCOMPARE(FrameIndices(strOut).size(), 75);
    // A second merge of the same list into another file works the same.
    QCOMPARE(SPLICOR_MergeFileInList(h, Gb(out.filePath("again.mp4")).constData()), 0);

    // Bad handles and arguments.
    int nPct = 0;
    // A pointer that is not null but never came from SPLICOR_CreateHandle(), so testing for null
    // alone would not be enough to refuse it.
    const SPLICOR_HANDLE hBogus = reinterpret_cast<SPLICOR_HANDLE>(&nPct);
    for (SPLICOR_HANDLE hBad : {SPLICOR_HANDLE(nullptr), hBogus}) {
        QCOMPARE(SPLICOR_ClearMergeList(hBad), int(SPLICOR_ERR_PARA));
        QCOMPARE(SPLICOR_AddToMergeList(hBad, part.constData(), 0, 1), int(SPLICOR_ERR_PARA));
        QCOMPARE(SPLICOR_MergeFileInList(hBad, Gb(strOut).constData()), int(SPLICOR_ERR_PARA));
        QCOMPARE(SPLICOR_Clip(hBad, part.constData(), 0, 1000, Gb(strOut).constData()), int(SPLICOR_ERR_PARA));
        QCOMPARE(SPLICOR_GetPercent(hBad, &nPct), int(SPLICOR_ERR_PARA));
        QCOMPARE(SPLICOR_Stop(hBad), int(SPLICOR_ERR_PARA));
    }
    // From here the handle is a good one, so the refusal can come only from the null argument.
    QCOMPARE(SPLICOR_GetPercent(h, nullptr), int(SPLICOR_ERR_PARA));
    QCOMPARE(SPLICOR_MergeFileInList(h, nullptr), int(SPLICOR_ERR_PARA));
    QCOMPARE(SPLICOR_Clip(h, nullptr, 0, 1000, Gb(strOut).constData()), int(SPLICOR_ERR_PARA));
    QCOMPARE(SPLICOR_Clip(h, part.constData(), 0, 1000, nullptr), int(SPLICOR_ERR_PARA));
    // A fresh handle reports 0.
    QCOMPARE(SPLICOR_GetPercent(NewHandle(), &nPct), 0);
    QCOMPARE(nPct, 0);
}

// Samples the percent during a long merge. It must never fall, must not show 100 before the output
// exists, and must start afresh on a handle that has already been used.
void TstSplicorMerge::percentRises()
{
    QTemporaryDir out;
    SPLICOR_HANDLE h = NewHandle();
    // A first short job leaves the handle at 100; the next job must start again from 0.
    QCOMPARE(Merge(h, {Fixture("part1.mp4")}, out.filePath("first.mp4")), 0);
    const QString strOut = out.filePath("many.mp4");
    // A finished merge keeps its list, as listRules() shows, so part1 would otherwise still be the
    // first input.
    QCOMPARE(SPLICOR_ClearMergeList(h), 0);
    for (const QString& strIn : m_listManyInputs) {
        QCOMPARE(SPLICOR_AddToMergeList(h, Gb(strIn).constData(), 0, 15000), 0);
    }
    std::atomic<bool> bDone{false};
    std::atomic<int> nResult{-1};
    const QByteArray out8 = Gb(strOut);
    std::thread worker([&]() {
        nResult = SPLICOR_MergeFileInList(h, out8.constData());
        bDone = true;
    });
    QList<int> samples;
    int nBadCalls = 0;
    int nEarlyHundred = 0;
    // Until the worker has entered the call the handle still shows the last job's 100.
    int nPct = 100;
    // Runs without a pause to catch the drop from 100 as early as possible. bDone ends it should
    // the merge finish without the drop being seen.
    while (!bDone.load() && nPct == 100) {
        SPLICOR_GetPercent(h, &nPct);
    }
    while (!bDone.load()) {
        // Starts at -1 on purpose: if a call left the value unset, the range check further down
        // would catch it.
        int nPct = -1;
        if (SPLICOR_GetPercent(h, &nPct) != 0) {
            ++nBadCalls;
        }
        // A 100 just before the call returns is fine as long as the output is already in place, so
        // three conditions have to meet for it to count as too early.
        if (nPct == 100 && !bDone.load() && !QFile::exists(strOut)) {
            ++nEarlyHundred;
        }
        // Stores changes only, so the size is the number of steps seen. A fall is a change too and
        // is kept for the order check below.
        if (samples.isEmpty() || samples.last() != nPct) {
            samples << nPct;
        }
        std::this_thread::sleep_for(std::chrono::microseconds(500));
    }
    // No check stands between starting the thread and this line: a failing one would return and
    // destroy a running std::thread, which ends the program.
    worker.join();
    QCOMPARE(nResult.load(), 0);
    QCOMPARE(nBadCalls, 0);
    QCOMPARE(nEarlyHundred, 0);
    QCOMPARE(SPLICOR_GetPercent(h, &nPct), 0);
    QCOMPARE(nPct, 100);
    QVERIFY2(samples.size() >= 5, qPrintable(QString::number(samples.size()))); // it really moved
    // A high first sample would mean that the early part of the job was missed, and the order
    // check would then cover little.
    QVERIFY2(samples.first() < 50, qPrintable(QString::number(samples.first())));
    for (int i = 0; i < samples.size(); ++i) {
        QVERIFY(samples[i] >= 0 && samples[i] <= 100);
        if (i > 0) {
            QVERIFY2(samples[i] >= samples[i - 1], qPrintable(QString("%1 after %2").arg(samples[i]).arg(samples[i - 1])));
        }
    }
}

// While a merge runs, the calls that change the list or start a job must return the busy code and
// leave the running job alone.
void TstSplicorMerge::busyWhileRunning()
{
    QTemporaryDir out;
    SPLICOR_HANDLE h = NewHandle();
    for (const QString& strIn : m_listManyInputs) {
        QCOMPARE(SPLICOR_AddToMergeList(h, Gb(strIn).constData(), 0, 15000), 0);
    }
    const QByteArray out8 = Gb(out.filePath("busy.mp4"));
    std::atomic<bool> bDone{false};
    std::atomic<int> nResult{-1};
    std::thread worker([&]() {
        nResult = SPLICOR_MergeFileInList(h, out8.constData());
        bDone = true;
    });
    int nPct = 0;
    // Waits until the merge reports some progress, so that the calls below meet a running job and
    // not one about to start.
    while (!bDone.load() && nPct < 2) {
        SPLICOR_GetPercent(h, &nPct);
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    const QByteArray part = Gb(Fixture("part1.mp4"));
    // A different name from the running job's output, so a refusal cannot be due to the file
    // itself.
    const QByteArray other = Gb(out.filePath("other.mp4"));
    // This reading and the one after the four calls enclose them. If the job was running at both,
    // it was running during each call.
    const bool bRunning = !bDone.load();
    const int rAdd = SPLICOR_AddToMergeList(h, part.constData(), 0, 1000);
    const int rClear = SPLICOR_ClearMergeList(h);
    const int rMerge = SPLICOR_MergeFileInList(h, other.constData());
    const int rClip = SPLICOR_Clip(h, part.constData(), 0, 1000, other.constData());
    const bool bStillRunning = !bDone.load();
    // Saves waiting for the rest of the merge. The result is not checked here, because the worker
    // has to be joined before a check may leave the function.
    SPLICOR_Stop(h);
    worker.join();
    QVERIFY2(bRunning && bStillRunning, "the merge ended before the calls could be made");
    QCOMPARE(rAdd, int(SPLICOR_ERR_BUSY));
    QCOMPARE(rClear, int(SPLICOR_ERR_BUSY));
    QCOMPARE(rMerge, int(SPLICOR_ERR_BUSY));
    QCOMPARE(rClip, int(SPLICOR_ERR_BUSY));
    // The first merge ended through the stop and not through one of the refused calls, so its own
    // result must say so.
    QCOMPARE(nResult.load(), int(SPLICOR_ERR_STOPPED));
    QCOMPARE(Entries(out.path()), QStringList());
}

// Each input counts for the same share of the percent, however long it is.
void TstSplicorMerge::percentEqualShares()
{
    // 25 minutes, then 3 seconds: with a share of 50 per input the percent stays below 50 for
    // nearly the whole job (a share by length would pass 50 half-way through it).
    QTemporaryDir out;
    SPLICOR_HANDLE h = NewHandle();
    // 1500000 ms is the 25 minutes of the long recording, against 3000 ms for the second input.
    QCOMPARE(SPLICOR_AddToMergeList(h, Gb(m_strLong).constData(), 0, 1500000), 0);
    QCOMPARE(SPLICOR_AddToMergeList(h, Gb(Fixture("part1.mp4")).constData(), 0, 3000), 0);
    const QByteArray out8 = Gb(out.filePath("shares.mp4"));
    std::atomic<bool> bDone{false};
    std::atomic<int> nResult{-1};
    std::thread worker([&]() {
        nResult = SPLICOR_MergeFileInList(h, out8.constData());
        bDone = true;
    });
    // Samples are taken at a steady pace, so their number on either side of 50 stands for the time
    // spent there.
    int nBelow = 0, nAbove = 0, nMax = 0;
    while (!bDone.load()) {
        int nPct = 0;
        SPLICOR_GetPercent(h, &nPct);
        // 99 is the file being finished (trailer, sync to the disk), after both shares.
        if (!bDone.load() && nPct < 99) {
            (nPct < 50 ? nBelow : nAbove) += 1;
            nMax = std::max(nMax, nPct);
        }
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    worker.join();
    QCOMPARE(nResult.load(), 0);
    QVERIFY2(nBelow + nAbove >= 20, qPrintable(QString::number(nBelow + nAbove)));
    // At least four fifths of the samples must lie below 50: 80 against 20 just passes. Shares by
    // length would cross 50 half-way through the long input, and the two counts would come out
    // about equal.
    QVERIFY2(nBelow >= 4 * nAbove, qPrintable(QString("%1 below 50, %2 at or above").arg(nBelow).arg(nAbove)));
    // Without this, a percent that stayed near 0 until the end would pass the check above.
    QVERIFY(nMax >= 40); // the first input's share was really used
}

QTEST_GUILESS_MAIN(TstSplicorMerge)
#include "tst_splicor_merge.moc"
