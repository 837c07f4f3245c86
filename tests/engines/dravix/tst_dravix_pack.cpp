// The lossless packing of the decoded pictures kept for playing backwards: the pixels come back
// exactly, for padded rows and odd sizes too, with the picture's properties; pictures that do not
// pack well are left as they are.
#include "PicturePack.h"

#include <QtTest>

#include <random>

extern "C" {
#include <libavutil/frame.h>
#include <libavutil/imgutils.h>
#include <libavutil/pixdesc.h>
}

using namespace Dravix;

Q_DECLARE_METATYPE(AVPixelFormat)

namespace {

// A picture in a buffer with the given row alignment; smooth with sharp edges like a camera
// picture after decoding, or noise.
FramePtr MakePicture(AVPixelFormat eFormat, int w, int h, bool bNoise)
{
    FramePtr f = NewFrame();
    f->format = eFormat;
    f->width = w;
    f->height = h;
    if (av_frame_get_buffer(f.get(), 64) < 0) {
        return FramePtr();
    }
    std::mt19937 rng(uint32_t(w * 31 + h));
    const AVPixFmtDescriptor* d = av_pix_fmt_desc_get(eFormat);
    for (int p = 0; p < av_pix_fmt_count_planes(eFormat); ++p) {
        const int nRows = p == 0 ? h : AV_CEIL_RSHIFT(h, d->log2_chroma_h);
        const int nBytes = av_image_get_linesize(eFormat, w, p);
        for (int y = 0; y < nRows; ++y) {
            uint8_t* pRow = f->data[p] + size_t(y) * size_t(f->linesize[p]);
            for (int x = 0; x < nBytes; ++x) {
                pRow[x] = bNoise ? uint8_t(rng()) : uint8_t((x / 7 + y / 5) * (p + 1) + ((x / 64 + y / 64) % 2) * 90);
            }
            // The padding past the row holds what a decoder leaves there: it is no part of the picture.
            for (int x = nBytes; x < f->linesize[p]; ++x) {
                pRow[x] = uint8_t(rng());
            }
        }
    }
    f->pts = 1234;
    f->color_range = eFormat == AV_PIX_FMT_YUVJ420P ? AVCOL_RANGE_JPEG : AVCOL_RANGE_MPEG;
    return f;
}

// The first difference of the pictures' pixels, or an empty text.
QString FirstDifference(const AVFrame* a, const AVFrame* b)
{
    if (a->format != b->format || a->width != b->width || a->height != b->height) {
        return "format or size differs";
    }
    const AVPixelFormat e = AVPixelFormat(a->format);
    const AVPixFmtDescriptor* d = av_pix_fmt_desc_get(e);
    for (int p = 0; p < av_pix_fmt_count_planes(e); ++p) {
        const int nRows = p == 0 ? a->height : AV_CEIL_RSHIFT(a->height, d->log2_chroma_h);
        const int nBytes = av_image_get_linesize(e, a->width, p);
        for (int y = 0; y < nRows; ++y) {
            if (memcmp(a->data[p] + size_t(y) * size_t(a->linesize[p]), b->data[p] + size_t(y) * size_t(b->linesize[p]),
                       size_t(nBytes)) != 0) {
                return QString("plane %1 row %2").arg(p).arg(y);
            }
        }
    }
    return QString();
}

} // namespace

class TstDravixPack : public QObject
{
    Q_OBJECT
private slots:
    void roundTrip_data();
    void roundTrip();
    void noiseStaysUnpacked();
};

void TstDravixPack::roundTrip_data()
{
    QTest::addColumn<AVPixelFormat>("eFormat");
    QTest::addColumn<int>("w");
    QTest::addColumn<int>("h");
    QTest::newRow("1080p") << AV_PIX_FMT_YUV420P << 1920 << 1080;
    QTest::newRow("702x576 padded rows") << AV_PIX_FMT_YUV420P << 702 << 576;
    QTest::newRow("1366x768") << AV_PIX_FMT_YUV420P << 1366 << 768;
    QTest::newRow("odd 351x287") << AV_PIX_FMT_YUV420P << 351 << 287;
    QTest::newRow("full range") << AV_PIX_FMT_YUVJ420P << 704 << 576;
    QTest::newRow("4:2:2 (MJPEG)") << AV_PIX_FMT_YUVJ422P << 1280 << 720;
    QTest::newRow("NV12") << AV_PIX_FMT_NV12 << 1366 << 768;
}

void TstDravixPack::roundTrip()
{
    QFETCH(AVPixelFormat, eFormat);
    QFETCH(int, w);
    QFETCH(int, h);
    FramePtr f = MakePicture(eFormat, w, h, false);
    QVERIFY(f);
    PackScratch scratch;
    CPackedPicture packed;
    QVERIFY(packed.Pack(f.get(), &scratch));
    const size_t nRaw = size_t(av_image_get_buffer_size(eFormat, w, h, 1));
    QVERIFY2(packed.Bytes() * 3 <= nRaw * 2, qPrintable(QString("%1 of %2").arg(packed.Bytes()).arg(nRaw)));
    // Twice, from the same scratch buffers: unpacking leaves the packed picture as it was.
    for (int i = 0; i < 2; ++i) {
        FramePtr g = packed.Unpack(&scratch);
        QVERIFY(g);
        QCOMPARE(FirstDifference(f.get(), g.get()), QString());
        QCOMPARE(g->pts, int64_t(1234));
        QCOMPARE(int(g->color_range), int(f->color_range));
    }
}

void TstDravixPack::noiseStaysUnpacked()
{
    FramePtr f = MakePicture(AV_PIX_FMT_YUV420P, 640, 480, true);
    QVERIFY(f);
    PackScratch scratch;
    CPackedPicture packed;
    QVERIFY(!packed.Pack(f.get(), &scratch));
    QVERIFY(packed.Empty());
    QVERIFY(!packed.Unpack(&scratch));
}

QTEST_APPLESS_MAIN(TstDravixPack)
#include "tst_dravix_pack.moc"
