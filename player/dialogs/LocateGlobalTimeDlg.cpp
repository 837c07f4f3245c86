/*
 * Asks for a date and time between a given begin and end and announces the choice through
 * Sig_PlayLocateByGlobalTime. Init builds the widgets, then SetTimeRange has to supply the range,
 * which the dialog copies; the two labels show it, the edit box starts at its beginning and On_OK
 * compares the picked time with it. A time outside the range brings up a message and leaves the
 * dialog open. UnInit takes the client widgets down again and is what the destructor runs.
 */
#include "LocateGlobalTimeDlg.h"

#include "DialogWidgets.h"
#include "LanguageParser.h"
#include "MessageBox.h"
#include "PlayHelper.h"
#include "SkinButton.h"
#include "TextLabel.h"

#include <QDateTimeEdit>
#include <QGridLayout>
#include <QLabel>

#include <new>

namespace {

const QColor c_clrCaption(152, 158, 160, 255);

// The selectors go by object name, so the rules apply to a widget named m_pDateTimeEdit; InitBkgs
// sets that name before it installs the sheet.
const char* const c_pszEditSheet =
    "#m_pDateTimeEdit{\n   color: rgb(0,0,0); \n\tborder-image: url(:/Resources/filter_input_n.png);\n}\n"
    "#m_pDateTimeEdit:hover{\n\tborder-image: url(:/Resources/filter_input_h.png);\n}"
    "#m_pDateTimeEdit::drop-down {\n\twidth: 20px;\n\tborder: 0px;\n}\n"
    "#m_pDateTimeEdit::down-arrow{\n\tborder-image: url(:/Resources/search_dropdown_n.png);\n}\n"
    "#m_pDateTimeEdit::down-arrow:hover{\n\tborder-image: url(:/Resources/search_dropdown_h.png);\n}\n"
    "#m_pDateTimeEdit::down-arrow:pressed{\n\tborder-image: url(:/Resources/search_dropdown_p.png);\n}";

} // namespace

LocateGlobalTimeDlg::LocateGlobalTimeDlg(QWidget* parent)
    : CustomDialog(parent)
{
}

LocateGlobalTimeDlg::~LocateGlobalTimeDlg()
{
    UnInit();
}

// The && chain stops at the first step that fails. The order matters: SetupClientUI makes the edit
// box that InitBkgs and ReTranslateClientUI require.
bool LocateGlobalTimeDlg::Init()
{
    return CustomDialog::SetupUI(this) && SetupClientUI(m_pClientContainer) && InitBkgs() && ConnectSignals()
           && ReTranslateClientUI(m_pClientContainer);
}

bool LocateGlobalTimeDlg::UnInit()
{
    // The array is a snapshot of the members: the widgets leave the layout, the layout is deleted,
    // then the widgets, and finally the members are set to null. A second call therefore finds
    // nulls and does nothing, and SetupClientUI could build the parts anew.
    QWidget* aWidgets[] = {m_pLabelPleaseInput, m_pDateTimeEdit, m_pLabelRangeBegin, m_pLabelRangeEnd};
    for (QWidget* pWidget : aWidgets) {
        if (m_pClientGLayout != nullptr && pWidget != nullptr) {
            m_pClientGLayout->removeWidget(pWidget);
        }
    }
    delete m_pClientGLayout;
    m_pClientGLayout = nullptr;
    for (QWidget* pWidget : aWidgets) {
        delete pWidget;
    }
    m_pLabelPleaseInput = nullptr;
    m_pDateTimeEdit = nullptr;
    m_pLabelRangeBegin = nullptr;
    m_pLabelRangeEnd = nullptr;
    return true;
}

