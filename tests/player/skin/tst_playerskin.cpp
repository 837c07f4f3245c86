// The player's compiled-in images: each one the player loads is there at its size with its state
// rows, the skin table holds no other, the frame images come from the widget library only, and a
// contact sheet of them all is written to $ZEN_OUTPUT_DIR/player_skin for a person to look at.
#include "SkinButton.h"
#include "SkinTable.h"

#include <QDir>
#include <QFont>
#include <QImage>
#include <QPainter>
#include <QSet>
#include <QtTest>

namespace {

// Where an image is seen, for the contact sheet.
const QRgb c_rgbTitle = qRgb(0, 34, 46);
const QRgb c_rgbBar = qRgb(0, 22, 30);
const QRgb c_rgbStatus = qRgb(0, 28, 39);
const QRgb c_rgbList = qRgb(27, 42, 49);
const QRgb c_rgbEntry = qRgb(38, 48, 53);
const QRgb c_rgbSearch = qRgb(82, 99, 107);
const QRgb c_rgbWhite = qRgb(255, 255, 255);
const QRgb c_rgbStart = qRgb(0, 12, 17);
const QRgb c_rgbRuler = qRgb(13, 34, 42);
const QRgb c_rgbVideo = qRgb(96, 104, 96);

// One expected image strip. The state rows are stacked top to bottom in equal heights, so
// {"top_more.png", 24, 72, 3} means three rows of 24 by 24.
struct PlayerImage
{
    // File name below :/Resources/. It also tags the test's data row and is looked up in the skin
    // table, so it must match exactly, including the space in "dingbugongjulan_front_
    // shizhongzhiding.png".
    const char* pszName;
    int nWidth;
    // Height of the whole strip, not of one row; it must divide by nRows without remainder or
    // image() fails.
    int nHeight;
    // At least 1, because image() and contactSheet() divide by it. It also decides which flags
    // image() hands to the button.
    int nRows;
    // Read by contactSheet() alone, so a wrong colour spoils the sheet but fails no test.
    QRgb rgbBackground;
};

// Every image the player loads, with the size and the number of state rows it is loaded with.
const PlayerImage c_aImages[] = {
    {"BtnTransBkg.png", 80, 60, 4, c_rgbTitle},
    {"top_more.png", 24, 72, 3, c_rgbTitle},
    {"playlist_add.png", 26, 104, 4, c_rgbList},
    {"playlist_remove.png", 26, 104, 4, c_rgbList},
    {"playlist_cycle.png", 26, 104, 4, c_rgbList},
    {"filter.png", 48, 144, 4, c_rgbList},
    {"dingbugongjulan_zoom.png", 26, 104, 4, c_rgbStatus},
    {"dingbugongjulan_snapshot.png", 26, 104, 4, c_rgbStatus},
    {"dingbugongjulan_snapshot_multiple.png", 26, 104, 4, c_rgbStatus},
    {"dingbugongjulan_front.png", 26, 104, 4, c_rgbStatus},
    {"dingbugongjulan_front_n.png", 26, 104, 4, c_rgbStatus},
    {"dingbugongjulan_front_ shizhongzhiding.png", 26, 104, 4, c_rgbStatus},
    {"dingbugongjulan_fullscreen.png", 26, 104, 4, c_rgbStatus},
    {"dingbugongjulan_fullscreen_back.png", 26, 104, 4, c_rgbStatus},
    {"zhugongjulan_left_playlist_folder.png", 26, 104, 4, c_rgbBar},
    {"zhugongjulan_left_playlist_unfolder.png", 26, 104, 4, c_rgbBar},
    {"zhugongjulan_left_open.png", 26, 104, 4, c_rgbBar},
    {"zhugongjulan_left_tools.png", 26, 104, 4, c_rgbBar},
    {"zhugongjulan_middle_backwards.png", 26, 104, 4, c_rgbBar},
    {"zhugongjulan_middle_slow_down.png", 26, 104, 4, c_rgbBar},
    {"zhugongjulan_middle_butui.png", 26, 104, 4, c_rgbBar},
    {"zhugongjulan_middle_play.png", 50, 200, 4, c_rgbBar},
    {"zhugongjulan_middle_pause.png", 50, 200, 4, c_rgbBar},
    {"zhugongjulan_middle_stop.png", 26, 104, 4, c_rgbBar},
    {"zhugongjulan_middle_bujin.png", 26, 104, 4, c_rgbBar},
    {"zhugongjulan_middle_speedup.png", 26, 104, 4, c_rgbBar},
    {"zhugongjulan_middle_play_sync.png", 26, 104, 4, c_rgbBar},
    {"zhugongjulan_right_volume.png", 26, 104, 4, c_rgbBar},
    {"zhugongjulan_right_volume_2.png", 26, 104, 4, c_rgbBar},
    {"zhugongjulan_right_mute.png", 26, 104, 4, c_rgbBar},
    {"zhugongjulan_right_multiple_screen.png", 26, 104, 4, c_rgbBar},
    {"progress_volume_point_normal.png", 16, 16, 1, c_rgbBar},
    {"progress_volume_point.png", 16, 16, 1, c_rgbBar},
    {"progress_volume_bg.png", 200, 2, 1, c_rgbBar},
    {"progress_volume_bg_sel.png", 200, 2, 1, c_rgbBar},
    {"progress_point.png", 16, 16, 1, c_rgbBar},
    {"progress_cycle_1.png", 17, 23, 1, c_rgbBar},
    {"progress_cycle_2.png", 17, 23, 1, c_rgbBar},
    {"tips_time.png", 140, 36, 1, c_rgbBar},
    {"PartZoom_MouseCursor.png", 32, 32, 1, c_rgbVideo},
    {"zoom_reset.png", 16, 64, 4, c_rgbVideo},
    {"chushihuamian_bg_1.png", 520, 328, 1, c_rgbStart},
    {"chushihuamian_bg_2.png", 202, 44, 1, c_rgbStart},
    {"chushihuamian_bg_3.png", 148, 44, 1, c_rgbStart},
    {"chushihuamian_btn_open_2.png", 171, 114, 3, c_rgbStart},
    {"chushihuamian_btn_open_2_2.png", 33, 114, 3, c_rgbStart},
    {"chushihuamian_btn_open_2_3_pop_1.png", 204, 96, 3, c_rgbStart},
    {"chushihuamian_btn_open_2_3_pop_2.png", 204, 96, 3, c_rgbStart},
    {"tuozhaipingmu_bg_n.png", 494, 56, 1, c_rgbVideo},
    {"tuozhaipingmu_bg_f.png", 494, 56, 1, c_rgbVideo},
    {"tuozhaipingmu_bg_icon_4.png", 33, 33, 1, c_rgbStatus},
    {"tuozhaipingmu_bg_icon_9.png", 33, 33, 1, c_rgbStatus},
    {"tuozhaipingmu_bg_icon_16.png", 33, 33, 1, c_rgbStatus},
    {"tuozhanpingmu_single_file.png", 246, 74, 1, c_rgbEntry},
    {"tuozhanpingmu_m_file.png", 254, 82, 1, c_rgbEntry},
    {"playlist_clip_default.png", 70, 54, 1, c_rgbEntry},
    {"playlist_clip_bg.png", 70, 54, 1, c_rgbEntry},
    {"playlist_clip_lock_1.png", 66, 50, 1, c_rgbEntry},
    {"playlist_clip_lock_2.png", 66, 50, 1, c_rgbEntry},
    {"playlist_clip_lock_3.png", 12, 24, 1, c_rgbStatus},
    {"playlist_item_remove.png", 16, 48, 3, c_rgbEntry},
    {"filter_selected.png", 84, 48, 2, c_rgbSearch},
    {"filter_search.png", 24, 96, 4, c_rgbSearch},
    {"filter_input_n.png", 239, 24, 1, c_rgbSearch},
    {"filter_input_h.png", 239, 24, 1, c_rgbSearch},
    {"filter_input_p.png", 239, 24, 1, c_rgbSearch},
    {"search_dropdown_n.png", 20, 20, 1, c_rgbWhite},
    {"search_dropdown_h.png", 20, 20, 1, c_rgbWhite},
    {"search_dropdown_p.png", 20, 20, 1, c_rgbWhite},
    {"multiple_screen_1.png", 26, 99, 3, c_rgbWhite},
    {"multiple_screen_4.png", 26, 99, 3, c_rgbWhite},
    {"multiple_screen_9.png", 26, 99, 3, c_rgbWhite},
    {"multiple_screen_16.png", 26, 99, 3, c_rgbWhite},
    {"tools_transcoding.png", 80, 210, 3, c_rgbWhite},
    {"tools_combine.png", 80, 210, 3, c_rgbWhite},
    {"tools_clip.png", 80, 210, 3, c_rgbWhite},
    {"tongbubofang_scroll_up_n.png", 10, 10, 1, c_rgbRuler},
    {"tongbubofang_scroll_up_h.png", 10, 10, 1, c_rgbRuler},
    {"tongbubofang_scroll_up_p.png", 10, 10, 1, c_rgbRuler},
    {"tongbubofang_scroll_down_n.png", 10, 10, 1, c_rgbRuler},
    {"tongbubofang_scroll_down_h.png", 10, 10, 1, c_rgbRuler},
    {"tongbubofang_scroll_down_p.png", 10, 10, 1, c_rgbRuler},
    {"tongbubofang_scroll_left_n.png", 10, 10, 1, c_rgbRuler},
    {"tongbubofang_scroll_left_h.png", 10, 10, 1, c_rgbRuler},
    {"tongbubofang_scroll_left_p.png", 10, 10, 1, c_rgbRuler},
    {"tongbubofang_scroll_right_n.png", 10, 10, 1, c_rgbRuler},
    {"tongbubofang_scroll_right_h.png", 10, 10, 1, c_rgbRuler},
    {"tongbubofang_scroll_right_p.png", 10, 10, 1, c_rgbRuler},
    {"tongbubofang_pointer_1.png", 15, 120, 1, c_rgbRuler},
    {"tongbubofang_pointer_fullscreen.png", 12, 70, 1, c_rgbRuler},
    {"tongbubofang_point_pinch.png", 8, 4, 2, c_rgbRuler},
    {"tongbubofang_point_spread.png", 8, 16, 2, c_rgbRuler},
    {"tongbubofang_point_sel.png", 8, 8, 1, c_rgbRuler},
    {"tongbubofang_btn_bg_fullscreen.png", 142, 40, 1, c_rgbVideo},
    {"zhugongjulan_play_sync_fullscreen_play.png", 26, 104, 4, c_rgbStatus},
    {"zhugongjulan_play_sync_fullscreen_pause.png", 26, 104, 4, c_rgbStatus},
    {"zhugongjulan_play_sync_fullscreen_shutdown.png", 26, 104, 4, c_rgbStatus},
    {"BtnTransBkg_3.png", 130, 90, 3, c_rgbStatus},
    {"color_adjustment_line_1.png", 212, 6, 1, c_rgbStatus},
    {"color_adjustment_line_2.png", 212, 6, 1, c_rgbStatus},
    {"color_adjustment_line_3.png", 212, 6, 1, c_rgbStatus},
    {"color_adjustment_line_4.png", 212, 6, 1, c_rgbStatus},
    {"color_adjustment_poine_n.png", 13, 26, 1, c_rgbStatus},
    {"color_adjustment_poine_p.png", 13, 26, 1, c_rgbStatus},
    {"Zentravo.png", 128, 128, 1, c_rgbStatus},
    {"settings_general.png", 50, 192, 3, c_rgbStatus},
    {"settings_snapshot.png", 50, 192, 3, c_rgbStatus},
    {"settings_hotkey.png", 50, 192, 3, c_rgbStatus},
    {"btns_5_select.png", 40, 96, 4, c_rgbStatus},
};

// The frame images the player shares with the widget library, at the library's sizes.
struct FrameImage
{
    const char* pszName;
    int nWidth;
    int nHeight;
};
// There is no row count here: frameImagesComeFromTheWidgetLibrary_data() derives it from the
// width, three rows for 24 pixels and four otherwise.
const FrameImage c_aFrameImages[] = {
    {"top_minimize.png", 24, 72}, {"top_max.png", 24, 72}, {"top_restore.png", 24, 72},
    {"top_close.png", 24, 72},    {"btns_2.png", 60, 96},
};

// Strips that are drawn by their caption alone.
bool IsTransparentStrip(const QString& strName)
{
    // An exact match, so "BtnTransBkg_3.png" is not included; image() has its own exception for
    // that strip's first row.
    return strName == QLatin1String("BtnTransBkg.png");
}

// Any alpha above zero counts as visible, however faint. An image without pixels yields false.
bool HasVisiblePixel(const QImage& img)
{
    for (int y = 0; y < img.height(); ++y) {
        for (int x = 0; x < img.width(); ++x) {
            if (qAlpha(img.pixel(x, y)) != 0) {
                return true;
            }
        }
    }
    return false;
}

QString ResourcePath(const char* pszName)
{
    return QStringLiteral(":/Resources/") + QString::fromLatin1(pszName);
}

} // namespace

