/*
 * Shows a media file's details in two stages. ShowFileInfo first fills in what is known at once
 * from the given record, the file's size on disk and the thumbnail, then starts a probe job that
 * works on a thread. The job's result arrives in On_ProbeDone, which turns three format codes into
 * texts. Network addresses are not probed. m_bProbing tells whether a result is awaited, and
 * m_bClosed, set by done(), makes a late result go unused.
 */
#include "FileInfoDlg.h"

#include "AddressText.h"
#include "FileProbeJob.h"
#include "LanguageParser.h"
#include "MediaProbe.h"
#include "PlayAreaRecords.h"
#include "PlayHelper.h"
#include "TextLabel.h"

#include <QFile>
#include <QLabel>
#include <QPixmap>
#include <QRegularExpression>

#include <memory>
#include <new>

CFileInfoDlg::CFileInfoDlg(QWidget* parent)
    : CustomDialog(parent)
{
}

// Returns true whatever the steps report; the methods that fill the labels check them for null.
bool CFileInfoDlg::Init()
{
    CustomDialog::SetupUI(this);
    SetupClientUI(m_pClientContainer);
    InitBkgs();
    ConnectSignals();
    ReTranslateClientUI(m_pClientContainer);
    return true;
}

// An unknown code gives an empty text, while the NONE code gives the word "no"; the video and
// audio versions below keep the same rule.
QString CFileInfoDlg::SystemFormatText(int nCode)
{
    switch (nCode) {
    case MEDIA_SYSTEM_NONE: return tr("no");
    case MEDIA_SYSTEM_QEN: return tr("qen");
    case MEDIA_SYSTEM_PS: return tr("PS");
    case MEDIA_SYSTEM_TS: return tr("TS");
    case MEDIA_SYSTEM_RTP:
    case 0x401: return tr("RTP");
    // The probe knows these containers; an empty field would read as "unknown".
    case MEDIA_SYSTEM_MP4: return tr("MP4");
    case MEDIA_SYSTEM_AVI: return tr("AVI");
    default: return QString();
    }
}

QString CFileInfoDlg::VideoFormatText(int nCode)
{
    switch (nCode) {
    case MEDIA_VIDEO_NONE: return tr("no");
    case MEDIA_VIDEO_QEN264:
    case MEDIA_VIDEO_H264: return tr("qen264/avc264");
    case MEDIA_VIDEO_MPEG2: return tr("MPEG2");
    case MEDIA_VIDEO_MPEG4: return tr("MPEG4");
    case MEDIA_VIDEO_MJPEG: return tr("MJPEG");
    default: return QString();
    }
}

QString CFileInfoDlg::AudioFormatText(int nCode)
{
    switch (nCode) {
    case MEDIA_AUDIO_NONE: return tr("no");
    case MEDIA_AUDIO_ADPCM: return tr("ADPCM");
    case MEDIA_AUDIO_MPEG: return tr("MPEG");
    case MEDIA_AUDIO_AAC: return tr("AAC");
    case MEDIA_AUDIO_AMR_NB: return tr("AMR_NB");
    case MEDIA_AUDIO_RAW8: return tr("RAW_DATA8");
    case MEDIA_AUDIO_RAW_U16: return tr("RAW_UDATA16");
    case MEDIA_AUDIO_G711_U: return tr("G711_U");
    case MEDIA_AUDIO_G711_A: return tr("G711_A");
    case MEDIA_AUDIO_G722: return tr("G722");
    case MEDIA_AUDIO_G723: return tr("G723");
    case 0x7260:
    case 0x7261:
    case 0x7262: return tr("G726");
    case MEDIA_AUDIO_G729: return tr("G729");
    default: return QString();
    }
}

// Units are powers of 1024 and stop at MB: 1023 gives "1023 B", 1536 gives "1.50 KB", 1048576
// gives "1.00 MB" and 5368709120 gives "5120.00 MB".
QString CFileInfoDlg::SizeText(bool bKnown, unsigned long long ullSize)
{
    if (!bKnown) {
        return QStringLiteral("--");
    }
    if (ullSize >= 1048576ULL) {
        return QString::number(double(ullSize) / 1048576.0, 'f', 2) + QStringLiteral(" MB");
    }
    if (ullSize >= 1024ULL) {
        return QString::number(double(ullSize) / 1024.0, 'f', 2) + QStringLiteral(" KB");
    }
    return QString::number(ullSize) + QStringLiteral(" B");
}

// 3725 seconds give "01:02:05". Two digits are a minimum, so 360000 gives "100:00:00".
QString CFileInfoDlg::LengthText(unsigned int nSeconds)
{
    const QChar cZero(QLatin1Char('0'));
    return QStringLiteral("%1:%2:%3")
        .arg(nSeconds / 3600, 2, 10, cZero)
        .arg((nSeconds % 3600) / 60, 2, 10, cZero)
        .arg(nSeconds % 60, 2, 10, cZero);
}

