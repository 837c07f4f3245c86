// Benchmarks of the clip and merge engine and the media file analyser, side by side with libav
// doing the same job on the same files in this same process (as the engines do: no process start
// on either side).
//
// Run: build-*/bin/bench_splicor [WORKDIR]   (default: ./splicor-bench-work, about 3 GB)
// It makes its own 1080p recordings there once (one encode, then stream copies) and prints
// `NAME: ours=X reference=Y ratio=Z` lines (ratio = ours / reference), or `NAME: ours=X target=Y`
// where the figure is held against a target rather than a measured reference, each with the
// machine's load. Times are wall-clock milliseconds, the median of three runs taken alternately
// (ours, reference, ours, ...) after a warm-up pair, so both read from the page cache. Where both
// sides write a file, the two outputs are compared (packets per stream, bytes, shown span).
#include "../BenchLoad.h"
#include "LibavReference.h"
#include "Mp4Bytes.h"
#include "Probexa.h"
#include "Splicor.h"

#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

double MsSince(Clock::time_point t0)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
}

// Runs a program with an argument list (no shell); returns its exit code.
int Spawn(const std::vector<std::string>& args)
{
    std::vector<char*> argv;
    for (const std::string& a : args) {
        argv.push_back(const_cast<char*>(a.c_str()));
    }
    argv.push_back(nullptr);
    pid_t pid = 0;
    if (posix_spawnp(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0) {
        return -1;
    }
    int nStatus = 0;
    if (waitpid(pid, &nStatus, 0) < 0 || !WIFEXITED(nStatus)) {
        return -1;
    }
    return WEXITSTATUS(nStatus);
}

bool Exists(const std::string& strPath)
{
    struct stat st;
    return stat(strPath.c_str(), &st) == 0;
}

double Median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v.empty() ? 0.0 : v[v.size() / 2];
}

void Line(const char* pszName, double dOurs, double dRef, const std::string& strExtra = "")
{
    printf("%s: ours=%.1f reference=%.1f ratio=%.2f%s%s\n", pszName, dOurs, dRef, dRef > 0 ? dOurs / dRef : 0.0,
           strExtra.c_str(), MachineLoad().c_str());
    fflush(stdout);
}

void TargetLine(const char* pszName, double dOurs, double dTarget, const std::string& strExtra = "")
{
    printf("%s: ours=%.1f target=%.1f%s%s%s\n", pszName, dOurs, dTarget, dOurs <= dTarget ? "" : " MISSED",
           strExtra.c_str(), MachineLoad().c_str());
    fflush(stdout);
}

// " outputs_match=yes" when both files hold the same packets per stream and span, else what differs.
std::string CompareOutputs(const std::string& strOurs, const std::string& strRef)
{
    const LibavReference::FileSummary a = LibavReference::Summarize(strOurs);
    const LibavReference::FileSummary b = LibavReference::Summarize(strRef);
    if (a == b) {
        return " outputs_match=yes";
    }
    return " outputs_match=no (ours " + a.Text() + ", reference " + b.Text() + ")";
}

const std::vector<std::string> kFf = {"ffmpeg", "-hide_banner", "-loglevel", "error", "-nostdin", "-y"};

std::vector<std::string> Ff(std::initializer_list<std::string> rest)
{
    std::vector<std::string> v = kFf;
    v.insert(v.end(), rest);
    return v;
}