bool LocateGlobalTimeDlg::SetupClientUI(QWidget* parent)
{
    if (parent == nullptr) {
        return false;
    }
    if (m_pClientGLayout == nullptr) {
        m_pClientGLayout = new (std::nothrow) QGridLayout(parent);
        if (m_pClientGLayout == nullptr) {
            return false;
        }
        m_pClientGLayout->setObjectName(QStringLiteral("m_pClientGLayout"));
        m_pClientGLayout->setContentsMargins(10, 15, 10, 15);
    }
    if (m_pLabelPleaseInput == nullptr) {
        if (!CDialogWidgets::Create(m_pLabelPleaseInput, parent, "m_pLabelPleaseInput")) {
            return false;
        }
        m_pClientGLayout->addWidget(m_pLabelPleaseInput, 0, 0, 2, 1);
    }
    if (m_pDateTimeEdit == nullptr) {
        if (!CDialogWidgets::Create(m_pDateTimeEdit, parent, "m_pDateTimeEdit")) {
            return false;
        }
        m_pDateTimeEdit->setCalendarPopup(true);
        m_pClientGLayout->addWidget(m_pDateTimeEdit, 0, 1, 2, 1);
    }
    if (m_pLabelRangeBegin == nullptr) {
        if (!CDialogWidgets::Create(m_pLabelRangeBegin, parent, "m_pLabelRangeBegin")) {
            return false;
        }
        // Begin sits at the bottom of row 0 and End at the top of row 1, so the two lines meet
        // beside the prompt and the edit box, which each span both rows.
        m_pClientGLayout->addWidget(m_pLabelRangeBegin, 0, 3, 1, 1, Qt::AlignRight | Qt::AlignBottom);
    }
    if (m_pLabelRangeEnd == nullptr) {
        if (!CDialogWidgets::Create(m_pLabelRangeEnd, parent, "m_pLabelRangeEnd")) {
            return false;
        }
        m_pClientGLayout->addWidget(m_pLabelRangeEnd, 1, 3, 1, 1, Qt::AlignRight | Qt::AlignTop);
    }
    return true;
}

bool LocateGlobalTimeDlg::InitBkgs()
{
    // The pointers are tested before the base call, as || evaluates from left to right; with one
    // missing, the base InitBkgs is not run.
    if (m_pLabelIcon == nullptr || m_pBtnMinimize == nullptr || m_pBtnMaximize == nullptr || m_pBtnApply == nullptr
        || m_pDateTimeEdit == nullptr || !CustomDialog::InitBkgs()) {
        return false;
    }
    m_pLabelIcon->hide();
    m_pBtnMinimize->hide();
    m_pBtnMaximize->hide();
    m_pBtnApply->hide();
    // Month and day carry no leading zero here, unlike in RangeText: month 3 reads 3 in the box
    // and 03 in the labels.
    m_pDateTimeEdit->setDisplayFormat(QStringLiteral("yyyy/M/d HH:mm:ss"));
    m_pDateTimeEdit->setObjectName(QStringLiteral("m_pDateTimeEdit"));
    m_pDateTimeEdit->setStyleSheet(QLatin1String(c_pszEditSheet));
    return true;
}

bool LocateGlobalTimeDlg::ConnectSignals()
{
    return CustomDialog::ConnectSignals();
}

QString LocateGlobalTimeDlg::RangeText(const QString& strWord, const MOVIXA_SYSTEM_TIME& stTime)
{
    const QChar cZero(QLatin1Char('0'));
    // Each arg call fills the lowest-numbered marker left, so the calls must follow the order of
    // the fields. Numbers are padded with zeros to four digits for the year and two for the rest:
    // hour 7 becomes 07.
    return QStringLiteral("%1: %2/%3/%4 %5:%6:%7")
        .arg(strWord)
        .arg(stTime.dwYear, 4, 10, cZero)
        .arg(stTime.dwMonth, 2, 10, cZero)
        .arg(stTime.dwDay, 2, 10, cZero)
        .arg(stTime.dwHour, 2, 10, cZero)
        .arg(stTime.dwMin, 2, 10, cZero)
        .arg(stTime.dwSec, 2, 10, cZero);
}

