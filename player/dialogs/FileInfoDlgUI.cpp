// The file information dialog's widgets, skin and texts.
#include "FileInfoDlg.h"

#include "DialogWidgets.h"
#include "LanguageParser.h"
#include "SkinButton.h"
#include "TextLabel.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include <iterator>
#include <new>

namespace {

const QColor c_clrText(152, 158, 160);
const QColor c_clrFileName(217, 193, 84);

} // namespace

// This body runs before the base destructor, while the parent widget still exists. Deleting a
// child takes it off its parent's list, so Qt does not free it a second time. A dialog whose setup
// stopped halfway is handled too, since delete on a null pointer does nothing.
CFileInfoDlg::~CFileInfoDlg()
{
    // The containers take their labels and layouts with them.
    if (verticalLayout != nullptr) {
        verticalLayout->removeWidget(m_pFileThumbContainer);
        verticalLayout->removeWidget(m_pLabelSpaceLine_3);
        verticalLayout->removeWidget(m_pPackageInfoContainer);
    }
    delete m_pFileThumbContainer;
    m_pFileThumbContainer = nullptr;
    delete m_pLabelSpaceLine_3;
    m_pLabelSpaceLine_3 = nullptr;
    delete m_pPackageInfoContainer;
    m_pPackageInfoContainer = nullptr;
    delete verticalLayout;
    verticalLayout = nullptr;
}

// Builds the client area from the top down. Each object is made only while its member is null, so
// a call after a failure goes on where the last one stopped: if verticalLayout_2 could not be
// allocated, the next call skips the five objects before it. The order matters, because later
// steps use earlier members as parents or layouts, and addWidget appends, so the order here is
// also the order on screen.
bool CFileInfoDlg::SetupClientUI(QWidget* parent)
{
    if (parent == nullptr) {
        return false;
    }
    if (verticalLayout == nullptr) {
        verticalLayout = new (std::nothrow) QVBoxLayout(parent);
        if (verticalLayout == nullptr) {
            return false;
        }
        verticalLayout->setObjectName(QStringLiteral("verticalLayout"));
        verticalLayout->setContentsMargins(0, 0, 0, 0);
    }
    if (m_pFileThumbContainer == nullptr) {
        if (!CDialogWidgets::Create(m_pFileThumbContainer, parent, "m_pFileThumbContainer")) {
            return false;
        }
        // The layout margins of 5 and 10 leave 85 of these 100 pixels. The time and size labels
        // take 20 each and the two gaps 3 each, which leaves 39 for the file name.
        m_pFileThumbContainer->setFixedHeight(100);
        verticalLayout->addWidget(m_pFileThumbContainer);
    }
    if (m_pThumbLayout == nullptr) {
        m_pThumbLayout = new (std::nothrow) QHBoxLayout(m_pFileThumbContainer);
        if (m_pThumbLayout == nullptr) {
            return false;
        }
        m_pThumbLayout->setSpacing(20);
        // The right margin of -1 leaves that side to the widget style's default.
        m_pThumbLayout->setContentsMargins(25, 5, -1, 10);
    }
    if (m_pLabelThumb == nullptr) {
        if (!CDialogWidgets::Create(m_pLabelThumb, m_pFileThumbContainer, "m_pLabelThumb")) {
            return false;
        }
        m_pLabelThumb->setFixedSize(70, 54);
        m_pThumbLayout->addWidget(m_pLabelThumb);
    }
    if (m_pFileNameContainer == nullptr) {
        if (!CDialogWidgets::Create(m_pFileNameContainer, m_pFileThumbContainer, "m_pFileNameContainer")) {
            return false;
        }
        m_pThumbLayout->addWidget(m_pFileNameContainer);
    }
    if (verticalLayout_2 == nullptr) {
        verticalLayout_2 = new (std::nothrow) QVBoxLayout(m_pFileNameContainer);
        if (verticalLayout_2 == nullptr) {
            return false;
        }
        verticalLayout_2->setObjectName(QStringLiteral("verticalLayout_2"));
        verticalLayout_2->setSpacing(3);
        verticalLayout_2->setContentsMargins(0, 0, 0, 0);
    }
    if (m_pLabelFileName == nullptr) {
        if (!CDialogWidgets::Create(m_pLabelFileName, m_pFileNameContainer, "m_pLabelFileName")) {
            return false;
        }
        m_pLabelFileName->setFixedWidth(180);
        verticalLayout_2->addWidget(m_pLabelFileName);
    }
    if (m_pLabelFileTime == nullptr) {
        if (!CDialogWidgets::Create(m_pLabelFileTime, m_pFileNameContainer, "m_pLabelFileTime")) {
            return false;
        }
        m_pLabelFileTime->setFixedHeight(20);
        verticalLayout_2->addWidget(m_pLabelFileTime);
    }
    if (m_pLabelFileSize == nullptr) {
        if (!CDialogWidgets::Create(m_pLabelFileSize, m_pFileNameContainer, "m_pLabelFileSize")) {
            return false;
        }
        m_pLabelFileSize->setFixedHeight(20);
        verticalLayout_2->addWidget(m_pLabelFileSize);
    }
    if (m_pLabelSpaceLine_3 == nullptr) {
        if (!CDialogWidgets::Create(m_pLabelSpaceLine_3, parent, "m_pLabelSpaceLine_3")) {
            return false;
        }
        // A line one pixel high that divides the thumbnail block from the grid of format details.
        m_pLabelSpaceLine_3->setFixedHeight(1);
        m_pLabelSpaceLine_3->setStyleSheet(QStringLiteral("background-color: rgb(26, 51, 61);"));
        verticalLayout->addWidget(m_pLabelSpaceLine_3);
    }
    if (m_pPackageInfoContainer == nullptr) {
        if (!CDialogWidgets::Create(m_pPackageInfoContainer, parent, "m_pPackageInfoContainer")) {
            return false;
        }
        verticalLayout->addWidget(m_pPackageInfoContainer);
    }
    return CreateRows(m_pPackageInfoContainer);
}

