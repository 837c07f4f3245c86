// The frame down-scaler: its bars for the sizes the thumbnails meet, its refusals, an exact copy at
// the same size, and the scaler path for sizes that are not multiples of 4, on real decoded pictures.
#include "Barcode.h"
#include "DownSample.h"

#include "Dravix.h"

#include <QTest>

#include <mutex>
#include <vector>

namespace {

// A source picture of one grey level, chroma 60 (so content chroma differs from the bars' 128).
std::vector<unsigned char> Flat(int w, int h, unsigned char byY)
{
    // Rounding up gives an odd width or height its last chroma sample; for even sizes it is plain
    // half, so 96x64 has chroma planes of 48x32.
    const int cw = (w + 1) / 2, ch = (h + 1) / 2;
    // Everything starts at 60 and only the first w * h bytes are overwritten, which leaves U and
    // V, laid out behind Y, at 60.
    std::vector<unsigned char> v(size_t(w) * h + 2 * size_t(cw) * ch, 60);
    std::fill(v.begin(), v.begin() + ptrdiff_t(w) * h, byY);
    return v;
}

// Rows (bTopBottom) or columns of the destination's Y plane that hold content (not 0).
QVector<int> ContentRun(const std::vector<unsigned char>& dst, int w, int h, bool bTopBottom)
{
    int nFirst = -1, nLast = -1;
    const int n = bTopBottom ? h : w;
    for (int i = 0; i < n; ++i) {
        // One line through the middle stands for the whole picture: column w / 2 when rows are
        // counted, row h / 2 when columns are.
        const unsigned char by = bTopBottom ? dst[size_t(i) * w + w / 2] : dst[size_t(h / 2) * w + i];
        if (by != 0) {
            nFirst = nFirst < 0 ? i : nFirst;
            nLast = i;
        }
    }
    // Lead bar, content, trail bar. With content in rows 4 to 55 of 64 it gives {4, 52, 8}; with
    // none it gives {-1, 1, n}, which equals no expected row.
    return {nFirst, nLast - nFirst + 1, n - nLast - 1};
}

// Handed to the display callback as its user pointer. mtx guards the fields while the engine may
// still call back; a non-empty vecPic means the sizes are set too.
struct CFirstPicture
{
    std::mutex mtx;
    std::vector<unsigned char> vecPic;
    int nWidth = 0, nHeight = 0;
};

void OnDisplay(MOVIXA_DISPLAY_INFO* p)
{
    CFirstPicture* pPic = static_cast<CFirstPicture*>(p->nUser);
    std::lock_guard<std::mutex> lock(pPic->mtx);
    // Later pictures are dropped, so the test sees the first one shown.
    if (pPic->vecPic.empty()) {
        // Copied, so that the test can read the picture after the callback has returned.
        pPic->vecPic.assign(p->pBuf, p->pBuf + p->nBufLen);
        pPic->nWidth = p->nWidth;
        pPic->nHeight = p->nHeight;
    }
}

} // namespace

class TstDownSample : public QObject
{
    Q_OBJECT
private slots:
    // The play area registers what it queues as it loads, before any window exists.
    void metaTypesRegisteredAtLoad_data()
    {
        QTest::addColumn<QByteArray>("baType");
        QTest::newRow("QImage*") << QByteArray("QImage*");
        QTest::newRow("Item_FileInfo*") << QByteArray("Item_FileInfo*");
        QTest::newRow("OpenInfo") << QByteArray("OpenInfo");
    }
    void metaTypesRegisteredAtLoad()
    {
        QFETCH(QByteArray, baType);
        // A queued signal can carry an argument only if its type is registered; the lookup goes by
        // the exact name.
        QVERIFY(QMetaType::type(baType.constData()) != QMetaType::UnknownType);
    }

