#include "AboutDlg.h"

#include "DialogSkin.h"
#include "LanguageParser.h"
#include "SkinButton.h"
#include "TextLabel.h"

#include "Dravix.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>
#include <QStringList>
#include <QVBoxLayout>

#include <new>

#ifndef ZEN_PLAYER_VERSION
#error "the build defines ZEN_PLAYER_VERSION"
#endif

namespace {

const char* const c_pszIcon = ":/Resources/Zentravo.png";
const QColor c_clrText(152, 158, 160, 255);

QString CompanyText()
{
    QString strText;
    CLanguageParser::FindString("IDS_MainWnd_CompanyInfo", strText,
                                QStringLiteral("Copyright \u00a9 2026 The Zentravo developers. All rights reserved."));
    return strText;
}

} // namespace

AboutDlg::AboutDlg(QWidget* parent)
    : CustomDialog(parent)
{
}

AboutDlg::~AboutDlg() = default;

// Each step stands to the left of && bOK, so it runs even after an earlier failure, and the result
// stays false once a step has failed.
bool AboutDlg::Init()
{
    bool bOK = CustomDialog::SetupUI(this);
    bOK = SetupClientUI(m_pClientContainer) && bOK;
    bOK = InitBkgs() && bOK;
    bOK = ConnectSignals() && bOK;
    bOK = ReTranslateClientUI(m_pClientContainer) && bOK;
    // SetupClientUI may have stopped halfway, so the labels are checked before they are used
    // below.
    if (m_pLabelPlayerVision == nullptr || m_pLabelDravixVision == nullptr || m_pLabelCompanyVision == nullptr
        || m_pLabelPlayerIcon == nullptr) {
        return false;
    }
    m_pLabelPlayerVision->setText(ProductLine(QLatin1String(__DATE__)));
    m_pLabelDravixVision->setText(EngineLine(Movixa_GetSdkVersion()));
    m_pLabelCompanyVision->setText(CompanyText());
    m_pLabelCompanyVision->setWordWrap(true);

    const QPixmap pixIcon(QString::fromLatin1(c_pszIcon));
    if (pixIcon.isNull()) {
        qDebug("AboutDlg::Init() QPixmap load Fail path=%s", c_pszIcon);
        return false;
    }
    // The label is fixed at 64 by 64, so the picture is brought to exactly that size; one that is
    // not square gets stretched.
    m_pLabelPlayerIcon->setPixmap(pixIcon.scaled(64, 64, Qt::IgnoreAspectRatio, Qt::FastTransformation));
    return bOK;
}

// Makes only what is still null, so a second call adds no duplicates and a call after a failure
// goes on where the last one stopped. The widgets have a Qt parent that deletes them, which leaves
// the destructor nothing to do.
bool AboutDlg::SetupClientUI(QWidget* parent)
{
    if (parent == nullptr) {
        return false;
    }
    if (m_pHorizontalLayout == nullptr) {
        m_pHorizontalLayout = new (std::nothrow) QHBoxLayout(parent);
        if (m_pHorizontalLayout == nullptr) {
            return false;
        }
        m_pHorizontalLayout->setObjectName(QStringLiteral("horizontalLayout"));
    }
    if (m_pLabelPlayerIcon == nullptr) {
        m_pLabelPlayerIcon = new (std::nothrow) QLabel(parent);
        if (m_pLabelPlayerIcon == nullptr) {
            return false;
        }
        m_pLabelPlayerIcon->setObjectName(QStringLiteral("m_pLabelPlayerIcon"));
        m_pLabelPlayerIcon->setMinimumSize(64, 64);
        m_pLabelPlayerIcon->setMaximumSize(64, 64);
        m_pLabelPlayerIcon->setBaseSize(0, 0);
        m_pHorizontalLayout->addWidget(m_pLabelPlayerIcon);
    }
    if (m_pInfoContainer == nullptr) {
        m_pInfoContainer = new (std::nothrow) QWidget(parent);
        if (m_pInfoContainer == nullptr) {
            return false;
        }
        m_pInfoContainer->setObjectName(QStringLiteral("m_pInfoContainer"));
        m_pHorizontalLayout->addWidget(m_pInfoContainer);
    }
    if (m_pVerticalLayout == nullptr) {
        m_pVerticalLayout = new (std::nothrow) QVBoxLayout(m_pInfoContainer);
        if (m_pVerticalLayout == nullptr) {
            return false;
        }
        m_pVerticalLayout->setObjectName(QStringLiteral("verticalLayout"));
    }
    // Holds the addresses of the members, not their values, so that a label made in the loop is
    // stored in the member itself. The order is that of the lines from top to bottom and must
    // match apszNames.
    TextLabel** const apLabels[] = {&m_pLabelPlayerVision, &m_pLabelDravixVision, &m_pLabelCompanyVision};
    const char* const apszNames[] = {"m_pLabelPlayerVision", "m_pLabelDravixVision", "m_pLabelCompanyVision"};
    for (int i = 0; i < 3; ++i) {
        TextLabel*& pLabel = *apLabels[i];
        if (pLabel != nullptr) {
            continue;
        }
        pLabel = new (std::nothrow) TextLabel(m_pInfoContainer);
        if (pLabel == nullptr) {
            return false;
        }
        pLabel->setObjectName(QLatin1String(apszNames[i]));
        m_pVerticalLayout->addWidget(pLabel);
    }
    m_pLabelCompanyVision->setWordWrap(true);
    return true;
}