// Qt Test runs each private slot as a test, in declaration order, apart from initTestCase(), which
// comes first, and the _data slots, which feed the test of the same name. A helper therefore must
// not be declared among the slots.
class TstPlayerSkin : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void image_data();
    void image();
    void tableHoldsOnlyThePlayersImages();
    void frameImagesComeFromTheWidgetLibrary_data();
    void frameImagesComeFromTheWidgetLibrary();
    void contactSheet();

private:
    // Set by initTestCase() and used by contactSheet() for both files.
    QDir m_dirOut;
};

void TstPlayerSkin::initTestCase()
{
    // The fallback below the current directory is taken when the variable is not set.
    const QString strRoot = qEnvironmentVariable("ZEN_OUTPUT_DIR", QDir::currentPath() + QStringLiteral("/test-output"));
    // mkpath() creates missing parent directories and also succeeds when the directory exists, so
    // repeated runs pass. A failure here keeps Qt Test from running the other tests.
    QVERIFY(QDir().mkpath(strRoot + QStringLiteral("/player_skin")));
    m_dirOut.setPath(strRoot + QStringLiteral("/player_skin"));
}

void TstPlayerSkin::image_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<int>("rows");
    // One data row per image, tagged with its file name, so a bad image fails by itself and the
    // remaining ones are still tested.
    for (const PlayerImage& image : c_aImages) {
        QTest::newRow(image.pszName) << QString::fromLatin1(image.pszName) << QSize(image.nWidth, image.nHeight)
                                     << image.nRows;
    }
}