// The recordings: one minute of 1080p at 4 Mbit/s with AAC (one encode), ten copies of it with
// consecutive creation times, a 20-minute and a 1 GB recording made by repeating it.
bool MakeInputs(const std::string& strDir, std::vector<std::string>* pMinutes, std::string* pTwenty,
                std::string* pGigabyte)
{
    const std::string strOne = strDir + "/minute.mp4";
    if (!Exists(strOne)) {
        fprintf(stderr, "bench_splicor: encoding one minute of 1080p (once)...\n");
        if (Spawn(Ff({"-f", "lavfi", "-i", "testsrc2=size=1920x1080:rate=25:duration=60", "-f", "lavfi", "-i",
                      "sine=frequency=440:sample_rate=48000:duration=60", "-c:v", "libx264", "-preset",
                      "ultrafast", "-b:v", "4M", "-maxrate", "4M", "-bufsize", "8M", "-g", "50",
                      "-pix_fmt", "yuv420p", "-c:a", "aac", "-b:a", "64k", "-metadata",
                      "creation_time=2026-05-17T08:00:00Z", strOne + ".tmp.mp4"})) != 0 ||
            rename((strOne + ".tmp.mp4").c_str(), strOne.c_str()) != 0) {
            return false;
        }
    }
    for (int i = 0; i < 10; ++i) {
        char szName[64];
        snprintf(szName, sizeof(szName), "/minute_%02d.mp4", i);
        const std::string strPath = strDir + szName;
        char szTime[64];
        snprintf(szTime, sizeof(szTime), "creation_time=2026-05-17T08:%02d:00Z", i);
        if (!Exists(strPath) && Spawn(Ff({"-i", strOne, "-c", "copy", "-metadata", szTime, strPath})) != 0) {
            return false;
        }
        pMinutes->push_back(strPath);
    }
    *pTwenty = strDir + "/twenty_minutes.mp4";
    if (!Exists(*pTwenty) &&
        Spawn(Ff({"-stream_loop", "19", "-i", strOne, "-c", "copy", "-metadata",
                  "creation_time=2026-05-17T08:00:00Z", *pTwenty})) != 0) {
        return false;
    }
    *pGigabyte = strDir + "/one_gigabyte.mp4";
    if (!Exists(*pGigabyte) &&
        Spawn(Ff({"-stream_loop", "34", "-i", strOne, "-c", "copy", "-metadata",
                  "creation_time=2026-05-17T08:00:00Z", *pGigabyte})) != 0) {
        return false;
    }
    return true;
}

int OurMerge(const std::vector<std::string>& inputs, const std::string& strOut)
{
    SPLICOR_HANDLE h = SPLICOR_CreateHandle();
    SPLICOR_ClearMergeList(h);
    for (const std::string& s : inputs) {
        SPLICOR_AddToMergeList(h, s.c_str(), 0, 60000);
    }
    return SPLICOR_MergeFileInList(h, strOut.c_str());
}

// Stop latency: the time from SPLICOR_Stop to the job's return, while every core is busy.
std::vector<double> StopLatencies(const std::vector<std::string>& inputs, const std::string& strOut,
                                  const std::string& strTwenty, int nRuns)
{
    std::atomic<bool> bLoad{true};
    std::vector<std::thread> load;
    const unsigned nCores = std::max(1u, std::thread::hardware_concurrency());
    for (unsigned i = 0; i < nCores; ++i) {
        load.emplace_back([&]() {
            volatile unsigned long long x = 0;
            while (bLoad.load(std::memory_order_relaxed)) {
                x = x + 1;
            }
        });
    }
    std::vector<double> out;
    for (int r = 0; r < nRuns; ++r) {
        SPLICOR_HANDLE h = SPLICOR_CreateHandle();
        const bool bMerge = (r % 2) == 0;
        if (bMerge) {
            for (const std::string& s : inputs) {
                SPLICOR_AddToMergeList(h, s.c_str(), 0, 60000);
            }
        }
        std::atomic<bool> bDone{false};
        Clock::time_point tEnd;
        int nResult = -1;
        std::thread job([&]() {
            nResult = bMerge ? SPLICOR_MergeFileInList(h, strOut.c_str())
                             : SPLICOR_Clip(h, strTwenty.c_str(), 60000, 1140000, strOut.c_str());
            tEnd = Clock::now();
            bDone = true;
        });
        const int nAt = 10 + (r * 7) % 60; // stop at different points of the job
        int nPct = 0;
        while (!bDone.load() && nPct < nAt) {
            SPLICOR_GetPercent(h, &nPct);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        const Clock::time_point tStop = Clock::now();
        SPLICOR_Stop(h);
        job.join();
        if (nResult != SPLICOR_ERR_STOPPED) {
            fprintf(stderr, "bench_splicor: stop run %d ended with %d\n", r, nResult);
            continue;
        }
        out.push_back(std::chrono::duration<double, std::milli>(tEnd - tStop).count());
    }
    bLoad = false;
    for (std::thread& t : load) {
        t.join();
    }
    return out;
}

// Small files whose sample tables or boxes claim far more work than their bytes describe.
std::vector<std::pair<std::string, std::string>> CraftedFiles(const std::string& strDir)
{
    using namespace Mp4Bytes;
    const quint32 nCreation = 1778918400u;
    std::vector<std::pair<std::string, QByteArray>> made;
    Track huge;
    huge.stts = FullBox("stts", Be32(1) + Be32(0xFFFFFFFFu) + Be32(1));
    huge.stsc = FullBox("stsc", Be32(1) + Be32(1) + Be32(0xFFFFFFFFu) + Be32(1));
    huge.stsz = FullBox("stsz", Be32(1) + Be32(0xFFFFFFFFu));
    made.push_back({"constant_size_2^32_samples", File(huge, nCreation, 1000)});
    Track perChunk;
    perChunk.stsc = FullBox("stsc", Be32(1) + Be32(1) + Be32(0xFFFFFFFFu) + Be32(1));
    made.push_back({"chunk_of_2^32_samples", File(perChunk, nCreation)});
    made.push_back({"300000_nested_sample_descriptions",
                    Ftyp() + Moov(nCreation, Box("trak", Box("mdia", Box("minf", Box("stbl", NestedStsd(300000))))))});
    std::vector<std::pair<std::string, std::string>> files;
    for (const auto& m : made) {
        const std::string strPath = strDir + "/crafted_" + m.first + ".mp4";
        FILE* f = fopen(strPath.c_str(), "wb");
        if (f != nullptr && fwrite(m.second.constData(), 1, size_t(m.second.size()), f) == size_t(m.second.size())) {
            files.push_back({m.first, strPath});
        }
        if (f != nullptr) {
            fclose(f);
        }
    }
    return files;
}

} // namespace

