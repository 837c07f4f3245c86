/*
 * Turns one playlist entry's stored data into the texts, colours and picture of its row. The
 * setters write to m_stFileInfo or m_stPlayProgress and then refresh: SetFileInfo and SetThumbnail
 * emit Sig_UpdateUI, while SetDecryptKey calls On_UpdateUI directly. On_UpdateUI rebuilds fonts,
 * texts and picture from the stored state, and a failed entry overrides the normal colours and
 * picture. Progress takes its own path: SetPlayProgress sets the time label itself and asks for a
 * repaint, in which paintEvent draws the bar. InitUI must come first, because the refresh uses the
 * child widgets it creates.
 */
#include "PlaylistItem.h"

#include "AddressText.h"
#include "LanguageParser.h"
#include "PlayHelper.h"
#include "SkinButton.h"
#include "TextLabel.h"

#include <QFileInfo>
#include <QGridLayout>
#include <QLabel>
#include <QListWidgetItem>
#include <QPainter>
#include <QSpacerItem>

namespace {

const QColor c_clrFailed(103, 108, 111);
const QColor c_clrName(255, 255, 255);
const QColor c_clrDetail(191, 193, 196);

// Pads with zeros to at least two digits; a larger number keeps all its digits, so 7 gives "07"
// and 100 gives "100".
QString TwoDigits(unsigned int n)
{
    return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0'));
}

// Hours are not wrapped into days: 3725 gives "01:02:05" and 360000 gives "100:00:00".
QString Hms(unsigned int nSeconds)
{
    return TwoDigits(nSeconds / 3600) + QLatin1Char(':') + TwoDigits(nSeconds % 3600 / 60) + QLatin1Char(':') +
           TwoDigits(nSeconds % 60);
}

} // namespace

CPlaylistItem::CPlaylistItem(QWidget* parent)
    : QWidget(parent)
{
    // The order matters: ReTranslate writes to the labels and the connections need the button, and
    // InitUI creates them all.
    InitUI(this);
    ReTranslate();
    connect(m_pBtnRemoveItem, &QPushButton::clicked, this, &CPlaylistItem::On_DeleteBtnClick);
    // The refresh runs through signals, so with Qt's automatic connection an emit from another
    // thread is queued to the row's own thread, while an emit from the same thread runs at once.
    connect(this, &CPlaylistItem::Sig_UpdateUI, this, &CPlaylistItem::On_UpdateUI);
    connect(this, &CPlaylistItem::Sig_UpdatePlayProgress, this, QOverload<>::of(&QWidget::update));
}

CPlaylistItem::~CPlaylistItem()
{
    for (QWidget* pChild : {static_cast<QWidget*>(m_pLabFileName), static_cast<QWidget*>(m_pLabFileTime),
                            static_cast<QWidget*>(m_pLabFileSize)}) {
        m_pGridLayout->removeWidget(pChild);
    }
    // The spacer is not a QObject and belongs to the layout once added. It has to be taken out
    // before the layout is deleted, or the layout would delete it and the delete below would free
    // it a second time.
    m_pGridLayout->removeItem(m_pSpacer);
    m_pGridLayout->removeWidget(m_pLabFirstFrameClip);
    m_pGridLayout->removeWidget(m_pBtnRemoveItem);
    delete m_pGridLayout;
    delete m_pLabFileName;
    delete m_pLabFileTime;
    delete m_pLabFileSize;
    delete m_pSpacer;
    delete m_pLabFirstFrameClip;
    delete m_pBtnRemoveItem;
}