// At its size; every state row shows something and differs from every other row.
void TstPlayerSkin::image()
{
    // The names and types fetched here must match the columns declared in image_data().
    QFETCH(QString, name);
    QFETCH(QSize, size);
    QFETCH(int, rows);
    const QImage img(QStringLiteral(":/Resources/") + name);
    QVERIFY2(!img.isNull(), qPrintable(name));
    QCOMPARE(img.size(), size);
    // Checked before the division below: with a remainder the rows would be cut at the wrong
    // places and the later comparisons would mean nothing.
    QCOMPARE(img.height() % rows, 0);
    const int nRowHeight = img.height() / rows;
    QList<QImage> listRows;
    for (int r = 0; r < rows; ++r) {
        // Each row becomes an image of its own in one pixel format, ready to be compared whole. A
        // strip of 50 by 200 with four rows is cut at y = 0, 50, 100 and 150.
        listRows << img.copy(0, r * nRowHeight, img.width(), nRowHeight).convertToFormat(QImage::Format_ARGB32);
    }
    if (rows > 1) {
        // Cut by the button as the player cuts it: four rows, three without disabled, two without hover.
        CSkinButton button(nullptr);
        QVERIFY(button.SetBitmap(QStringLiteral(":/Resources/") + name, rows < 4, rows < 3));
        // The button's size shows that it divided the strip by the same row count.
        // "filter_selected.png", 84 by 48 with two rows, passes true for both flags and must give
        // a button of 84 by 24.
        QCOMPARE(button.size(), QSize(size.width(), nRowHeight));
    }
    if (IsTransparentStrip(name)) {
        for (const QImage& imgRow : listRows) {
            QVERIFY2(!HasVisiblePixel(imgRow), "a caption-only strip must not cover its button");
        }
        // Leaves before the checks below, since fully transparent rows would fail the visibility
        // check and could not be required to differ.
        return;
    }
    for (int a = 0; a < rows; ++a) {
        // The caption-plate strip is empty until the pointer comes.
        if (!(name == QLatin1String("BtnTransBkg_3.png") && a == 0)) {
            QVERIFY2(HasVisiblePixel(listRows[a]), qPrintable(QStringLiteral("row %1 is empty").arg(a)));
        }
        // Starting at a + 1 compares each pair once: four rows give 0-1, 0-2, 0-3, 1-2, 1-3 and
        // 2-3. An image with one row has no pairs and is only checked for visible pixels.
        for (int b = a + 1; b < rows; ++b) {
            QVERIFY2(listRows[a] != listRows[b], qPrintable(QStringLiteral("rows %1 and %2 equal").arg(a).arg(b)));
        }
    }
}