bool CFileInfoDlg::IsNetworkAddress(const QString& strPath)
{
    // A scheme of two or more letters: "C:/x" and "C:\x" stay local paths.
    static const QRegularExpression re(QStringLiteral("^[A-Za-z][A-Za-z0-9+.-]+://"));
    return re.match(strPath).hasMatch();
}

bool CFileInfoDlg::ShowFileInfo(const PlayWndFileInfo* pInfo, unsigned int nFileTime, const QPixmap* pThumb)
{
    if (pInfo == nullptr) {
        return false;
    }
    const bool bNetwork = IsNetworkAddress(pInfo->strFilePath);
    std::unique_ptr<CFileProbeJob> pJob;
    if (!bNetwork) {
        // The probe opens the file with fopen, which takes the file system's own encoding.
        pJob.reset(new (std::nothrow) CFileProbeJob(QFile::encodeName(pInfo->strFilePath)));
        // Prepare comes before any label is touched, so when it fails the dialog keeps what it
        // showed.
        if (!pJob || !pJob->Prepare()) {
            return false;
        }
    }
    ShowImmediateFields(*pInfo, nFileTime, pThumb);
    if (pJob) {
        // The slot is passed as text, so a change to On_ProbeDone's parameters must be repeated
        // here; the compiler does not check it. If Start returns false, pJob still owns the job
        // and deletes it, and the call counts as a success because the other fields are shown.
        m_bProbing = pJob->Start(this, SLOT(On_ProbeDone(unsigned, int, int, int)));
        if (m_bProbing) {
            pJob.release();   // deletes itself when its thread ends
        }
    }
    return true;
}

void CFileInfoDlg::ShowImmediateFields(const PlayWndFileInfo& info, unsigned int nFileTime, const QPixmap* pThumb)
{
    const bool bNetwork = IsNetworkAddress(info.strFilePath);
    // An address is shown without its user name and password.
    const QString strShownPath = bNetwork ? CAddressText::Display(info.strFilePath) : info.strFilePath;
    // Taken from the shown path, so that the name and its tooltip follow the same rule.
    const QString strName = CPlayHelper::GetFileNameFormPath(strShownPath);
    unsigned long long ullSize = 0;
    // For an address the disk lookup is skipped, and SizeText shows "--" instead of a size of 0.
    const bool bSizeKnown = !bNetwork && CPlayHelper::GetFileDiskSize(info.strFilePath, ullSize);
    QString strFrameRate;
    // A rate of 0 also ends up here, so the field shows a sentence instead of a bare "0".
    if (info.nFrameRate < 1) {
        CLanguageParser::FindString("IDS_FileInfoDlg_FrameRateLessThan1", strFrameRate,
                                    QStringLiteral("Frame rate is less than 1 fps."));
    } else {
        strFrameRate = QString::number(info.nFrameRate);
    }
    if (m_pLabelThumb != nullptr && pThumb != nullptr) {
        m_pLabelThumb->setPixmap(*pThumb);
    }
    if (m_pLabelFileName != nullptr) {
        CPlayHelper::SetTextLabelElidedText(m_pLabelFileName, strName);
        // The label may hold a shortened name, so the tooltip carries the full one.
        m_pLabelFileName->setToolTip(strName);
    }
    if (m_pLabelFileTime != nullptr) {
        m_pLabelFileTime->setText(LengthText(nFileTime));
    }
    if (m_pLabelFileSize != nullptr) {
        m_pLabelFileSize->setText(SizeText(bSizeKnown, ullSize));
    }
    if (m_pLabelResolution != nullptr) {
        m_pLabelResolution->setText(QStringLiteral("%1 * %2").arg(info.nPicWidth).arg(info.nPicHeight));
    }
    if (m_pLabelFrameRate != nullptr) {
        m_pLabelFrameRate->setText(strFrameRate);
    }
    if (m_pLabelFilePath != nullptr) {
        CPlayHelper::SetTextLabelElidedText(m_pLabelFilePath, strShownPath);
        m_pLabelFilePath->setToolTip(strShownPath);
    }
}

void CFileInfoDlg::On_ProbeDone(unsigned nResult, int nSystemFormat, int nVideoFormat, int nAudioFormat)
{
    // The texts come from whatever the record holds, whether or not a try recognised the file.
    Q_UNUSED(nResult);
    // Cleared before the checks below, so that it is reset even when the result is dropped.
    m_bProbing = false;
    if (m_bClosed || m_pLabelFileType == nullptr || m_pLabelVideoFormat == nullptr || m_pLabelAudioFormat == nullptr) {
        return;
    }
    m_pLabelFileType->setText(SystemFormatText(nSystemFormat));
    m_pLabelVideoFormat->setText(VideoFormatText(nVideoFormat));
    m_pLabelAudioFormat->setText(AudioFormatText(nAudioFormat));
    // Sent only after all three texts were set, not for a dropped result.
    emit Sig_ProbeShown();
}

void CFileInfoDlg::done(int nResult)
{
    // Set before the base class closes the dialog, so a result that arrives from then on is
    // dropped.
    m_bClosed = true;
    CustomDialog::done(nResult);
}