bool AboutDlg::InitBkgs()
{
    const bool bOK = CustomDialog::InitBkgs();
    // With one button missing, none is hidden and the step fails; the base class's part has run by
    // then.
    if (m_pBtnMinimize == nullptr || m_pBtnMaximize == nullptr || m_pBtnCancel == nullptr || m_pBtnApply == nullptr) {
        return false;
    }
    m_pBtnMinimize->hide();
    m_pBtnMaximize->hide();
    m_pBtnCancel->hide();
    m_pBtnApply->hide();
    return bOK;
}

bool AboutDlg::ConnectSignals()
{
    return CustomDialog::ConnectSignals();
}

bool AboutDlg::ReTranslateClientUI(QWidget* parent)
{
    Q_UNUSED(parent);
    CustomDialog::ReTranslateUI(this);
    if (m_pLabelPlayerVision == nullptr || m_pLabelDravixVision == nullptr || m_pLabelCompanyVision == nullptr
        || m_pLabelTitle == nullptr) {
        return false;
    }
    const QString strFamily = CLanguageParser::CurrentLanguageTypeStr();
    m_pLabelPlayerVision->SetFontCfg(c_clrText, strFamily, 12, false);
    m_pLabelDravixVision->SetFontCfg(c_clrText, strFamily, 12, false);
    m_pLabelCompanyVision->SetFontCfg(c_clrText, strFamily, 12, false);
    QString strText;
    CLanguageParser::FindString("IDS_Global_About", strText, QStringLiteral("About"));
    m_pLabelTitle->setText(strText);
    m_pLabelCompanyVision->setText(CompanyText());
    return true;
}

// The day and year are counted from the end, because a padded day adds an empty part: "Jan  5
// 2026" splits into "Jan", "", "5", "2026", but "Jan 15 2026" into three parts. The results are
// 20260105 and 20260115.
QString AboutDlg::GetBuildDate(QString strDate)
{
    const QStringList listParts = strDate.split(QLatin1Char(' '), Qt::KeepEmptyParts);
    if (listParts.size() != 3 && listParts.size() != 4) {
        return QString();
    }
    static const char* const s_apszMonths[12] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                 "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    QString strMonth = listParts.first();
    for (int i = 0; i < 12; ++i) {
        if (strMonth == QLatin1String(s_apszMonths[i])) {
            // Two digits, counted from one: index 0, "Jan", gives "01".
            strMonth = QStringLiteral("%1").arg(i + 1, 2, 10, QLatin1Char('0'));
            break;
        }
    }
    QString strDay = listParts.at(listParts.size() - 2);
    if (strDay.size() == 1) {
        strDay.prepend(QLatin1Char('0'));
    }
    return listParts.last() + strMonth + strDay;
}

QString AboutDlg::ProductLine(const QString& strCompilerDate)
{
    // The date is appended after arg() has run; when GetBuildDate returns an empty text, the line
    // ends in "Build".
    return QStringLiteral("Zentravo, V%1 Build").arg(QLatin1String(ZEN_PLAYER_VERSION)) + GetBuildDate(strCompilerDate);
}

QString AboutDlg::EngineLine(unsigned int nVersion)
{
    return QStringLiteral("Dravix.dll, V%1.%2.%3.%4")
        .arg((nVersion >> 24) & 0xFF)
        .arg((nVersion >> 16) & 0xFF)
        .arg((nVersion >> 8) & 0xFF)
        .arg(nVersion & 0xFF);
}
