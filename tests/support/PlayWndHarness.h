// What the play window's tests share: a play area stand-in that holds windows, reading the picture
// a window shows, the texts of the non-modal box, a capture of debug lines.
#pragma once

#include "Barcode.h"
#include "LanguageParser.h"
#include "MessageBox.h"
#include "PlayAreaHost.h"
#include "PlayWnd.h"
#include "TextLabel.h"

#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QMutex>
#include <QStringList>
#include <QWidget>

// Points HOME and XDG_CONFIG_HOME at strHome, so that nothing the player saves reaches the user's
// own configuration.
inline void UsePrivateHome(const QString& strHome)
{
    qputenv("HOME", strHome.toUtf8());
    qputenv("XDG_CONFIG_HOME", strHome.toUtf8());
}

// A private home as above, and the English texts loaded; false when they could not be.
inline bool UsePrivateHomeInEnglish(const QString& strHome)
{
    UsePrivateHome(strHome);
    return CLanguageParser::GetInstance()->LoadStringFile(LANGUAGE_TYPE_ENGLISH);
}

// The parent a play window asks for its selection, synchronised playback and the volume-up key.
class CTestPlayArea : public QWidget, public CPlayAreaHost
{
public:
    int m_nSelWndIndex = 0;
    bool m_bSyncPlay = false;
    QString m_strVolumeUpKey = QStringLiteral("Ctrl+Up");

    int GetSelWndIndex() override { return m_nSelWndIndex; }
    bool IsSyncPlay() override { return m_bSyncPlay; }
    QString GetVolumeUpHotKeyText() override { return m_strVolumeUpKey; }
};

inline QString Fixture(const char* pszName)
{
    return qEnvironmentVariable("ZEN_FIXTURES") + QLatin1Char('/') + QString::fromUtf8(pszName);
}

// The display label as the user sees it.
inline QImage ShownPicture(CPlayWnd* pWnd)
{
    QLabel* pLabel = pWnd->GetDisplayWnd();
    return pLabel == nullptr ? QImage() : pLabel->grab().toImage();
}

// The frame index in the barcode of what the window shows; the label fits the picture's
// proportion, so the barcode's rows scale with the label's height.
inline int ShownFrame(CPlayWnd* pWnd, int nPictureHeight)
{
    return BarcodeOfImage(ShownPicture(pWnd), nPictureHeight);
}

inline bool IsYellow(QRgb c)
{
    return qRed(c) > 200 && qGreen(c) > 200 && qBlue(c) < 90;
}

inline int YellowPixels(const QImage& img, const QRect& rc)
{
    int n = 0;
    const QRect r = rc.intersected(img.rect());
    for (int y = r.top(); y <= r.bottom(); ++y) {
        for (int x = r.left(); x <= r.right(); ++x) {
            n += IsYellow(img.pixel(x, y)) ? 1 : 0;
        }
    }
    return n;
}

// The lines the non-modal box shows now.
inline QStringList NonModalTexts()
{
    QStringList list;
    NonModalMessageBox* pBox = NonModalMessageBox::Instance();
    if (pBox == nullptr || !pBox->isVisible()) {
        return list;
    }
    for (TextLabel* pLabel : pBox->findChildren<TextLabel*>()) {
        if (!pLabel->text().isEmpty()) {
            list << pLabel->text();
        }
    }
    return list;
}

inline bool NonModalShows(const QString& strText)
{
    for (const QString& s : NonModalTexts()) {
        if (s.contains(strText)) {
            return true;
        }
    }
    return false;
}

inline void HideNonModal()
{
    if (NonModalMessageBox* pBox = NonModalMessageBox::Instance()) {
        pBox->hide();
    }
}

// Keeps the debug lines written while it lives (from any thread).
class CDebugLines
{
public:
    CDebugLines() { s_pCurrent = this; s_prev = qInstallMessageHandler(&CDebugLines::Handler); }
    ~CDebugLines() { qInstallMessageHandler(s_prev); s_pCurrent = nullptr; }

    QStringList Lines()
    {
        QMutexLocker lock(&m_mtx);
        return m_list;
    }
    int Count(const QString& strPart)
    {
        int n = 0;
        for (const QString& s : Lines()) {
            n += s.contains(strPart) ? 1 : 0;
        }
        return n;
    }

private:
    static void Handler(QtMsgType type, const QMessageLogContext& ctx, const QString& msg)
    {
        if (s_pCurrent != nullptr) {
            QMutexLocker lock(&s_pCurrent->m_mtx);
            s_pCurrent->m_list << msg;
        }
        if (s_prev != nullptr) {
            s_prev(type, ctx, msg);
        }
    }
    QMutex m_mtx;
    QStringList m_list;
    static inline CDebugLines* s_pCurrent = nullptr;
    static inline QtMessageHandler s_prev = nullptr;
};