bool CPlaylistItem::InitUI(QWidget* pWnd)
{
    pWnd->resize(240, 75);
    pWnd->setMinimumSize(0, 75);
    // 16777215 is Qt's largest widget size, so the width is free while the height stays fixed at
    // 75. That holds the 54 pixel picture and the two 10 pixel margins, 74 in all.
    pWnd->setMaximumSize(16777215, 75);
    m_pGridLayout = new QGridLayout(pWnd);
    m_pGridLayout->setObjectName(QStringLiteral("gridLayout"));
    m_pGridLayout->setHorizontalSpacing(5);
    m_pGridLayout->setVerticalSpacing(1);
    m_pGridLayout->setContentsMargins(10, 10, 20, 10);

    m_pLabFirstFrameClip = new QLabel(pWnd);
    m_pLabFirstFrameClip->setObjectName(QStringLiteral("m_pLabFirstFrameClip"));
    m_pLabFirstFrameClip->setAlignment(Qt::AlignCenter);
    m_pLabFirstFrameClip->setFixedSize(70, 54);
    // The picture spans all three text rows; name, time and size stand one below the other in
    // column 1.
    m_pGridLayout->addWidget(m_pLabFirstFrameClip, 0, 0, 3, 1);

    m_pLabFileName = new TextLabel(pWnd);
    m_pLabFileName->setFixedWidth(120);
    m_pGridLayout->addWidget(m_pLabFileName, 0, 1, 1, 1);
    m_pLabFileTime = new TextLabel(pWnd);
    m_pGridLayout->addWidget(m_pLabFileTime, 1, 1, 1, 1);
    m_pLabFileSize = new TextLabel(pWnd);
    m_pGridLayout->addWidget(m_pLabFileSize, 2, 1, 1, 1);

    // Takes up the spare width in column 2 and so keeps the remove button at the right edge.
    m_pSpacer = new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum);
    m_pGridLayout->addItem(m_pSpacer, 1, 2, 1, 1);

    m_pBtnRemoveItem = new CSkinButton(pWnd);
    m_pBtnRemoveItem->setObjectName(QStringLiteral("m_pBtnRemoveItem"));
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    policy.setHorizontalStretch(0);
    policy.setVerticalStretch(0);
    m_pBtnRemoveItem->setSizePolicy(policy);
    m_pBtnRemoveItem->setFixedSize(16, 16);
    m_pGridLayout->addWidget(m_pBtnRemoveItem, 1, 3, 1, 1);

    pWnd->setObjectName(QStringLiteral("CPlaylistItem"));
    // The selector matches by object name, so the name set above and the one in the sheet have to
    // stay equal.
    pWnd->setStyleSheet(QStringLiteral("#CPlaylistItem{background: rgb(38,48,53);}"));
    m_pBtnRemoveItem->SetBitmap(QStringLiteral(":/Resources/playlist_item_remove.png"), true, false);
    m_pBtnRemoveItem->hide();
    return true;
}

bool CPlaylistItem::ReTranslate()
{
    return On_UpdateUI();
}

// Copies field by field to leave the thumbnail alone. A field added to Item_FileInfo has to be
// added both here and in GetFileInfo, or it is silently lost between them.
bool CPlaylistItem::SetFileInfo(Item_FileInfo* pInfo)
{
    if (pInfo == nullptr) {
        return false;
    }
    m_stFileInfo.nMediaType = pInfo->nMediaType;
    m_stFileInfo.strFilePath = pInfo->strFilePath;
    m_stFileInfo.bIsEncrypt = pInfo->bIsEncrypt;
    m_stFileInfo.stFileTime = pInfo->stFileTime;
    m_stFileInfo.nFileTime = pInfo->nFileTime;
    m_stFileInfo.strDecryptKey = pInfo->strDecryptKey;
    m_stFileInfo.bFileInfoReady = pInfo->bFileInfoReady;
    m_stFileInfo.nTransmitMode = pInfo->nTransmitMode;
    m_stFileInfo.nPort = pInfo->nPort;
    m_stFileInfo.ullFileSize = pInfo->ullFileSize;
    m_stFileInfo.bFailed = pInfo->bFailed;
    emit Sig_UpdateUI();
    return true;
}

bool CPlaylistItem::GetFileInfo(Item_FileInfo* pInfo)
{
    if (pInfo == nullptr) {
        return false;
    }
    pInfo->nMediaType = m_stFileInfo.nMediaType;
    pInfo->strFilePath = m_stFileInfo.strFilePath;
    pInfo->bIsEncrypt = m_stFileInfo.bIsEncrypt;
    pInfo->stFileTime = m_stFileInfo.stFileTime;
    pInfo->nFileTime = m_stFileInfo.nFileTime;
    pInfo->strDecryptKey = m_stFileInfo.strDecryptKey;
    pInfo->bFileInfoReady = m_stFileInfo.bFileInfoReady;
    pInfo->nTransmitMode = m_stFileInfo.nTransmitMode;
    pInfo->nPort = m_stFileInfo.nPort;
    pInfo->ullFileSize = m_stFileInfo.ullFileSize;
    pInfo->bFailed = m_stFileInfo.bFailed;
    return true;
}

// Writes *pFileTime only on success, so a caller that ignores the result keeps what it had there.
bool CPlaylistItem::GetFileTimeRange(FILE_INFO_SYNC* pFileTime)
{
    if (pFileTime == nullptr || m_stFileInfo.bFailed || m_stFileInfo.nMediaType == MEDIA_TYPE_URL) {
        return false;
    }
    FILE_INFO_SYNC st = m_stFileInfo.stFileTime;
    if (!CPlayHelper::IsSystemTimeValid(&st.stStartTime) || !CPlayHelper::IsSystemTimeValid(&st.stEndTime)) {
        return false;
    }
    *pFileTime = st;
    return true;
}