// The skin table's player group is exactly the list above, at the same sizes, and names no image
// the widget library already compiles in (two resources of one name in a process: one is lost).
void TstPlayerSkin::tableHoldsOnlyThePlayersImages()
{
    QSet<QString> setLibrary;
    QMap<QString, QSize> mapPlayer;
    for (int i = 0; i < g_nSkinImageCount; ++i) {
        const SkinImage& row = g_aSkinImages[i];
        const QString strName = QString::fromLatin1(row.pszName);
        // Rows of groups other than these two are passed over.
        if (QLatin1String(row.pszGroup) == QLatin1String("wendaro")) {
            setLibrary.insert(strName);
        } else if (QLatin1String(row.pszGroup) == QLatin1String("player")) {
            // Must come before the insert: the map would silently replace the earlier entry, and
            // the count below would not show the duplicate.
            QVERIFY2(!mapPlayer.contains(strName), qPrintable(strName + QStringLiteral(" twice")));
            mapPlayer.insert(strName, QSize(row.nWidth, row.nHeight));
        }
    }
    // Done after the whole table has been read, so the result does not depend on whether the
    // library's rows stand before or after the player's.
    for (const QString& strName : mapPlayer.keys()) {
        QVERIFY2(!setLibrary.contains(strName), qPrintable(strName + QStringLiteral(" is the widget library's")));
    }
    // Equal counts, together with every listed name being found below, leave no room for an extra
    // table entry. This holds as long as c_aImages names no image twice.
    QCOMPARE(mapPlayer.size(), int(sizeof(c_aImages) / sizeof(c_aImages[0])));
    for (const PlayerImage& image : c_aImages) {
        const QString strName = QString::fromLatin1(image.pszName);
        QVERIFY2(mapPlayer.contains(strName), qPrintable(strName + QStringLiteral(" missing from the table")));
        QCOMPARE(mapPlayer.value(strName), QSize(image.nWidth, image.nHeight));
    }
    // Only the names are looked up here; the sizes of the frame images are checked on the loaded
    // files in frameImagesComeFromTheWidgetLibrary().
    for (const FrameImage& image : c_aFrameImages) {
        QVERIFY2(setLibrary.contains(QString::fromLatin1(image.pszName)), image.pszName);
    }
}

