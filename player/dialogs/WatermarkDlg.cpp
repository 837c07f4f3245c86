/*
 * Builds a two-column grid of captions and values and fills it from one watermark record at a
 * time. Init creates the labels, applies texts and fonts, then starts the timer, whose ticks
 * become signals asking for data. The record comes back through ShowWatermarkInfo, which rewrites
 * only the value column. The label pointers are the shared state, so SetupClientUI has to run
 * before the methods that write texts, which return false on a null label.
 */
#include "WatermarkDlg.h"

#include "LanguageParser.h"
#include "PlayAreaRecords.h"
#include "SkinButton.h"
#include "TextLabel.h"

#include <QGridLayout>
#include <QStringList>
#include <QTimer>

#include <new>

namespace {

const int c_nRefreshMs = 1000;
const QColor c_clrText(152, 158, 160);

// The packed time: year - 2000 in bits 31-26, month 25-22, day 21-17, hour 16-12, minute 11-6,
// second 5-0; printed as stored, without range checks.
QString GlobalTimeText(uint32_t dwTime)
{
    // Each shift drops the lower fields and each mask cuts off the higher ones; the year needs no
    // mask because it is topmost. For example, 0x60CAC78F gives 24, 3, 5, 12, 30 and 15, printed
    // as 2024-03-05 12:30:15.
    return QStringLiteral("%1-%2-%3 %4:%5:%6")
        .arg((dwTime >> 26) + 2000, 4, 10, QLatin1Char('0'))
        .arg((dwTime >> 22) & 0xF, 2, 10, QLatin1Char('0'))
        .arg((dwTime >> 17) & 0x1F, 2, 10, QLatin1Char('0'))
        .arg((dwTime >> 12) & 0x1F, 2, 10, QLatin1Char('0'))
        .arg((dwTime >> 6) & 0x3F, 2, 10, QLatin1Char('0'))
        .arg(dwTime & 0x3F, 2, 10, QLatin1Char('0'));
}

QString MacText(const uint8_t* pbyMac)
{
    QStringList listBytes;
    for (int i = 0; i < 6; ++i) {
        // Padding to two digits keeps leading zeros, so byte 0x0A prints as "0a". The caller must
        // supply six readable bytes.
        listBytes << QStringLiteral("%1").arg(pbyMac[i], 2, 16, QLatin1Char('0'));
    }
    return listBytes.join(QLatin1Char(':'));
}

} // namespace

CWatermarkDlg::CWatermarkDlg(QWidget* parent)
    : CustomDialog(parent)
{
}

// Nothing is deleted by hand: the timer is a child of the dialog, and the layout and labels belong
// to the container they were created in.
CWatermarkDlg::~CWatermarkDlg() = default;

bool CWatermarkDlg::Init()
{
    bool bOK = CustomDialog::SetupUI(this);
    // The call stands left of &&, so each setup step runs even after an earlier one failed, while
    // bOK still remembers the failure.
    bOK = SetupClientUI(m_pClientContainer) && bOK;
    bOK = InitBkgs() && bOK;
    bOK = ConnectSignals() && bOK;
    bOK = ReTranslateClientUI(m_pClientContainer) && bOK;
    // A repeated Init keeps the existing timer and so does not connect the slot twice, which would
    // double the signals per tick.
    if (m_pWatermarkTimer == nullptr) {
        m_pWatermarkTimer = new (std::nothrow) QTimer(this);
        if (m_pWatermarkTimer == nullptr) {
            return false;
        }
        if (!connect(m_pWatermarkTimer, &QTimer::timeout, this, &CWatermarkDlg::On_WatermarkTimer)) {
            return false;
        }
    }
    // Runs for the dialog's whole life; while hidden it emits nothing.
    m_pWatermarkTimer->start(c_nRefreshMs);
    return bOK;
}

bool CWatermarkDlg::SetupClientUI(QWidget* parent)
{
    if (parent == nullptr) {
        return false;
    }
    if (gridLayout == nullptr) {
        gridLayout = new (std::nothrow) QGridLayout(parent);
        if (gridLayout == nullptr) {
            return false;
        }
        gridLayout->setObjectName(QStringLiteral("gridLayout"));
        gridLayout->setContentsMargins(30, 25, 30, 25);
    }
    // Holds the addresses of the member pointers, so the loop can store new labels in them. Row
    // order must match the enum and the tables in the other methods.
    TextLabel** const apLabels[ROW_COUNT][2] = {
        {&m_pLabelMacName, &m_pLabelMac},
        {&m_pLabelDeviceSNName, &m_pLabelDeviceSN},
        {&m_pLabelChanName, &m_pLabelChan},
        {&m_pLabelGTimeName, &m_pLabelGTime},
        {&m_pLabelDeviceInfoName, &m_pLabelDeviceInfo},
        {&m_pLabelDeviceTypeName, &m_pLabelDeviceType},
    };
    for (int nRow = 0; nRow < ROW_COUNT; ++nRow) {
        for (int nColumn = 0; nColumn < 2; ++nColumn) {
            TextLabel*& pLabel = *apLabels[nRow][nColumn];
            // Labels that already exist are kept, so a repeated call creates just those still
            // missing.
            if (pLabel != nullptr) {
                continue;
            }
            pLabel = new (std::nothrow) TextLabel(parent);
            if (pLabel == nullptr) {
                return false;
            }
            gridLayout->addWidget(pLabel, nRow, nColumn);
        }
    }
    // The first caption sets the caption column's width.
    m_pLabelMacName->setFixedWidth(120);
    return true;
}