bool CPlaylistItem::SetDecryptKey(QString strKey)
{
    m_stFileInfo.strDecryptKey = strKey;
    On_UpdateUI();
    return true;
}

bool CPlaylistItem::SetThumbnail(QImage* pImage)
{
    if (pImage == nullptr) {
        m_stFileInfo.imgThumbnail = QImage();
    } else {
        m_stFileInfo.imgThumbnail.swap(*pImage);
    }
    emit Sig_UpdateUI();
    return true;
}

QPixmap* CPlaylistItem::GetThumbnailPixmap()
{
    if (!m_pixThumbnail.isNull()) {
        return new QPixmap(m_pixThumbnail);
    }
    if (!m_pixDefault.isNull()) {
        return new QPixmap(m_pixDefault);
    }
    return nullptr;
}

// A played time of 0 counts as no progress and brings the plain duration back. With 65 of 3600
// seconds the label reads "00:01:05/01:00:00". The label is set here because UpdateTexts leaves it
// alone while there is progress.
bool CPlaylistItem::SetPlayProgress(PlayProgress* pProgress)
{
    if (pProgress == nullptr) {
        return false;
    }
    m_stPlayProgress.nPlayedTime = pProgress->nPlayedTime;
    m_stPlayProgress.nTotalTime = pProgress->nTotalTime;
    m_stPlayProgress.bHasProgress = pProgress->nPlayedTime != 0;
    if (m_stPlayProgress.bHasProgress) {
        m_pLabFileTime->setText(Hms(m_stPlayProgress.nPlayedTime) + QLatin1Char('/') + Hms(m_stPlayProgress.nTotalTime));
    } else {
        m_pLabFileTime->setText(Hms(static_cast<unsigned int>(m_stFileInfo.nFileTime)));
    }
    return emit Sig_UpdatePlayProgress();
}

// The list item is borrowed, not owned. paintEvent asks it for the selection, so it has to stay
// valid while the row can be painted, or be set to null.
bool CPlaylistItem::SetListItem(QListWidgetItem* pItem)
{
    m_pListItem = pItem;
    return true;
}

QString CPlaylistItem::SizeText(unsigned long long ullBytes)
{
    const unsigned long long c_ullKB = 1024ULL, c_ullMB = c_ullKB * 1024ULL, c_ullGB = c_ullMB * 1024ULL;
    if (ullBytes == 0) {
        return QString();
    }
    if (ullBytes >= c_ullGB) {
        return QString::number(double(ullBytes) / double(c_ullGB), 'f', 2) + QStringLiteral(" GB");
    }
    if (ullBytes >= c_ullMB) {
        return QString::number(double(ullBytes) / double(c_ullMB), 'f', 2) + QStringLiteral(" MB");
    }
    if (ullBytes >= c_ullKB) {
        return QString::number(double(ullBytes) / double(c_ullKB), 'f', 2) + QStringLiteral(" KB");
    }
    return QString::number(ullBytes) + QStringLiteral(" B");
}

QString CPlaylistItem::TimeText(unsigned int nSeconds)
{
    return Hms(nSeconds);
}

QString CPlaylistItem::GetNameText() const
{
    // An address is shown without its user name and password.
    if (m_stFileInfo.nMediaType == MEDIA_TYPE_URL) {
        return CAddressText::Display(m_stFileInfo.strFilePath);
    }
    return QFileInfo(m_stFileInfo.strFilePath).fileName();
}

// The row does not remove itself; it passes its own pointer on and leaves the removal to whoever
// is connected.
bool CPlaylistItem::On_DeleteBtnClick()
{
    m_pBtnRemoveItem->hide();
    emit Sig_DeleteHoverItem(this);
    return true;
}

bool CPlaylistItem::On_UpdateUI()
{
    // Fonts go first, so that the name is shortened with its final font already set.
    UpdateFonts();
    UpdateTexts();
    UpdatePicture();
    return true;
}

void CPlaylistItem::UpdateTexts()
{
    const QString strName = GetNameText();
    CPlayHelper::SetTextLabelElidedText(m_pLabFileName, strName);
    // The tool tip carries the full name, since the label may show a shortened one.
    setToolTip(strName);
    if (!m_stPlayProgress.bHasProgress) {
        m_pLabFileTime->setText(Hms(static_cast<unsigned int>(m_stFileInfo.nFileTime)));
    }
    m_pLabFileSize->setText(SizeText(m_stFileInfo.ullFileSize));
}