void TstPlayerSkin::frameImagesComeFromTheWidgetLibrary_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<bool>("noDisabledRow");
    QTest::addColumn<QSize>("buttonSize");
    for (const FrameImage& image : c_aFrameImages) {
        // The width tells the two strip layouts apart: 24 by 72 is three rows without a disabled
        // one, giving a 24 by 24 button, while "btns_2.png" at 60 by 96 has four rows and gives 60
        // by 24. A new frame image that breaks this pattern needs another rule.
        const bool bTitle = image.nWidth == 24;
        QTest::newRow(image.pszName) << ResourcePath(image.pszName) << QSize(image.nWidth, image.nHeight) << bTitle
                                     << QSize(image.nWidth, image.nHeight / (bTitle ? 3 : 4));
    }
}

// Loaded the way the main window and the dialogs load them.
void TstPlayerSkin::frameImagesComeFromTheWidgetLibrary()
{
    QFETCH(QString, path);
    QFETCH(QSize, size);
    QFETCH(bool, noDisabledRow);
    QFETCH(QSize, buttonSize);
    CSkinButton button(nullptr);
    QVERIFY2(button.SetBitmap(path, noDisabledRow, false), qPrintable(path));
    QCOMPARE(button.size(), buttonSize);
    // The button shows only the size of one row, so the full strip is measured separately.
    QCOMPARE(QImage(path).size(), size);
}

