// Writes the MP4 reader's fuzz seeds: small files of each shape the reader handles, built by the
// analyser tests' byte builders. Usage: mp4facts_seeds DIR
#include "../Mp4Bytes.h"

#include <QDir>
#include <QFile>

using namespace Mp4Bytes;

// Returns 2 for a wrong argument count or a folder that cannot be made, 1 when a seed cannot be
// opened or written whole, else 0. WriteOnly truncates, so a rerun replaces the seeds of the same
// names.
int main(int argc, char** argv)
{
    if (argc != 2 || !QDir().mkpath(QString::fromLocal8Bit(argv[1]))) {
        return 2;
    }
    const QDir dir(QString::fromLocal8Bit(argv[1]));
    const quint32 nCreation = 1778918400u;
    QList<QPair<const char*, QByteArray>> seeds;
    Track plain;
    seeds.append({"plain", File(plain, nCreation)});
    Track reordered;
    reordered.nFrames = 12;
    reordered.ctts = {1024, 2560, 0, 512, 2560, 0, 512, 2560, 0, 512, 1024, 0};
    reordered.edits = {Edit{1024, 440}};
    seeds.append({"reordered_edit", File(reordered, nCreation)});
    Track cut;
    cut.nFrames = 50;
    // At 12800 ticks a second, the 50 pictures, 40 ms apart, last 2 s. A start of -1 is an empty
    // edit, a 200 ms delay; the second edit then shows 1000 ms from tick 12800, the recording's
    // second half.
    cut.edits = {Edit{-1, 200}, Edit{12800, 1000}};
    seeds.append({"delay_and_cut", File(cut, nCreation)});
    Track two;
    two.edits = {Edit{0, 200}, Edit{5120, 200}};
    seeds.append({"two_pieces", File(two, 0)});
    Track encrypted;
    encrypted.sampleEntry = Box("encv", QByteArray(78, '\0') +
                                            Box("sinf", Box("frma", QByteArray("avc1")) + FullBox("schm", QByteArray("cenc") + Be32(0x10000))));
    seeds.append({"encrypted", File(encrypted, nCreation)});
    Track constant;
    // A nonzero first field gives one size, 100 bytes, to all 25 samples, so no list of sizes
    // follows.
    constant.stsz = FullBox("stsz", Be32(100) + Be32(25));
    seeds.append({"constant_size", File(constant, nCreation)});
    seeds.append({"nested", Ftyp() + Moov(nCreation, Box("trak", Box("mdia", Box("minf", Box("stbl", NestedStsd(200))))))});
    seeds.append({"truncated", File(plain, nCreation).left(300)});
    for (const auto& seed : seeds) {
        QFile f(dir.filePath(QString::fromLatin1(seed.first)));
        if (!f.open(QIODevice::WriteOnly) || f.write(seed.second) != seed.second.size()) {
            return 1;
        }
    }
    return 0;
}