bool LocateGlobalTimeDlg::ReTranslateClientUI(QWidget* parent)
{
    Q_UNUSED(parent);
    if (m_pDateTimeEdit == nullptr || m_pLabelPleaseInput == nullptr || m_pLabelRangeBegin == nullptr
        || m_pLabelRangeEnd == nullptr || m_pLabelTitle == nullptr) {
        return false;
    }
    CustomDialog::ReTranslateUI(this);
    const QString strFamily = CLanguageParser::CurrentLanguageTypeStr();
    m_pDateTimeEdit->setFont(QFont(strFamily, 10, QFont::Normal, false));
    m_pLabelPleaseInput->SetFontCfg(c_clrCaption, strFamily, 12, false);
    m_pLabelRangeBegin->SetFontCfg(c_clrCaption, strFamily, 11, false);
    m_pLabelRangeEnd->SetFontCfg(c_clrCaption, strFamily, 11, false);
    QString strText;
    CLanguageParser::FindString("IDS_PlaySetDlg_GlobalTimeLocate", strText, QStringLiteral("Locate Global Time"));
    m_pLabelTitle->setText(strText);
    CLanguageParser::FindString("IDS_PlaySetDlg_Warn_InputTime", strText, QStringLiteral("Please set input time:"));
    m_pLabelPleaseInput->setText(strText);
    CLanguageParser::FindString("IDS_Global_Begin", strText, QStringLiteral("Begin"));
    m_pLabelRangeBegin->setText(RangeText(strText, m_stBegin));
    CLanguageParser::FindString("IDS_Global_End", strText, QStringLiteral("End"));
    m_pLabelRangeEnd->setText(RangeText(strText, m_stEnd));
    return true;
}

bool LocateGlobalTimeDlg::SetTimeRange(const MOVIXA_SYSTEM_TIME* pstBegin, const MOVIXA_SYSTEM_TIME* pstEnd)
{
    if (pstBegin == nullptr || pstEnd == nullptr || m_pDateTimeEdit == nullptr) {
        return false;
    }
    // Copied by value, so the caller's structures need not outlive the call.
    m_stBegin = *pstBegin;
    m_stEnd = *pstEnd;
    m_pDateTimeEdit->setDate(QDate(int(m_stBegin.dwYear), int(m_stBegin.dwMonth), int(m_stBegin.dwDay)));
    m_pDateTimeEdit->setTime(QTime(int(m_stBegin.dwHour), int(m_stBegin.dwMin), int(m_stBegin.dwSec), 0));
    // Rewrites the range labels from the two copies, so it comes after they are set.
    ReTranslateClientUI(m_pClientContainer);
    return true;
}

bool LocateGlobalTimeDlg::On_OK()
{
    if (m_pDateTimeEdit == nullptr) {
        return false;
    }
    // Zeroed first, so a field not filled in below reads as 0.
    MOVIXA_SYSTEM_TIME stTime{};
    const QDate date = m_pDateTimeEdit->date();
    const QTime time = m_pDateTimeEdit->time();
    stTime.dwYear = unsigned(date.year());
    stTime.dwMonth = unsigned(date.month());
    stTime.dwDay = unsigned(date.day());
    stTime.dwHour = unsigned(time.hour());
    stTime.dwMin = unsigned(time.minute());
    stTime.dwSec = unsigned(time.second());
    // One helper covers both ends by swapping its arguments: picked against begin, then end
    // against picked.
    if (CPlayHelper::IsOneTimeEarly(&stTime, &m_stBegin) || CPlayHelper::IsOneTimeEarly(&m_stEnd, &stTime)) {
        QString strTitle, strText;
        CLanguageParser::FindString("IDS_Global_Information", strTitle, QStringLiteral("Information"));
        CLanguageParser::FindString("IDS_PlaySetDlg_Warn_InputValidTime", strText,
                                    QStringLiteral("Please enter the time during the valid range."));
        CustomMessageBox::MsgBox(this, strTitle, strText, MSGBOX_TYPE_OK);
        return false;
    }
    // Receivers get the address of a local variable. It is valid during the emit, so they have to
    // be connected directly and copy what they want to keep; a queued receiver would run after
    // stTime is gone.
    emit Sig_PlayLocateByGlobalTime(&stTime);
    return CustomDialog::On_OK();
}
