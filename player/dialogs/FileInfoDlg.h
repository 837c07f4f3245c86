// The file information dialog: thumbnail, name, length and size of the file in the selected play
// window, with its container and codecs from the media header probe.
#pragma once

#include "CustomDialog.h"

#include <QString>

class QGridLayout;
class QHBoxLayout;
class QLabel;
class QPixmap;
class QVBoxLayout;
class TextLabel;
struct PlayWndFileInfo;

// Opener: Init(), resize(400, 320), ShowFileInfo(&info, file seconds, thumbnail or null), exec().
// Everything but the three probed texts shows at once; those follow when the probe, run on a
// worker thread, answers while the dialog is still open.
class CFileInfoDlg : public CustomDialog
{
    Q_OBJECT
    friend class TstFileInfoDlg;

public:
    explicit CFileInfoDlg(QWidget* parent);
    ~CFileInfoDlg() override;

    bool Init();
    bool InitBkgs() override;
    bool ConnectSignals() override;
    bool SetupClientUI(QWidget* parent);
    bool ReTranslateClientUI(QWidget* parent);
    bool ShowFileInfo(const PlayWndFileInfo* pInfo, unsigned int nFileTime, const QPixmap* pThumb);

    static QString SystemFormatText(int nCode);
    static QString VideoFormatText(int nCode);
    static QString AudioFormatText(int nCode);
    // "1023 B", "1.00 KB", "3072.00 MB"; "--" when the size is not known.
    static QString SizeText(bool bKnown, unsigned long long ullSize);
    // hh:mm:ss, the hours with as many digits as they need.
    static QString LengthText(unsigned int nSeconds);
    // An address of a network stream (scheme://...), not a local path.
    static bool IsNetworkAddress(const QString& strPath);

    bool IsProbing() const { return m_bProbing; }

signals:
    // The probe's texts were shown.
    void Sig_ProbeShown();

public:
    void done(int nResult) override;

private slots:
    void On_ProbeDone(unsigned nResult, int nSystemFormat, int nVideoFormat, int nAudioFormat);

private:
    bool CreateRows(QWidget* pParent);
    void ShowImmediateFields(const PlayWndFileInfo& info, unsigned int nFileTime, const QPixmap* pThumb);

    bool m_bProbing = false;
    bool m_bClosed = false;
    QVBoxLayout* verticalLayout = nullptr;
    QWidget* m_pFileThumbContainer = nullptr;
    QHBoxLayout* m_pThumbLayout = nullptr;
    QLabel* m_pLabelThumb = nullptr;
    QWidget* m_pFileNameContainer = nullptr;
    QVBoxLayout* verticalLayout_2 = nullptr;
    TextLabel* m_pLabelFileName = nullptr;
    TextLabel* m_pLabelFileTime = nullptr;
    TextLabel* m_pLabelFileSize = nullptr;
    QLabel* m_pLabelSpaceLine_3 = nullptr;
    QWidget* m_pPackageInfoContainer = nullptr;
    QGridLayout* gridLayout_2 = nullptr;
    TextLabel* m_pLabelFileTypeName = nullptr;
    TextLabel* m_pLabelFileType = nullptr;
    TextLabel* m_pLabelResolutionName = nullptr;
    TextLabel* m_pLabelResolution = nullptr;
    TextLabel* m_pLabelVideoFormatName = nullptr;
    TextLabel* m_pLabelVideoFormat = nullptr;
    TextLabel* m_pLabelFrameRateName = nullptr;
    TextLabel* m_pLabelFrameRate = nullptr;
    TextLabel* m_pLabelAudioFormatName = nullptr;
    TextLabel* m_pLabelAudioFormat = nullptr;
    TextLabel* m_pLabelFilePathName = nullptr;
    TextLabel* m_pLabelFilePath = nullptr;
};
