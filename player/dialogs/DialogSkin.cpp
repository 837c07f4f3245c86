/*
 * Checks and loads the skin images and builds the style sheet for the scroll bars. A missing image
 * gives false and a debug line with the caller's name, so a caller can carry on and combine the
 * results. ScrollBarSheet only writes image paths into text; ScrollArrowImagesExist is the
 * separate check that the images are there.
 */
#include "DialogSkin.h"

#include "SkinButton.h"

#include <QDebug>
#include <QFile>
#include <QStringList>

bool CDialogSkin::Exists(const char* pszPath, const char* pszCaller)
{
    if (QFile::exists(QLatin1String(pszPath))) {
        return true;
    }
    qDebug("%s QFile::exists Fail path=%s", pszCaller, pszPath);
    return false;
}

// A null button gives false without a debug line; only a failed SetBitmap is logged.
bool CDialogSkin::SetButtonBitmap(CSkinButton* pButton, const char* pszPath, bool bNoDisabledRow, bool bNoHoverRow,
                                  const char* pszCaller)
{
    if (pButton == nullptr) {
        return false;
    }
    if (pButton->SetBitmap(QLatin1String(pszPath), bNoDisabledRow, bNoHoverRow)) {
        return true;
    }
    qDebug("%s CSkinButton::SetBitmap Fail path=%s", pszCaller, pszPath);
    return false;
}

// The player's dark scroll bars, with image arrows for the four directions.
QString CDialogSkin::ScrollBarSheet()
{
    // The 13-pixel margins at both ends keep room for the arrow buttons, which are 13 pixels long
    // and placed in the margin by the rules further down.
    QString strSheet = QStringLiteral(
        "QScrollBar:vertical{\n\twidth: 14px;\n\tbackground: rgb(13, 34, 42);\n\tborder: 1px solid rgb(13, 34, 42);\n"
        "\tmargin: 13px 0px 13px 0px;\n}\n"
        "QScrollBar:horizontal{\n\theight: 14px;\n\tbackground: rgb(13, 34, 42);\n\tborder: 1px solid rgb(13, 34, 42);\n"
        "\tmargin: 0px 13px 0px 13px;\n}\n"
        "QScrollBar::handle:vertical{\n\tbackground: rgb(53, 72, 80);\n\tmin-height: 20px;\n}\n"
        "QScrollBar::handle:horizontal{\n\tbackground: rgb(53, 72, 80);\n\tmin-width: 20px;\n}\n"
        "QScrollBar::add-page, QScrollBar::sub-page{\n\tbackground: none;\n}\n");
    const struct
    {
        const char* pszControl;
        const char* pszPosition;
        const char* pszName;
        const char* pszOrientation;
    } aArrows[] = {
        {"sub-line", "top", "up", "vertical"},
        {"add-line", "bottom", "down", "vertical"},
        {"sub-line", "left", "left", "horizontal"},
        {"add-line", "right", "right", "horizontal"},
    };
    for (const auto& arrow : aArrows) {
        // Vertical bars fix the button's height, horizontal ones its width. The first row thus
        // gives QScrollBar::sub-line:vertical at the top, 13 pixels high, with
        // tongbubofang_scroll_up_n.png.
        const bool bVertical = QLatin1String(arrow.pszOrientation) == QLatin1String("vertical");
        strSheet += QStringLiteral("QScrollBar::%1:%2{\n\tsubcontrol-position: %3;\n\tsubcontrol-origin: margin;\n"
                                   "\t%4: 13px;\n\tborder: none;\n"
                                   "\tborder-image: url(:/Resources/tongbubofang_scroll_%5_n.png);\n}\n")
                        .arg(QLatin1String(arrow.pszControl), QLatin1String(arrow.pszOrientation),
                             QLatin1String(arrow.pszPosition),
                             bVertical ? QStringLiteral("height") : QStringLiteral("width"),
                             QLatin1String(arrow.pszName));
        // The pressed rule follows the hover rule because a button under the mouse can match both,
        // and of two equally specific rules the later one wins.
        strSheet += QStringLiteral("QScrollBar::%1:%2:hover{\n\tborder-image: url(:/Resources/tongbubofang_scroll_%3_h.png);\n}\n"
                                   "QScrollBar::%1:%2:pressed{\n\tborder-image: url(:/Resources/tongbubofang_scroll_%3_p.png);\n}\n")
                        .arg(QLatin1String(arrow.pszControl), QLatin1String(arrow.pszOrientation),
                             QLatin1String(arrow.pszName));
    }
    strSheet += QStringLiteral("QScrollBar::up-arrow, QScrollBar::down-arrow, QScrollBar::left-arrow, "
                               "QScrollBar::right-arrow{\n\tbackground: none;\n\tborder: none;\n}\n");
    return strSheet;
}

// Repeats the image names and the n, h and p endings used in ScrollBarSheet, so a change there is
// needed here too: 4 directions times 3 states.
bool CDialogSkin::ScrollArrowImagesExist(const char* pszCaller)
{
    bool bOK = true;
    for (const char* pszName : {"up", "down", "left", "right"}) {
        for (const char* pszState : {"n", "h", "p"}) {
            // A named array keeps the bytes alive while constData() is used below.
            const QByteArray baPath =
                QStringLiteral(":/Resources/tongbubofang_scroll_%1_%2.png").arg(QLatin1String(pszName), QLatin1String(pszState)).toLatin1();
            // Exists comes first, so the loops go on logging after a miss.
            bOK = Exists(baPath.constData(), pszCaller) && bOK;
        }
    }
    return bOK;
}