bool CWatermarkDlg::InitBkgs()
{
    const bool bOK = CustomDialog::InitBkgs();
    // All four pointers are checked before the first hide, so a failure leaves none of them hidden
    // by this method.
    if (m_pBtnMinimize == nullptr || m_pBtnMaximize == nullptr || m_pModalBtnsContainer == nullptr
        || m_pLabelSpaceLine_2 == nullptr) {
        return false;
    }
    m_pBtnMinimize->hide();
    m_pBtnMaximize->hide();
    m_pModalBtnsContainer->hide();
    m_pLabelSpaceLine_2->hide();
    return bOK;
}

bool CWatermarkDlg::ConnectSignals()
{
    return CustomDialog::ConnectSignals();
}

bool CWatermarkDlg::ReTranslateClientUI(QWidget* parent)
{
    Q_UNUSED(parent);
    CustomDialog::ReTranslateUI(this);
    if (m_pLabelTitle == nullptr) {
        return false;
    }
    QString strText;
    CLanguageParser::FindString("IDS_Global_Watermark", strText, QStringLiteral("Watermark"));
    m_pLabelTitle->setText(strText);

    const QString strFamily = CLanguageParser::CurrentLanguageTypeStr();
    // The captions are the record's own field names, the same in every language.
    const struct
    {
        TextLabel* pCaption;
        TextLabel* pValue;
        const char* pszCaption;
    } aRows[ROW_COUNT] = {
        {m_pLabelMacName, m_pLabelMac, "MAC"},
        {m_pLabelDeviceSNName, m_pLabelDeviceSN, "DeviceSN"},
        {m_pLabelChanName, m_pLabelChan, "Chan"},
        {m_pLabelGTimeName, m_pLabelGTime, "GTime"},
        {m_pLabelDeviceInfoName, m_pLabelDeviceInfo, "DeviceInfo"},
        {m_pLabelDeviceTypeName, m_pLabelDeviceType, "DeviceType"},
    };
    for (const auto& row : aRows) {
        if (row.pCaption == nullptr || row.pValue == nullptr) {
            return false;
        }
        // The family follows the current language, so fonts are set again on every call, although
        // the caption texts stay the same.
        row.pCaption->SetFontCfg(c_clrText, strFamily, 12, false);
        row.pValue->SetFontCfg(c_clrText, strFamily, 12, false);
        row.pCaption->setText(QLatin1String(row.pszCaption));
    }
    return true;
}

bool CWatermarkDlg::ShowWatermarkInfo(const WatermarkInfo* pInfo)
{
    if (pInfo == nullptr) {
        return false;
    }
    TextLabel* const apValues[ROW_COUNT] = {m_pLabelMac,   m_pLabelDeviceSN,   m_pLabelChan,
                                            m_pLabelGTime, m_pLabelDeviceInfo, m_pLabelDeviceType};
    // Checking all the labels first means a missing one cannot leave values of two records mixed
    // on screen.
    for (TextLabel* pValue : apValues) {
        if (pValue == nullptr) {
            return false;
        }
    }
    // The time alone decides; the other fields are ignored when it is 0, which would otherwise
    // print as 2000-00-00 00:00:00.
    if (pInfo->dwGlobalTime == 0) {
        for (TextLabel* pValue : apValues) {
            pValue->clear();
        }
        return true;
    }
    m_pLabelMac->setText(MacText(pInfo->byMac));
    // Unsigned: serials from 2^31 on are real serials, not negative numbers.
    m_pLabelDeviceSN->setText(QString::number(pInfo->dwDeviceSN));
    m_pLabelChan->setText(QString::number(pInfo->byChannel));
    m_pLabelGTime->setText(GlobalTimeText(pInfo->dwGlobalTime));
    m_pLabelDeviceInfo->setText(QString::number(pInfo->byDeviceInfo));
    m_pLabelDeviceType->setText(QString::number(pInfo->byDeviceType));
    return true;
}

bool CWatermarkDlg::On_WatermarkTimer()
{
    // Qt also counts a covered or minimized window as visible, so requests continue in those
    // states.
    if (isVisible()) {
        emit Sig_WatermarkTimer();
    }
    return true;
}
