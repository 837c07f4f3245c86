// Writes the fuzz target's seed corpus: one small recording of each kind the probe knows, built
// by the same byte builders as the probe's tests. Usage: mediaprobe_seeds DIR
#include "../ProbeBytes.h"

#include <QDir>
#include <QFile>

using namespace ProbeBytes;

int main(int argc, char** argv)
{
    if (argc != 2 || !QDir().mkpath(QString::fromLocal8Bit(argv[1])))
        return 2;
    const QDir dir(QString::fromLocal8Bit(argv[1]));
    const QByteArray h264 = QByteArray::fromHex("00000001");
    QList<QPair<const char*, QByteArray>> seeds = {
        {"mp4", Mp4(Trak("avc1") + Trak("mp4a"))},
        {"mp4_samr_64bit", Ftyp() + Box64("mdat", QByteArray(100, 1)) + Box64("moov", Trak("samr") + Trak("jpeg"))},
        {"mp4_two_entries", Mp4(Trak("alaw") + TrakOf(Stsd("mp4v", 2)))},
        {"qen_imnq", Padded(QByteArray("IMNQ") + QByteArray(36, 3), 2100)},
        {"qen_old", Padded(QByteArray("4MNQ") + QByteArray(28, 0) + Le32(0x1012), 2100)},
        {"qen_blocks", Padded(QenVideoGroup(h264) + QenAudioGroup(640) + QenAudioGroup(80), 2100)},
        {"ps", ProgramStream({{0x1B, {}}, {0x91, AudioDescriptor(true, 8000, 16000)}}, MarkerDescriptor())},
        {"ts", TransportStream({{0x1B, {}}, {0x90, AudioDescriptor(false, 8000, 16000)}}, MarkerDescriptor())},
        {"avi", Avi(VideoStream("XVID", 1001, 30000) + AudioStream(0x55, 2, 8000, 16000, 16), 2)},
    };
    // The same structures again at the very end of the data (after filler that none of the scans
    // takes for a start), so that mutations easily cut them short where the data ends.
    auto tight = [](const QByteArray& b, int nMin) { return QByteArray(qMax(0, nMin - b.size()), 'J') + b; };
    const QByteArray aviHeaders =
        Chunk("RIFF", QByteArray("AVI ") + List("hdrl", Avih(2) + VideoStream("H264", 1, 25) + AudioStream(7, 1, 8000, 8000, 8)));
    seeds += {
        {"tight_qen_blocks", tight(QenVideoGroup(h264) + QenAudioGroup(80), 2048)},
        {"tight_ps", tight(Pack() + SystemHeader() + Psm({{0x10, {}}, {0x90, AudioDescriptor(true, 16000, 1)}}, MarkerDescriptor()), 1024)},
        {"tight_ts", tight(TsPacket(0, true, Pat({{1, 0x100}})) + TsPacket(0x100, true, Pmt(1, {{0x1B, {}}, {0x0F, {}}})), 1024)},
        {"tight_avi", tight(aviHeaders, 1024)},
    };
    for (const auto& seed : seeds) {
        QFile f(dir.filePath(QString("seed_%1").arg(seed.first)));
        if (!f.open(QIODevice::WriteOnly) || f.write(seed.second) != seed.second.size())
            return 1;
    }
    return 0;
}
