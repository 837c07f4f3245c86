// The start page's widgets and texts.
#include "StartPageWnd.h"

#include "LanguageParser.h"
#include "SkinButton.h"

#include <QLabel>
#include <QPalette>
#include <QPixmap>
#include <QVBoxLayout>

#include <new>

namespace {

// Looks up a text by its key, handing the lookup the English text as the fallback.
QString Text(const char* pszKey, const QString& strFallback)
{
    QString strText;
    CLanguageParser::FindString(pszKey, strText, strFallback);
    return strText;
}

// A label that shows its picture at the picture's own size.
QLabel* NewPictureLabel(QWidget* pParent, const QString& strPath, const char* pszName)
{
    QLabel* pLabel = new (std::nothrow) QLabel(pParent);
    if (pLabel == nullptr) {
        return nullptr;
    }
    pLabel->setObjectName(pszName);
    // A picture that can't be loaded has size 0 by 0. The label then takes no room, and the page
    // still works without it.
    const QPixmap pix(strPath);
    pLabel->setPixmap(pix);
    pLabel->setFixedSize(pix.size());
    return pLabel;
}

// A button cut from a strip with normal, hover and pressed rows.
CSkinButton* NewStripButton(QWidget* pParent, const QString& strPath, const char* pszName)
{
    CSkinButton* pBtn = new (std::nothrow) CSkinButton(pParent);
    if (pBtn == nullptr) {
        return nullptr;
    }
    pBtn->setObjectName(pszName);
    // The result is not checked, so a missing strip doesn't stop the page from being built.
    pBtn->SetBitmap(strPath, true, false);
    return pBtn;
}

} // namespace

// Builds only what is still null, so a repeated call makes no duplicates and one after a failure
// goes on where the last stopped. False means that an allocation failed; what was made before
// stays in the members for the destructor. Parents come before children: m_pCenterWnd before its
// buttons, the pop-up before its layout, and the layout before the buttons added to it.
bool StartPageWnd::InitUI()
{
    QPalette pal = palette();
    pal.setColor(QPalette::Window, QColor(0, 12, 17));
    setPalette(pal);
    // A child widget doesn't fill its background from the palette unless this is set.
    setAutoFillBackground(true);

    if (m_pLabelTopLeft == nullptr &&
        (m_pLabelTopLeft = NewPictureLabel(this, ":/Resources/chushihuamian_bg_3.png", "m_pLabelTopLeft")) == nullptr) {
        return false;
    }
    if (m_pLabelTopRight == nullptr &&
        (m_pLabelTopRight = NewPictureLabel(this, ":/Resources/chushihuamian_bg_2.png", "m_pLabelTopRight")) == nullptr) {
        return false;
    }
    if (m_pCenterWnd == nullptr) {
        m_pCenterWnd = new (std::nothrow) QWidget(this);
        if (m_pCenterWnd == nullptr) {
            return false;
        }
        m_pCenterWnd->setObjectName("m_pCenterWnd");
        const QPixmap pix(":/Resources/chushihuamian_bg_1.png");
        m_pCenterWnd->setAutoFillBackground(true);
        // The picture is the background brush, and a brush repeats over a larger area. Fixing the
        // widget at the picture's size shows it exactly once.
        m_pCenterWnd->setFixedSize(pix.size());
        QPalette palCenter = m_pCenterWnd->palette();
        palCenter.setBrush(QPalette::Window, QBrush(pix));
        m_pCenterWnd->setPalette(palCenter);
    }
    if (m_pBtnOpenFile == nullptr) {
        m_pBtnOpenFile = NewStripButton(m_pCenterWnd, ":/Resources/chushihuamian_btn_open_2.png", "m_pBtnOpenFile");
        if (m_pBtnOpenFile == nullptr) {
            return false;
        }
        // Button positions are pixels within the centre picture, so the buttons move along when
        // UpdateLayout centres it. From 171 to 342 there are 171 pixels for this button.
        m_pBtnOpenFile->move(171, 268);
    }
    if (m_pBtnOpenMenu == nullptr) {
        m_pBtnOpenMenu = NewStripButton(m_pCenterWnd, ":/Resources/chushihuamian_btn_open_2_2.png", "m_pBtnOpenMenu");
        if (m_pBtnOpenMenu == nullptr) {
            return false;
        }
        // Right of the Open File button: the two together are as wide as the pop-up.
        m_pBtnOpenMenu->move(342, 268);
    }
    if (m_pOpenMenuWnd == nullptr) {
        // A child of the page and not of m_pCenterWnd, whose edges would otherwise cut it off.
        m_pOpenMenuWnd = new (std::nothrow) QWidget(this);
        if (m_pOpenMenuWnd == nullptr) {
            return false;
        }
        m_pOpenMenuWnd->setObjectName("m_pOpenMenuWnd");
        m_pOpenMenuWnd->resize(204, 64);
    }
    if (m_pOpenMenuVLayout == nullptr) {
        m_pOpenMenuVLayout = new (std::nothrow) QVBoxLayout(m_pOpenMenuWnd);
        if (m_pOpenMenuVLayout == nullptr) {
            return false;
        }
        // Without margins and spacing the two entries share the full 64 pixels of height, leaving
        // no gap between them.
        m_pOpenMenuVLayout->setContentsMargins(0, 0, 0, 0);
        m_pOpenMenuVLayout->setSpacing(0);
    }
    if (m_pBtnOpenFolder == nullptr) {
        m_pBtnOpenFolder = NewStripButton(m_pOpenMenuWnd, ":/Resources/chushihuamian_btn_open_2_3_pop_1.png",
                                          "m_pBtnOpenFolder");
        if (m_pBtnOpenFolder == nullptr) {
            return false;
        }
        m_pOpenMenuVLayout->addWidget(m_pBtnOpenFolder);
    }
    if (m_pBtnOpenURL == nullptr) {
        m_pBtnOpenURL = NewStripButton(m_pOpenMenuWnd, ":/Resources/chushihuamian_btn_open_2_3_pop_2.png",
                                       "m_pBtnOpenURL");
        if (m_pBtnOpenURL == nullptr) {
            return false;
        }
        m_pOpenMenuVLayout->addWidget(m_pBtnOpenURL);
    }
    return true;
}