    void bars_data()
    {
        QTest::addColumn<QSize>("szSrc");
        QTest::addColumn<bool>("bTopBottom");
        QTest::addColumn<int>("nLead");
        QTest::addColumn<int>("nContent");
        // Lead, content and trail add up to the barred side: 4 + 52 + 8 = 64 rows, 8 + 78 + 10 =
        // 96 columns. The two bars need not be equal.
        QTest::addColumn<int>("nTrail");
        // The content height needs the single-precision ratio and a double division: 53 rows, not 54.
        QTest::newRow("1920x1080 uses the width") << QSize(1920, 1080) << true << 4 << 52 << 8;
        // 704:576 is 1.22, narrower than the destination's 1.5, so the height is filled and the
        // width becomes 64 * 704 / 576 = 78.
        QTest::newRow("704x576 uses the height") << QSize(704, 576) << false << 8 << 78 << 10;
        QTest::newRow("352x288") << QSize(352, 288) << false << 8 << 78 << 10;
        // Equal proportions count as top and bottom bars, here both of 0 rows.
        QTest::newRow("96x64 fills") << QSize(96, 64) << true << 0 << 64 << 0;
        QTest::newRow("1280x720") << QSize(1280, 720) << true << 4 << 52 << 8;
    }
    void bars()
    {
        QFETCH(QSize, szSrc);
        QFETCH(bool, bTopBottom);
        QFETCH(int, nLead);
        QFETCH(int, nContent);
        QFETCH(int, nTrail);
        const QendsLetterbox box = QENDS_Letterbox(szSrc.width(), szSrc.height(), 96, 64);
        QCOMPARE(box.bBarsTopBottom, bTopBottom);
        QCOMPARE(box.nLeadBar, nLead);
        QCOMPARE(box.nContent, nContent);
        QCOMPARE(box.nTrailBar, nTrail);
        // And the picture the down-scaler writes has exactly those bars: Y 0, chroma 128.
        const std::vector<unsigned char> src = Flat(szSrc.width(), szSrc.height(), 200);
        // 7 is none of the values expected, so a byte the down-scaler leaves untouched shows up as
        // content in a bar.
        std::vector<unsigned char> dst(96 * 64 * 3 / 2, 7);
        QENDS_DOWNSMP_PARAM st;
        st.pSrc = src.data();
        st.nSrcWidth = szSrc.width();
        st.nSrcHeight = szSrc.height();
        st.pDst = dst.data();
        st.nDstWidth = 96;
        st.nDstHeight = 64;
        QCOMPARE(QENDS_DownSmpOneFrame(&st), QENDS_OK);
        QCOMPARE(ContentRun(dst, 96, 64, bTopBottom), (QVector<int>{nLead, nContent, nTrail}));
        const unsigned char* pU = dst.data() + 96 * 64;
        // The U plane is 48x32. Row 0 lies in a top bar and column 0 in a left one; row 16, column
        // 24 is the middle and thus content.
        const int nBarChroma = bTopBottom ? pU[0 * 48 + 24] : pU[16 * 48 + 0];
        const int nContentChroma = pU[16 * 48 + 24];
        QCOMPARE(nContentChroma, 60);
        // Without bars row 0 is picture and holds 60.
        if (nLead > 0) {
            QCOMPARE(nBarChroma, 128);
        }
    }

    void refusals_data()
    {
        QTest::addColumn<QSize>("szSrc");
        QTest::addColumn<QSize>("szDst");
        QTest::addColumn<bool>("bNullSrc");
        QTest::addColumn<int>("nResult");
        // 702 leaves 2 when divided by 4, as do 578 and 94 below; each row breaks one condition
        // and keeps the others valid.
        QTest::newRow("width 702") << QSize(702, 576) << QSize(96, 64) << false << QENDS_ERR_PARAM;
        QTest::newRow("height 578") << QSize(704, 578) << QSize(96, 64) << false << QENDS_ERR_PARAM;
        QTest::newRow("destination larger") << QSize(64, 64) << QSize(96, 64) << false << QENDS_ERR_PARAM;
        QTest::newRow("destination 94 wide") << QSize(704, 576) << QSize(94, 64) << false << QENDS_ERR_PARAM;
        QTest::newRow("null source") << QSize(704, 576) << QSize(96, 64) << true << QENDS_ERR_PARAM;
    }
    void refusals()
    {
        QFETCH(QSize, szSrc);
        QFETCH(QSize, szDst);
        QFETCH(bool, bNullSrc);
        QFETCH(int, nResult);
        const std::vector<unsigned char> src = Flat(szSrc.width(), szSrc.height(), 100);
        std::vector<unsigned char> dst(size_t(szDst.width()) * szDst.height() * 3 / 2);
        QENDS_DOWNSMP_PARAM st;
        // The source buffer exists in each row; only the pointer handed over is null.
        st.pSrc = bNullSrc ? nullptr : src.data();
        st.nSrcWidth = szSrc.width();
        st.nSrcHeight = szSrc.height();
        st.pDst = dst.data();
        st.nDstWidth = szDst.width();
        st.nDstHeight = szDst.height();
        QCOMPARE(QENDS_DownSmpOneFrame(&st), nResult);
        QCOMPARE(QENDS_DownSmpOneFrame(nullptr), QENDS_ERR_NULL_RECORD);
    }