int main(int argc, char** argv)
{
    av_log_set_level(AV_LOG_ERROR);
    const std::string strDir = argc > 1 ? argv[1] : "splicor-bench-work";
    mkdir(strDir.c_str(), 0755);
    std::vector<std::string> minutes;
    std::string strTwenty, strGigabyte;
    if (!MakeInputs(strDir, &minutes, &strTwenty, &strGigabyte)) {
        fprintf(stderr, "bench_splicor: could not make the recordings in %s\n", strDir.c_str());
        return 1;
    }
    const int nRuns = 3;

    // Merge of ten one-minute recordings.
    {
        const std::string strOurs = strDir + "/merged_ours.mp4";
        const std::string strRef = strDir + "/merged_reference.mp4";
        std::vector<LibavReference::Piece> pieces;
        for (const std::string& s : minutes) {
            pieces.push_back(LibavReference::Piece{s, 0, -1});
        }
        std::vector<double> ours, refs;
        for (int r = 0; r <= nRuns; ++r) {
            Clock::time_point t0 = Clock::now();
            const int nOurs = OurMerge(minutes, strOurs);
            const double dOurs = MsSince(t0);
            t0 = Clock::now();
            const int nRef = LibavReference::Remux(pieces, strRef);
            const double dRef = MsSince(t0);
            if (nOurs != 0 || nRef != 0) {
                fprintf(stderr, "bench_splicor: merge failed: ours %d, reference %d\n", nOurs, nRef);
                return 1;
            }
            if (r > 0) { // the first pair warms the page cache
                ours.push_back(dOurs);
                refs.push_back(dRef);
            }
        }
        Line("splicor_merge_10x1min_1080p_ms", Median(ours), Median(refs), CompareOutputs(strOurs, strRef));
        remove(strOurs.c_str());
        remove(strRef.c_str());
    }

    // A 5-minute section out of a 20-minute recording.
    {
        const std::string strOurs = strDir + "/clip_ours.mp4";
        const std::string strRef = strDir + "/clip_reference.mp4";
        const std::vector<LibavReference::Piece> section = {LibavReference::Piece{strTwenty, 600000, 900000}};
        std::vector<double> ours, refs;
        for (int r = 0; r <= nRuns; ++r) {
            SPLICOR_HANDLE h = SPLICOR_CreateHandle();
            Clock::time_point t0 = Clock::now();
            const int nOurs = SPLICOR_Clip(h, strTwenty.c_str(), 600000, 900000, strOurs.c_str());
            const double dOurs = MsSince(t0);
            t0 = Clock::now();
            const int nRef = LibavReference::Remux(section, strRef);
            const double dRef = MsSince(t0);
            if (nOurs != 0 || nRef != 0) {
                fprintf(stderr, "bench_splicor: clip failed: ours %d, reference %d\n", nOurs, nRef);
                return 1;
            }
            if (r > 0) {
                ours.push_back(dOurs);
                refs.push_back(dRef);
            }
        }
        Line("splicor_clip_5min_of_20min_1080p_ms", Median(ours), Median(refs), CompareOutputs(strOurs, strRef));
        remove(strOurs.c_str());
        remove(strRef.c_str());
    }

    // Stop latency with every core busy, against the 100 ms the tools rely on.
    {
        const std::string strOut = strDir + "/stopped.mp4";
        const std::vector<double> lat = StopLatencies(minutes, strOut, strTwenty, 10);
        if (lat.empty()) {
            return 1;
        }
        const std::string strRuns = " stops=" + std::to_string(lat.size());
        TargetLine("splicor_stop_latency_max_ms", *std::max_element(lat.begin(), lat.end()), 100.0, strRuns);
        TargetLine("splicor_stop_latency_median_ms", Median(lat), 100.0, strRuns);
        if (Exists(strOut)) {
            fprintf(stderr, "bench_splicor: a stopped job left %s\n", strOut.c_str());
            return 1;
        }
    }

    // The analyser on a 1 GB MP4, against libav answering the same question in this process
    // (creation time from the header, the last video picture after a seek to the end).
    {
        std::vector<double> ours, refs;
        std::vector<double> oursAll;
        int nSame = 0;
        for (int r = 0; r <= nRuns; ++r) {
            PROBEXA_HANDLE h = PROBEXA_CreateHandle();
            PROBEXA_FILE_INFO info;
            Clock::time_point t0 = Clock::now();
            const int nOurs = PROBEXA_AnalyzeFileEX(h, strGigabyte.c_str(), &info);
            const double dOurs = MsSince(t0);
            PROBEXA_DestroyHandle(h);
            int64_t llCreationUs = -1, llLastMs = -1;
            t0 = Clock::now();
            const int nRef = LibavReference::LastPicture(strGigabyte, &llCreationUs, &llLastMs);
            const double dRef = MsSince(t0);
            if (nOurs != 0 || nRef != 0) {
                fprintf(stderr, "bench_splicor: analysis failed: ours %d, reference %d\n", nOurs, nRef);
                return 1;
            }
            nSame += int64_t(info.dwLastPictureMs) == llLastMs && info.stStartTime.dwYear == 2026 ? 1 : 0;
            oursAll.push_back(dOurs);
            if (r > 0) {
                ours.push_back(dOurs);
                refs.push_back(dRef);
            }
        }
        struct stat st;
        stat(strGigabyte.c_str(), &st);
        char szExtra[96];
        snprintf(szExtra, sizeof(szExtra), " file_gb=%.2f same_last_picture=%d/%zu", double(st.st_size) / 1e9, nSame,
                 oursAll.size());
        Line("probexa_analyze_1gb_mp4_ms", Median(ours), Median(refs), szExtra);
        TargetLine("probexa_analyze_1gb_mp4_max_ms", *std::max_element(oursAll.begin(), oursAll.end()), 50.0);
    }

    // The analyser on crafted files whose tables claim far more than their bytes hold: any input
    // answers within 50 ms plus the time to read it.
    {
        double dWorst = 0;
        std::string strWorst;
        av_log_set_level(AV_LOG_QUIET); // the demuxer's complaints about the crafted tables
        for (const auto& crafted : CraftedFiles(strDir)) {
            for (int r = 0; r <= nRuns; ++r) {
                PROBEXA_HANDLE h = PROBEXA_CreateHandle();
                PROBEXA_FILE_INFO info;
                const Clock::time_point t0 = Clock::now();
                PROBEXA_AnalyzeFileEX(h, crafted.second.c_str(), &info);
                const double dMs = MsSince(t0);
                PROBEXA_DestroyHandle(h);
                if (dMs > dWorst) {
                    dWorst = dMs;
                    strWorst = crafted.first;
                }
            }
            remove(crafted.second.c_str());
        }
        TargetLine("probexa_crafted_worst_ms", dWorst, 50.0, " worst_input=" + strWorst);
    }
    return 0;
}