// Sets the button texts in the current language. It may run on a page that is only partly built:
// missing buttons are skipped, and that is no error. ShowOpenMenu calls it on every show and hide.
bool StartPageWnd::ReTranslate()
{
    const QString strFamily = CLanguageParser::CurrentLanguageTypeStr();
    const QColor clrWhite(255, 255, 255);
    if (m_pBtnOpenFile != nullptr) {
        m_pBtnOpenFile->SetCenterWndText(Text("IDS_Global_OpenFile", "Open File"), QFont(strFamily, 12), clrWhite,
                                         clrWhite, clrWhite, clrWhite);
    }
    if (m_pBtnOpenFolder == nullptr || m_pBtnOpenURL == nullptr) {
        return true;
    }
    // One rectangle serves both entries. setLeft moves only the left edge and keeps the right one,
    // so a button 204 wide gets text from 15 to 203. The size is read at the time of the call, so
    // a later call picks up a size the layout has changed since.
    QRect rcText = m_pBtnOpenFolder->rect();
    rcText.setLeft(15);
    const QColor clrGrey(166, 169, 171);
    const Qt::Alignment align = Qt::AlignLeft | Qt::AlignVCenter;
    // The four colours are the same, so the text keeps one grey throughout.
    m_pBtnOpenFolder->SetBottomWndText(Text("IDS_Global_OpenFolder", "Open Folder"), rcText, QFont(strFamily, 10),
                                       clrGrey, clrGrey, clrGrey, clrGrey, align);
    m_pBtnOpenURL->SetBottomWndText(Text("IDS_Global_OpenURL", "Open URL"), rcText, QFont(strFamily, 10), clrGrey,
                                    clrGrey, clrGrey, clrGrey, align);
    return true;
}
