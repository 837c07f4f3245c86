// The playlist's look: the list's own sheet and one for each scroll bar.
#include "Playlist.h"

#include <QScrollBar>

namespace {

// The arrow rules of one end: normal, under the pointer, pressed.
QString ArrowSheet(const QString& strArrow, const QString& strImage)
{
    // The pressed rule has to come last: a pressed arrow is usually under the pointer too, and
    // between rules of equal weight the later one wins. With "up-arrow:vertical" and "up" the
    // first rule is for QScrollBar::up-arrow:vertical and uses the picture ending in up_n.png.
    return QStringLiteral("QScrollBar::%1{border-image:url(:/Resources/tongbubofang_scroll_%2_n.png);}"
                          "QScrollBar::%1:hover{border-image:url(:/Resources/tongbubofang_scroll_%2_h.png);}"
                          "QScrollBar::%1:pressed{border-image:url(:/Resources/tongbubofang_scroll_%2_p.png);}")
        .arg(strArrow, strImage);
}

// The 13 pixel margins at top and bottom make room for the two 13 pixel buttons, which are placed
// in the margin; change these sizes together. The minimum height keeps the handle easy to grab in
// a long list.
const char c_szVertical[] =
    "QScrollBar:vertical{width:14px;border:2px solid rgb(13,34,42);background:rgb(13,34,42);margin:13px 0 13px 0;}"
    "QScrollBar::handle:vertical{background:rgb(53,72,80);min-height:20px;}"
    "QScrollBar::add-line:vertical{background:rgb(13,34,42);height:13px;subcontrol-position:bottom;"
    "subcontrol-origin:margin;}"
    "QScrollBar::sub-line:vertical{background:rgb(13,34,42);height:13px;subcontrol-position:top;"
    "subcontrol-origin:margin;}"
    "QScrollBar::add-page:vertical,QScrollBar::sub-page:vertical{background:none;}";

// The vertical sheet turned on its side, with the margins left and right; a change of size or
// colour there belongs here too.
const char c_szHorizontal[] =
    "QScrollBar:horizontal{height:14px;border:2px solid rgb(13,34,42);background:rgb(13,34,42);margin:0 13px 0 13px;}"
    "QScrollBar::handle:horizontal{background:rgb(53,72,80);min-width:20px;}"
    "QScrollBar::add-line:horizontal{background:rgb(13,34,42);width:13px;subcontrol-position:right;"
    "subcontrol-origin:margin;}"
    "QScrollBar::sub-line:horizontal{background:rgb(13,34,42);width:13px;subcontrol-position:left;"
    "subcontrol-origin:margin;}"
    "QScrollBar::add-page:horizontal,QScrollBar::sub-page:horizontal{background:none;}";

} // namespace

// The rules apply only while the list's object name is CPlaylist. The rule for a selected row in
// the active window names two states and so outweighs the hover rule. Its background equals that
// of the list, so there the selection shows through the row's own painting.
void CPlaylist::InitStyle()
{
    setStyleSheet(QStringLiteral(
        "#CPlaylist{background:rgb(38,48,53);border-top:none;border-right:none;border-bottom:1px solid #000710;"
        "border-left:1px solid #000710;show-decoration-selected:1;}"
        "#CPlaylist::item:selected:!active{border:1px solid rgb(38,48,53);background:rgba(255,255,255,20);}"
        "#CPlaylist::item:selected:active{border:1px solid rgb(38,48,53);background:rgb(38,48,53);}"
        "#CPlaylist::item:hover{border:1px solid rgb(38,48,53);background:rgba(255,255,255,20);}"));
    verticalScrollBar()->setStyleSheet(QLatin1String(c_szVertical) + ArrowSheet(QStringLiteral("up-arrow:vertical"), QStringLiteral("up")) +
                                       ArrowSheet(QStringLiteral("down-arrow:vertical"), QStringLiteral("down")));
    horizontalScrollBar()->setStyleSheet(QLatin1String(c_szHorizontal) +
                                         ArrowSheet(QStringLiteral("left-arrow:horizontal"), QStringLiteral("left")) +
                                         ArrowSheet(QStringLiteral("right-arrow:horizontal"), QStringLiteral("right")));
}
