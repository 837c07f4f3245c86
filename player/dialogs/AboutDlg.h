// The About box: the program's icon, its version and build date, the engine's version, copyright.
#pragma once

#include "CustomDialog.h"

class QHBoxLayout;
class QVBoxLayout;
class TextLabel;

class AboutDlg : public CustomDialog
{
    Q_OBJECT
    friend class TstAboutDlg;

public:
    explicit AboutDlg(QWidget* parent);
    ~AboutDlg() override;

    // Builds and fills the dialog; false when a step failed (a missing icon leaves it empty).
    bool Init();

    bool InitBkgs() override;
    bool ConnectSignals() override;
    bool SetupClientUI(QWidget* parent);
    bool ReTranslateClientUI(QWidget* parent);

    // "Mmm dd yyyy" (a day below 10 padded by a space, as the compiler writes its date) to
    // "yyyyMMdd"; empty for a text that is not three or four space-separated parts.
    QString GetBuildDate(QString strDate);
    // "Zentravo, V<version> Build<yyyyMMdd>".
    QString ProductLine(const QString& strCompilerDate);
    // The engine's four version bytes, most significant first.
    static QString EngineLine(unsigned int nVersion);

private:
    QHBoxLayout* m_pHorizontalLayout = nullptr;
    QLabel* m_pLabelPlayerIcon = nullptr;
    QWidget* m_pInfoContainer = nullptr;
    QVBoxLayout* m_pVerticalLayout = nullptr;
    TextLabel* m_pLabelPlayerVision = nullptr;
    TextLabel* m_pLabelDravixVision = nullptr;
    TextLabel* m_pLabelCompanyVision = nullptr;
};
