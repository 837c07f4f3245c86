/*
 * Shows a frameless strip of fixed size that invites the user to drop a file and expand to 4, 9 or
 * 16 windows. Init has to succeed first: it builds the labels through SetupUI and fills them
 * through ReTranslate. After that SetExpandType picks the pictures and stores the type, from which
 * ReTranslate derives the count text, so a change of language can call ReTranslate alone.
 */
#include "AutoExpandWnd.h"

#include "LanguageParser.h"
#include "TextLabel.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>
#include <QSpacerItem>
#include <new>

namespace {

QString Text(const char* pszKey, const char* pszFallback)
{
    QString strText;
    CLanguageParser::FindString(pszKey, strText, QString::fromUtf8(pszFallback));
    return strText;
}

}  // namespace

// Builds no child widgets; that is left to Init, which can report a failure by its result.
AutoExpandWnd::AutoExpandWnd(QWidget* parent)
    : QDialog(parent, Qt::FramelessWindowHint)
{
}

AutoExpandWnd::~AutoExpandWnd()
{
    // The labels are taken out of the layout before either is deleted. The background label and
    // the outer layout are not deleted here, as Qt's parent ownership disposes of them with the
    // dialog.
    if (m_pInnerLayout) {
        for (QWidget* pLabel : {static_cast<QWidget*>(m_pLabelThumb), static_cast<QWidget*>(m_pLabelTextInfo1),
                                static_cast<QWidget*>(m_pLabelTextInfo2)})
            m_pInnerLayout->removeWidget(pLabel);
    }
    delete m_pInnerLayout;
    delete m_pLabelThumb;
    delete m_pLabelTextInfo1;
    delete m_pLabelTextInfo2;
}

bool AutoExpandWnd::Init()
{
    if (!SetupUI())
        return false;
    ReTranslate();
    setObjectName("m_pAutoExpandWnd");
    // Before the window first shows: set later, the area a shorter text leaves keeps old pixels.
    setAttribute(Qt::WA_TranslucentBackground);
    return true;
}

// Each part is created only if its pointer is still null, so a repeated call reuses what exists.
// After a failed allocation the parts already built stay in their members for the next call or the
// destructor.
bool AutoExpandWnd::SetupUI()
{
    resize(494, 56);
    setMinimumSize(494, 56);
    setMaximumSize(494, 56);
    QSizePolicy policy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    policy.setHorizontalStretch(0);
    policy.setVerticalStretch(0);
    policy.setHeightForWidth(sizePolicy().hasHeightForWidth());
    setSizePolicy(policy);
    if (!m_pOuterLayout && !(m_pOuterLayout = new (std::nothrow) QHBoxLayout(this)))
        return false;
    m_pOuterLayout->setContentsMargins(0, 0, 0, 0);
    if (!m_pLabelBkg) {
        if (!(m_pLabelBkg = new (std::nothrow) QLabel(this)))
            return false;
        m_pOuterLayout->addWidget(m_pLabelBkg);
    }
    if (!m_pInnerLayout && !(m_pInnerLayout = new (std::nothrow) QHBoxLayout(m_pLabelBkg)))
        return false;
    m_pInnerLayout->setObjectName("horizontalLayout");
    m_pInnerLayout->setSpacing(10);
    // The -1 values leave the top and bottom margins to the style; 80 and 30 return in the width
    // sum in ReTranslate.
    m_pInnerLayout->setContentsMargins(80, -1, 30, -1);
    if (!m_pLabelThumb && !(m_pLabelThumb = new (std::nothrow) QLabel(m_pLabelBkg)))
        return false;
    m_pLabelThumb->setObjectName("m_pLabelThumb");
    m_pLabelThumb->setFixedSize(33, 33);
    if (!m_pLabelTextInfo1 && !(m_pLabelTextInfo1 = new (std::nothrow) TextLabel(m_pLabelBkg)))
        return false;
    m_pLabelTextInfo1->setObjectName("m_pLabelTextInfo1");
    // The English invitation is longer than its room on the fixed-size overlay.
    m_pLabelTextInfo1->setWordWrap(true);
    if (!m_pLabelTextInfo2 && !(m_pLabelTextInfo2 = new (std::nothrow) TextLabel(m_pLabelBkg)))
        return false;
    m_pLabelTextInfo2->setObjectName("m_pLabelTextInfo2");
    m_pLabelTextInfo2->setMinimumSize(80, 0);
    m_pLabelTextInfo2->setMaximumSize(80, 16777215);
    // The spacer also marks the inner layout as filled, so a second call does not add the labels
    // again.
    if (!m_pSpacer) {
        m_pSpacer = new QSpacerItem(20, 20, QSizePolicy::Expanding, QSizePolicy::Minimum);
        m_pInnerLayout->addWidget(m_pLabelThumb, 0);
        m_pInnerLayout->addWidget(m_pLabelTextInfo1, 0);
        m_pInnerLayout->addWidget(m_pLabelTextInfo2, 0);
        m_pInnerLayout->addItem(m_pSpacer);
    }
    return true;
}

bool AutoExpandWnd::ReTranslate()
{
    if (!m_pLabelTextInfo1 || !m_pLabelTextInfo2)
        return false;
    const QString strFamily = CLanguageParser::CurrentLanguageTypeStr();
    m_pLabelTextInfo1->SetFontCfg(QColor(242, 242, 242), strFamily, 12, false);
    // The text has to be set before the width is fixed, because the measurement reads it back from
    // the label.
    m_pLabelTextInfo1->setText(Text("IDS_AutoExpandWnd_Info1", "Drag the file here, expand to"));
    // As wide as its text, at most the room the fixed-size overlay leaves; a longer text wraps.
    const int nRoom = 494 - 80 - 30 - 33 - 80 - 3 * 10;
    m_pLabelTextInfo1->setFixedWidth(
        qMin(m_pLabelTextInfo1->fontMetrics().horizontalAdvance(m_pLabelTextInfo1->text()) + 2, nRoom));
    // Stays empty for a type other than 4, 9 or 16.
    QString strCount;
    if (m_nExpandType == 4)
        strCount = Text("IDS_PlayWnd_4PlayWnd", "4-window");
    else if (m_nExpandType == 9)
        strCount = Text("IDS_PlayWnd_9PlayWnd", "9-window");
    else if (m_nExpandType == 16)
        strCount = Text("IDS_PlayWnd_16PlayWnd", "16-window");
    m_pLabelTextInfo2->setText(strCount);
    m_pLabelTextInfo2->SetFontCfg(QColor(237, 209, 24), strFamily, 14, false);
    return true;
}

// Everything is checked before anything changes, so a refused type or a call before Init leaves
// the strip as it was. bHover affects only the background picture.
bool AutoExpandWnd::SetExpandType(int nType, bool bHover)
{
    if ((nType != 4 && nType != 9 && nType != 16) || !m_pLabelThumb || !m_pLabelBkg)
        return false;
    m_pLabelThumb->setPixmap(QPixmap(QStringLiteral(":/Resources/tuozhaipingmu_bg_icon_%1.png").arg(nType)));
    // Has to be stored before ReTranslate runs, which picks the count text by it: 9 gives the text
    // for nine windows.
    m_nExpandType = nType;
    m_pLabelBkg->setPixmap(QPixmap(bHover ? QStringLiteral(":/Resources/tuozhaipingmu_bg_f.png")
                                          : QStringLiteral(":/Resources/tuozhaipingmu_bg_n.png")));
    setAttribute(Qt::WA_TranslucentBackground);
    ReTranslate();
    return true;
}
