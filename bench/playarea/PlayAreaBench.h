// What the play area's benchmarks share: the process's CPU time, the figure line, the 1080p25
// recording (made on first use, in the same place as the Dravix benchmark's) and a bounded spin of
// the event loop.
#pragma once

#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QProcess>
#include <QString>
#include <QTimer>

#include <sys/resource.h>

#include <cstdio>
#include <string>

inline double CpuSelf()
{
    rusage ru;
    getrusage(RUSAGE_SELF, &ru);
    return ru.ru_utime.tv_sec + ru.ru_stime.tv_sec + (ru.ru_utime.tv_usec + ru.ru_stime.tv_usec) / 1e6;
}

inline void Line(const char* pszName, double dOurs, double dRef, const std::string& strExtra = std::string())
{
    printf("%s: ours=%.4f reference=%.4f ratio=%.3f%s\n", pszName, dOurs, dRef, dRef > 0 ? dOurs / dRef : 0.0,
           strExtra.c_str());
    fflush(stdout);
}

inline QString MakeRecording(const QString& strDir)
{
    QDir().mkpath(strDir);
    const QString strFile = strDir + "/bench_1080p25_gop50_ct.mp4";
    if (QFile::exists(strFile)) {
        return strFile;
    }
    QProcess p;
    p.start("ffmpeg", {"-hide_banner", "-loglevel", "error", "-nostdin", "-y", "-f", "lavfi", "-i",
                       "testsrc2=size=1920x1080:rate=25:duration=30", "-c:v", "libx264", "-preset", "veryfast",
                       "-pix_fmt", "yuv420p", "-g", "50", "-keyint_min", "50", "-sc_threshold", "0", "-bf", "2",
                       "-b:v", "6M", "-metadata", "creation_time=2026-05-17T08:00:00Z", strFile + ".part.mp4"});
    p.waitForFinished(-1);
    QFile::rename(strFile + ".part.mp4", strFile);
    return strFile;
}

inline void Spin(int nMs)
{
    QEventLoop loop;
    QTimer::singleShot(nMs, &loop, &QEventLoop::quit);
    loop.exec();
}