// All images on the colour they are seen on, state rows side by side, each with its name; once at
// their own size and once doubled.
void TstPlayerSkin::contactSheet()
{
    const int nGap = 10;
    const int nLabel = 14;
    const int nSheetWidth = 1180;
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(10);

    // Lay out first, then paint.
    struct Cell
    {
        // Points into c_aImages, which outlives the list.
        const PlayerImage* pImage;
        QRect rc;
    };
    QList<Cell> listCells;
    int x = nGap;
    int y = nGap;
    // Height of the tallest cell on the current line; it sets how far down the next line starts.
    int nLineHeight = 0;
    for (const PlayerImage& image : c_aImages) {
        const int nRowHeight = image.nHeight / image.nRows;
        // Wide enough for the rows or for the name, whichever needs more. Four rows of 26 pixels
        // take 4 * (26 + 4) + 8 = 128.
        const int nWidth = qMax(image.nRows * (image.nWidth + 4) + 8, QFontMetrics(font).horizontalAdvance(QString::fromLatin1(image.pszName)) + 4);
        // Row height, 4 pixels of margin above and below, and the label: a 26-pixel row gives 26 +
        // 8 + 14 = 48.
        const int nHeight = nRowHeight + 8 + nLabel;
        // Wraps when the cell would reach into the right margin, that is past x = 1170.
        if (x + nWidth > nSheetWidth - nGap) {
            x = nGap;
            y += nLineHeight + nGap;
            nLineHeight = 0;
        }
        listCells << Cell{&image, QRect(x, y, nWidth, nHeight)};
        x += nWidth + nGap;
        nLineHeight = qMax(nLineHeight, nHeight);
    }
    // The sheet's height is known only now, which is why layout precedes painting. The last line
    // was never closed by a wrap, so its height is added here.
    QImage imgSheet(nSheetWidth, y + nLineHeight + nGap, QImage::Format_ARGB32);
    imgSheet.fill(QColor(60, 64, 66));
    // Declared after imgSheet so that, when a check below returns early, the painter is destroyed
    // before the image it paints on.
    QPainter painter(&imgSheet);
    painter.setFont(font);
    for (const Cell& cell : listCells) {
        const PlayerImage& image = *cell.pImage;
        const QImage img(ResourcePath(image.pszName));
        QVERIFY2(!img.isNull(), image.pszName);
        const int nRowHeight = image.nHeight / image.nRows;
        // Covers the rows but not the label, so the name stands on the sheet's grey whatever the
        // image's background is.
        const QRect rcSwatch(cell.rc.x(), cell.rc.y(), cell.rc.width(), nRowHeight + 8);
        painter.fillRect(rcSwatch, QColor(image.rgbBackground));
        for (int r = 0; r < image.nRows; ++r) {
            // Rows of 26 pixels land at offsets 4, 34, 64 and 94 from the cell's left edge.
            painter.drawImage(QPoint(cell.rc.x() + 4 + r * (image.nWidth + 4), cell.rc.y() + 4),
                              img.copy(0, r * nRowHeight, image.nWidth, nRowHeight));
        }
        painter.setPen(QColor(220, 224, 226));
        // QRect::bottom() is the last pixel row inside the rectangle, so + 1 puts the label
        // directly below the swatch.
        painter.drawText(QRect(cell.rc.x(), rcSwatch.bottom() + 1, cell.rc.width(), nLabel),
                         Qt::AlignLeft | Qt::AlignVCenter, QString::fromLatin1(image.pszName));
    }
    // Painting has to be finished before the image is saved and scaled.
    painter.end();
    const QString strPath = m_dirOut.filePath(QStringLiteral("sheet.png"));
    QVERIFY(imgSheet.save(strPath, "PNG"));
    // Reading the file back shows that it was written as a loadable image of the right size.
    QCOMPARE(QImage(strPath).size(), imgSheet.size());
    // Fast transformation does no smoothing: each pixel becomes a sharp 2 by 2 block, so single
    // pixels can be judged.
    const QImage imgDouble = imgSheet.scaled(imgSheet.size() * 2, Qt::IgnoreAspectRatio, Qt::FastTransformation);
    const QString strDouble = m_dirOut.filePath(QStringLiteral("sheet_2x.png"));
    QVERIFY(imgDouble.save(strDouble, "PNG"));
    QCOMPARE(QImage(strDouble).size(), imgDouble.size());
}

// Supplies main() with the application object that the buttons and fonts need. The moc include has
// to follow the class, because the generated code needs its full definition.
QTEST_MAIN(TstPlayerSkin)
#include "tst_playerskin.moc"