    void sameSizeCopies()
    {
        std::vector<unsigned char> src(96 * 64 * 3 / 2);
        for (size_t i = 0; i < src.size(); ++i) {
            // 251 is prime, so the values repeat only after 251 bytes; a copy shifted by a row of
            // 96 or by a plane would not match.
            src[i] = static_cast<unsigned char>((i * 37) % 251);
        }
        std::vector<unsigned char> dst(src.size(), 0);
        QENDS_DOWNSMP_PARAM st;
        st.pSrc = src.data();
        st.nSrcWidth = 96;
        st.nSrcHeight = 64;
        st.pDst = dst.data();
        st.nDstWidth = 96;
        st.nDstHeight = 64;
        QCOMPARE(QENDS_DownSmpOneFrame(&st), QENDS_OK);
        QVERIFY(src == dst);
    }

    // Real pictures of the fixtures, first through the engine, then down-scaled: the barcode of
    // frame 0 (all cells dark) sits in the content and the bars are black.
    void realPictures_data()
    {
        QTest::addColumn<QString>("strFixture");
        QTest::addColumn<bool>("bTopBottom");
        QTest::addColumn<int>("nLead");
        QTest::addColumn<int>("nContent");
        QTest::newRow("704x576 by the down-scaler") << "h264_704x576.mp4" << false << 8 << 78;
        // 702x578: the down-scaler refuses it; the scaler fills the same bars.
        QTest::newRow("702x578 by the scaler") << "h264_702x578.mp4" << false << 8 << 76;
    }
    void realPictures()
    {
        QFETCH(QString, strFixture);
        QFETCH(bool, bTopBottom);
        QFETCH(int, nLead);
        QFETCH(int, nContent);
        int nPort = -1;
        QVERIFY(Movixa_GetPort(&nPort));
        CFirstPicture pic;
        // Registered before play starts, or frame 0 could pass unseen.
        QVERIFY(Movixa_SetDisplayCallBackEx(nPort, OnDisplay, &pic));
        const QByteArray baPath = (qEnvironmentVariable("ZEN_FIXTURES") + "/" + strFixture).toUtf8();
        QVERIFY(Movixa_OpenFile(nPort, baPath.constData()));
        QVERIFY(Movixa_Play(nPort, nullptr));
        QVERIFY(QTest::qWaitFor([&]() { std::lock_guard<std::mutex> l(pic.mtx); return !pic.vecPic.empty(); }, 5000));
        // Freed before the fields of pic are read without its lock.
        QVERIFY(Movixa_FreePort(nPort));
        QCOMPARE(BarcodeOfI420(reinterpret_cast<const char*>(pic.vecPic.data()), pic.nWidth, pic.nHeight), 0);
        std::vector<unsigned char> dst(96 * 64 * 3 / 2, 7);
        QENDS_DOWNSMP_PARAM st;
        st.pSrc = pic.vecPic.data();
        st.nSrcWidth = pic.nWidth;
        st.nSrcHeight = pic.nHeight;
        st.pDst = dst.data();
        st.nDstWidth = 96;
        st.nDstHeight = 64;
        // 704x576 divides by 4 on both sides and must be accepted; 702x578 must be refused.
        const bool bMultipleOf4 = pic.nWidth % 4 == 0 && pic.nHeight % 4 == 0;
        QCOMPARE(QENDS_DownSmpOneFrame(&st), bMultipleOf4 ? QENDS_OK : QENDS_ERR_PARAM);
        // Runs for both fixtures into the same buffer, so the pixel checks below see what this
        // call wrote.
        QCOMPARE(QENDS_ScaleOneFrameAnySize(&st), QENDS_OK);
        const QendsLetterbox box = QENDS_Letterbox(pic.nWidth, pic.nHeight, 96, 64);
        QCOMPARE(box.bBarsTopBottom, bTopBottom);
        QCOMPARE(box.nLeadBar, nLead);
        QCOMPARE(box.nContent, nContent);
        // Bars black, the picture's middle (the test pattern) bright somewhere in each bar-free column band.
        for (int y = 0; y < 64; ++y) {
            for (int x = 0; x < nLead; ++x) {
                QCOMPARE(int(dst[size_t(y) * 96 + x]), 0);
            }
            // The right bar starts at 8 + 78 = 86 or, for 702x578, at 8 + 76 = 84.
            for (int x = nLead + nContent; x < 96; ++x) {
                QVERIFY2(dst[size_t(y) * 96 + x] == 0, qPrintable(QString("%1,%2").arg(x).arg(y)));
            }
        }
        int nBright = 0;
        for (int x = nLead; x < nLead + nContent; ++x) {
            nBright += dst[size_t(40) * 96 + x] > 40 ? 1 : 0;
        }
        // One row below the middle is sampled; more than half of its content, at least 40 of 78
        // columns, must be brighter than 40.
        QVERIFY2(nBright > nContent / 2, qPrintable(QString::number(nBright)));
    }
};

QTEST_MAIN(TstDownSample)
#include "tst_downsample.moc"