// Fills the grid with one caption and one value per row, driven by a table. A repeated call does
// not put a widget that already exists into the grid again.
bool CFileInfoDlg::CreateRows(QWidget* pParent)
{
    if (gridLayout_2 == nullptr) {
        gridLayout_2 = new (std::nothrow) QGridLayout(pParent);
        if (gridLayout_2 == nullptr) {
            return false;
        }
        gridLayout_2->setObjectName(QStringLiteral("gridLayout_2"));
        gridLayout_2->setHorizontalSpacing(9);
        gridLayout_2->setVerticalSpacing(3);
        gridLayout_2->setContentsMargins(30, 10, 30, 20);
    }
    struct Row
    {
        // References to the dialog's own members, so what Create makes through a row ends up in
        // the member itself. Plain pointers would leave the members null.
        TextLabel*& pCaption;
        TextLabel*& pValue;
        const char* pszCaption;
        const char* pszValue;
    };
    Row aRows[] = {
        {m_pLabelFileTypeName, m_pLabelFileType, "m_pLabelFileTypeName", "m_pLabelFileType"},
        {m_pLabelResolutionName, m_pLabelResolution, "m_pLabelResolutionName", "m_pLabelResolution"},
        {m_pLabelVideoFormatName, m_pLabelVideoFormat, "m_pLabelVideoFormatName", "m_pLabelVideoFormat"},
        {m_pLabelFrameRateName, m_pLabelFrameRate, "m_pLabelFrameRateName", "m_pLabelFrameRate"},
        {m_pLabelAudioFormatName, m_pLabelAudioFormat, "m_pLabelAudioFormatName", "m_pLabelAudioFormat"},
        {m_pLabelFilePathName, m_pLabelFilePath, "m_pLabelFilePathName", "m_pLabelFilePath"},
    };
    // The 6 is the number of entries in aRows and the index is also the grid row, so a row added
    // to the table needs this bound raised as well.
    for (int nRow = 0; nRow < 6; ++nRow) {
        Row& row = aRows[nRow];
        // Noted before Create runs, because afterwards the pointers are set whether the widgets
        // are new or old.
        const bool bNewCaption = row.pCaption == nullptr;
        const bool bNewValue = row.pValue == nullptr;
        if (!CDialogWidgets::Create(row.pCaption, pParent, row.pszCaption) || !CDialogWidgets::Create(row.pValue, pParent, row.pszValue)) {
            return false;
        }
        if (bNewCaption) {
            row.pCaption->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
            // The caption of row 0 is left without a size limit; the other five are held to 80
            // pixels in width.
            if (nRow > 0) {
                row.pCaption->setMaximumSize(80, 90);
            }
            gridLayout_2->addWidget(row.pCaption, nRow, 0);
        }
        if (bNewValue) {
            gridLayout_2->addWidget(row.pValue, nRow, 1);
        }
    }
    // A fixed width keeps a long path from widening the grid. With captions of 80, the gap of 9
    // and margins of 30 on both sides, a row comes to 369 pixels, inside the 400 the opener gives
    // the dialog. The loop has returned early if any label could not be made, so the pointer is
    // set here.
    m_pLabelFilePath->setFixedWidth(220);
    return true;
}