void CPlaylistItem::UpdateFonts()
{
    const bool bFailed = m_stFileInfo.bFailed;
    m_pLabFileName->SetFontCfg(bFailed ? c_clrFailed : c_clrName, CLanguageParser::CurrentLanguageTypeStr(), 14, false);
    m_pLabFileTime->SetFontCfg(bFailed ? c_clrFailed : c_clrDetail, QStringLiteral("Arial"), 12, false);
    m_pLabFileSize->SetFontCfg(bFailed ? c_clrFailed : c_clrDetail, QStringLiteral("Arial"), 12, false);
}

// The first case that applies wins: failed, then a thumbnail, then encrypted without a thumbnail,
// then the default picture. The result stays in m_pixThumbnail, from which GetThumbnailPixmap
// makes its copies.
void CPlaylistItem::UpdatePicture()
{
    if (m_pixDefault.isNull()) {
        m_pixDefault.load(QStringLiteral(":/Resources/playlist_clip_default.png"));
    }
    if (m_stFileInfo.bFailed) {
        // The text is drawn on a copy, so m_pixDefault stays as loaded for the other states.
        m_pixThumbnail = m_pixDefault.copy();
        QString strInvalid;
        CLanguageParser::FindString("IDS_Global_Invalid", strInvalid, QStringLiteral("Invalid"));
        QPainter painter(&m_pixThumbnail);
        painter.setPen(QColor(180, 180, 180));
        painter.drawText(m_pixThumbnail.rect(), Qt::AlignCenter, strInvalid);
    } else if (!m_stFileInfo.imgThumbnail.isNull()) {
        // The background is loaded anew each time because the previous frame was painted into this
        // same pixmap. The image is stretched to 64 by 48, whatever its own proportions.
        m_pixThumbnail.load(QStringLiteral(":/Resources/playlist_clip_bg.png"));
        QPainter painter(&m_pixThumbnail);
        painter.drawImage(QRect(2, 2, 64, 48), m_stFileInfo.imgThumbnail);
        if (m_stFileInfo.bIsEncrypt) {
            painter.drawPixmap(QRect(1, 1, 60, 50), QPixmap(QStringLiteral(":/Resources/playlist_clip_lock_2.png")));
        }
    } else if (m_stFileInfo.bIsEncrypt) {
        m_pixThumbnail = m_pixDefault.copy();
        // Without a thumbnail the lock picture tells whether a key has been set, which is why
        // SetDecryptKey refreshes the row.
        const QPixmap pixLock(m_stFileInfo.strDecryptKey.isEmpty() ? QStringLiteral(":/Resources/playlist_clip_lock_1.png")
                                                                   : QStringLiteral(":/Resources/playlist_clip_lock_2.png"));
        QPainter painter(&m_pixThumbnail);
        painter.drawPixmap(0, 0, pixLock);
    } else {
        m_pixThumbnail = m_pixDefault;
    }
    // Each painter above ends with its branch, so the pixmap is no longer being painted on when it
    // is handed over.
    m_pLabFirstFrameClip->setPixmap(m_pixThumbnail);
}

void CPlaylistItem::enterEvent(QEvent* event)
{
    Q_UNUSED(event);
    m_pBtnRemoveItem->show();
}

void CPlaylistItem::leaveEvent(QEvent* event)
{
    Q_UNUSED(event);
    m_pBtnRemoveItem->hide();
}

void CPlaylistItem::paintEvent(QPaintEvent* event)
{
    const bool bSelected = m_pListItem != nullptr && m_pListItem->isSelected();
    const unsigned int nPlayed = m_stPlayProgress.nPlayedTime, nTotal = m_stPlayProgress.nTotalTime;
    // Rules out a division by zero and a bar wider than the row; in those cases the default
    // painting is used.
    if (nTotal > 0 && nPlayed <= nTotal) {
        QRect rc = rect();
        rc.setTop(2);
        rc.setBottom(rc.bottom() - 5);
        QPainter painter(this);
        painter.fillRect(rc, bSelected ? QColor(65, 82, 90) : QColor(49, 62, 69));
        // Multiplies before dividing, to keep the fraction, and in 64 bits, so that a long time
        // cannot overflow. A width of 240 with 30 of 120 seconds played gives 60 pixels.
        rc.setWidth(int((unsigned long long)rc.width() * nPlayed / nTotal));
        painter.fillRect(rc, bSelected ? QColor(125, 150, 162) : QColor(74, 93, 103));
        return;
    }
    QWidget::paintEvent(event);
}