// The base class prepares its skin first, then the frame parts this dialog has no use for are
// hidden. The result is the base's alone; a part that was not made is passed over.
bool CFileInfoDlg::InitBkgs()
{
    const bool bOK = CustomDialog::InitBkgs();
    // The casts give the braced list one element type, which the range-for needs to deduce it.
    for (QWidget* pWidget : {static_cast<QWidget*>(m_pLabelSpaceLine_1), static_cast<QWidget*>(m_pBtnMinimize),
                             static_cast<QWidget*>(m_pBtnMaximize), static_cast<QWidget*>(m_pBtnCancel),
                             static_cast<QWidget*>(m_pBtnApply)}) {
        if (pWidget != nullptr) {
            pWidget->hide();
        }
    }
    return bOK;
}

// No connection is made here for the probe: CFileProbeJob::Start makes that one for each job, to
// the receiver and slot it is given.
bool CFileInfoDlg::ConnectSignals()
{
    CustomDialog::ConnectSignals();
    return true;
}

// Sets the texts and fonts for the current language, so it can run again after a language switch.
// SetupClientUI must have succeeded before, since a missing label makes it return false. The name,
// time and size labels get only their font and colour here; no text is set on them.
bool CFileInfoDlg::ReTranslateClientUI(QWidget* parent)
{
    Q_UNUSED(parent);
    CustomDialog::ReTranslateUI(this);
    const QString strFamily = CLanguageParser::CurrentLanguageTypeStr();
    QString strText;
    if (m_pLabelTitle != nullptr) {
        CLanguageParser::FindString("IDS_Global_FileInfo", strText, QStringLiteral("File Info"));
        m_pLabelTitle->setText(strText);
    }
    // The table copies the label pointers as they are now, so it has to be built after the labels
    // exist. Its count is passed with std::size and follows the table by itself.
    const CDialogWidgets::CaptionRow aRows[] = {
        {m_pLabelFileTypeName, m_pLabelFileType, "IDS_FileInfoDlg_FileType", "File Type"},
        {m_pLabelResolutionName, m_pLabelResolution, "IDS_FileInfoDlg_Resolution", "Resolution"},
        {m_pLabelVideoFormatName, m_pLabelVideoFormat, "IDS_FileInfoDlg_VideoFormat", "Video Format"},
        {m_pLabelFrameRateName, m_pLabelFrameRate, "IDS_FileInfoDlg_VideoFrameRate", "Frame Rate"},
        {m_pLabelAudioFormatName, m_pLabelAudioFormat, "IDS_FileInfoDlg_AudioFormat", "Audio Format"},
        {m_pLabelFilePathName, m_pLabelFilePath, "IDS_FileInfoDlg_FilePath", "File Path"},
    };
    if (!CDialogWidgets::TranslateCaptionRows(aRows, std::size(aRows), c_clrText, strFamily)) {
        return false;
    }
    if (m_pLabelFileName == nullptr || m_pLabelFileTime == nullptr || m_pLabelFileSize == nullptr) {
        return false;
    }
    m_pLabelFileName->SetFontCfg(c_clrFileName, strFamily, 14, true);
    m_pLabelFileTime->SetFontCfg(c_clrText, strFamily, 12, false);
    m_pLabelFileSize->SetFontCfg(c_clrText, strFamily, 12, false);
    return true;
}
